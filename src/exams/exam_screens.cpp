/*
 * Ties screen names to lambdas that create the screen when they are called, so registering builds
 * none. The lambdas state Screen* as their return type because the constructors and factories
 * yield pointers to derived classes.
 */
#include "exam_screens.h"

#include "hindi_exam_screens.h"
#include "ldc_exam_screen.h"
#include "older_exam_screen.h"
#include "ssc_exam_screen.h"
#include "type_detail_screen.h"

namespace vandrel {

void registerExamScreens(ScreenRegistry& registry) {
    registry.add(QStringLiteral("ldc24"), [](Context& context) -> Screen* { return LdcExamScreen::ldc24(context); });
    registry.add(QStringLiteral("ssc_eng"), [](Context& context) -> Screen* { return new SscExamScreen(context); });
    registry.add(QStringLiteral("typedetail"),
                 [](Context& context) -> Screen* { return new TypeDetailScreen(context); });
    registry.add(QStringLiteral("ldc24hindi"), [](Context& context) -> Screen* { return makeLdc24Hindi(context); });
    // The constructor picks its profile from context.state.ssctype, so the exam type has to be set
    // before this lambda runs; a later change does not alter the profile of an existing screen.
    registry.add(QStringLiteral("sschindi"),
                 [](Context& context) -> Screen* { return new HindiSscExamScreen(context); });
    // Opened by nothing but their own NEW TEST.
    registry.add(QStringLiteral("ia2023eng"),
                 [](Context& context) -> Screen* { return OlderExamScreen::ia2023eng(context); });
    registry.add(QStringLiteral("ia2023hindi"),
                 [](Context& context) -> Screen* { return OlderExamScreen::ia2023hindi(context); });
}

}  // namespace vandrel
