#pragma once
#include "services/screen.h"

namespace vandrel {

// The learning screens of this folder, by name: "acdetailkey".
void registerLearningScreens(ScreenRegistry& registry);

}  // namespace vandrel
