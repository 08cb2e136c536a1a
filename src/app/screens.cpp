/*
 * Fills the registry that screens are opened from by name: "mid" is added here with a factory
 * making an ExamSelector, the rest by one register function per group.
 */
#include "screens.h"

#include "exam_selector.h"
#include "exams/exam_screens.h"
#include "games/game_screens.h"
#include "learning/learning_screens.h"
#include "services/service_screens.h"
#include "typing_tests/typing_screens.h"

namespace vandrel {

void registerAllScreens(ScreenRegistry& registry) {
    registry.add(QStringLiteral("mid"), [](Context& c) { return new ExamSelector(c); });
    registerServiceScreens(registry);
    registerTypingScreens(registry);
    registerExamScreens(registry);
    registerLearningScreens(registry);
    registerGameScreens(registry);
}

}  // namespace vandrel
