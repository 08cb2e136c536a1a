#include "typing_screens.h"

#include "test_screen.h"

namespace vandrel {

void registerTypingScreens(ScreenRegistry& registry) {
    registry.add(QStringLiteral("acdetail"), [](Context& context) -> Screen* {
        return new Test_Screen(context, profiles::acdetail(), QStringLiteral("acdetail"));
    });
}

}  // namespace vandrel
