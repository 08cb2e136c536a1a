#pragma once
// acdetailkey, the English learning screen: the typing screen with its own profile row (whose
// live marking frames the passage box on a wrong word), the keyboard and finger guide over every
// next character, the Backspace trap and the practice history with its "Tips And Performance"
// panel.
#include "key_guide.h"
#include "practice_history.h"
#include "typing_tests/typing_screen.h"

class QLabel;
class QPushButton;

class QFocusEvent;

namespace vandrel {

class BackspaceTrap;

namespace learning {
class HandView;
class KeyboardView;

// Focus the user or a step of the screen gives (START, RESUME, a click, Tab, a hot key); focus
// that comes back by itself when a message box closes runs no handler.
bool givenFocus(const QFocusEvent* e);
}  // namespace learning

class LearningScreen : public Test_Screen {
    Q_OBJECT
public:
    LearningScreen(Context& context, BackspaceTrap& trap, QWidget* parent = nullptr);
    // A learning screen with another row, such as the Hindi one.
    LearningScreen(Context& context, BackspaceTrap& trap, const Test_Profile& profile, QString name,
                   QWidget* parent = nullptr);

    // The steps of the screen's own controls, public for hot keys and tests.
    void Chapter_Link();
    void hindiSwitch();
    void Daily_Minutes();

    const learning::Guide_Cursor& guide() const { return m_guide; }
    const learning::Lights& lights() const { return m_lights; }
    learning::HandView* leftHand() const { return m_leftHand; }
    learning::HandView* rightHand() const { return m_rightHand; }
    learning::KeyboardView* keyboard() const { return m_keyboard; }
    QLabel* minutesToday() const { return m_text1; }
    QLabel* minutesNeeded() const { return m_text2; }
    QLabel* minutesMore() const { return m_text3; }
    QPushButton* chapterButton() const { return m_command12; }
    QPushButton* hindiButton() const { return m_command11; }

protected:
    void afterStart() override;
    bool beforeKey(int code) override;
    void atTimeOver() override;
    void atOpening() override;
    void atLeave() override;
    void afterLayout() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The practice history this screen writes and reads ("per").
    virtual std::string historyTable() const { return "per"; }
    virtual const learning::PerformanceTexts& performanceTexts() const { return learning::englishPerformanceTexts(); }
    // Time over: the comparison with the best earlier exercise, shown as a message.
    virtual void showPerformance(const std::string& first, const std::string& second, const std::string& title);
    // Every time the guide's lights change; the keyboard picture of another layout follows here.
    virtual void lightsShown(const learning::Lights& lights) { (void)lights; }
    QLabel* tipLabel() const { return m_tip; }

private:
    void buildLearningControls();
    void placeControls();
    void learningOpening();
    void showLights(const learning::Lights& lights);
    void passageListFocused();
    void passageChosen();
    void syncGuidePassage();
    std::string chosenTitle() const;

    BackspaceTrap& m_trap;
    learning::Guide_Cursor m_guide;
    learning::Lights m_lights;

    learning::HandView* m_leftHand = nullptr;
    learning::HandView* m_rightHand = nullptr;
    learning::KeyboardView* m_keyboard = nullptr;
    QLabel* m_text1 = nullptr;
    QLabel* m_text2 = nullptr;
    QLabel* m_text3 = nullptr;
    QPushButton* m_command12 = nullptr;
    QPushButton* m_command11 = nullptr;
    QLabel* m_tip = nullptr;
};

}  // namespace vandrel
