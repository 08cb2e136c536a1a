/*
 * Puts the Hindi controls over the English learning screen and keeps the Alt-code box in step with
 * the guide. Each override runs the LearningScreen step first where it extends one, then adds its
 * own part: afterStart shows the code of the first character, and beforeKey works out from the
 * guide cursor which character the event led to. The lights come in through lightsShown and go to
 * the Hindi keyboard, which stands in for the hidden English one.
 */
#include "hindi_learning_screen.h"

#include <QLabel>
#include <QLineEdit>

#include "guide_widgets.h"
#include "hindi_keyboard_view.h"
#include "hindi_learning.h"
#include "platform/text_codec.h"
#include "typing_tests/show_summary.h"

namespace vandrel {

namespace {
const QString kWait = QStringLiteral("Wait Till End");
}

HindiLearningScreen::HindiLearningScreen(Context& context, BackspaceTrap& trap, QWidget* parent)
    : LearningScreen(context, trap, profiles::acdetailkeyhindi(), QString::fromLatin1(kName), parent) {
    // Runs in the constructor body because it hides, renames and reconnects widgets that the base
    // class must already have made.
    buildHindiControls();
}

void HindiLearningScreen::buildHindiControls() {
    // No chapter link and no switch back to the English screen; the tip takes the panel's width.
    chapterButton()->hide();
    hindiButton()->hide();
    tipLabel()->setObjectName(QStringLiteral("Label1Tip"));
    tipLabel()->setGeometry(14, 512, 316, 40);

    const auto label = [this](const QString& caption, QRect r, const char* name) {
        auto* l = new QLabel(caption, this);
        l->setGeometry(r);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    label(QStringLiteral("Key Board"), {14, 554, 70, 20}, "Label27");
    // The caption is written for the DevLys 010 font set just below; in an ordinary font it would
    // show as these Latin letters.
    QLabel* where = label(codec::toDisplay("esa miyC/k uk gkus ij"), {86, 552, 244, 22}, "Label45");
    where->setFont(QFont(QStringLiteral("DevLys 010"), 12));
    label(QStringLiteral("Use ALT Key:"), {14, 578, 90, 22}, "Label20");
    m_text4 = new QLineEdit(this);
    m_text4->setObjectName(QStringLiteral("Text4"));
    m_text4->setGeometry(106, 576, 150, 26);
    // Disabled, the box takes no focus and no typing; only setText and clear change it.
    m_text4->setEnabled(false);
    QPalette pal = m_text4->palette();  // disabled, yet readable
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0, 0, 160));
    m_text4->setPalette(pal);

    // Composed at time over, shown nowhere.
    m_performance1 = label(QString(), {}, "performanceFirst");
    m_performance2 = label(QString(), {}, "performanceSecond");
    m_performance1->hide();
    m_performance2->hide();

    m_hindiKeyboard = new learning::HindiKeyboardView(context().folder, this);
    // Hidden but still in use: placeHindiControls reads its geometry to place the Hindi keyboard.
    keyboard()->hide();

    // "Summary" with this screen's rows: not numbered, "[ Space ]" for an empty typed word.
    disconnect(summaryButton(), &QPushButton::clicked, nullptr, nullptr);
    // The disconnect above drops every clicked connection of the button; without it one click
    // would also run what the base class had connected.
    connect(summaryButton(), &QPushButton::clicked, this, &HindiLearningScreen::Show_Summary);
    // ALT CODES stands where the English screen has its Hindi switch.
    altCodesButton()->setObjectName(QStringLiteral("Command11"));
}

void HindiLearningScreen::afterLayout() {
    // Must come first, as placeHindiControls copies the keyboard geometry that is current when it
    // runs.
    LearningScreen::afterLayout();
    placeHindiControls();
}

void HindiLearningScreen::placeHindiControls() {
    m_hindiKeyboard->setGeometry(keyboard()->geometry());
    altCodesButton()->setGeometry(349, 640, 150, 30);
    altCodesButton()->show();
}

void HindiLearningScreen::atOpening() {
    LearningScreen::atOpening();
    m_text4->clear();
}

void HindiLearningScreen::afterStart() {
    LearningScreen::afterStart();
    for (Figure f : {NetStrokes, TotalWords, Gross, Net}) setFigure(f, kWait);
    setFigure(AccuracyValue, QString());
    // An empty figure rather than the waiting text the other four get.
    const std::string& first2 = guide().first2();
    // An empty passage leaves the box empty; a first character 'A' gives "Alt + 065".
    m_text4->setText(QString::fromStdString(
        learning::Alt_Code_Hint(first2.empty() ? std::nullopt : std::optional<char>(first2.front()))));
}

bool HindiLearningScreen::beforeKey(int code) {
    // Both values are taken before the base call, because the guide step lowers xlen and
    // lastGuideStep needs the count from before the event.
    const int xlenBefore = guide().xlen();
    const int spc = state().testcount.spc;
    const bool handled = LearningScreen::beforeKey(code);
    if (code == typing::kBackspace) return handled;  // no guide step ran
    // Two levels of optional: with no guide step the box keeps its hint, while a step that showed
    // the empty character clears it.
    if (const auto shown = learning::lastGuideStep(guide(), xlenBefore, code, spc))
        m_text4->setText(QString::fromStdString(learning::Alt_Code_Hint(*shown)));
    return handled;
}

void HindiLearningScreen::lightsShown(const learning::Lights& lights) {
    // The pointer is null until buildHindiControls creates the view, so lights that arrive earlier
    // are dropped.
    if (m_hindiKeyboard) m_hindiKeyboard->setLights(lights);
}

void HindiLearningScreen::showPerformance(const std::string& first, const std::string& second, const std::string&) {
    m_performance1->setText(codec::toDisplay(first));
    m_performance2->setText(codec::toDisplay(second));
}

void HindiLearningScreen::Show_Summary() {
    // The qualified name reaches the free function, which the member of the same name would
    // otherwise hide. The figures are passed as the text the screen shows at that moment.
    vandrel::Show_Summary(context(), SummaryTarget::Hindi,
                          {selectedTitle(), codec::fromDisplay(figure(AccuracyValue)),
                           codec::fromDisplay(figure(Gross)), codec::fromDisplay(figure(Net))},
                          {kEnglishSpacePlaceholder, false});
}

}  // namespace vandrel
