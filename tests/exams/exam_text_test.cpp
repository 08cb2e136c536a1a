#include "exams/exam_text.h"

#include <gtest/gtest.h>

#include "exams/word_alignment.h"
#include "platform/trim.h"

namespace vandrel::exams {
namespace {

struct CollapseCase {
    const char* text;
    bool dropLeading;
    const char* expected;
};

TEST(CollapseBlanks, RunsBecomeOneBlankAndTheLeadingBlankGoesOnlyWhenAsked) {
    const CollapseCase cases[] = {
        {"a     b ", true, "a b "},   {" a b ", true, "a b "}, {" a b ", false, " a b "},
        {"   a  b   ", true, "a b "}, {"   ", true, ""},       {"   ", false, " "},
        {"a\n  b", true, "a\n b"},    {"\n a", true, "\n a"},  {"", true, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(collapseBlanks(c.text, c.dropLeading), c.expected) << '"' << c.text << '"';
}

struct SplitCase {
    const char* text;
    TailPiece tail;
    std::vector<std::string> pieces;
    std::vector<int> begins;
};

TEST(SplitPieces, PiecesKeepTheBlankBeforeThemAndTheTailFollowsTheOption) {
    const SplitCase cases[] = {
        {"a b ", TailPiece::Empty, {"a", " b", ""}, {0, 1, 4}},
        {"a b ", TailPiece::None, {"a", " b"}, {0, 1}},
        {"a b ", TailPiece::Text, {"a", " b", " "}, {0, 1, 3}},
        {"a bc", TailPiece::Empty, {"a", ""}, {0, 4}},  // the unfinished word takes no part
        {"a bc", TailPiece::Text, {"a", " bc"}, {0, 1}},
        {"a  b ", TailPiece::Empty, {"a", " ", " b", ""}, {0, 1, 2, 5}},  // an empty word between two blanks
        {"", TailPiece::Empty, {""}, {0}},
        {"word", TailPiece::Empty, {""}, {4}},
        {"word", TailPiece::None, {}, {}},
        {" a ", TailPiece::None, {"", " a"}, {0, 0}},
    };
    for (const auto& c : cases) {
        const auto pieces = splitPieces(c.text, c.tail);
        std::vector<std::string> texts;
        std::vector<int> begins;
        for (const auto& p : pieces) {
            texts.emplace_back(p.text);
            begins.push_back(p.begin);
            EXPECT_EQ(p.word, trimBlanks(p.text));
        }
        EXPECT_EQ(texts, c.pieces) << '"' << c.text << '"';
        EXPECT_EQ(begins, c.begins) << '"' << c.text << '"';
    }
}

TEST(SplitPieces, ALineBreakBelongsToItsWord) {
    const auto pieces = splitPieces("one\ntwo three ", TailPiece::None);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].word, "one\ntwo");
    EXPECT_EQ(pieces[1].word, "three");
}

std::vector<std::string_view> words(const std::vector<std::string>& s) { return {s.begin(), s.end()}; }

std::vector<int> positions(const std::vector<WordMatch>& m) {
    std::vector<int> out;
    for (const auto& x : m) out.push_back(x.pos);
    return out;
}

struct WindowCase {
    std::vector<std::string> typed;
    std::vector<int> pos;
};

TEST(AlignWords, FoundAtWindowOverTwelveWords) {
    const std::vector<std::string> passage = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
    const WindowCase cases[] = {
        {{"a", "g", "h"}, {1, 7, 8}},                  // five words skipped are found again
        {{"a", "h", "i", "j"}, {1, 0, 0, 0}},          // six skipped lose the place
        {{"x", "f", "g"}, {0, 6, 7}},                  // a miss first widens the window to 1..6
        {{"f", "g", "h"}, {0, 0, 0}},                  // word 6 lies outside the first window
        {{"a", "b", "x", "c", "d"}, {1, 2, 0, 3, 4}},  // an inserted word leaves the window
        {{"a", "a", "b"}, {1, 0, 2}},                  // no passage word is matched twice
    };
    for (const auto& c : cases) {
        const auto p = words(passage), t = words(c.typed);
        EXPECT_EQ(positions(alignWords(t, p, {exactTest()})), c.pos) << c.typed[0] << ' ' << c.typed[1];
    }
}

TEST(AlignWords, RowsAreTheOuterOrderAndTestsTheInner) {
    // A joined pair on an earlier row wins over the exact word further on.
    const std::vector<std::string> passage = {"the", "black", "board", "blackboard"};
    const std::vector<std::string> typed = {"the", "blackboard"};
    const auto m = alignWords(words(typed), words(passage), {exactTest(), joinedPairTest()});
    EXPECT_EQ(positions(m), (std::vector<int>{1, 2}));
    EXPECT_EQ(m[1].test, 1);
    EXPECT_EQ(m[0].test, 0);
}

TEST(AlignWords, JoinedPairMovesPastBothWordsAndAMissBringsItBack) {
    const std::vector<std::string> passage = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    const std::vector<std::string> typed = {"ab", "x", "b"};
    const std::vector<WordTest> tests = {exactTest(), joinedPairTest()};
    // After the pair at 1 the window is 3..8; the miss brings it back to 2..7, where "b" is.
    EXPECT_EQ(positions(alignWords(words(typed), words(passage), tests)), (std::vector<int>{1, 0, 2}));
    // A window that stays on a miss does not come back.
    const WindowOptions stay{5, 6, MissRule::Stay};
    EXPECT_EQ(positions(alignWords(words(typed), words(passage), tests, stay)), (std::vector<int>{1, 0, 0}));
    // Row 8 is the last of the window 3..8 after the pair; row 9 lies beyond it.
    EXPECT_EQ(positions(alignWords(words({"ab", "h", "i"}), words(passage), tests)), (std::vector<int>{1, 8, 9}));
    EXPECT_EQ(positions(alignWords(words({"ab", "i"}), words(passage), tests)), (std::vector<int>{1, 0}));
}

TEST(AlignWords, JoinedPairAtTheLastRowPassesNothing) {
    const std::vector<std::string> passage = {"a", "b"};
    EXPECT_EQ(positions(alignWords(words({"b"}), words({"a"}), {joinedPairTest()})), (std::vector<int>{0}));
    EXPECT_EQ(positions(alignWords(words({"ab"}), words(passage), {joinedPairTest()})), (std::vector<int>{1}));
    EXPECT_EQ(positions(alignWords(words({"ba"}), words(passage), {joinedPairTest()})), (std::vector<int>{0}));
}

TEST(AlignWords, WideWindowThatStaysServesTheTwentyOneRowSearch) {
    std::vector<std::string> passage;
    for (int i = 1; i <= 30; ++i) passage.push_back("w" + std::to_string(i));
    const WindowOptions wide{21, 21, MissRule::Stay};
    // w22 is the 21st row after w1; w25 lies beyond it, and misses keep the window on 2..22.
    EXPECT_EQ(positions(alignWords(words({"w1", "w22", "w23"}), words(passage), {exactTest()}, wide)),
              (std::vector<int>{1, 22, 23}));
    EXPECT_EQ(positions(alignWords(words({"w1", "w25", "w26", "w3"}), words(passage), {exactTest()}, wide)),
              (std::vector<int>{1, 0, 0, 3}));
    EXPECT_EQ(positions(alignWords(words({"w21"}), words(passage), {exactTest()}, wide)), (std::vector<int>{21}));
}

}  // namespace
}  // namespace vandrel::exams
