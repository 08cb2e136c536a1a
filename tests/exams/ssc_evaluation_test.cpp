#include "exams/ssc_evaluation.h"

#include <gtest/gtest.h>

namespace vandrel::exams {
namespace {

using typing::Mark;

// Passage row -> class, for rows with one.
std::vector<std::string> classes(const std::vector<WorkRow>& rows) {
    std::vector<std::string> out;
    for (const WorkRow& r : rows) out.push_back(r.rem);
    return out;
}

Mark mark(int start, int length, typing::Rgb colour) { return {start, length, colour, false, std::nullopt}; }

TEST(SscEvaluation, TheWorkedExampleGivesItsTokensColoursCountsAndFigures) {
    const SscResult r = evaluateSsc("The cat sat on the mat all day ", "The Cat saton teh big mat day ", 1);

    EXPECT_EQ(r.starttext, "The Cat saton teh big mat day ");
    // edit1: nine passage rows; the typed words beside them by number.
    ASSERT_EQ(r.edit1.size(), 9u);
    EXPECT_EQ(classes(r.edit1),
              (std::vector<std::string>{"Found", "Approx", "Plus", "Plus", "Wrong", "Found", "Skiped", "Found", ""}));
    EXPECT_EQ(r.edit1[1].type, " Cat");
    EXPECT_EQ(r.edit1[2].type, " sat");  // a pair keeps its own passage words
    EXPECT_EQ(r.edit1[3].type, " on");
    EXPECT_EQ(r.edit1[4].type, " teh");
    EXPECT_EQ(r.edit1[6].type, "");
    // Typed word "big" (row 5) is extra at place 5; "teh" (row 4) is wrong against row 5.
    EXPECT_EQ(r.edit1[4].mach, " big");
    EXPECT_EQ(r.edit1[4].des, "Extra");
    EXPECT_EQ(r.edit1[4].pos, 5);
    EXPECT_FALSE(r.edit1[4].found);
    EXPECT_EQ(r.edit1[3].pos, 5);
    EXPECT_TRUE(r.edit1[2].found);  // "saton" matched at row 3
    EXPECT_EQ(r.edit1[2].pos, 3);
    EXPECT_EQ(r.edit1[7].mach, " ");  // the empty last typed piece
    EXPECT_EQ(r.edit1[7].start_t, 29);
    EXPECT_EQ(r.edit1[7].slen_t, 1);
    EXPECT_EQ(r.edit1[1].start, 4);  // passage positions from 1: the blank before "cat"
    EXPECT_EQ(r.edit1[1].slen, 4);

    // finalfile: "big" inserted after row 5.
    ASSERT_EQ(r.finalfile.size(), 10u);
    EXPECT_EQ(r.finalfile[5].word, " big");
    EXPECT_EQ(r.finalfile[5].rem, "Extra");
    EXPECT_EQ(r.finalfile[5].no, 5);
    EXPECT_EQ(r.finalfile[5].pos, 5);
    std::vector<std::string> tokens;
    for (const WorkRow& row : r.finalfile) tokens.push_back(row.final);
    EXPECT_EQ(tokens, (std::vector<std::string>{"The", "cat(Cat-HF)", "sat(sat-HF)", "on(on-HF)", "the(teh)",
                                                "big(Extra)", "mat", "all(Skiped)", "day", ""}));
    EXPECT_EQ(r.summary, "The cat(Cat-HF) sat(sat-HF) on(on-HF) the(teh) big(Extra) mat all(Skiped) day ");
    EXPECT_EQ(r.finalfile[0].start_t, 0);
    EXPECT_EQ(r.finalfile[0].slen_t, 3);
    EXPECT_EQ(r.finalfile[1].start_t, 3);  // the blank before the token
    EXPECT_EQ(r.finalfile[1].slen_t, 12);
    EXPECT_EQ(r.finalfile[9].start_t, 0);  // no token: no span
    EXPECT_EQ(r.finalfile[9].slen_t, 0);

    const std::vector<Mark> marks = {
        mark(0, 3, kSscFoundColour),  mark(3, 12, kSscHalfColour),     mark(15, 12, kSscHalfColour),
        mark(27, 10, kSscHalfColour), mark(37, 9, kSscWrongColour),    mark(46, 11, kSscWrongColour),
        mark(57, 4, kSscFoundColour), mark(61, 12, kSscSkippedColour), mark(73, 4, kSscFoundColour)};
    EXPECT_EQ(r.marks, marks);
    // Every span ends where the next begins, the last blank belongs to none.
    EXPECT_EQ(r.marks.back().start + r.marks.back().length + 1, static_cast<int>(r.summary.size()));

    EXPECT_EQ(r.counts.foundChars, 9);
    EXPECT_EQ(r.counts.halfWords, 3);
    EXPECT_EQ(r.counts.halfChars, 8);
    EXPECT_EQ(r.counts.wrongWords, 2);
    EXPECT_EQ(r.counts.wrongChars, 6);
    EXPECT_EQ(r.counts.skipWords, 1);
    EXPECT_EQ(r.counts.skipChars, 3);

    SscTexts expected;
    expected.totalKeystrokes = "29.00";
    expected.skippedChars = "3.00";
    expected.wrongChars = "6.00";
    expected.halfChars = "4.00";
    expected.netKeys = "16.00";
    expected.errorBox = "64.29";
    expected.impressions = "29";
    expected.impressionsPerMinute = "[ 29 Per MNT. ]";
    expected.totalWords = "7";
    expected.gross = "7.00";
    expected.net = "2.50";
    expected.netWords = "2.50";
    expected.accuracy = "35.71";
    expected.wordCounts = "Wrong: 2 Skipped: 1 Half Error: 3.00";
    expected.wrongCaption = "Wrong (6)";
    expected.halfCaption = "Half Error (8)";
    expected.correctCaption = "Correct (9)";
    EXPECT_EQ(sscTexts(r), expected);
}

// The error summaries of the typical cases, the passage and the typed text as the boxes hold them.
struct SummaryCase {
    const char* name;
    std::string passage, typed, summary;
    double netWords;
    int grossWords;
};

class SscSummaries : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(SscSummaries, GiveTheirTokensAndNetWords) {
    const SummaryCase& c = GetParam();
    const SscResult r = evaluateSsc(c.passage, c.typed, 1);
    EXPECT_EQ(r.summary, c.summary);
    EXPECT_DOUBLE_EQ(r.netWords, c.netWords);
    EXPECT_EQ(r.counts.grossWords, c.grossWords);
}

std::string numbered(int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) s += (i == from ? "w" : " w") + std::to_string(i);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SscSummaries,
    ::testing::Values(
        SummaryCase{"OtherCase", "A b", "a B", "A(a-HF) b(B-HF) ", 1, 2},
        SummaryCase{"Skipped", "a b c d e", "a c e", "a b(Skiped) c d(Skiped) e ", 1, 3},
        SummaryCase{"JumpAheadSkipsAndLeavesExtras", "a b c d e", "a d c d e",
                    "a b(Skiped) c(Skiped) d c(Extra) d(Extra) e ", 1, 5},
        // After 21 rows the place is lost: every later word is wrong, one row after the other.
        SummaryCase{"LostPlace", numbered(1, 30), "w1 w25 w26 w27", "w1 w2(w25) w3(w26) w4(w27) ", 1, 4},
        SummaryCase{"TwentyOneAheadIsOutOfReach", numbered(1, 30), "w1 w23", "w1 w2(w23) ", 1, 2},
        SummaryCase{"TwentyAheadIsStillFound", numbered(1, 30), "w1 w22",
                    numbered(1, 1) + " " +
                        [] {
                            std::string s;
                            for (int i = 2; i <= 21; ++i) s += "w" + std::to_string(i) + "(Skiped) ";
                            return s;
                        }() +
                        "w22 ",
                    -18, 2},
        SummaryCase{"StrayWordAtTheTop", "a b c", "x a b c", "x(Extra) a b c ", 3, 4},
        SummaryCase{"TwoStrayWordsKeepTheirOrder", "a b c", "x y a b c", "x(Extra) y(Extra) a b c ", 3, 5},
        SummaryCase{"BeyondThePassageEnd", "a b ", "a b x y", "a b (x) (y) ", 2, 4},
        SummaryCase{"UnfinishedLastWord", "The cat sat", "The cat sa", "The cat sat(sa) ", 2, 3},
        SummaryCase{"CutInsideAWord", "The cat sa", "The cat sat", "The cat sa(sat) ", 2, 3},
        SummaryCase{"StoppedMidway", "a b c d e f ", "a b", "a b ", 2, 2},
        SummaryCase{"PairThenMisspelt", "a b c d", "ab x d", "a(a-HF) b(b-HF) c(x) d ", 1, 3},
        SummaryCase{"LineBreakInsideAWord", "one\ntwo three", "one\ntwo three", "one\ntwo three ", 2, 2},
        SummaryCase{"LineBreakMustMatch", "one\ntwo three", "one two three", "one\ntwo(one) two(Extra) three ", 1, 3},
        SummaryCase{"RunsOfBlanksAndALeadingBlank", "a b", " a     b", "a b ", 2, 2},
        // An empty passage: every typed word is wrong against the rows in turn.
        SummaryCase{"EmptyPassage", "", "x y", "(x) (y) ", 0, 2},
        // An empty passage piece before the typed word joins it as a pair; the piece shows nothing.
        SummaryCase{"EmptyPassagePiece", "a  b", "a b", "a  b(b-HF) ", 1.5, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SscEvaluation, ThePassageTypedExactlyIsAllCorrect) {
    const std::string passage = "It was a bright cold day in April, and the clocks were striking thirteen. ";
    const SscResult r = evaluateSsc(passage, passage, 2);
    EXPECT_EQ(r.summary, passage);
    EXPECT_EQ(r.counts.foundChars, r.counts.typedLength - 13);  // every character but the 13 blanks
    const SscTexts t = sscTexts(r);
    EXPECT_EQ(t.accuracy, "100.0");
    EXPECT_EQ(t.errorBox, "0.00");
    EXPECT_EQ(t.gross, "7.00");  // 14 words in 2 minutes
    EXPECT_EQ(t.correctCaption, "Correct (" + std::to_string(r.counts.typedLength - 13) + ")");
    for (const Mark& m : r.marks) EXPECT_EQ(m.colour, kSscFoundColour);
}

TEST(SscEvaluation, RunsOfBlanksCountAsOneKeystroke) {
    const SscResult r = evaluateSsc("a b", "a     b", 1);
    EXPECT_EQ(r.starttext, "a b");
    EXPECT_EQ(sscTexts(r).totalKeystrokes, "3.00");
    // A blank at the very start stays in starttext, but counts no keystroke and gives no word.
    const SscResult lead = evaluateSsc("a b", "  a b", 1);
    EXPECT_EQ(lead.starttext, " a b");
    EXPECT_EQ(lead.counts.typedLength, 3);
    EXPECT_EQ(lead.edit1[0].mach, "");
    EXPECT_EQ(lead.edit1[1].mach, " a");
    EXPECT_EQ(lead.edit1[1].start_t, 0);  // the blank before "a" is the one at the start
}

TEST(SscEvaluation, NothingTypedLeavesAccuracyUnsetAndSkipsTheFirstWord) {
    for (const char* typed : {"", "    "}) {
        const SscResult r = evaluateSsc("a b c ", typed, 1);
        EXPECT_EQ(r.counts.grossWords, 0) << typed;
        EXPECT_EQ(r.summary, "a(Skiped) ");
        EXPECT_DOUBLE_EQ(r.netWords, -1);
        const SscTexts t = sscTexts(r);
        EXPECT_FALSE(t.accuracy.has_value());
        EXPECT_FALSE(t.errorBox.has_value());
        EXPECT_EQ(t.net, "-1.00");
    }
}

TEST(SscEvaluation, PerMinuteFiguresDivideByTheChosenMinutes) {
    const SscResult r = evaluateSsc("a b c d e f g ", "a b c d e f g", 3);
    const SscTexts t = sscTexts(r);
    EXPECT_EQ(t.impressionsPerMinute, "[ 4 Per MNT. ]");  // 13 / 3 = 4.33
    EXPECT_EQ(t.gross, "2.33");
    EXPECT_EQ(t.net, "2.33");
    EXPECT_EQ(t.totalWords, "7");
}

TEST(SscEvaluation, LetterCaseIsIgnoredForAccentedLettersToo) {
    const SscResult r = evaluateSsc("caf\xE9 na\xEFve", "CAF\xC9 NA\xCFVE", 1);
    EXPECT_EQ(classes(r.edit1), (std::vector<std::string>{"Approx", "Approx"}));
    // Only letters: a digit or sign is no other case of anything.
    const SscResult s = evaluateSsc("a1 b;", "A! B:", 1);
    EXPECT_EQ(classes(s.edit1), (std::vector<std::string>{"Wrong", "Wrong"}));
}

TEST(SscEvaluation, ClassColoursFollowTheTrimmedClass) {
    EXPECT_EQ(sscClassColour("Found"), kSscFoundColour);
    EXPECT_EQ(sscClassColour("Approx"), kSscHalfColour);
    EXPECT_EQ(sscClassColour("Plus  "), kSscHalfColour);
    EXPECT_EQ(sscClassColour("Wrong"), kSscWrongColour);
    EXPECT_EQ(sscClassColour("Extra"), kSscWrongColour);
    EXPECT_EQ(sscClassColour("Skiped"), kSscSkippedColour);
    EXPECT_EQ(sscClassColour("Skipped"), std::nullopt);
    EXPECT_EQ(sscClassColour("found"), std::nullopt);
    EXPECT_EQ(sscClassColour(""), std::nullopt);
}

}  // namespace
}  // namespace vandrel::exams
