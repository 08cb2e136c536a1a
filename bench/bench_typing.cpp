// The key path of the typing screen through its real widgets: one key sent to the typing box of
// an English test screen over an article of 3,000 words, at the start and at the end of the
// passage, and the same on the Hindi practice screen, whose boxes break lines only at blanks,
// over an article in the 8-bit Hindi spelling. Reports the median cost of one key in
// microseconds ("median_us").
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench_support.h"
#include "running_screen.h"

namespace {

using namespace vandrel;
using namespace vandrel::bench;

struct Setup : ArticleFolder {
    std::unique_ptr<Test_Screen> screen;

    Setup() : ArticleFolder("vandrel-bench") {
        screen = startedScreen(*context, profiles::acdetail(), QStringLiteral("acdetail"));
    }
};

// Words of the 8-bit Hindi spelling, many with a byte after which Qt's line breaker would break.
std::string hindiArticle(int words) {
    static const char* vocabulary[] = {"Hkkjr", "dh",   "laln",      "}kjk", "iz/kku",  "vf/kdkj", "fo|ky;",
                                       "dk;Z",  "vkSj", "jk\"V\xAA", "ds",   "lnL;",    "pquko",   "O;oLFkk",
                                       "lHkk",  "jkT;", ",d",        "gS",   "m\xD9kj", "fuokZpu"};
    std::string s;
    for (int i = 0; i < words; ++i) {
        if (i) s += ' ';
        s += vocabulary[(i * 7 + i / 3) % 20];
        if (i % 23 == 22) s += '\xA4';  // the full stop of the spelling
    }
    return s;
}

struct HindiSetup : ArticleFolder {
    std::unique_ptr<Test_Screen> screen;

    HindiSetup() : ArticleFolder("vandrel-bench-hindi") {
        passage = hindiArticle(3000);
        Table::open(folder, "tmp").replaceText(1, "data", passage);
        screen = startedScreen(*context, profiles::acdetailhindi1(), QStringLiteral("acdetailhindi1"));
    }
};

void BM_KeyAtPassageStart(benchmark::State& state) { measureKeys<Setup>(state, false); }
void BM_KeyAtPassageEnd(benchmark::State& state) { measureKeys<Setup>(state, true); }
void BM_HindiKeyAtPassageStart(benchmark::State& state) { measureKeys<HindiSetup>(state, false); }
void BM_HindiKeyAtPassageEnd(benchmark::State& state) { measureKeys<HindiSetup>(state, true); }

BENCHMARK(BM_KeyAtPassageStart)->Iterations(kMeasuredKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyAtPassageEnd)->Iterations(kMeasuredKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HindiKeyAtPassageStart)->Iterations(kMeasuredKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HindiKeyAtPassageEnd)->Iterations(kMeasuredKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return runWithWidgets(argc, argv); }
