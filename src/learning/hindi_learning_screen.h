#pragma once
// acdetailkeyhindi, the Hindi learning screen: the English learning screen on the Hindi passages,
// with the Hindi keyboard picture, the Alt-code hint of every character the guide shows, the
// Alt-code charts, and a practice history of its own (`perhindi`).
#include "learning_screen.h"

class QLineEdit;

namespace vandrel {

namespace learning {
class HindiKeyboardView;
}

class HindiLearningScreen final : public LearningScreen {
    Q_OBJECT
public:
    HindiLearningScreen(Context& context, BackspaceTrap& trap, QWidget* parent = nullptr);

    void Show_Summary();  // "Summary"

    QLineEdit* altCodeBox() const { return m_text4; }  // Text4
    learning::HindiKeyboardView* hindiKeyboard() const { return m_hindiKeyboard; }
    // The two lines of the performance comparison, kept hidden.
    QLabel* performanceFirst() const { return m_performance1; }
    QLabel* performanceSecond() const { return m_performance2; }

    static constexpr const char* kName = "acdetailkeyhindi";

protected:
    void afterStart() override;
    bool beforeKey(int code) override;
    void atOpening() override;
    void afterLayout() override;
    std::string historyTable() const override { return "perhindi"; }
    const learning::PerformanceTexts& performanceTexts() const override { return learning::hindiPerformanceTexts(); }
    void showPerformance(const std::string& first, const std::string& second, const std::string& title) override;
    void lightsShown(const learning::Lights& lights) override;

private:
    void buildHindiControls();
    void placeHindiControls();

    QLineEdit* m_text4 = nullptr;
    learning::HindiKeyboardView* m_hindiKeyboard = nullptr;
    QLabel* m_performance1 = nullptr;
    QLabel* m_performance2 = nullptr;
};

}  // namespace vandrel
