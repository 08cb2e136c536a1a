/*
 * Runs evaluateExam on short passages and typed texts, then checks the work rows, colour marks,
 * counts and the strings examTexts makes of them. Both texts are split at blanks and piece n of
 * each shares row n, so a row holds a passage word with its skip mark beside a typed word with its
 * match result, which may concern another passage word. Typed words are looked for a limited
 * distance ahead, and passes then mark passage words left out around the matches. The default
 * rules match exactly; halfMatchRules also accepts joined pairs.
 */
#include "exams/exam_evaluation.h"

#include <gtest/gtest.h>

#include <map>

namespace vandrel::exams {
namespace {

using typing::Mark;

// Passage word -> rule that marked it, for every word counted as skipped.
std::map<std::string, std::string> skipped(const ExamResult& r) {
    // Keys drop the blank that pieces after the first carry in front, so " b" becomes "b" and a
    // piece of one blank becomes the empty word. Skipped words with equal text fold into one
    // entry.
    std::map<std::string, std::string> out;
    for (const auto& row : r.rows)
        if (row.type == "Skiped")
            out[std::string(row.word.empty() ? "" : row.word.substr(row.no == 1 ? 0 : 1))] = row.rem;
    return out;
}

// Typed words fill the rows from the top, so entry k is the result for typed word k + 1, whatever
// passage word shares its row.
std::vector<std::string> verdicts(const ExamResult& r) {
    std::vector<std::string> out;
    for (int k = 0; k < r.counts.typedWords; ++k) out.push_back(r.rows[static_cast<size_t>(k)].des);
    return out;
}

TEST(ExamEvaluation, OneSkippedWordGivesTheWorkedFigures) {
    const ExamResult r = evaluateExam("a b c d e ", "a c d e ", 1);
    EXPECT_EQ(verdicts(r), (std::vector<std::string>{"found at1", "found at3", "found at4", "found at5"}));
    EXPECT_EQ(skipped(r), (std::map<std::string, std::string>{{"b", "B"}}));
    EXPECT_EQ(r.typed, "a c d e");
    // Every typed word green, its blank before it included from the second word on.
    const std::vector<Mark> typedMarks = {{0, 1, kFoundColour, false, std::nullopt},
                                          {1, 2, kFoundColour, false, std::nullopt},
                                          {3, 2, kFoundColour, false, std::nullopt},
                                          {5, 2, kFoundColour, false, std::nullopt}};
    EXPECT_EQ(r.typedMarks, typedMarks);
    // "b" and the blank after it.
    EXPECT_EQ(r.passageMarks, (std::vector<Mark>{{2, 2, kSkippedColour, false, std::nullopt}}));
    EXPECT_DOUBLE_EQ(r.netKeys, 6);

    // "a c d e" is 7 keystrokes with its blanks; the skipped "b" takes off 1, and 6 / 7 gives
    // 85.71, with 14.29 left to 100. In words, 4 typed less 1 skipped is 3 net, at 0.05 marks each
    // 0.15, or 1.50 when scaled from one minute to ten.
    ExamTexts expected;
    expected.totalKeystrokes = "7.00";
    expected.skippedChars = "1.00";
    expected.wrongChars = "0.00";
    expected.halfChars = "0.00";
    expected.marks = "0.15";
    expected.netKeys = "6.00";
    expected.accuracyBox = "85.71";
    expected.errorBox = "14.29";
    expected.marksIn10 = "1.50";
    expected.accuracy = " 85.71%";
    expected.impressions = "7";
    expected.impressionsPerMinute = "[ 7 Per MNT. ]";
    expected.totalWords = "4";
    expected.gross = "4";
    expected.netWords = "3.00";
    expected.net = "3.00";
    expected.verdict = "Not Qualified";
    expected.wordCounts = "Wrong: 0 Skipped: 1";
    // The captions count characters, while wordCounts counts words.
    expected.skippedCaption = "Skipped (1)";
    expected.wrongCaption = "Wrong (0)";
    expected.correctCaption = "Correct (4)";
    expected.halfCaption = "Half Error (0)";
    EXPECT_EQ(examTexts(r), expected);
}

TEST(ExamEvaluation, WorkRowsPairPassagePieceAndTypedPieceByNumber) {
    const ExamResult r = evaluateExam("a b c d e ", "a c d e ", 1);
    ASSERT_EQ(r.rows.size(), 6u);  // five blanks: five words and the empty row after the last blank
    // The row describes two words: "found at3" belongs to the typed " c", "B" and "Skiped" to the
    // passage's " b". Both lengths include the leading blank, but the passage position is that of
    // the letter (2) and the typed position that of the blank (1).
    const WorkRow row2{" b", 2, 2, 2, " c", 1, 2, false, 3, "found at3", "B", "Skiped", ""};
    EXPECT_EQ(r.rows[1], row2);
    const WorkRow row1{"a", 1, 0, 1, "a", 0, 1, false, 1, "found at1", "", "", ""};
    EXPECT_EQ(r.rows[0], row1);
    // Only four words were typed, so the typed half is empty here. The match of "e" itself stands
    // in row 4, beside the typed word that made it.
    const WorkRow row5{" e", 5, 8, 2, "", 0, 0, false, 0, "", "", "", ""};
    EXPECT_EQ(r.rows[4], row5);
    const WorkRow row6{"", 6, 0, 0, "", 0, 0, false, 0, "", "", "", ""};
    EXPECT_EQ(r.rows[5], row6);
}

struct SkipCase {
    const char* passage;
    const char* typed;
    // One entry for each typed word, empty when it matched nothing.
    std::vector<std::string> des;
    std::map<std::string, std::string> skipped;
    int wrongWords;
};

class SkipPasses : public ::testing::TestWithParam<SkipCase> {};

TEST_P(SkipPasses, MarkTheWordsLeftOut) {
    const SkipCase& c = GetParam();
    const ExamResult r = evaluateExam(c.passage, c.typed, 1);
    EXPECT_EQ(verdicts(r), c.des);
    EXPECT_EQ(skipped(r), c.skipped);
    EXPECT_EQ(r.counts.wrongWords, c.wrongWords);
    // skipWords counts rows while the map folds equal words, so the skipped words of one case must
    // differ in text.
    EXPECT_EQ(r.counts.skipWords, static_cast<int>(c.skipped.size()));
}

// Pass A marks the word just before a match and pass B the word just after the previous one; a gap
// of one word ends as B. So "a e" over "a b c d e" marks b and d, not c. Before the first match
// only the nearest word is marked. A wrong word uses up a place in the gap: "a x d" marks c alone,
// "x b c" nothing. The search is short: from the start, "e" at 5 is found, "f" at 6 is not. Extra
// typed blanks make no words.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkipPasses,
    ::testing::Values(
        SkipCase{"a b c ", "b c ", {"found at2", "found at3"}, {{"a", "A"}}, 0},
        SkipCase{"a b c ", "x b c ", {"", "found at2", "found at3"}, {}, 1},
        SkipCase{"a b c ", "a x b c ", {"found at1", "", "found at2", "found at3"}, {}, 1},
        SkipCase{"a b c d ", "a x d ", {"found at1", "", "found at4"}, {{"c", "A"}}, 1},
        SkipCase{"a b c d ", "a d ", {"found at1", "found at4"}, {{"b", "B"}, {"c", "A"}}, 0},
        SkipCase{"a b c d e ", "a e ", {"found at1", "found at5"}, {{"b", "B"}, {"d", "A"}}, 0},
        SkipCase{"a b c d e f g h i j ", "a h i j ", {"found at1", "", "", ""}, {}, 3},
        SkipCase{"a b c d e f g ", "f g ", {"", ""}, {}, 2},
        SkipCase{"a b c d e f g ", "e f ", {"found at5", "found at6"}, {{"d", "A"}}, 0},
        SkipCase{"a b c d e f ", "b e ", {"found at2", "found at5"}, {{"a", "A"}, {"c", "B"}, {"d", "A"}}, 0},
        SkipCase{"the word, ", "The word ", {"", ""}, {}, 2},  // case and punctuation count
        SkipCase{"a b c ", "a     b ", {"found at1", "found at2"}, {}, 0},
        SkipCase{"a b c ", " a b ", {"found at1", "found at2"}, {}, 0},
        SkipCase{"a b c ", "a b c", {"found at1", "found at2"}, {}, 0},         // "c" has no blank after it
        SkipCase{"a  b ", "a b ", {"found at1", "found at3"}, {{"", "B"}}, 0},  // the empty word between blanks
        SkipCase{"a b c d e f g h i ",
                 "a e i ",
                 {"found at1", "found at5", "found at9"},
                 {{"b", "B"}, {"d", "A"}, {"f", "B"}, {"h", "A"}},
                 0}));  // runs of three: first and last

// Two typed words less the three marked ones (a, c, d) leave -1. No floor is applied, so the marks
// follow it below zero.
TEST(ExamEvaluation, SkippingMoreThanMatchedDrivesNetWordsAndMarksBelowZero) {
    const ExamTexts t = examTexts(evaluateExam("a b c d e f ", "b e ", 1));
    EXPECT_EQ(t.netWords, "-1.00");
    EXPECT_EQ(t.marks, "-0.05");
    EXPECT_EQ(t.marksIn10, "-0.50");
    EXPECT_EQ(t.wordCounts, "Wrong: 0 Skipped: 3");
}

TEST(ExamEvaluation, EmptyWordBetweenBlanksCountsAsSkippedWithoutCharacters) {
    const ExamResult r = evaluateExam("a  b ", "a b ", 1);
    const ExamTexts t = examTexts(r);
    EXPECT_EQ(t.wordCounts, "Wrong: 0 Skipped: 1");
    EXPECT_EQ(t.skippedCaption, "Skipped (0)");
    // The empty word lies at position 2 and has no letters, so its mark covers just the blank
    // after it.
    EXPECT_EQ(r.passageMarks, (std::vector<Mark>{{2, 1, kSkippedColour, false, std::nullopt}}));
}

// A typed word counts once a blank follows it, so none of these inputs yields a word, not even
// "unfinished". With no keystrokes to divide by, accuracy is 0 and the error takes the whole 100.
TEST(ExamEvaluation, NothingTypedGivesZeroFiguresAndNoColours) {
    for (const char* typed : {"", "   ", "unfinished"}) {
        const ExamResult r = evaluateExam("a b c ", typed, 1);
        const ExamTexts t = examTexts(r);
        EXPECT_EQ(r.typed, "");
        EXPECT_TRUE(r.typedMarks.empty());
        EXPECT_TRUE(r.passageMarks.empty());
        EXPECT_EQ(t.accuracy, "  0.00%");
        EXPECT_EQ(t.accuracyBox, "0.00");
        EXPECT_EQ(t.errorBox, "100.00");
        EXPECT_EQ(t.netWords, "0.00");
        EXPECT_EQ(t.net, "0.00");
        EXPECT_EQ(t.marks, "0.00");
        EXPECT_EQ(t.totalKeystrokes, "0.00");
        EXPECT_EQ(t.impressionsPerMinute, "[ 0 Per MNT. ]");
        EXPECT_EQ(t.verdict, "Not Qualified");
        EXPECT_EQ(t.wordCounts, "Wrong: 0 Skipped: 0");
    }
}

// An empty passage still splits into one empty row, which leaves room for a single typed word.
TEST(ExamEvaluation, EmptyPassageKeepsOnlyTheFirstTypedWordAndItIsWrong) {
    const ExamResult r = evaluateExam("", "a b c ", 1);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].mach, "a");
    EXPECT_EQ(r.typed, "a");
    EXPECT_EQ(r.counts.wrongWords, 1);
    EXPECT_EQ(r.typedMarks, (std::vector<Mark>{{0, 1, kWrongColour, false, std::nullopt}}));
}

// The blank after "b" opens an empty third row, which takes "c". "d" and "e" find no row and
// vanish from the typed text as well as from the counts.
TEST(ExamEvaluation, TypedWordsBeyondTheLastRowAreDropped) {
    const ExamResult r = evaluateExam("a b ", "a b c d e ", 1);  // three rows
    EXPECT_EQ(r.typed, "a b c");
    EXPECT_EQ(r.counts.typedWords, 3);
    EXPECT_EQ(examTexts(r).totalWords, "3");
}

// Each word ends in a blank, so the last one counts too: numbered(3, 2) gives "w3 w4 ".
std::string numbered(int from, int count) {
    std::string s;
    for (int i = from; i < from + count; ++i) s += "w" + std::to_string(i) + " ";
    return s;
}

struct VerdictCase {
    int matched;
    int minutes;
    const char* verdict;
};

// The limit is strict: 200 matches in 10 minutes are exactly 20 a minute and fail, while 201 pass.
TEST(ExamEvaluation, VerdictNeedsMoreThanTwentyMatchedWordsPerMinute) {
    const std::string passage = numbered(1, 400);
    const VerdictCase cases[] = {{200, 10, "Not Qualified"},
                                 {201, 10, "Qualified"},
                                 {20, 1, "Not Qualified"},
                                 {21, 1, "Qualified"},
                                 {0, 1, "Not Qualified"}};
    for (const auto& c : cases) {
        // Wrong and skipped words do not enter the verdict: a run of skipped words leads the typing.
        const std::string typed = "w3 " + numbered(4, c.matched > 0 ? c.matched - 1 : 0) + "zz zz zz ";
        // "w3" is the first match, so numbered() supplies one fewer than c.matched. For no match
        // at all the text must be "zz " alone, because "w3 " would already match once.
        const ExamResult r = evaluateExam(passage, c.matched > 0 ? typed : "zz ", c.minutes);
        EXPECT_EQ(r.counts.matchedWords, c.matched);
        EXPECT_EQ(examTexts(r).verdict, c.verdict) << c.matched << " in " << c.minutes;
    }
}

// gross and net are per minute (500 / 10), netWords is the total. Marks are 500 x 0.05 = 25, and
// over ten minutes marksIn10 is the same figure.
TEST(ExamEvaluation, TenMinutesOfFiveHundredCorrectWords) {
    const ExamResult r = evaluateExam(numbered(1, 500), numbered(1, 500), 10);
    const ExamTexts t = examTexts(r);
    EXPECT_EQ(t.totalWords, "500");
    EXPECT_EQ(t.gross, "50");
    EXPECT_EQ(t.netWords, "500.00");
    EXPECT_EQ(t.net, "50.00");
    EXPECT_EQ(t.marks, "25.00");
    EXPECT_EQ(t.marksIn10, "25.00");
    EXPECT_EQ(t.accuracy, "100.00%");
    EXPECT_EQ(t.errorBox, "0.00");
    EXPECT_EQ(t.verdict, "Qualified");
    // Stopped halfway, the figures are still over the chosen ten minutes.
    const ExamTexts half = examTexts(evaluateExam(numbered(1, 500), numbered(1, 250), 10));
    // 250 x 0.05 = 12.50 marks, and 250 / 10 = 25 words a minute still passes the limit of 20.
    EXPECT_EQ(half.marks, "12.50");
    EXPECT_EQ(half.marksIn10, "12.50");
    EXPECT_EQ(half.net, "25.00");
    EXPECT_EQ(half.verdict, "Qualified");
}

TEST(ExamEvaluation, AccuracyFarBelowZeroDropsDecimalsInsteadOfGarbling) {
    // Two typed words, and between them a skipped word far longer than everything typed.
    const std::string longWord(200, 'q');
    const ExamResult r = evaluateExam("x " + longWord + " y ", "x y ", 1);
    EXPECT_EQ(r.counts.skipChars, 200);
    const ExamTexts t = examTexts(r);
    // (3 - 200) / 3 x 100 = -6566.67: seven characters with one decimal are too many for six.
    EXPECT_EQ(t.accuracy, " -6567%");
    EXPECT_EQ(t.accuracyBox, "-6567");
    // 100 + 6566.67 = 6666.67 takes seven characters, so one decimal goes. In net words the long
    // word costs just one: 2 - 1.
    EXPECT_EQ(t.errorBox, "6666.7");
    EXPECT_EQ(t.netWords, "1.00");
}

struct WidthCase {
    double value;
    int width;
    const char* expected;
};

// inWidth pads on the left and gives up decimals until the text fits: -566.67 is seven characters,
// so it becomes -566.7. With no decimals left it overruns the width, as -1234567 does. Halves
// round away from zero even where the stored double lies just below, as with 2.675, and a value
// that rounds to zero loses its minus sign.
TEST(ExamFormats, NumbersThatNeedMoreRoomDropDecimalsThenGrow) {
    const WidthCase cases[] = {
        {85.714285, 6, " 85.71"},    {100, 6, "100.00"},      {0, 6, "  0.00"},
        {-99.99, 6, "-99.99"},       {-566.666, 6, "-566.7"}, {-12345.678, 6, "-12346"},
        {-1234567.4, 6, "-1234567"}, {2.675, 6, "  2.68"},    {0.125, 6, "  0.13"},
        {-0.004, 6, "  0.00"},       {-0.005, 6, " -0.01"},
    };
    for (const auto& c : cases) EXPECT_EQ(inWidth(c.value, c.width, 2), c.expected) << c.value;
    // The second argument counts digits before the point, so 5 leaves room for eight characters:
    // 123456.50 needs nine and loses a decimal, 99999.99 just fits. Shorter results are not
    // padded.
    EXPECT_EQ(numberBox(123456.5, 5), "123456.5");
    EXPECT_EQ(numberBox(99999.994, 5), "99999.99");
    EXPECT_EQ(numberBox(-0.001, 3), "0.00");
    EXPECT_EQ(twoDecimals(1.005), "1.01");
    EXPECT_EQ(twoDecimals(-1.005), "-1.01");
}

// The half-match plug-in points: a joined pair of passage words is a half error.
ExamRules halfMatchRules() {
    // Clearing marksRate leaves the marks text empty. With both tests, a typed word may equal one
    // passage word or two neighbours run together.
    ExamRules rules;
    rules.marksRate.reset();
    rules.tests = {exactTest(), joinedPairTest()};
    return rules;
}
// With this style accuracy has no percent sign and wordCounts also lists the half errors.
const ExamTextStyle kHalfStyle{false, true};

TEST(ExamEvaluation, JoinedPairIsAHalfErrorAndItsSecondWordIsNotSkipped) {
    const ExamResult r = evaluateExam("the black board is on the wall ", "the blackboard is ", 1, halfMatchRules());
    // "blackboard" equals words 2 and 3 together and is reported at the first of them.
    EXPECT_EQ(verdicts(r), (std::vector<std::string>{"found at1", "+Half found at2", "found at4"}));
    EXPECT_EQ(skipped(r), (std::map<std::string, std::string>{}));
    EXPECT_EQ(r.rows[2].rem, "A1");  // marked by pass A, unmarked again by pass C
    // "board" turns skipped, then black again.
    EXPECT_EQ(r.passageMarks, (std::vector<Mark>{{10, 6, kSkippedColour, false, std::nullopt},
                                                 {10, 6, kUnskippedColour, false, std::nullopt}}));
    EXPECT_EQ(r.typedMarks[1], (Mark{3, 11, kHalfColour, false, std::nullopt}));
    const ExamTexts t = examTexts(r, kHalfStyle);
    // Half of the ten characters in "blackboard" are lost: 17 - 5 = 12, and 12 / 17 gives 70.59.
    // In words the pair costs a half: 3 - 0.5 = 2.50.
    EXPECT_EQ(t.totalKeystrokes, "17.00");
    EXPECT_EQ(t.halfCaption, "Half Error (10)");
    EXPECT_EQ(t.halfChars, "5.00");
    EXPECT_EQ(t.netKeys, "12.00");
    EXPECT_EQ(t.accuracy, " 70.59");
    EXPECT_EQ(t.errorBox, "29.41");
    EXPECT_EQ(t.totalWords, "3");
    EXPECT_EQ(t.netWords, "2.50");
    EXPECT_EQ(t.wordCounts, "Wrong: 0 Skipped: 0 Half Error: 0.50");
    EXPECT_EQ(t.verdict, "Not Qualified");
    EXPECT_EQ(t.marks, "");  // no marks rate, no marks
}

// Between the pair at 2 and "on" at 5 lie words 3 and 4. "board" belongs to the pair, so "is"
// alone counts as skipped.
TEST(ExamEvaluation, AfterAJoinedPairTheWordBeforeALaterMatchStaysSkipped) {
    const ExamResult r = evaluateExam("the black board is on the wall ", "the blackboard on ", 1, halfMatchRules());
    EXPECT_EQ(verdicts(r), (std::vector<std::string>{"found at1", "+Half found at2", "found at5"}));
    EXPECT_EQ(skipped(r), (std::map<std::string, std::string>{{"is", "A1"}}));
    EXPECT_EQ(examTexts(r, kHalfStyle).wordCounts, "Wrong: 0 Skipped: 1 Half Error: 0.50");

    // The pair has used up passage word 3, so "board" typed again is wrong, while "is" still
    // matches at 4.
    const ExamResult again =
        evaluateExam("the black board is on the wall ", "the blackboard board is ", 1, halfMatchRules());
    EXPECT_EQ(verdicts(again), (std::vector<std::string>{"found at1", "+Half found at2", "", "found at4"}));
    EXPECT_EQ(examTexts(again, kHalfStyle).wordCounts, "Wrong: 1 Skipped: 0 Half Error: 0.50");
}

// The empty second word joined with "b" reads "b", so the pair at 2 is taken ahead of the exact
// match at 3. Under the default rules the same texts give "found at3" and one skipped word.
TEST(ExamEvaluation, EmptyPassageWordJoinedWithTheNextIsAHalfErrorNotASkip) {
    const ExamResult r = evaluateExam("a  b ", "a b ", 1, halfMatchRules());
    EXPECT_EQ(verdicts(r), (std::vector<std::string>{"found at1", "+Half found at2"}));
    EXPECT_TRUE(skipped(r).empty());
    EXPECT_EQ(r.counts.halfWords, 1);
}

}  // namespace
}  // namespace vandrel::exams
