#include "desktop.h"

#include <QGuiApplication>
#include <QScreen>

namespace vandrel {

int QtDesktop::screenWidth() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 1024;
}

}  // namespace vandrel
