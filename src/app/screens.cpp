#include "screens.h"

#include "exam_selector.h"

namespace vandrel {

void registerAllScreens(ScreenRegistry& registry) {
    registry.add(QStringLiteral("mid"), [](Context& c) { return new ExamSelector(c); });
}

} // namespace vandrel
