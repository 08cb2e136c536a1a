#include "typing_screens.h"

#include <utility>

#include "ldc_mode.h"
#include "passage_editor.h"
#include "typing_screen.h"

namespace vandrel {

void registerTypingScreens(ScreenRegistry& registry) {
    // The screens that are the typing screen with their profile row and no steps of their own.
    const std::pair<const char*, const Test_Profile& (*)()> rows[] = {
        {"acdetail", profiles::acdetail}, {"acdetailhindi1", profiles::acdetailhindi1},
        {"hindi", profiles::hindi},       {"hindi1", profiles::hindi1},
        {"numeric", profiles::numeric},   {"acdetailadv", profiles::acdetailadv},
        {"hindiadv", profiles::hindiadv}};
    for (const auto& [name, row] : rows) {
        const QString screen = QString::fromLatin1(name);
        registry.add(screen,
                     [screen, row](Context& context) -> Screen* { return new Test_Screen(context, row(), screen); });
    }
    registerLdcModeScreens(registry);
    registerPassageEditors(registry);
}

}  // namespace vandrel
