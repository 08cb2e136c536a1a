#pragma once
// The LDC and NTPC exam screen: the typing screen with no marking while the user types, and the
// exam evaluation when the time is over or the user stops. It adds the rule captions, the exam
// part of the result panel (correct words, verdict, word counts, class captions and number
// boxes) and writes the work table `edit1`. The Hindi twin is this screen under its own profile
// and rules.
#include <QString>
#include <array>
#include <optional>
#include <string>

#include "exam_evaluation.h"
#include "typing_tests/typing_screen.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace vandrel {

struct RuleCaptions {
    std::string heading;  // Label48
    std::string rule;     // Label49
};

struct LdcExamRules {
    exams::ExamRules evaluation;
    exams::ExamTextStyle style;
    std::string ntpcType;  // the `ssctype` that gives the NTPC captions; any other gives the LDC ones
    RuleCaptions ldc, ntpc;
};

class LdcExamScreen : public Test_Screen {
    Q_OBJECT
public:
    LdcExamScreen(Context& context, const Test_Profile& profile, QString name, LdcExamRules rules,
                  QWidget* parent = nullptr);

    // The English screen `ldc24`.
    static LdcExamScreen* ldc24(Context& context);
    static LdcExamRules ldc24Rules();

    // The evaluation, as time over and STOP run it; public for tests.
    void Exam_Evaluation();
    // The figures of the last evaluation of this test; nothing before it.
    const std::optional<exams::ExamTexts>& evaluated() const { return m_evaluated; }

protected:
    void afterStart() override;
    void atTimeOver() override;
    void atStopEnd() override;
    void atOpening() override;
    void atLayoutToggle(bool full) override;
    void atLeave() override;

private:
    enum Box { Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, BoxCount };
    void buildExamPanel();
    void openingPanel();
    void showTexts(const exams::ExamTexts& t);

    LdcExamRules m_rules;
    std::optional<exams::ExamTexts> m_evaluated;

    QLabel* m_label48 = nullptr;  // rule heading
    QLabel* m_label49 = nullptr;  // rule line
    QWidget* m_examPanel = nullptr;
    QLabel* m_label29 = nullptr;  // net words
    QLabel* m_label30 = nullptr;  // verdict
    QLabel* m_label20 = nullptr;  // word counts
    QLabel* m_label32 = nullptr;  // "Skipped."
    QLabel* m_label33 = nullptr;  // "Wrong"
    QLabel* m_label34 = nullptr;  // "Half Error"
    QLabel* m_label35 = nullptr;  // "Correct"
    std::array<QLineEdit*, BoxCount> m_boxes{};
};

}  // namespace vandrel
