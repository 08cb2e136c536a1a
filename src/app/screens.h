#pragma once
#include "services/screen.h"

namespace vandrel {

// Every screen of the program, by name.
void registerAllScreens(ScreenRegistry& registry);

}  // namespace vandrel
