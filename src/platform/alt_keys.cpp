#include "alt_keys.h"

#include <QKeyEvent>

namespace vandrel {

bool isAltKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers m = event.modifiers();
    return (m & Qt::AltModifier) && !(m & Qt::ControlModifier);
}

AltKeyFilter* AltKeyFilter::install(QObject* box) {
    auto* filter = new AltKeyFilter(box);
    box->installEventFilter(filter);
    return filter;
}

bool AltKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    // A hot key has been taken before the press comes; what comes is a key that nothing wants.
    if (event->type() == QEvent::KeyPress && isAltKey(*static_cast<QKeyEvent*>(event))) return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace vandrel
