// The key path of the typing screen through its real widgets: one key sent to the typing box of
// an English test screen over an article of 3,000 words, at the start and at the end of the
// passage. Reports the median cost of one key in microseconds ("median_us").
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench_support.h"
#include "typing_tests/typing_screen.h"

namespace {

using namespace vandrel;
using namespace vandrel::bench;

struct Setup : ArticleFolder {
    std::unique_ptr<Test_Screen> screen;

    Setup() : ArticleFolder("vandrel-bench") {
        screen = std::make_unique<Test_Screen>(*context, profiles::acdetail(), QStringLiteral("acdetail"));
        screen->show();
        QApplication::processEvents();
        screen->Start_Test();
        QApplication::processEvents();
    }
};

void BM_KeyAtPassageStart(benchmark::State& state) { measureKeys<Setup>(state, false); }
void BM_KeyAtPassageEnd(benchmark::State& state) { measureKeys<Setup>(state, true); }

BENCHMARK(BM_KeyAtPassageStart)->Iterations(kMeasuredKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyAtPassageEnd)->Iterations(kMeasuredKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return runWithWidgets(argc, argv); }
