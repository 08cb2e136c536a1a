#pragma once
#include "services/screen.h"

namespace vandrel {

// The exam screens of this folder, by name.
void registerExamScreens(ScreenRegistry& registry);

}  // namespace vandrel
