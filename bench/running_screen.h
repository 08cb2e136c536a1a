#pragma once
// The typing screen of the key benchmarks: opened, shown and with its test started, as a user
// leaves it after pressing START TEST.

#include <QApplication>
#include <QString>
#include <memory>

#include "typing_tests/screen_profile.h"
#include "typing_tests/typing_screen.h"

namespace vandrel::bench {

inline std::unique_ptr<Test_Screen> startedScreen(Context& context, const Test_Profile& profile, const QString& name) {
    auto screen = std::make_unique<Test_Screen>(context, profile, name);
    screen->open();
    screen->show();
    QApplication::processEvents();
    screen->Start_Test();
    QApplication::processEvents();
    return screen;
}

}  // namespace vandrel::bench
