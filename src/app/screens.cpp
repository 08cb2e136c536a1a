#include "screens.h"

#include "exam_selector.h"
#include "services/service_screens.h"
#include "typing_tests/typing_screens.h"

namespace vandrel {

void registerAllScreens(ScreenRegistry& registry) {
    registry.add(QStringLiteral("mid"), [](Context& c) { return new ExamSelector(c); });
    registerServiceScreens(registry);
    registerTypingScreens(registry);
}

} // namespace vandrel
