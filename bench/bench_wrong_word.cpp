// The key that ends a wrong word: its row goes into the wrong-word list `smry` on the key path.
// Each benchmark runs with fsync as this disk gives it (fsync_ms:0) and with every fsync made to
// cost 20 ms more (fsync_ms:20), as on an old hard disk or a USB stick: this program's own fsync
// and fdatasync below stand in for the system's, sleep that long, then sync.
//   BM_WrongWordKey  the blank after a wrong word, sent to an English test screen's typing box
//   BM_RightWordKey  the blank after a right word, for comparison: no row is written
//   BM_SmryRowInPlace  the row alone, appended where the list's files stand
//   BM_SmryRowRewrite  the row alone, appended through the atomic rewrite (open, then append):
//                      how every wrong word was written before, and every other table still is
// The list grows as in a test: one row per iteration from an empty list. Reports the median and
// 90th percentile in microseconds.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <QApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "running_screen.h"

namespace {

std::atomic<int> g_fsyncCostMs{0};

template <class Fn>
int slowSync(const char* name, int fd) {
    static const auto real = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
    if (const int ms = g_fsyncCostMs.load()) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return real(fd);
}

}  // namespace

extern "C" int fsync(int fd) { return slowSync<int (*)(int)>("fsync", fd); }
extern "C" int fdatasync(int fd) { return slowSync<int (*)(int)>("fdatasync", fd); }

namespace {

using namespace vandrel;
using namespace vandrel::bench;

constexpr int kRows = 200;  // wrong words per run: a long, badly typed test

struct Screen : ArticleFolder {
    std::unique_ptr<Test_Screen> screen;
    Screen() : ArticleFolder("vandrel-bench-wrong-word") {
        screen = startedScreen(*context, profiles::acdetail(), QStringLiteral("acdetail"));
    }
};

void report(benchmark::State& state, std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us.empty() ? 0 : us[us.size() / 2];
    state.counters["p90_us"] = us.empty() ? 0 : us[us.size() * 9 / 10];
}

// Types each next word of the passage (spoilt when `wrong`), untimed, and times the blank after it.
void blankAfterWord(benchmark::State& state, bool wrong) {
    g_fsyncCostMs = int(state.range(0));
    Screen s;
    std::size_t at = 0;
    std::vector<double> us;
    for (auto _ : state) {
        const std::size_t end = s.passage.find(' ', at);
        std::string word = s.passage.substr(at, end - at);
        if (wrong) word[0] = word[0] == 'x' ? 'z' : 'x';
        for (char c : word) sendKey(s.screen->typingBox(), c);
        const auto t0 = std::chrono::steady_clock::now();
        sendKey(s.screen->typingBox(), ' ');
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(seconds);
        us.push_back(seconds * 1e6);
        at = end + 1;
    }
    const int rows = Table::open(s.folder, "smry").count();
    if (rows != (wrong ? kRows : 0)) state.SkipWithError("the wrong-word list does not hold one row per wrong word");
    g_fsyncCostMs = 0;
    report(state, us);
}

void BM_WrongWordKey(benchmark::State& state) { blankAfterWord(state, true); }
void BM_RightWordKey(benchmark::State& state) { blankAfterWord(state, false); }

// One row as the typing screen makes it.
Record row(int i) {
    static const auto layout = std::make_shared<const Layout>(layouts::smry());
    Record r(layout);
    r.setText("right", " government" + std::to_string(i));
    r.setText("wrong", " goverment");
    r.setNumber("per", 1);
    return r;
}

template <bool InPlace>
void BM_SmryRow(benchmark::State& state) {
    g_fsyncCostMs = int(state.range(0));
    TempFolder folder;
    const std::filesystem::path smry = folder.path() / "smry.dbf";
    Table::create(smry, layouts::smry());
    std::vector<double> us;
    int i = 0;
    for (auto _ : state) {
        const Record r = row(++i);
        const auto t0 = std::chrono::steady_clock::now();
        bool written = false;
        if constexpr (InPlace) {
            written = Table::appendInPlace(smry, r);
        } else {
            Table t = Table::open(smry);
            written = t.append(r);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!written) state.SkipWithError("the row was not written");
        state.SetIterationTime(seconds);
        us.push_back(seconds * 1e6);
    }
    g_fsyncCostMs = 0;
    report(state, us);
}

void BM_SmryRowInPlace(benchmark::State& state) { BM_SmryRow<true>(state); }
void BM_SmryRowRewrite(benchmark::State& state) { BM_SmryRow<false>(state); }

void fsyncCosts(benchmark::internal::Benchmark* b) {
    b->ArgName("fsync_ms")->Arg(0)->Arg(20)->Iterations(kRows)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_WrongWordKey)->Apply(fsyncCosts);
BENCHMARK(BM_RightWordKey)->Apply(fsyncCosts);
BENCHMARK(BM_SmryRowInPlace)->Apply(fsyncCosts);
BENCHMARK(BM_SmryRowRewrite)->Apply(fsyncCosts);

}  // namespace

int main(int argc, char** argv) { return runWithWidgets(argc, argv); }
