#include "ssc_exam_screen.h"

#include <QLineEdit>
#include <algorithm>
#include <QMouseEvent>

#include "exam_panel.h"
#include "work_table.h"

namespace vandrel {

namespace {

const QString kWait = QStringLiteral("Wait Till End Test");

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The legend's captions in their class colour, regular weight: the four with four-digit counts
// then fit one row of the panel.
QString colourStyle(const typing::Rgb& c) {
    return QStringLiteral("color: rgb(%1, %2, %3);").arg(c.r).arg(c.g).arg(c.b);
}

struct Variant {
    const char* type;
    const char* heading;  // Label48
    const char* rule;     // Label49
};
const Variant kVariants[] = {
    {"CHSL", "Qualify SSC CHSL (Test Time: 10 Min.):", "English: Speed 35wpm with Errors upto 7%."},
    {"CGL", "Qualify SSC CGL (Test Time: 15 Min.):", "English: Speed 2000stroks with Errors upto 20%."}};

}  // namespace

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

const Test_Profile& SscExamScreen::profileFor(const std::string& ssctype) {
    return ssctype == "CHSL" ? profiles::sscEngChsl() : profiles::sscEngCgl();
}

SscExamScreen::SscExamScreen(Context& context, QWidget* parent)
    : Test_Screen(context, profileFor(context.state.ssctype), QStringLiteral("ssc_eng"), parent) {
    buildExamPanel();
}

void SscExamScreen::buildExamPanel() {
    summaryButton()->hide();  // the exam screens have no summary

    // The typing screen's own figures, renamed and laid out in this screen's order.
    const exams::PanelRow rows[] = {{"keyStrokes", "Total Impressions:", 112},
                                    {"netStrokes", "Impressions /Minute:", 148},
                                    {"totalWords", nullptr, 172},
                                    {"gross", "Words /Minute (Gross):", 196},
                                    {"net", "Words /Minute (Net):", 220},
                                    {"accuracy", "Accuracy % :", 268}};
    const exams::ExamPanel panel = exams::buildExamPanel(this, rows);
    m_label48 = panel.label48;
    m_label49 = panel.label49;
    m_examPanel = panel.examPanel;
    const exams::PanelLabels label{m_examPanel};
    const QString valueStyle = exams::valueStyle();
    label(QStringLiteral("Total Correct Words (Net):"), 14, 244, 160, "Label29Caption");
    m_label29 = label(QString(), kFigureLeft, 244, kFigureWidth, "Label29");
    m_label29->setStyleSheet(valueStyle);
    m_label20 = label(QString(), 14, 300, 318, "Label20");
    m_label20->setStyleSheet(valueStyle);

    exams::addPanelLine(m_examPanel, 330);

    // The legend in the class colours, each caption above its characters' box (the correct
    // characters have none); then the key figures. A box holds "99999.99".
    constexpr int boxWidth = 66;
    m_label32 = label(QString(), 14, 340, 76, "Label32");
    m_label32->setStyleSheet(colourStyle(exams::kSscSkippedColour));
    m_label33 = label(QString(), 84, 340, 76, "Label33");
    m_label33->setStyleSheet(colourStyle(exams::kSscWrongColour));
    m_label34 = label(QString(), 154, 340, 84, "Label34");
    m_label34->setStyleSheet(colourStyle(exams::kSscHalfColour));
    m_label35 = label(QString(), 254, 340, 84, "Label35");  // no box of its own: placeLegend() places it
    m_label35->setStyleSheet(colourStyle(exams::kSscFoundColour));
    exams::setLegendFont({m_label32, m_label33, m_label34, m_label35});
    label(QStringLiteral("Total Keystorks"), 14, 404, 110, "Text2Caption");
    label(QStringLiteral("Net Keys :"), 180, 404, 76, "Text5Caption");
    label(QStringLiteral("Error % :"), 180, 436, 76, "Text7Caption");

    struct BoxPlace {
        Box box;
        const char* name;
        int x, y;
    };
    const BoxPlace places[] = {{Text1, "Text1", 14, 364},  {Text3, "Text3", 84, 364},  {Text4, "Text4", 154, 364},
                               {Text2, "Text2", 110, 404}, {Text5, "Text5", 260, 404}, {Text7, "Text7", 260, 436}};
    for (const BoxPlace& p : places)
        m_boxes[p.box] = exams::newNumberBox(m_examPanel, QString::fromLatin1(p.name), p.x, p.y, boxWidth);

    // The compare control, below the panel; active at all times.
    m_label50 = new ClickLabel(QStringLiteral("Click here to compare...."), this);
    m_label50->setObjectName(QStringLiteral("Label50"));
    m_label50->setGeometry(14, 470, 316, 22);
    m_label50->setCursor(Qt::PointingHandCursor);
    m_label50->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); text-decoration: underline; font-weight: bold;"));
    connect(m_label50, &ClickLabel::clicked, this, &SscExamScreen::compare);

    // In Full Screen the wide layout's background covers the exam panel and the compare control.
    if (auto* wide = findChild<QWidget*>(QStringLiteral("wideShape"), Qt::FindDirectChildrenOnly)) {
        m_examPanel->stackUnder(wide);
        m_label50->stackUnder(wide);
    }
}

void SscExamScreen::openingPanel() {
    const std::string& type = state().ssctype;
    m_label48->clear();
    m_label49->clear();
    for (const Variant& v : kVariants)
        if (type == v.type) {
            m_label48->setText(QString::fromLatin1(v.heading));
            m_label49->setText(QString::fromLatin1(v.rule));
        }
    m_label48->show();
    m_label49->show();

    setFigure(KeyStrokes, kWait);
    m_label29->setText(kWait);
    m_label20->clear();
    m_label32->setText(QStringLiteral("Skipped."));
    m_label33->setText(QStringLiteral("Wrong"));
    m_label34->setText(QStringLiteral("Half Error"));
    m_label35->setText(QStringLiteral("Correct"));
    for (QLineEdit* box : m_boxes) box->setText(QStringLiteral("0.00"));
    placeLegend();
}

void SscExamScreen::placeLegend() {
    // One row of captions, each on one line: a caption starts over its box unless the one before
    // it reaches further; "Correct", which has no box, follows "Half Error". Counts too large for
    // that row (four digits in each) put "Correct" beside the boxes instead.
    constexpr int gap = 6, right = 334;
    const int rowY = m_boxes[Text1]->y() - 24;
    int end = 0;
    const auto place = [&](QLabel* legend, int x) {
        legend->setWordWrap(false);
        legend->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        legend->ensurePolished();  // the style sheet's font
        const int width = legend->fontMetrics().horizontalAdvance(legend->text()) + 1;
        legend->setGeometry(std::max(x, end == 0 ? x : end + gap), rowY, width, 22);
        end = legend->geometry().right() + 1;
    };
    place(m_label32, m_boxes[Text1]->x());
    place(m_label33, m_boxes[Text3]->x());
    place(m_label34, m_boxes[Text4]->x());
    place(m_label35, 0);
    if (end > right) {
        const int x = m_boxes[Text4]->geometry().right() + 1 + gap;
        m_label35->setGeometry(x, m_boxes[Text4]->y(), right - x, m_boxes[Text4]->height());
        m_label35->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void SscExamScreen::atOpening() {
    m_evaluated.reset();
    if (m_label48) openingPanel();  // not yet built while the typing screen constructs itself
}

void SscExamScreen::afterStart() { m_evaluated.reset(); }

void SscExamScreen::atLayoutToggle(bool full) {
    m_label48->setVisible(!full);
    m_label49->setVisible(!full);
}

void SscExamScreen::atTimeOver() { Exam_Evaluation(); }

void SscExamScreen::atStopEnd() {
    // A further STOP after the end leaves the test's figures as they were: the typing box then
    // holds the error summary, which is no typed text to evaluate.
    if (m_evaluated)
        showTexts(*m_evaluated);
    else
        Exam_Evaluation();
}

void SscExamScreen::Exam_Evaluation() {
    const exams::SscResult result = exams::evaluateSsc(passageBox()->bytes(), typingBox()->bytes(), minutes());
    state().starttext = result.starttext;
    typingBox()->setBytes(result.summary);
    typingBox()->applyMarks(result.marks);
    // A work table that cannot be written costs nothing shown: the figures come from memory.
    exams::writeWorkTable(context().folder, "edit1", result.edit1);
    exams::writeWorkTable(context().folder, "finalfile", result.finalfile);
    m_evaluated = exams::sscTexts(result);
    showTexts(*m_evaluated);
}

void SscExamScreen::showTexts(const exams::SscTexts& t) {
    m_boxes[Text2]->setText(qs(t.totalKeystrokes));
    m_boxes[Text1]->setText(qs(t.skippedChars));
    m_boxes[Text3]->setText(qs(t.wrongChars));
    m_boxes[Text4]->setText(qs(t.halfChars));
    m_boxes[Text5]->setText(qs(t.netKeys));
    // Without a typed word there is nothing to divide by: these keep what they showed.
    if (t.errorBox) m_boxes[Text7]->setText(qs(*t.errorBox));
    if (t.accuracy) setFigure(AccuracyValue, qs(*t.accuracy));
    setFigure(KeyStrokes, qs(t.impressions));
    setFigure(NetStrokes, qs(t.impressionsPerMinute));
    setFigure(TotalWords, qs(t.totalWords));
    setFigure(Gross, qs(t.gross));
    setFigure(Net, qs(t.net));
    m_label29->setText(qs(t.netWords));
    m_label20->setText(qs(t.wordCounts));
    m_label33->setText(qs(t.wrongCaption));
    m_label34->setText(qs(t.halfCaption));
    m_label35->setText(qs(t.correctCaption));
    placeLegend();
}

void SscExamScreen::compare() {
    DetailText& d = state().detailtext;
    d.fbase = passageBox()->bytes();
    d.fsmry = typingBox()->bytes();
    d.ftyped = state().starttext;
    openScreen(QStringLiteral("typedetail"));
}

}  // namespace vandrel
