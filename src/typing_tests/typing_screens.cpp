#include "typing_screens.h"

#include "ldc_mode.h"
#include "passage_editor.h"
#include "typing_screen.h"

namespace vandrel {

void registerTypingScreens(ScreenRegistry& registry) {
    registry.add(QStringLiteral("acdetail"), [](Context& context) -> Screen* {
        return new Test_Screen(context, profiles::acdetail(), QStringLiteral("acdetail"));
    });
    registry.add(QStringLiteral("acdetailhindi1"), [](Context& context) -> Screen* {
        return new Test_Screen(context, profiles::acdetailhindi1(), QStringLiteral("acdetailhindi1"));
    });
    registry.add(QStringLiteral("hindi"), [](Context& context) -> Screen* {
        return new Test_Screen(context, profiles::hindi(), QStringLiteral("hindi"));
    });
    registry.add(QStringLiteral("hindi1"), [](Context& context) -> Screen* {
        return new Test_Screen(context, profiles::hindi1(), QStringLiteral("hindi1"));
    });
    for (const char* name : {"numeric", "acdetailadv", "hindiadv"}) {
        const QString screen = QString::fromLatin1(name);
        registry.add(screen, [screen](Context& context) -> Screen* {
            return new Test_Screen(context, *profiles::find(screen.toStdString()), screen);
        });
    }
    registerLdcModeScreens(registry);
    registerPassageEditors(registry);
}

}  // namespace vandrel
