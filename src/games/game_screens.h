#pragma once
#include "services/screen.h"

namespace vandrel {

// Registers the games menu `typegameeng`, which starts its games from the program folder.
void registerGameScreens(ScreenRegistry& registry);

}  // namespace vandrel
