#include "screens.h"

namespace vandrel {

void registerAllScreens(ScreenRegistry& registry) {
    (void)registry;
}

} // namespace vandrel
