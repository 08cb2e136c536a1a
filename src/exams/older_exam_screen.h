#pragma once
// The older exam screens `ia2023eng` and `ia2023hindi`: the typing screen with no marking while
// the user types and the found-at evaluation when the time is over or the user stops. They add
// "Total Correct Words (Net):" and the verdict to the result panel and write the work table
// `edit1`. The two differ only in their profile rows (passage field, range and fonts).
#include <QString>
#include <optional>

#include "found_at.h"
#include "typing_tests/typing_screen.h"

class QLabel;
class QWidget;

namespace vandrel {

class OlderExamScreen : public Test_Screen {
    Q_OBJECT
public:
    OlderExamScreen(Context& context, const Test_Profile& profile, QString name, QWidget* parent = nullptr);

    static OlderExamScreen* ia2023eng(Context& context);
    static OlderExamScreen* ia2023hindi(Context& context);

    // The evaluation, as time over and STOP run it; public for tests.
    void Exam_Evaluation();
    // The texts of the last evaluation of this test; nothing before it.
    const std::optional<exams::FoundAtTexts>& evaluated() const { return m_evaluated; }

protected:
    void afterStart() override;
    void atTimeOver() override;
    void atStopEnd() override;
    void atOpening() override;

private:
    void buildExamFields();
    void showTexts(const exams::FoundAtTexts& t);

    std::optional<exams::FoundAtTexts> m_evaluated;
    QString m_evaluatedAccuracy;  // "Accuracy:" as the evaluation left it

    QLabel* m_label28 = nullptr;  // "Total Correct Words (Net):"
    QLabel* m_label29 = nullptr;
    QLabel* m_label30 = nullptr;  // the verdict
};

}  // namespace vandrel
