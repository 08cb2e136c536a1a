#pragma once
// Test doubles of the platform seams.
#include <algorithm>

#include <QDateTime>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/fetch.h"
#include "platform/machine_identity.h"
#include "platform/nested_loop.h"
#include "platform/sound.h"
#include "services/screen.h"

namespace vandrel::test {

// Records every box; questions are answered from a script (No when the script is empty).
class ScriptedDialogs final : public Dialogs {
public:
    struct Shown {
        QString text;
        QString title;
        MessageKind kind;
    };
    std::vector<Shown> shown;
    std::deque<bool> answers;
    std::deque<std::optional<QString>> fonts;
    std::vector<QString> fontRequests;
    std::function<void(const Shown&)> onShow;  // runs inside the box, as a nested loop would

    // Each box is a nested loop, as the real one is.
    void notice(const QString& text, const QString& title, MessageKind kind) override {
        NestedLoop open;
        shown.push_back({text, title, kind});
        if (onShow) onShow(shown.back());
    }
    bool ask(const QString& text, const QString& title) override {
        NestedLoop open;
        shown.push_back({text, title, MessageKind::Question});
        if (onShow) onShow(shown.back());
        if (answers.empty()) return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<QString> chooseFont(const QString& current) override {
        NestedLoop open;
        fontRequests.push_back(current);
        if (fonts.empty()) return std::nullopt;
        auto f = fonts.front();
        fonts.pop_front();
        return f;
    }
    QString lastText() const { return shown.empty() ? QString() : shown.back().text; }
    int count(const QString& text) const {
        int n = 0;
        for (const auto& s : shown) n += (s.text == text);
        return n;
    }
};

class RecordingBrowser final : public Browser {
public:
    std::vector<std::string> opened;
    void open(const std::string& url) override { opened.push_back(url); }
};

// Answers by a function of the request; records every request.
class ScriptedFetcher final : public Fetcher {
public:
    std::vector<FetchRequest> requests;
    std::function<FetchReply(const FetchRequest&)> answer;
    FetchReply get(const FetchRequest& request) override {
        NestedLoop open;  // the real fetcher waits in a loop of its own
        requests.push_back(request);
        return answer ? answer(request) : FetchReply{};
    }
};

class CountingSound final : public Sound {
public:
    int beeps = 0;
    void beep() override { ++beeps; }
};

class FixedClock final : public Clock {
public:
    QDateTime time = QDateTime(QDate(2026, 12, 27), QTime(10, 30, 45));
    QDateTime now() const override { return time; }
};

// A ticker that ticks only when the test says so.
class ManualTicker final : public Ticker {
public:
    void setHandler(std::function<void()> handler) override { m_handler = std::move(handler); }
    void start() override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    // One tick, as the timer would deliver it (only while started).
    void tick() {
        if (m_active && m_handler) m_handler();
    }

private:
    std::function<void()> m_handler;
    bool m_active = false;
};

class ManualTickerFactory final : public TickerFactory {
public:
    std::vector<ManualTicker*> made;  // owned by the screens that asked for them
    std::unique_ptr<Ticker> make(int) override {
        auto t = std::make_unique<ManualTicker>();
        made.push_back(t.get());
        return t;
    }
    ManualTicker* last() const { return made.empty() ? nullptr : made.back(); }
};

class FixedMachineIdentity final : public MachineIdentity {
public:
    std::optional<std::int32_t> serial;
    std::optional<std::string> mac;
    std::optional<std::int32_t> volumeSerial() const override { return serial; }
    std::optional<std::string> macAddress() const override { return mac; }
};

// A screen host that opens nothing but records what was asked: the names of the screens a
// screen opened and the screens that closed themselves. `openScreen` reports success for the
// names in `registered`, or for every name when `opensEverything` is set.
class RecordingHost : public ScreenHost {
public:
    std::vector<QString> opened;
    std::vector<Screen*> closed;
    std::vector<QString> registered;
    bool opensEverything = false;
    bool openScreen(const QString& name) override {
        opened.push_back(name);
        return opensEverything || std::find(registered.begin(), registered.end(), name) != registered.end();
    }
    void closeScreen(Screen* screen) override { closed.push_back(screen); }
    Screen* topScreen() const override { return nullptr; }
};

class FixedDesktop final : public Desktop {
public:
    int width = 1280;
    int screenWidth() const override { return width; }
};

}  // namespace vandrel::test
