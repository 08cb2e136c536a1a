/*
 * Creates the services as locals of main, gathers them in one Context and runs the event loop
 * behind the main menu. Locals die in reverse order, so the menu is gone before the services it
 * uses and before the lock. A refused lock ends the program with exit code 1 before the menu
 * exists.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>

#include "app/main_menu.h"
#include "app/program_lock.h"
#include "app/screens.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/fetch.h"
#include "platform/hindi_font.h"
#include "platform/machine_identity.h"
#include "platform/network_module.h"
#include "platform/sound.h"
#include "services/service_host.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vandrel"));
    QApplication::setDoubleClickInterval(3000);
    QApplication::setKeyboardInputInterval(3000);

    using namespace vandrel;
    const std::filesystem::path folder = QCoreApplication::applicationDirPath().toStdString();

    // Before anything reads or creates a table: a second program on the same folder ends here.
    WidgetDialogs dialogs;
    ProgramLock lock(folder);
    if (!lock.claim(dialogs)) return 1;
    useHindiFont(folder);  // before any screen asks for "DevLys 010"

    ProgramState state;
    DesktopBrowser browser;
    ModuleFetcher fetcher(folder);
    WaveSound sound(folder / "beep.WAV", folder);
    SystemClock clock;
    TimerTickerFactory tickers;
    SystemMachineIdentity machine(folder);
    QtDesktop desktop;
    // The final null is the place of the screen host; the MainMenu constructor fills it with its
    // own screen stack.
    Context context{state, folder, serviceHost(), dialogs, browser, fetcher, sound, clock, tickers, machine, nullptr};

    ScreenRegistry registry;
    registerAllScreens(registry);

    MainMenu menu(context, registry, desktop);
    // The lock needs the dialogs before any window exists, so their parent can be set only here.
    dialogs.setParent(&menu);
    menu.show();
    return app.exec();
}
