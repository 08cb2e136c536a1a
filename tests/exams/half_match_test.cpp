#include "exams/half_match.h"

#include <gtest/gtest.h>

#include <map>

#include "exams/exam_text.h"
#include "platform/trim.h"

namespace vandrel::exams {
namespace {

std::vector<std::string> verdicts(const ExamResult& r) {
    std::vector<std::string> out;
    for (int k = 0; k < r.counts.typedWords; ++k) out.push_back(r.rows[static_cast<size_t>(k)].des);
    return out;
}

std::map<std::string, std::string> skipped(const ExamResult& r) {
    std::map<std::string, std::string> out;
    for (const auto& row : r.rows)
        if (row.type == "Skiped") out[std::string(trimBlanks(row.word))] = row.rem;
    return out;
}

ExamResult evaluate(const char* passage, const char* typed, int minutes = 1) {
    return evaluateExam(passage, typed, minutes, halfMatchRules());
}

TEST(SoundexTest, SameCodeAndNearlyTheSameLength) {
    const WordTest test = soundexTest();
    EXPECT_EQ(test.verdict, "Half found at");
    EXPECT_EQ(test.covers, 1);
    const struct {
        const char* typed;
        const char* word;
        bool passes;
    } cases[] = {
        {"Rupert", "Robert", true},     // R163, 6 and 6
        {"Robrt", "Robert", true},      // one shorter
        {"Roberts", "Robert", true},    // one longer, the code cut at four characters
        {"Rupertts", "Robert", false},  // R163 too, but two longer
        {"Robt", "Robert", false},      // R130
        {"board", "Board", true},
        {"1234", "5678", false},  // no letters, no code: different numbers never half-match
        {"12", "12", false},      // the exact test takes equal words; this one does not
        {"b", "", false},
    };
    for (const auto& c : cases) {
        const std::string_view passage[] = {c.word};
        EXPECT_EQ(test.passes(c.typed, passage, 0), c.passes) << c.typed << " for " << c.word;
    }
}

// The worked examples of the half-match evaluation, each over one minute.
struct Case {
    const char* passage;
    const char* typed;
    std::vector<std::string> verdicts;
    std::map<std::string, std::string> skipped;  // passage word -> rule
    const char* wordCounts;
};

class HalfMatchExamples : public ::testing::TestWithParam<Case> {};

TEST_P(HalfMatchExamples, AlignAndCount) {
    const Case& c = GetParam();
    const ExamResult r = evaluate(c.passage, c.typed);
    EXPECT_EQ(verdicts(r), c.verdicts);
    EXPECT_EQ(skipped(r), c.skipped);
    EXPECT_EQ(examTexts(r, halfMatchStyle()).wordCounts, c.wordCounts);
}

const char* const kBoard = "the black board is on the wall ";

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, HalfMatchExamples,
    ::testing::Values(
        // The pair's second word is not searched for the next typed word, and not skipped.
        Case{kBoard,
             "the blackboard is ",
             {"found at1", "+Half found at2", "found at4"},
             {},
             "Wrong: 0 Skipped: 0 Half Error: 0.50"},
        // "board" again after the pair finds nothing in words 4 to 9; "is" is then looked for from word 3.
        Case{kBoard,
             "the blackboard board is ",
             {"found at1", "+Half found at2", "", "found at4"},
             {},
             "Wrong: 1 Skipped: 0 Half Error: 0.50"},
        // "is" left out after the pair stays skipped (rule A1), "board" does not.
        Case{kBoard,
             "the blackboard on ",
             {"found at1", "+Half found at2", "found at5"},
             {{"is", "A1"}},
             "Wrong: 0 Skipped: 1 Half Error: 0.50"},
        // Three words run together are no pair, and no Soundex match either.
        Case{kBoard,
             "the blackboardis on ",
             {"found at1", "", "found at5"},
             {{"is", "A"}},
             "Wrong: 1 Skipped: 1 Half Error: 0.00"},
        Case{"we met Robert today ",
             "we met Rupert today ",
             {"found at1", "found at2", "Half found at3", "found at4"},
             {},
             "Wrong: 0 Skipped: 0 Half Error: 0.50"},
        Case{"we met Robert today ",
             "we met Rupertts today ",
             {"found at1", "found at2", "", "found at4"},
             {},
             "Wrong: 1 Skipped: 0 Half Error: 0.00"},
        // Rows before tests: the half match on word 1 wins over the exact word 2.
        Case{"Rupert Robert ", "Robert ", {"Half found at1"}, {}, "Wrong: 0 Skipped: 0 Half Error: 0.50"},
        Case{"a b ab ", "ab ", {"+Half found at1"}, {}, "Wrong: 0 Skipped: 0 Half Error: 0.50"},
        // The empty word between two blanks joined with the next one.
        Case{"a  b ", "a b ", {"found at1", "+Half found at2"}, {}, "Wrong: 0 Skipped: 0 Half Error: 0.50"},
        Case{"Board ", "board ", {"Half found at1"}, {}, "Wrong: 0 Skipped: 0 Half Error: 0.50"},
        // At the last word there is no pair to join.
        Case{"a b ", "a b ", {"found at1", "found at2"}, {}, "Wrong: 0 Skipped: 0 Half Error: 0.00"}));

TEST(HalfMatchEvaluation, AJoinedPairGivesTheWorkedFigures) {
    const ExamResult r = evaluate(kBoard, "the blackboard is ");
    EXPECT_EQ(r.typedMarks[1], (typing::Mark{3, 11, kHalfColour, false, std::nullopt}));
    const ExamTexts t = examTexts(r, halfMatchStyle());
    EXPECT_EQ(t.totalKeystrokes, "17.00");
    EXPECT_EQ(t.halfCaption, "Half Error (10)");
    EXPECT_EQ(t.halfChars, "5.00");
    EXPECT_EQ(t.netKeys, "12.00");
    EXPECT_EQ(t.accuracy, " 70.59");
    EXPECT_EQ(t.errorBox, "29.41");
    EXPECT_EQ(t.totalWords, "3");
    EXPECT_EQ(t.netWords, "2.50");
    EXPECT_EQ(t.verdict, "Not Qualified");
    EXPECT_EQ(t.marks, "");
    EXPECT_EQ(t.marksIn10, "");
}

TEST(HalfMatchEvaluation, HalfErrorsCountWholeForTheVerdictAndHalfInTheNetWords) {
    std::string passage, typed;
    for (int i = 0; i < 21; ++i) {
        passage += "Robert ";
        typed += "Rupert ";
    }
    const ExamResult r = evaluateExam(passage, typed, 1, halfMatchRules());
    EXPECT_EQ(r.counts.halfWords, 21);
    const ExamTexts t = examTexts(r, halfMatchStyle());
    EXPECT_EQ(t.netWords, "10.50");
    EXPECT_EQ(t.verdict, "Qualified");
    EXPECT_EQ(t.wordCounts, "Wrong: 0 Skipped: 0 Half Error: 10.50");
}

TEST(HalfMatchEvaluation, WithoutHalfErrorsTheFiguresAreThoseOfTheExactEvaluationButNoMarks) {
    const ExamResult plain = evaluateExam("a b c d e ", "a c d e ", 1);
    const ExamResult r = evaluate("a b c d e ", "a c d e ");
    EXPECT_EQ(verdicts(r), verdicts(plain));
    EXPECT_DOUBLE_EQ(r.netKeys, plain.netKeys);
    EXPECT_DOUBLE_EQ(r.netWords, plain.netWords);
    const ExamTexts t = examTexts(r, halfMatchStyle());
    EXPECT_EQ(t.netKeys, "6.00");
    EXPECT_EQ(t.accuracy, " 85.71");
    EXPECT_EQ(t.wordCounts, "Wrong: 0 Skipped: 1 Half Error: 0.00");
    EXPECT_EQ(t.halfCaption, "Half Error (0)");
    EXPECT_EQ(t.marks, "");
    EXPECT_EQ(t.marksIn10, "");
    EXPECT_FALSE(r.hasMarks);
}

}  // namespace
}  // namespace vandrel::exams
