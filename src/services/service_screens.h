#pragma once
// The screens of this folder, by name: the summary screens `smryeng` and `smry` and the history
// screen `resulteng`.
#include "services/screen.h"

namespace vandrel {

class ReportPreview;

// `preview` shows the reports; nullptr: Qt's print preview dialog.
void registerServiceScreens(ScreenRegistry& registry, ReportPreview* preview = nullptr);

}  // namespace vandrel
