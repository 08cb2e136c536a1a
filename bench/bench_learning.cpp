// The key path of the English learning screen through its real widgets, with the keyboard and
// finger guide on: one key sent to the typing box over an article of 3,000 words, at the start and
// at the end of the passage, measured as the typing screen's benchmark measures it. Reports the
// median cost of one key in microseconds ("median_us").
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "learning/learning_screen.h"
#include "platform/backspace_trap.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/fetch.h"
#include "platform/machine_identity.h"
#include "platform/sound.h"
#include "platform/table.h"
#include "platform/text_codec.h"
#include "services/table_layouts.h"

namespace {

using namespace vandrel;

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
struct HeldTicker final : Ticker {  // the test never runs out while it is measured
    void setHandler(std::function<void()>) override {}
    void start() override {}
    void stop() override {}
    bool isActive() const override { return false; }
};
struct HeldTickers final : TickerFactory {
    std::unique_ptr<Ticker> make(int) override { return std::make_unique<HeldTicker>(); }
};
struct NoTrap final : BackspaceTrap {
    bool on = false;
    void set() override { on = true; }
    void clear() override { on = false; }
    bool isSet() const override { return on; }
};
struct NoMachine final : MachineIdentity {
    std::optional<std::int32_t> volumeSerial() const override { return std::nullopt; }
    std::optional<std::string> macAddress() const override { return std::nullopt; }
};

std::string article(int words) {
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

struct Setup {
    std::filesystem::path folder;
    ProgramState state;
    QuietDialogs dialogs;
    NoBrowser browser;
    NoFetch fetcher;
    NoSound sound;
    StillClock clock;
    HeldTickers tickers;
    NoMachine machine;
    NoTrap trap;
    std::unique_ptr<Context> context;
    std::unique_ptr<LearningScreen> screen;
    std::string passage;

    Setup() {
        folder = std::filesystem::temp_directory_path() / ("vandrel-bench-learning-" + std::to_string(::getpid()));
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
        screen = std::make_unique<LearningScreen>(*context, trap);
        screen->show();
        screen->activateWindow();
        QApplication::processEvents();
        screen->Start_Test();
        QApplication::processEvents();
    }
    ~Setup() {
        screen.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void key(char c) {
        const QString text(QChar(codec::toUnicode(static_cast<unsigned char>(c))));
        const int k = c == ' ' ? Qt::Key_Space : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::sendEvent(screen->typingBox(), &press);
        QApplication::sendEvent(screen->typingBox(), &release);
    }
};

constexpr int kMeasured = 1500;  // keys timed per run

// With `repaint`, the timed part also paints what the key changed (the guide's pictures among it).
void measure(benchmark::State& state, bool atEnd, bool repaint = false) {
    Setup s;
    size_t next = 0;
    if (atEnd) {
        // Type the passage up to its last 1,500 characters, with a wrong letter now and then.
        const size_t until = s.passage.size() - kMeasured - 1;
        for (; next < until; ++next) {
            const char c = s.passage[next];
            s.key(next % 300 == 5 && c != ' ' ? 'x' : c);
        }
        QApplication::processEvents();
    }
    std::vector<double> times, blanks;
    times.reserve(kMeasured);
    for (auto _ : state) {
        const char c = s.passage[next++];
        const auto t0 = std::chrono::steady_clock::now();
        s.key(c);
        if (repaint) QApplication::processEvents();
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

void BM_KeyAtPassageStart(benchmark::State& state) { measure(state, false); }
void BM_KeyAtPassageEnd(benchmark::State& state) { measure(state, true); }
void BM_KeyAndRepaintAtPassageEnd(benchmark::State& state) { measure(state, true, true); }

BENCHMARK(BM_KeyAtPassageStart)->Iterations(kMeasured)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyAtPassageEnd)->Iterations(kMeasured)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyAndRepaintAtPassageEnd)->Iterations(kMeasured)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
