/*
 * Checks how typed words are looked up in a passage through a moving window of passage rows. Each
 * test hands a passage, a typed text and a number of minutes to evaluateFoundAt, then reads the
 * FoundAtResult: work table rows, tidied typed text, colour marks and word counts. Where figures
 * matter, foundAtTexts turns that result into strings and a verdict. A typed word counts once a
 * blank follows it, which is why so many typed texts here end in one.
 */
#include "exams/found_at.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vandrel::exams {
namespace {

const typing::Rgb kGreen{0, 239, 34}, kRed{255, 0, 0};

// The verdicts of the rows that hold a typed piece.
std::vector<std::string> desOf(const FoundAtResult& r) {
    std::vector<std::string> out;
    // Rows past the last typed piece have an empty mach and are passed over. A piece of just a
    // blank and a line break is not empty, so this list can be longer than typedWords.
    for (const WorkRow& row : r.rows)
        if (!row.mach.empty()) out.push_back(row.des);
    return out;
}

// words(1, 3) gives "w1 w2 w3" with no blank at the end; callers add one where the last word has
// to count.
std::string words(int from, int count) {
    std::string s;
    for (int i = from; i < from + count; ++i) s += (s.empty() ? "w" : " w") + std::to_string(i);
    return s;
}

// The first window is rows 1 to 5 and a find at row n moves it to n+1 to n+6. So "g" at 7 is the
// last row reachable after "a" at 1, while "x" misses, widens the window to 1 to 6 and brings "f"
// into reach.
TEST(FoundAt, TheWorkedExamplesOfTheWindow) {
    const std::string passage = "a b c d e f g h i j k l";
    const struct {
        const char* typed;
        std::vector<std::string> des;
        const char *total, *correct, *accuracy;
    } cases[] = {
        {"a g h ", {"found at1", "found at7", "found at8"}, "3", "3", "100.0"},
        {"a h i j ", {"found at1", "", "", ""}, "4", "1", "25.00"},
        {"x f g ", {"", "found at6", "found at7"}, "3", "2", "66.67"},
        {"f g h ", {"", "", ""}, "3", "0", "0.00"},
        {"a b x c d ", {"found at1", "found at2", "", "found at3", "found at4"}, "5", "4", "80.00"},
    };
    for (const auto& c : cases) {
        const FoundAtResult r = evaluateFoundAt(passage, c.typed, 1);
        EXPECT_EQ(desOf(r), c.des) << c.typed;
        const FoundAtTexts t = foundAtTexts(r);
        EXPECT_EQ(t.totalWords, c.total) << c.typed;
        EXPECT_EQ(t.correctWords, c.correct) << c.typed;
        EXPECT_EQ(t.accuracy, c.accuracy) << c.typed;
        // At one minute these cases find four words at most, far below the speed needed to
        // qualify, even at full accuracy.
        EXPECT_EQ(t.verdict, "Not Qualified") << c.typed;
        // The table keeps a row for each passage word, typed or not.
        EXPECT_EQ(r.rows.size(), 12u) << c.typed;
    }
}

TEST(FoundAt, TheWindowReachesFiveSkippedWordsButNotSix) {
    const std::string passage = words(1, 20);
    // After w1, w7 lies in the window 2 to 7; w8 does not, and the window then stays.
    EXPECT_EQ(desOf(evaluateFoundAt(passage, "w1 w7 w8 ", 1)),
              (std::vector<std::string>{"found at1", "found at7", "found at8"}));
    // w8 and w9 both miss and leave the window at 2 to 7, so w3 can still be found behind them.
    EXPECT_EQ(desOf(evaluateFoundAt(passage, "w1 w8 w9 w3 ", 1)),
              (std::vector<std::string>{"found at1", "", "", "found at3"}));
    // The first equal row in the window wins, though a later one is equal too.
    EXPECT_EQ(desOf(evaluateFoundAt("x y x y", "x y ", 1)), (std::vector<std::string>{"found at1", "found at2"}));
}

TEST(FoundAt, TheWorkTableRowsHoldBothSidesWithTheirPositions) {
    // The passage's two blanks make a lone-blank row; the typed text starts with a blank and has
    // a run of blanks and an unfinished word.
    const FoundAtResult r = evaluateFoundAt("ab  cd ef", " ab   cd x ef", 2);
    ASSERT_EQ(r.rows.size(), 4u);
    // The leading typed blank makes an empty first piece, so "ab" stands on row 2 while its
    // verdict names passage row 1. Passage starts count from 1 (1, 3, 4, 7), typed starts from 0
    // (0, 3, 6).
    const std::vector<WorkRow> expected = {
        {"ab", 1, 1, 2, "", 0, 0, false, 0, "", "", "", ""},
        {" ", 2, 3, 1, " ab", 0, 3, false, 0, "found at1", "", "", ""},
        {" cd", 3, 4, 3, " cd", 3, 3, false, 0, "found at3", "", "", ""},
        {" ef", 4, 7, 3, " x", 6, 2, false, 0, "", "", "", ""},
    };
    EXPECT_EQ(r.rows, expected);
    // The leading blank and the unfinished "ef" are gone, and the run of blanks is one.
    EXPECT_EQ(r.typed, "ab cd x");
    // Marks are offsets into the tidied text. The first loses its blank with the text, hence
    // length 2 instead of 3; the others include the blank before their word, and together they
    // cover all 7 characters.
    EXPECT_EQ(r.typedMarks, (std::vector<typing::Mark>{{0, 2, kGreen, false, std::nullopt},
                                                       {2, 3, kGreen, false, std::nullopt},
                                                       {5, 2, kRed, false, std::nullopt}}));
    EXPECT_EQ(r.typedWords, 3);
    EXPECT_EQ(r.foundWords, 2);
}

TEST(FoundAt, TheWholePassageTypedWithAndWithoutTheLastBlank) {
    const std::string passage = "The quick, brown fox jumps.";
    FoundAtResult r = evaluateFoundAt(passage, passage + " ", 1);
    EXPECT_EQ(desOf(r).back(), "found at5");
    EXPECT_EQ(r.foundWords, 5);
    EXPECT_EQ(foundAtTexts(r).accuracy, "100.0");
    EXPECT_EQ(r.typed, passage);

    // Without the final blank "jumps." is unfinished: it leaves the count and the returned text.
    r = evaluateFoundAt(passage, passage, 1);
    EXPECT_EQ(r.typedWords, 4);
    EXPECT_EQ(r.foundWords, 4);
    EXPECT_EQ(r.typed, "The quick, brown fox");
}

TEST(FoundAt, CaseAndPunctuationMatter) {
    const FoundAtResult r = evaluateFoundAt("the word, ends", "The word ends ", 1);
    EXPECT_EQ(desOf(r), (std::vector<std::string>{"", "", "found at3"}));
    EXPECT_EQ(r.typedMarks[0].colour, kRed);
    EXPECT_EQ(r.typedMarks[1].colour, kRed);
    EXPECT_EQ(r.typedMarks[2].colour, kGreen);
}

TEST(FoundAt, ExtraWordsGetRowsOfTheirOwnAndCount) {
    const FoundAtResult r = evaluateFoundAt("a b", "a b c b ", 1);
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[2].word, "");
    EXPECT_EQ(r.rows[2].mach, " c");
    EXPECT_EQ(r.rows[2].no, 3);
    // The second "b" is not found, because the window starts at row 3 once row 2 is matched; 2 of
    // 4 gives 50.00.
    EXPECT_EQ(desOf(r), (std::vector<std::string>{"found at1", "found at2", "", ""}));
    EXPECT_EQ(r.typedWords, 4);
    EXPECT_EQ(foundAtTexts(r).accuracy, "50.00");
}

TEST(FoundAt, ALoneBlankRowTakesOnePlaceInTheWindowAndNeverMatches) {
    // Rows: a, ' ', b, c, d, e, f, g. After a, the window is rows 2 to 7: g at row 8 lies beyond it.
    const std::string passage = "a  b c d e f g";
    EXPECT_EQ(desOf(evaluateFoundAt(passage, "a f ", 1)), (std::vector<std::string>{"found at1", "found at7"}));
    // Were the blank row not counted, "g" would be row 7 and found.
    EXPECT_EQ(desOf(evaluateFoundAt(passage, "a g ", 1)), (std::vector<std::string>{"found at1", ""}));
}

// The whole passage is typed, so total and correct agree and net equals gross. 201 and 200 words
// in 10 minutes both show 20, yet just the first qualifies: the verdict needs more than 20 before
// rounding.
TEST(FoundAt, FiguresOverTheMinutesAndTheStrictVerdict) {
    const struct {
        int found, minutes;
        const char *total, *gross, *net, *verdict;
    } cases[] = {
        {201, 10, "201", "20", "20", "Qualified"}, {200, 10, "200", "20", "20", "Not Qualified"},
        {15, 10, "15", "2", "2", "Not Qualified"},  // 1.5 rounds away from zero
        {21, 1, "21", "21", "21", "Qualified"},    {14, 10, "14", "1", "1", "Not Qualified"},
    };
    for (const auto& c : cases) {
        const std::string text = words(1, c.found);
        const FoundAtResult r = evaluateFoundAt(text, text + " ", c.minutes);
        const FoundAtTexts t = foundAtTexts(r);
        EXPECT_EQ(t.totalWords, c.total) << c.found;
        EXPECT_EQ(t.gross, c.gross) << c.found;
        EXPECT_EQ(t.net, c.net) << c.found;
        EXPECT_EQ(t.correctWords, c.total) << c.found;
        EXPECT_EQ(t.verdict, c.verdict) << c.found << "/" << c.minutes;
    }
}

TEST(FoundAt, AccuracyInAtMostFiveCharacters) {
    // 20 of 21 found: 95.238...; 3 of 40: 7.5.
    const std::string passage = words(1, 40);
    FoundAtResult r = evaluateFoundAt(passage, words(1, 20) + " x ", 1);
    // Two decimals are kept unless the text would pass five characters, as with 100.0 elsewhere;
    // 7.5 becomes "7.50" without padding.
    EXPECT_EQ(foundAtTexts(r).accuracy, "95.24");
    std::string typed = "w1 w2 w3";
    for (int i = 0; i < 37; ++i) typed += " x";
    r = evaluateFoundAt(passage, typed + " ", 1);
    EXPECT_EQ(r.typedWords, 40);
    EXPECT_EQ(foundAtTexts(r).accuracy, "7.50");
}

TEST(FoundAt, NoTypedWordGivesZerosAndKeepsTheAccuracy) {
    for (const char* typed : {"", "unfinished", " ", "   ", " \n "}) {
        const FoundAtResult r = evaluateFoundAt("a b c", typed, 1);
        EXPECT_EQ(r.typed, "") << '"' << typed << '"';
        EXPECT_TRUE(r.typedMarks.empty());
        const FoundAtTexts t = foundAtTexts(r);
        EXPECT_EQ(t.totalWords, "0");
        EXPECT_EQ(t.gross, "0");
        EXPECT_EQ(t.net, "0");
        EXPECT_EQ(t.correctWords, "0");
        // With no typed word there is no share to work out, so the optional stays empty instead of
        // holding "0.00".
        EXPECT_FALSE(t.accuracy.has_value());
        EXPECT_EQ(t.verdict, "Not Qualified");
    }
}

TEST(FoundAt, AnEmptyPassageIsOneEmptyRowAndEveryWordIsRed) {
    const FoundAtResult r = evaluateFoundAt("", "a b ", 1);
    // The empty passage row takes "a" beside it, and "b" gets an added row.
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].word, "");
    EXPECT_EQ(r.rows[0].start, 1);
    EXPECT_EQ(r.rows[0].slen, 0);
    EXPECT_EQ(r.foundWords, 0);
    for (const typing::Mark& m : r.typedMarks) EXPECT_EQ(m.colour, kRed);
}

TEST(FoundAt, ASingleWordAndLineBreaksInsideWords) {
    FoundAtResult r = evaluateFoundAt("one two", "one ", 1);
    EXPECT_EQ(r.typed, "one");
    EXPECT_EQ(r.typedMarks, (std::vector<typing::Mark>{{0, 3, kGreen, false, std::nullopt}}));
    // A line break belongs to its word; a piece that is only a line break is no typed word, and
    // the colours after it stay on their words.
    r = evaluateFoundAt("one\ntwo three four", "one\ntwo \n three ", 1);
    EXPECT_EQ(r.typed, "one\ntwo three");
    // The middle verdict belongs to the line-break piece. It has a table row but no mark and no
    // place in the count, so two marks of 7 and 6 characters cover the 13 of the returned text.
    EXPECT_EQ(desOf(r), (std::vector<std::string>{"found at1", "", "found at2"}));
    EXPECT_EQ(r.typedWords, 2);
    EXPECT_EQ(r.typedMarks,
              (std::vector<typing::Mark>{{0, 7, kGreen, false, std::nullopt}, {7, 6, kGreen, false, std::nullopt}}));
}

// The byte \xa7 alone is not valid UTF-8, so the comparison must work on raw bytes. "lgH" differs
// from "lgh" in one byte and is not found.
TEST(FoundAt, HindiBytesCompareByteForByte) {
    const std::string passage = "dze la[;k \xa7 lgh";
    const FoundAtResult r = evaluateFoundAt(passage, "dze la[;k \xa7 lgH ", 1);
    EXPECT_EQ(desOf(r), (std::vector<std::string>{"found at1", "found at2", "found at3", ""}));
}

}  // namespace
}  // namespace vandrel::exams
