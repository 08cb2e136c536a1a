#include "hindi_exam_screens.h"

#include <QLabel>
#include <QLineEdit>
#include <utility>

#include "half_match.h"

namespace vandrel {

LdcExamRules ldc24HindiRules() {
    LdcExamRules r;
    r.evaluation.marksRate = 0.0625;
    r.ntpcType = "RRBHINDI";
    r.ldc = {"To Qualify Raj. LDC (Test Time: 10 Min.):",
             "Hindi: Max Speed 40wpm. [ .0625 marks on each correct word.]"};
    r.ntpc = {"Qualify RRB NTPC (Test Time: 10 Min.):", "Hindi: Speed 25 words per min. with Errors upto 5%."};
    return r;
}

LdcExamScreen* makeLdc24Hindi(Context& context) {
    return new LdcExamScreen(context, profiles::ldc24hindi(), QStringLiteral("ldc24hindi"), ldc24HindiRules());
}

const Test_Profile& HindiSscExamScreen::profileFor(const std::string& ssctype) {
    return ssctype == "CHSLHINDI" ? profiles::sschindiChsl() : profiles::sschindiCgl();
}

LdcExamRules HindiSscExamScreen::sscHindiRules() {
    LdcExamRules r;
    r.evaluation = exams::halfMatchRules();
    r.style = exams::halfMatchStyle();
    // The screen's "other" captions are the CHSL ones: every exam type but "CHSLHINDI" is CGL.
    r.ntpcType = "CHSLHINDI";
    r.ntpc = {"Qualify SSC CHSL (Test Time: 10 Min.):", "Hindi: Speed 30wpm with Errors upto 7%."};
    r.ldc = {"Qualify SSC CGL (Test Time: 15 Min.):", "Hindi: Speed 2000stroks with Errors upto 20%."};
    return r;
}

HindiSscExamScreen::HindiSscExamScreen(Context& context, QWidget* parent)
    : LdcExamScreen(context, profileFor(context.state.ssctype), QStringLiteral("sschindi"), sscHindiRules(), parent) {
    halfMatchPanel();
}

void HindiSscExamScreen::halfMatchPanel() {
    // The marks box holds the net keys; there are no marks in 10 minutes; the half errors show.
    if (auto* caption = findChild<QLabel*>(QStringLiteral("Text5Caption")))
        caption->setText(QStringLiteral("Net Keys :"));
    // The half errors take the row of the marks in 10 minutes, where their caption has room.
    const std::pair<const char*, const char*> moves[] = {{"Label34", "Text8Caption"}, {"Text4", "Text8"}};
    for (const auto& [name, place] : moves) {
        auto* w = findChild<QWidget*>(QString::fromLatin1(name));
        auto* old = findChild<QWidget*>(QString::fromLatin1(place));
        if (!w || !old) continue;
        w->setGeometry(old->geometry());
        old->hide();
        w->show();
    }
}

void HindiSscExamScreen::showNetKeys() {
    if (!evaluated()) return;
    if (auto* box = findChild<QLineEdit*>(QStringLiteral("Text5")))
        box->setText(QString::fromStdString(evaluated()->netKeys));
}

void HindiSscExamScreen::atTimeOver() {
    LdcExamScreen::atTimeOver();
    showNetKeys();
}

void HindiSscExamScreen::atStopEnd() {
    LdcExamScreen::atStopEnd();
    showNetKeys();
}

}  // namespace vandrel
