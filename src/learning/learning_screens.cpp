/*
 * Ties three screen names to functions that build a new screen on each call and return it as a raw
 * pointer, so registering constructs no screen.
 */
#include "learning_screens.h"

#include "finger_test.h"
#include "hindi_learning_screen.h"
#include "learning_screen.h"
#include "platform/backspace_trap.h"

namespace vandrel {

void registerLearningScreens(ScreenRegistry& registry) {
    registry.add(QString::fromLatin1(FingerTestScreen::kName),
                 [](Context& context) -> Screen* { return new FingerTestScreen(context); });
    registry.add(QStringLiteral("acdetailkey"), [](Context& context) -> Screen* {
        // The one trap of the program: it outlives every screen that sets it.
        return new LearningScreen(context, ApplicationBackspaceTrap::instance());
    });
    // Gets the same trap instance as the English screen, so both set and clear one shared state.
    registry.add(QString::fromLatin1(HindiLearningScreen::kName), [](Context& context) -> Screen* {
        return new HindiLearningScreen(context, ApplicationBackspaceTrap::instance());
    });
}

}  // namespace vandrel
