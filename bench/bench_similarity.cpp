// The similarity measure on 3,999-character texts, beside the plain routine whose time grows with
// the product of the lengths at every level of parts: a typo every few characters (goal: at least
// 20 times faster than the plain routine), a wrong character at every second place and a key held
// down (goal: each under 50 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "services/similarity.h"
#include "support/similarity_reference.h"

namespace {

constexpr std::size_t kLength = 3999;

// Words drawn in a fixed random order, as a passage of ordinary prose.
std::string passage() {
    static const char* const words[] = {"the",     "Parliament", "of",           "India",     "consists",
                                        "two",     "Houses",     "and",          "President", "legislation",
                                        "federal", "balance",    "council",      "states",    "representation",
                                        "is",      "a",          "proportional", "members",   "elected"};
    std::string s;
    unsigned x = 12345;
    while (s.size() < kLength) {
        if (!s.empty()) s += ' ';
        x = x * 1103515245u + 12345u;
        s += words[(x >> 16) % 20];
    }
    s.resize(kLength);
    return s;
}

// The passage with a wrong letter every 4 to 11 characters.
std::string withTypos(std::string s) {
    unsigned y = 7;
    for (std::size_t i = 3; i < s.size(); y = y * 1103515245u + 12345u, i += 4 + (y >> 16) % 8)
        s[i] = s[i] == 'x' ? 'y' : 'x';
    return s;
}

std::string everySecondWrong(std::string s) {
    for (std::size_t i = 1; i < s.size(); i += 2) s[i] = s[i] == 'q' ? 'z' : 'q';
    return s;
}

std::string alternating() {
    std::string s;
    for (std::size_t i = 0; i < kLength; ++i) s += i % 2 ? 'b' : 'a';
    return s;
}

enum Case { kTypos, kEverySecond, kHeldKey, kHeldKeyInPassage };

void setCase(benchmark::State& state, std::string& text1, std::string& text2) {
    switch (state.range(0)) {
        case kTypos:
            text1 = passage(), text2 = withTypos(text1);
            state.SetLabel("typo every few characters");
            break;
        case kEverySecond:
            text1 = passage(), text2 = everySecondWrong(text1);
            state.SetLabel("every second character wrong");
            break;
        case kHeldKey:  // the passage "abab...", typed a held "a"
            text1 = alternating(), text2 = std::string(kLength, 'a');
            state.SetLabel("held key");
            break;
        default:  // the same two texts the other way round
            text1 = std::string(kLength, 'a'), text2 = alternating();
            state.SetLabel("held key, texts swapped");
            break;
    }
}

void BM_Similarity(benchmark::State& state) {
    std::string text1, text2;
    setCase(state, text1, text2);
    for (auto _ : state) benchmark::DoNotOptimize(vandrel::Similar_Text(text1, text2));
    state.counters["common"] = static_cast<double>(vandrel::Similar_Text(text1, text2));
}
BENCHMARK(BM_Similarity)->DenseRange(kTypos, kHeldKeyInPassage)->Unit(benchmark::kMillisecond);

void BM_SimilarityPlainRoutine(benchmark::State& state) {
    std::string text1, text2;
    setCase(state, text1, text2);
    std::size_t common = 0;
    for (auto _ : state) benchmark::DoNotOptimize(common = vandrel::reference::similarChars(text1, text2));
    state.counters["common"] = static_cast<double>(common);
}
// The held key takes the plain routine about 9 seconds: one pass each.
BENCHMARK(BM_SimilarityPlainRoutine)->Arg(kTypos)->Arg(kEverySecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimilarityPlainRoutine)
    ->Arg(kHeldKey)
    ->Arg(kHeldKeyInPassage)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
