#pragma once
// acdetaillrn, the English test screen with the hands-only finger guide: the typing screen with
// its own profile row, and two hands whose markers show the finger for the next character of
// the word being typed (and the Shift of the other hand for a capital or a shifted sign).
#include "key_guide.h"
#include "typing_tests/typing_screen.h"

namespace vandrel {

namespace learning {
class HandView;
}  // namespace learning

class FingerTestScreen : public Test_Screen {
    Q_OBJECT
public:
    static constexpr const char* kName = "acdetaillrn";
    // The resting colour of this screen's markers (the learning screens rest in light grey).
    static inline const QColor kResting{209, 230, 191};

    explicit FingerTestScreen(Context& context, QWidget* parent = nullptr);

    const learning::Guide_Cursor& guide() const { return m_guide; }
    const learning::Lights& lights() const { return m_lights; }
    learning::HandView* leftHand() const { return m_leftHand; }
    learning::HandView* rightHand() const { return m_rightHand; }

protected:
    void afterStart() override;
    bool beforeKey(int code) override;
    void atOpening() override;
    void atLeave() override;
    void afterLayout() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLights(const learning::Lights& lights);

    learning::Guide_Cursor m_guide;
    learning::Lights m_lights;
    learning::HandView* m_leftHand = nullptr;
    learning::HandView* m_rightHand = nullptr;
};

}  // namespace vandrel
