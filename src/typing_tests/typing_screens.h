#pragma once
#include "services/screen.h"

namespace vandrel {

// The typing screens of this folder and the passage editors, by name.
void registerTypingScreens(ScreenRegistry& registry);

}  // namespace vandrel
