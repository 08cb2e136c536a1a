/*
 * Adds a second set of result widgets to the typing screen, fills them with placeholders when a
 * test opens, and replaces those with the evaluated figures once the time is over or the user
 * stops. An evaluation reads both text boxes, recolours them, writes the work table and keeps the
 * finished texts in m_evaluated. That member steers what follows: while it holds a value, a
 * further STOP shows the stored texts again, so opening and starting a test both empty it.
 * Captions, marks and word tests come from m_rules, which lets other exams reuse the same code.
 */
#include "ldc_exam_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "exam_panel.h"
#include "work_table.h"

namespace vandrel {

namespace {

const QString kWait = QStringLiteral("Wait Till End Test");

QString qs(const std::string& s) { return QString::fromStdString(s); }

QString colourStyle(const typing::Rgb& c, bool bold = true) {
    return QStringLiteral("color: rgb(%1, %2, %3);%4")
        .arg(c.r)
        .arg(c.g)
        .arg(c.b)
        .arg(bold ? QStringLiteral(" font-weight: bold;") : QString());
}

}  // namespace

LdcExamRules LdcExamScreen::ldc24Rules() {
    LdcExamRules r;
    // The LDC rule line quotes this rate to the user, so the number and the caption have to change
    // together.
    r.evaluation.marksRate = 0.05;
    r.ntpcType = "RRBENG";
    r.ldc = {"To Qualify Raj. LDC (Test Time: 10 Min.):", "English: Max Speed 50wpm. [ .05 marks on correct word.]"};
    r.ntpc = {"Qualify RRB NTPC (Test Time: 10 Min.):", "English: Speed 30 words per min. with Errors upto 5%."};
    return r;
}

LdcExamScreen* LdcExamScreen::ldc24(Context& context) {
    return new LdcExamScreen(context, profiles::ldc24(), QStringLiteral("ldc24"), ldc24Rules());
}

LdcExamScreen::LdcExamScreen(Context& context, const Test_Profile& profile, QString name, LdcExamRules rules,
                             QWidget* parent)
    : Test_Screen(context, profile, std::move(name), parent), m_rules(std::move(rules)) {
    // Creates the widgets only; the texts that depend on the rules or the chosen exam type are
    // filled in by openingPanel().
    buildExamPanel();
}

void LdcExamScreen::buildExamPanel() {
    summaryButton()->hide();  // the exam screens have no summary

    // The typing screen's own figures, renamed and laid out in this screen's order.
    const exams::PanelRow rows[] = {{"keyStrokes", "Total Impressions:", 112},
                                    {"netStrokes", "Impressions /Minute:", 148},
                                    {"deleted", nullptr, 172},
                                    {"totalWords", nullptr, 196},
                                    {"gross", nullptr, 220},
                                    {"net", nullptr, 244},
                                    {"accuracy", nullptr, 292}};
    // The qualifier matters: inside this class the bare name buildExamPanel finds the method
    // itself, not the shared builder.
    const exams::ExamPanel panel = exams::buildExamPanel(this, rows);
    m_label48 = panel.label48;
    m_label49 = panel.label49;
    m_examPanel = panel.examPanel;
    const exams::PanelLabels label{m_examPanel};
    const QString valueStyle = exams::valueStyle();

    label(QStringLiteral("Total Correct Words (Net):"), 14, 268, 160, "Label29Caption");
    m_label29 = label(QString(), kFigureLeft, 268, kFigureWidth, "Label29");
    m_label29->setStyleSheet(valueStyle);
    m_label30 = label(QString(), 14, 318, 150, "Label30");
    QFont verdict = m_label30->font();
    verdict.setPointSize(12);
    verdict.setBold(true);
    m_label30->setFont(verdict);
    m_label20 = label(QString(), 172, 318, 158, "Label20");
    m_label20->setStyleSheet(valueStyle);
    // "Wrong: n Skipped: m" takes a second line rather than losing its last digits.
    m_label20->setWordWrap(true);
    // Works from the label's own position because the 318 above is a screen height, not one inside
    // the panel. Moved up by 4 and made 30 high, the label spans screen heights 314 to 344 and
    // ends where the panel line begins.
    m_label20->setGeometry(m_label20->x(), m_label20->y() - 4, m_label20->width(), 30);

    exams::addPanelLine(m_examPanel, 344);

    // The class captions in their colours, each above its characters' box (the correct
    // characters have none); then the figures in two columns. A box holds "99999.99".
    constexpr int boxWidth = 64, leftCaption = 14, leftBox = 131, rightCaption = 198, rightBox = 330 - boxWidth;
    m_label32 = label(QString(), 14, 352, 104, "Label32");
    m_label32->setStyleSheet(colourStyle(exams::kSkippedColour));
    m_label33 = label(QString(), 124, 352, 100, "Label33");
    m_label33->setStyleSheet(colourStyle(exams::kWrongColour));
    m_label35 = label(QString(), 226, 352, 106, "Label35");
    m_label35->setStyleSheet(colourStyle(exams::kFoundColour));
    // Object names are part of the contract here: the half-match screen looks up Label34, Text4,
    // Text5Caption, Text8Caption and Text8 by name and skips a change whose widget it does not
    // find, so a renamed widget loses that change without an error.
    m_label34 = label(QString(), rightCaption, 376, rightBox - rightCaption, "Label34");
    m_label34->setStyleSheet(colourStyle(exams::kHalfColour));
    m_label34->hide();  // the half-match rules do not apply here
    exams::setLegendFont({m_label32, m_label33, m_label34, m_label35});
    // Left captions get 131 - 14 = 117 pixels before their box, right ones 266 - 198 = 68, so a
    // longer right caption soon runs out of room.
    label(QStringLiteral("Total Keystorks"), leftCaption, 410, leftBox - leftCaption, "Text2Caption");
    label(QStringLiteral("Marks:"), rightCaption, 410, rightBox - rightCaption, "Text5Caption");
    label(QStringLiteral("Accuracy % :"), leftCaption, 438, leftBox - leftCaption, "Text6Caption");
    label(QStringLiteral("Error % :"), rightCaption, 438, rightBox - rightCaption, "Text7Caption");
    label(QStringLiteral("Marks in 10minuts:"), leftCaption, 466, leftBox - leftCaption, "Text8Caption");

    struct BoxPlace {
        Box box;
        int x, y;
    };
    // Every Box value below BoxCount needs an entry: openingPanel() and showTexts() use the boxes
    // without a null check. The values count from 0, hence the + 1 that gives box Text1 the object
    // name "Text1".
    const BoxPlace places[] = {{Text1, 14, 376},       {Text3, 124, 376},      {Text4, rightBox, 376},
                               {Text2, leftBox, 410},  {Text5, rightBox, 410}, {Text6, leftBox, 438},
                               {Text7, rightBox, 438}, {Text8, leftBox, 466}};
    for (const BoxPlace& p : places)
        m_boxes[p.box] = exams::newNumberBox(m_examPanel, QStringLiteral("Text%1").arg(static_cast<int>(p.box) + 1),
                                             p.x, p.y, boxWidth);
    // Hidden, yet still filled on each evaluation, so a screen with half errors only has to place
    // and show it.
    m_boxes[Text4]->hide();
}

void LdcExamScreen::openingPanel() {
    // Read at each opening, so the captions follow the exam type chosen at that time. The two
    // slots are not tied to their names: the Hindi SSC rules keep the CHSL captions in ntpc and
    // the CGL ones in ldc.
    const bool ntpc = state().ssctype == m_rules.ntpcType;
    const RuleCaptions& rules = ntpc ? m_rules.ntpc : m_rules.ldc;
    m_label48->setText(qs(rules.heading));
    m_label49->setText(qs(rules.rule));
    m_label48->show();
    m_label49->show();

    setFigure(KeyStrokes, kWait);
    m_label29->setText(kWait);
    m_label30->clear();
    m_label20->clear();
    m_label32->setText(QStringLiteral("Skipped."));
    m_label33->setText(QStringLiteral("Wrong"));
    m_label34->setText(QStringLiteral("Half Error"));
    m_label35->setText(QStringLiteral("Correct"));
    // Includes the hidden box and boxes that an evaluation without a marks rate left empty.
    for (QLineEdit* box : m_boxes) box->setText(QStringLiteral("0.00"));
}

void LdcExamScreen::atOpening() {
    m_evaluated.reset();
    if (m_label48) openingPanel();  // not yet built while the typing screen constructs itself
}

void LdcExamScreen::afterStart() {
    m_label30->clear();
    // Without this, a STOP in the new test would show the previous test's figures instead of
    // evaluating.
    m_evaluated.reset();
}

void LdcExamScreen::atLayoutToggle(bool full) {
    // Only the rule captions need switching; the exam panel lies under the wide layout's
    // background, which covers it in Full Screen.
    m_label48->setVisible(!full);
    m_label49->setVisible(!full);
}

void LdcExamScreen::atTimeOver() { Exam_Evaluation(); }

void LdcExamScreen::atLeave() { state().ef = 0; }

void LdcExamScreen::atStopEnd() {
    // A further STOP after the end leaves the test's figures as they were: the typing box then
    // holds the rebuilt text, whose last word has no blank after it and would drop out.
    if (m_evaluated)
        showTexts(*m_evaluated);
    else
        Exam_Evaluation();
}

void LdcExamScreen::Exam_Evaluation() {
    const exams::ExamResult result =
        exams::evaluateExam(passageBox()->bytes(), typingBox()->bytes(), minutes(), m_rules.evaluation);
    // The box is overwritten only after its bytes have been evaluated, and before the marks are
    // applied, since their positions count in the rebuilt text. This also makes a second run on
    // the same box differ: "the cat " counts two words, the rebuilt "the cat" only one.
    typingBox()->setBytes(result.typed);
    typingBox()->applyMarks(result.typedMarks);
    passageBox()->applyMarks(result.passageMarks);
    // A work table that cannot be written costs nothing shown: the figures come from memory.
    exams::writeWorkTable(context().folder, "edit1", result.rows);
    // Kept as finished texts, so a later STOP can show them without reading the boxes again.
    m_evaluated = exams::examTexts(result, m_rules.style);
    showTexts(*m_evaluated);
}

void LdcExamScreen::showTexts(const exams::ExamTexts& t) {
    m_boxes[Text2]->setText(qs(t.totalKeystrokes));
    m_boxes[Text1]->setText(qs(t.skippedChars));
    m_boxes[Text3]->setText(qs(t.wrongChars));
    m_boxes[Text4]->setText(qs(t.halfChars));
    // Empty when the rules have no marks rate; the half-match screen writes its net keys here
    // afterwards, so its step has to run after this method.
    m_boxes[Text5]->setText(qs(t.marks));
    m_boxes[Text6]->setText(qs(t.accuracyBox));
    m_boxes[Text7]->setText(qs(t.errorBox));
    m_boxes[Text8]->setText(qs(t.marksIn10));
    setFigure(AccuracyValue, qs(t.accuracy));
    setFigure(KeyStrokes, qs(t.impressions));
    setFigure(NetStrokes, qs(t.impressionsPerMinute));
    setFigure(TotalWords, qs(t.totalWords));
    setFigure(Gross, qs(t.gross));
    setFigure(Net, qs(t.net));
    m_label29->setText(qs(t.netWords));
    m_label30->setText(qs(t.verdict));
    // The colour hangs on the exact wording of the verdict: any text other than "Qualified" turns
    // red, so a reworded verdict needs the same change here.
    m_label30->setStyleSheet(colourStyle(t.verdict == "Qualified" ? typing::Rgb{0, 140, 20} : exams::kWrongColour));
    m_label20->setText(qs(t.wordCounts));
    m_label32->setText(qs(t.skippedCaption));
    m_label33->setText(qs(t.wrongCaption));
    m_label34->setText(qs(t.halfCaption));
    m_label35->setText(qs(t.correctCaption));
}

}  // namespace vandrel
