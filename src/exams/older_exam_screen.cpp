#include "older_exam_screen.h"

#include <QLabel>
#include <QPushButton>

#include "exam_evaluation.h"
#include "exam_panel.h"
#include "work_table.h"

namespace vandrel {

namespace {

const QString kWait = QStringLiteral("Wait Till End Test");
using exams::kPanelTop;
constexpr int kFieldsTop = 370;

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

OlderExamScreen* OlderExamScreen::ia2023eng(Context& context) {
    return new OlderExamScreen(context, profiles::ia2023eng(), QStringLiteral("ia2023eng"));
}

OlderExamScreen* OlderExamScreen::ia2023hindi(Context& context) {
    return new OlderExamScreen(context, profiles::ia2023hindi(), QStringLiteral("ia2023hindi"));
}

OlderExamScreen::OlderExamScreen(Context& context, const Test_Profile& profile, QString name, QWidget* parent)
    : Test_Screen(context, profile, std::move(name), parent) {
    buildExamFields();
}

void OlderExamScreen::buildExamFields() {
    summaryButton()->hide();  // no summary on the exam screens

    // The panel grows downwards to hold the two fields below the seven figures.
    exams::placeResultPanel(this, kFieldsTop + 70 - kPanelTop);

    // One layer under the wide layout's background, which covers the left panel in Full Screen.
    QWidget* fields = exams::newExamPanel(this, QRect(8, kFieldsTop, 326, 66));

    m_label28 = new QLabel(QStringLiteral("Total Correct Words (Net):"), fields);
    m_label28->setObjectName(QStringLiteral("Label28"));
    m_label28->setGeometry(6, 0, 160, 22);
    m_label29 = new QLabel(fields);
    m_label29->setObjectName(QStringLiteral("Label29"));
    m_label29->setGeometry(kFigureLeft - fields->x(), 0, kFigureWidth, 22);
    m_label29->setStyleSheet(QStringLiteral("color: rgb(0, 0, 160); font-weight: bold;"));
    m_label30 = new QLabel(fields);
    m_label30->setObjectName(QStringLiteral("Label30"));
    m_label30->setGeometry(6, 30, 316, 30);
    m_label30->setAlignment(Qt::AlignCenter);
    QFont verdict = m_label30->font();
    verdict.setPointSize(14);
    verdict.setBold(true);
    m_label30->setFont(verdict);
}

void OlderExamScreen::atOpening() {
    m_evaluated.reset();
    if (!m_label29) return;  // not yet built while the typing screen constructs itself
    m_label29->setText(kWait);
    m_label30->clear();
}

void OlderExamScreen::afterStart() {
    m_label30->clear();
    m_evaluated.reset();
}

void OlderExamScreen::atTimeOver() { Exam_Evaluation(); }

void OlderExamScreen::atStopEnd() {
    // A further STOP after the end leaves the test's figures as they were: the typing box then
    // holds the rewritten text, whose last word has no blank after it and would drop out.
    if (m_evaluated) {
        showTexts(*m_evaluated);
        setFigure(AccuracyValue, m_evaluatedAccuracy);
    } else {
        Exam_Evaluation();
    }
}

void OlderExamScreen::Exam_Evaluation() {
    const exams::FoundAtResult result = exams::evaluateFoundAt(passageBox()->bytes(), typingBox()->bytes(), minutes());
    typingBox()->setBytes(result.typed);
    typingBox()->applyMarks(result.typedMarks);
    // A work table that cannot be written costs nothing shown: the figures come from memory.
    exams::writeWorkTable(context().folder, "edit1", result.rows);
    m_evaluated = exams::foundAtTexts(result);
    showTexts(*m_evaluated);
    m_evaluatedAccuracy = figure(AccuracyValue);
}

void OlderExamScreen::showTexts(const exams::FoundAtTexts& t) {
    setFigure(TotalWords, qs(t.totalWords));
    setFigure(Gross, qs(t.gross));
    setFigure(Net, qs(t.net));
    if (t.accuracy) setFigure(AccuracyValue, qs(*t.accuracy));
    m_label29->setText(qs(t.correctWords));
    m_label30->setText(qs(t.verdict));
    const typing::Rgb c = t.verdict == "Qualified" ? typing::Rgb{0, 140, 20} : exams::kWrongColour;
    m_label30->setStyleSheet(QStringLiteral("color: rgb(%1, %2, %3);").arg(c.r).arg(c.g).arg(c.b));
}

}  // namespace vandrel
