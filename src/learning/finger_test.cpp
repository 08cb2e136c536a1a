#include "finger_test.h"

#include <QFocusEvent>
#include <QLabel>

#include "guide_widgets.h"
#include "learning_screen.h"

namespace vandrel {

namespace {

constexpr int kBackspace = 8;

using learning::givenFocus;

}  // namespace

FingerTestScreen::FingerTestScreen(Context& context, QWidget* parent)
    : Test_Screen(context, profiles::acdetaillrn(), QString::fromLatin1(kName), parent), m_guide(context.state.tmpky) {
    if (auto* note = findChild<QLabel*>(QStringLiteral("Label18")))
        note->setText(QStringLiteral("Words and charactor calculation will not be correct if you stop test in mid."));
    m_leftHand = new learning::HandView(learning::Side::Left, this);
    m_rightHand = new learning::HandView(learning::Side::Right, this);
    for (learning::HandView* hand : {m_leftHand, m_rightHand}) {
        hand->setRestingColour(kResting);
        hand->show();
    }
    typingBox()->installEventFilter(this);
}

void FingerTestScreen::atOpening() {
    m_guide.reset();  // tmpky 1, no word followed yet
    showLights({});
}

void FingerTestScreen::afterStart() {
    // The start lights nothing: the markers keep what they show until the first key.
    m_guide.setPassage(passageBox()->bytes());
}

bool FingerTestScreen::beforeKey(int code) {
    learning::Lights lit;  // every marker at rest, both captions hidden
    if (code != kBackspace) {
        // The passage box may have been edited since START (MY CONTENTS): follow its text.
        if (passageBox()->bytes() != m_guide.passage()) m_guide.setPassage(passageBox()->bytes());
        lit = m_guide.key(code, state().testcount.spc);
    }
    showLights(lit);
    return false;  // the key goes on to the key handler
}

void FingerTestScreen::atLeave() { state().ef = 0; }

void FingerTestScreen::afterLayout() {
    // Below the passage list and the MY CONTENTS hint, above the bottom row of buttons.
    m_leftHand->setGeometry(70, 528, 64, 108);
    m_rightHand->setGeometry(206, 528, 64, 108);
}

bool FingerTestScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == typingBox() && event->type() == QEvent::FocusIn && givenFocus(static_cast<QFocusEvent*>(event)))
        m_guide.focus();  // the next key lights the Space's thumb, then the word from its start
    return Test_Screen::eventFilter(watched, event);
}

void FingerTestScreen::showLights(const learning::Lights& lights) {
    m_lights = lights;
    m_leftHand->setLights(lights);
    m_rightHand->setLights(lights);
}

}  // namespace vandrel
