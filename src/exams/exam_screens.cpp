#include "exam_screens.h"

#include "ldc_exam_screen.h"

namespace vandrel {

void registerExamScreens(ScreenRegistry& registry) {
    registry.add(QStringLiteral("ldc24"), [](Context& context) -> Screen* { return LdcExamScreen::ldc24(context); });
}

}  // namespace vandrel
