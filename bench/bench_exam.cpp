// The end-of-test exam evaluation: a passage of N words against a typed text of 0.95 N words with
// scattered wrong, skipped and extra words, the work table `edit1` written included. The goal is
// under 20 ms for 10,000 words, growing linearly with the words (the complexity fit reports it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "exams/exam_evaluation.h"
#include "exams/work_table.h"

namespace {

namespace fs = std::filesystem;
using vandrel::bench::TempFolder;
using namespace vandrel::exams;

// One folder for the run, removed at exit.
const TempFolder& folder() {
    static const TempFolder f;
    return f;
}

// Words of varied length, as an article has them.
std::string word(int i) {
    static const char* const stems[] = {"the",       "parliament", "of",           "india",     "is",
                                        "bicameral", "council",    "states",       "and",       "house",
                                        "people",    "members",    "elected",      "nominated", "by",
                                        "a",         "president",  "constitution", "federal,",  "balance."};
    return std::string(stems[i % 20]) + (i % 7 == 0 ? std::to_string(i % 100) : "");
}

struct Texts {
    std::string passage, typed;
};

// Typed: about 95% of the passage words, with a wrong word every 37 words, a skipped run every
// 53 (of one to three words), an extra word every 97, and double blanks now and then.
Texts texts(int words) {
    Texts t;
    for (int i = 0; i < words; ++i) t.passage += word(i) + " ";
    const int typedWords = words * 95 / 100;
    int typed = 0;
    for (int i = 0; typed < typedWords && i < words; ++i) {
        if (i % 53 == 52) {
            i += i % 3;  // leave one to three words out
            continue;
        }
        if (i % 97 == 96) {
            t.typed += "extra ";
            ++typed;
        }
        t.typed += (i % 37 == 36 ? "wrnog" : word(i)) + (i % 41 == 40 ? "  " : " ");
        ++typed;
    }
    return t;
}

void BM_EvaluateAndWriteEdit1(benchmark::State& state) {
    const Texts t = texts(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const ExamResult r = evaluateExam(t.passage, t.typed, 10);
        benchmark::DoNotOptimize(examTexts(r));
        if (!writeWorkTable(folder().path(), "edit1", r.rows)) state.SkipWithError("edit1 not written");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EvaluateAndWriteEdit1)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_EvaluateOnly(benchmark::State& state) {
    const Texts t = texts(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(examTexts(evaluateExam(t.passage, t.typed, 10)));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EvaluateOnly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
