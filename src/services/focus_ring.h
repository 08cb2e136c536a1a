#pragma once
// A ring around a control whose style draws no focus of its own (an item view with no current
// entry shows nothing when it takes the focus), drawn while the control has the focus.
class QWidget;

namespace vandrel {

void showFocusRing(QWidget* control);

}  // namespace vandrel
