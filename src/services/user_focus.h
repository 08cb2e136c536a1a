#pragma once
// Only focus that the user gives (a click, Tab, a hot key) counts as a control receiving the
// focus; focus that moves by itself, after a message box closes or a control is disabled, does not.
#include <QFocusEvent>

namespace vandrel {

inline bool userFocus(const QFocusEvent* e) {
    switch (e->reason()) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            return true;
        default:
            return false;
    }
}

}  // namespace vandrel
