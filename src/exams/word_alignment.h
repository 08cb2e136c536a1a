#pragma once
// The window alignment of typed words with passage words. Each typed word in turn is looked for
// in a short window of passage words after the last match; the first window row where one of
// the tests passes takes it (rows are the outer order, tests the inner one), and the window then
// moves past the passage words that the match took. Matched rows therefore strictly increase and
// the work is linear in the words: at most `window` rows per typed word.
//
// The exam screens differ in the window sizes, in what a miss does to the window and in the
// tests; the defaults are the found-at alignment (exact words, first window 1 to 5, then the six
// words after the last match).
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vandrel::exams {

// One test of a typed word against passage row j (0-based) of `passage` (the words with their
// blanks removed).
struct WordTest {
    std::string verdict;  // what `des` says for a match before the row number: "found at", ...
    int covers = 1;       // passage words the match takes; the window moves past all of them
    std::function<bool(std::string_view typed, std::span<const std::string_view> passage, size_t j)> passes;
};

// "found at": the same bytes, case and punctuation included.
WordTest exactTest();
// "+Half found at": passage words j and j + 1 run together without the blank between them; it
// takes both words. At the last row there is no word j + 1 and it passes nothing.
WordTest joinedPairTest();

enum class MissRule {
    AfterLastMatch,  // a miss sets the window to the `window` rows after the last match
    Stay             // a miss leaves the window where it was
};

struct WindowOptions {
    int firstWindow = 5;  // rows searched for the first typed word: 1 to firstWindow
    int window = 6;       // rows searched after a match (from the row after the words it took)
    MissRule onMiss = MissRule::AfterLastMatch;
};

struct WordMatch {
    int pos = 0;    // 1-based passage row matched; 0: no match
    int test = -1;  // index into the tests of the test that passed; -1: none
    bool matched() const { return pos != 0; }
};

// One entry per typed word, in order.
std::vector<WordMatch> alignWords(std::span<const std::string_view> typed, std::span<const std::string_view> passage,
                                  const std::vector<WordTest>& tests, const WindowOptions& options = {});

}  // namespace vandrel::exams
