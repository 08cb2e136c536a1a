#pragma once
// The SSC English exam screen `ssc_eng`: the typing screen with no marking while the user types,
// the rule captions of the chosen exam (`ssctype` "CHSL" or "CGL"), and the SSC evaluation when
// the time is over or the user stops. The evaluation replaces the typed text by the coloured
// error summary, fills the exam result panel and writes `edit1` and `finalfile`; the compare
// control hands the passage, `starttext` and the summary to the detailed error view.
#include <QLabel>
#include <array>
#include <optional>

#include "ssc_evaluation.h"
#include "typing_tests/typing_screen.h"

class QLineEdit;

namespace vandrel {

// A caption that acts when clicked, as the compare control does.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class SscExamScreen : public Test_Screen {
    Q_OBJECT
public:
    explicit SscExamScreen(Context& context, QWidget* parent = nullptr);

    // The profile row for `ssctype`: "CHSL" gives CHSL's cut and durations, any other CGL's.
    static const Test_Profile& profileFor(const std::string& ssctype);

    // The evaluation, as time over and STOP run it; public for tests.
    void Exam_Evaluation();
    // "Click here to compare....": the hand-over to `typedetail`, which it then opens.
    void compare();
    // The figures of the last evaluation of this test; nothing before it.
    const std::optional<exams::SscTexts>& evaluated() const { return m_evaluated; }
    ClickLabel* compareControl() const { return m_label50; }

protected:
    void afterStart() override;
    void atTimeOver() override;
    void atStopEnd() override;
    void atOpening() override;
    void atLayoutToggle(bool full) override;

private:
    enum Box { Text1, Text2, Text3, Text4, Text5, Text7, BoxCount };
    void buildExamPanel();
    void openingPanel();
    void showTexts(const exams::SscTexts& t);
    void placeLegend();

    std::optional<exams::SscTexts> m_evaluated;

    QLabel* m_label48 = nullptr;  // rule heading
    QLabel* m_label49 = nullptr;  // rule line
    ClickLabel* m_label50 = nullptr;
    QWidget* m_examPanel = nullptr;
    QLabel* m_label29 = nullptr;  // net words
    QLabel* m_label20 = nullptr;  // word-error line
    QLabel* m_label32 = nullptr;  // "Skipped."
    QLabel* m_label33 = nullptr;  // "Wrong"
    QLabel* m_label34 = nullptr;  // "Half Error"
    QLabel* m_label35 = nullptr;  // "Correct"
    std::array<QLineEdit*, BoxCount> m_boxes{};
};

}  // namespace vandrel
