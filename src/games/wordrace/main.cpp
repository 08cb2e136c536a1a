// The word-race game, a program of its own: one window, its own event loop, nothing stored.
#include <QApplication>
#include <memory>
#include <random>

#include "games/wordrace/race_window.h"
#include "platform/clock.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vandrel::TimerTickerFactory tickers;
    // Not seeded, as the game never was: any uniform fraction in [0, 1) serves.
    std::mt19937 engine;
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    // The one game window of the program.
    auto goracergame =
        std::make_unique<vandrel::wordrace::RozovEvuziForm>(tickers, [&engine, &fraction] { return fraction(engine); });
    goracergame->show();
    const int code = app.exec();
    goracergame.reset();
    return code;
}
