#include "screen.h"

#include <QApplication>

namespace vandrel {

namespace {
// What Qt itself would stop at on Tab.
bool tabStop(const QWidget* w) {
    return !w->isWindow() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->isVisible() &&
           !w->focusProxy();
}
}  // namespace

bool Screen::focusNextPrevChild(bool next) {
    QWidget* from = QApplication::focusWidget();
    if (!from || (from != this && !isAncestorOf(from))) from = this;
    const auto step = [next](QWidget* w) { return next ? w->nextInFocusChain() : w->previousInFocusChain(); };
    for (QWidget* w = step(from); w && w != from; w = step(w)) {
        if (!isAncestorOf(w) || !tabStop(w)) continue;
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    // No other stop: the focus stays where it is, unless it cannot (a control being disabled).
    return from->isEnabled();
}

}  // namespace vandrel
