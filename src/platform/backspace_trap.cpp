#include "backspace_trap.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace vandrel {

ApplicationBackspaceTrap::ApplicationBackspaceTrap() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

ApplicationBackspaceTrap::~ApplicationBackspaceTrap() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

ApplicationBackspaceTrap& ApplicationBackspaceTrap::instance() {
    // Parented to the application, so it goes when the application goes.
    static ApplicationBackspaceTrap* trap = [] {
        auto* t = new ApplicationBackspaceTrap;
        t->setParent(QCoreApplication::instance());
        return t;
    }();
    return *trap;
}

bool ApplicationBackspaceTrap::eventFilter(QObject* watched, QEvent* event) {
    if (m_set) {
        switch (event->type()) {
            case QEvent::ShortcutOverride:
                // Accepted, so no shortcut bound to the key fires; the press that follows is swallowed.
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
                    event->accept();
                    return true;
                }
                break;
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) return true;
                break;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vandrel
