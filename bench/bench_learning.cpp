// The key path of the English learning screen through its real widgets, with the keyboard and
// finger guide on: one key sent to the typing box over an article of 3,000 words, at the start and
// at the end of the passage, measured as the typing screen's benchmark measures it. Reports the
// median cost of one key in microseconds ("median_us").
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench_support.h"
#include "learning/learning_screen.h"
#include "platform/backspace_trap.h"

namespace {

using namespace vandrel;
using namespace vandrel::bench;

struct NoTrap final : BackspaceTrap {
    bool on = false;
    void set() override { on = true; }
    void clear() override { on = false; }
    bool isSet() const override { return on; }
};

struct Setup : ArticleFolder {
    NoTrap trap;
    std::unique_ptr<LearningScreen> screen;

    Setup() : ArticleFolder("vandrel-bench-learning") {
        screen = std::make_unique<LearningScreen>(*context, trap);
        screen->open();
        screen->show();
        screen->activateWindow();
        QApplication::processEvents();
        screen->Start_Test();
        QApplication::processEvents();
    }
};

void BM_KeyAtPassageStart(benchmark::State& state) { measureKeys<Setup>(state, false); }
void BM_KeyAtPassageEnd(benchmark::State& state) { measureKeys<Setup>(state, true); }
// The timed part also paints what the key changed (the guide's pictures among it).
void BM_KeyAndRepaintAtPassageEnd(benchmark::State& state) { measureKeys<Setup, true>(state, true); }

BENCHMARK(BM_KeyAtPassageStart)->Iterations(kMeasuredKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyAtPassageEnd)->Iterations(kMeasuredKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyAndRepaintAtPassageEnd)->Iterations(kMeasuredKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return runWithWidgets(argc, argv); }
