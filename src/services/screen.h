#pragma once
// Screens by name: every screen but the main menu is a Screen pushed on the main window's stack.
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "platform/nested_loop.h"
#include "program_state.h"

namespace vandrel {

class Dialogs;
class Browser;
class Fetcher;
class Sound;
class Clock;
class TickerFactory;
class MachineIdentity;
class Screen;

// Opens and closes screens; implemented by the main window.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    // Opens the screen registered under `name` on top; false (and nothing opens) when none is.
    virtual bool openScreen(const QString& name) = 0;
    // Closes `screen` (deleted once its handlers have returned: see Screen::dispose) and uncovers
    // the one beneath.
    virtual void closeScreen(Screen* screen) = 0;
    // The screen on top, or nullptr when the main menu shows.
    virtual Screen* topScreen() const = 0;
};

// Everything a screen may reach: the program-wide values, the program folder and the seams.
struct Context {
    ProgramState& state;
    std::filesystem::path folder;  // the program folder with its tables and pictures
    std::string serviceHost;       // host of the web service
    Dialogs& dialogs;
    Browser& browser;
    Fetcher& fetcher;
    Sound& sound;
    Clock& clock;
    TickerFactory& tickers;
    MachineIdentity& machine;
    ScreenHost* host = nullptr;
};

class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(Context& context, QString name, QWidget* parent = nullptr)
        : QWidget(parent), m_context(context), m_name(std::move(name)) {}
    const QString& screenName() const { return m_name; }
    Context& context() const { return m_context; }

    // The screen's first state, once the whole object (a subclass's too) is built: the screen's
    // own steps can run here, which a constructor cannot call. ScreenRegistry::make calls it;
    // whoever builds a screen directly calls it before showing it.
    virtual void open() {}
    // Called when the screen is uncovered again (the one above it closed).
    virtual void uncovered() {}
    // Deletes the closed screen once every handler of it on the stack has returned. A handler
    // that waits in a box (or for the service) has a nested loop above it, inside which the screen
    // may close; deletion then waits for the last nested loop to return.
    void dispose() { NestedLoop::deleteWhenDone(this); }

protected:
    bool openScreen(const QString& name) { return m_context.host && m_context.host->openScreen(name); }
    // Tab and Shift+Tab go round this screen's own controls only: the main window beneath a
    // screen, and what lies hidden under it, are no stops.
    bool focusNextPrevChild(bool next) override;
    void closeSelf() {
        if (m_context.host) m_context.host->closeScreen(this);
    }

private:
    Context& m_context;
    QString m_name;
};

using ScreenFactory = std::function<Screen*(Context&)>;

// Name -> constructor. Each folder registers the screens it has.
class ScreenRegistry {
public:
    void add(const QString& name, ScreenFactory factory) { m_factories[name] = std::move(factory); }
    bool has(const QString& name) const { return m_factories.count(name) != 0; }
    std::vector<QString> names() const {
        std::vector<QString> n;
        for (const auto& f : m_factories) n.push_back(f.first);
        return n;
    }
    // The screen registered under `name`, built and opened; nullptr for a name without one.
    Screen* make(const QString& name, Context& context) const {
        auto it = m_factories.find(name);
        if (it == m_factories.end()) return nullptr;
        Screen* screen = it->second(context);
        if (screen) screen->open();
        return screen;
    }

private:
    std::map<QString, ScreenFactory> m_factories;
};

}  // namespace vandrel
