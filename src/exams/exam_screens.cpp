#include "exam_screens.h"

#include "hindi_exam_screens.h"
#include "ldc_exam_screen.h"

namespace vandrel {

void registerExamScreens(ScreenRegistry& registry) {
    registry.add(QStringLiteral("ldc24"), [](Context& context) -> Screen* { return LdcExamScreen::ldc24(context); });
    registry.add(QStringLiteral("ldc24hindi"), [](Context& context) -> Screen* { return makeLdc24Hindi(context); });
    registry.add(QStringLiteral("sschindi"),
                 [](Context& context) -> Screen* { return new HindiSscExamScreen(context); });
}

}  // namespace vandrel
