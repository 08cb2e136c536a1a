// What the benchmark programs share: a temporary folder removed at exit, quiet stand-ins for the
// program's outside world, a program folder holding one long article, the key-sending and timing
// loop through a screen's real typing box, and the main() of the benchmarks that need widgets.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/fetch.h"
#include "platform/machine_identity.h"
#include "platform/sound.h"
#include "platform/table.h"
#include "platform/text_codec.h"
#include "services/screen.h"
#include "services/table_layouts.h"

namespace vandrel::bench {

// A fresh folder under the system's temporary one (named from `pattern`, which ends in XXXXXX),
// removed with everything in it when this goes.
class TempFolder {
public:
    explicit TempFolder(const char* pattern = "vandrel_bench_XXXXXX") {
        std::string tmpl = (std::filesystem::temp_directory_path() / pattern).string();
        if (!mkdtemp(tmpl.data())) std::abort();
        m_path = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The outside world, quiet: no dialogs, browser, network, sound or machine identity; a clock that
// stands still.
struct QuietDialogs final : Dialogs {
    void notice(const QString&, const QString&, MessageKind) override {}
    bool ask(const QString&, const QString&) override { return false; }
    std::optional<QString> chooseFont(const QString&) override { return std::nullopt; }
};
struct NoBrowser final : Browser {
    void open(const std::string&) override {}
};
struct NoFetch final : Fetcher {
    FetchReply get(const FetchRequest&) override { return {}; }
};
struct NoSound final : Sound {
    void beep() override {}
};
struct StillClock final : Clock {
    QDateTime now() const override { return QDateTime(QDate(2026, 1, 1), QTime(10, 0)); }
};
struct NoMachine final : MachineIdentity {
    std::optional<std::int32_t> volumeSerial() const override { return std::nullopt; }
    std::optional<std::string> macAddress() const override { return std::nullopt; }
};
struct HeldTicker final : Ticker {  // the test never runs out while it is measured
    void setHandler(std::function<void()>) override {}
    void start() override {}
    void stop() override {}
    bool isActive() const override { return false; }
};
struct HeldTickers final : TickerFactory {
    std::unique_ptr<Ticker> make(int) override { return std::make_unique<HeldTicker>(); }
};

// An English article of `words` words, commas and full stops among them.
inline std::string article(int words) {
    static const char* vocabulary[] = {"the",     "Parliament", "of",           "India",     "consists",
                                       "two",     "Houses",     "and",          "President", "legislation",
                                       "federal", "balance",    "council",      "states",    "representation",
                                       "is",      "a",          "proportional", "members",   "elected"};
    std::string s;
    for (int i = 0; i < words; ++i) {
        if (i) s += ' ';
        s += vocabulary[(i * 7 + i / 3) % 20];
        if (i % 17 == 16) s += ',';
        if (i % 23 == 22) s += '.';
    }
    return s;
}

// A program folder /tmp/<name>-<pid> whose passage table holds one article of 3,000 words (with an
// empty summary table beside it), and a context over it and the quiet outside world. The folder
// is removed when this goes, after whatever a derived class holds.
struct ArticleFolder {
    std::filesystem::path folder;
    ProgramState state;
    QuietDialogs dialogs;
    NoBrowser browser;
    NoFetch fetcher;
    NoSound sound;
    StillClock clock;
    HeldTickers tickers;
    NoMachine machine;
    std::unique_ptr<Context> context;
    std::string passage;

    explicit ArticleFolder(const std::string& name) {
        folder = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        passage = article(3000);
        Table tmp = Table::create(folder / "tmp.dbf", layouts::tmp(), true);
        Record r = tmp.blankRecord();
        r.setText("name", "Article");
        r.setText("dataeng", passage);
        tmp.append(r);
        Table::create(folder / "smry.dbf", layouts::smry(), true);
        context.reset(new Context{state, folder, "127.0.0.1", dialogs, browser, fetcher, sound, clock, tickers, machine,
                                  nullptr});
    }
    ~ArticleFolder() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    ArticleFolder(const ArticleFolder&) = delete;
    ArticleFolder& operator=(const ArticleFolder&) = delete;
};

// One key pressed and let go on `box`, as the keyboard sends it.
inline void sendKey(QWidget* box, char c) {
    const QString text(QChar(codec::toUnicode(static_cast<unsigned char>(c))));
    const int k = c == ' ' ? Qt::Key_Space : Qt::Key_unknown;
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
}

constexpr int kMeasuredKeys = 1500;  // keys timed per run

// The key path of a screen set up by `Setup` (an ArticleFolder with a started `screen` that has a
// typingBox() and a session()): each iteration sends the passage's next key and times it. With
// `atEnd`, the passage is first typed up to its last 1,500 characters, with a wrong letter now and
// then. With `Repaint`, the timed part also paints what the key changed. Reports the median and
// 90th percentile of one key, the median of a blank, in microseconds, and the characters typed.
template <class Setup, bool Repaint = false>
void measureKeys(benchmark::State& state, bool atEnd) {
    Setup s;
    auto key = [&s](char c) { sendKey(s.screen->typingBox(), c); };
    size_t next = 0;
    if (atEnd) {
        const size_t until = s.passage.size() - kMeasuredKeys - 1;
        for (; next < until; ++next) {
            const char c = s.passage[next];
            key(next % 300 == 5 && c != ' ' ? 'x' : c);
        }
        QApplication::processEvents();
    }
    std::vector<double> times, blanks;
    times.reserve(kMeasuredKeys);
    for (auto _ : state) {
        const char c = s.passage[next++];
        const auto t0 = std::chrono::steady_clock::now();
        key(c);
        if constexpr (Repaint) QApplication::processEvents();
        const auto t1 = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1e6);
        if (c == ' ') blanks.push_back(seconds * 1e6);
    }
    std::sort(blanks.begin(), blanks.end());
    state.counters["blank_median_us"] = blanks.empty() ? 0 : blanks[blanks.size() / 2];
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times.empty() ? 0 : times[times.size() / 2];
    state.counters["p90_us"] = times.empty() ? 0 : times[times.size() * 9 / 10];
    state.counters["typed_chars"] = static_cast<double>(s.screen->session().typed().size());
}

// main() of a benchmark program with widgets: an off-screen application around the run.
inline int runWithWidgets(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace vandrel::bench
