#include "services/similarity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "support/similarity_reference.h"

using namespace vandrel;

namespace {

struct SimilarCase {
    const char* text1;
    const char* text2;
    std::size_t count;
    double fraction;
};

class SimilarTextTest : public ::testing::TestWithParam<SimilarCase> {};

TEST_P(SimilarTextTest, CountsTheRunThenItsLeftAndRightParts) {
    const SimilarCase& c = GetParam();
    double fraction = -1;
    EXPECT_EQ(Similar_Text(c.text1, c.text2, &fraction), c.count);
    EXPECT_DOUBLE_EQ(fraction, c.fraction);
    EXPECT_EQ(reference::similarChars(c.text1, c.text2), c.count);
}

INSTANTIATE_TEST_SUITE_P(
    Worked, SimilarTextTest,
    ::testing::Values(SimilarCase{"abXc", "abYc", 3, 0.75}, SimilarCase{"World", "Word", 4, 8.0 / 9},
                      SimilarCase{"the cat", "the bat", 6, 12.0 / 14}, SimilarCase{"aXbXc", "abc", 3, 0.75},
                      // The order matters: the first longest run in text 1, then in text 2.
                      SimilarCase{"ab", "bacb", 2, 4.0 / 6}, SimilarCase{"bacb", "ab", 1, 2.0 / 6},
                      SimilarCase{"A", "a", 0, 0}, SimilarCase{"abc", "abc ", 3, 6.0 / 7}, SimilarCase{"", "", 0, 0},
                      SimilarCase{"abc", "", 0, 0}, SimilarCase{"abc", "abc", 3, 1.0},
                      // Hindi bytes of the legacy code page compare byte for byte.
                      SimilarCase{"d\xE4 [k", "d\xE5 [k", 4, 8.0 / 10}));

TEST(SimilarText, DeeplyNestedPartsAreCountedInFull) {
    // A wrong character every other character nests one level per run.
    std::string passage, typed;
    for (int i = 0; i < 300; ++i) {
        passage += "ab";
        typed += "aX";
    }
    EXPECT_EQ(Similar_Text(passage, typed), 300u);
}

// The runs the routine counts, in one order, beside those of the plain routine: equal lists mean
// every part chose the same first longest run, not only that the counts agree.
std::vector<CommonRun> sorted(std::vector<CommonRun> runs) {
    std::sort(runs.begin(), runs.end(), [](const CommonRun& x, const CommonRun& y) {
        return std::tie(x.pos1, x.pos2, x.length) < std::tie(y.pos1, y.pos2, y.length);
    });
    return runs;
}
std::vector<CommonRun> runsOf(const std::string& a, const std::string& b) {
    std::vector<CommonRun> runs;
    forEachCommonRun(a, b, [&runs](const CommonRun& r) { runs.push_back(r); });
    return sorted(runs);
}
::testing::AssertionResult sameRunsAsReference(const std::string& a, const std::string& b) {
    const std::vector<CommonRun> want = sorted(reference::commonRuns(a, b)), got = runsOf(a, b);
    if (got == want && Similar_Text(a, b) == reference::similarChars(a, b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "text 1 \"" << a << "\" (" << a.size() << "), text 2 \"" << b << "\" ("
                                         << b.size() << "): " << got.size() << " runs, the reference " << want.size();
}

TEST(SimilarText, TakesTheFirstLongestRunInText1ThenInText2) {
    // "ab" / "bacb": 'a' (1 in text 1, 2 in text 2), then 'b' to its right.
    EXPECT_EQ(runsOf("ab", "bacb"), (std::vector<CommonRun>{{0, 1, 1}, {1, 3, 1}}));
    // "xyab" / "abxy": "xy" and "ab" are equally long; "xy" starts first in text 1 and wins,
    // though "ab" starts first in text 2.
    EXPECT_EQ(runsOf("xyab", "abxy"), (std::vector<CommonRun>{{0, 2, 2}}));
    // "xay" / "axaxa": "xa" is in text 2 twice; the first place is taken.
    EXPECT_EQ(runsOf("xay", "axaxa"), (std::vector<CommonRun>{{0, 1, 2}}));
}

TEST(SimilarText, ChoosesTheSameRunsAsThePlainRoutineOnEveryShortPairOfSmallAlphabets) {
    // All texts up to 6 letters of "ab" and up to 4 of "abc": every tie between equal runs.
    for (const auto& [letters, longest] : {std::pair<std::string, std::size_t>{"ab", 6}, {"abc", 4}}) {
        std::vector<std::string> texts{""};
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (texts[i].size() < longest)
                for (char c : letters) texts.push_back(texts[i] + c);
        for (const std::string& a : texts)
            for (const std::string& b : texts) ASSERT_TRUE(sameRunsAsReference(a, b));
    }
}

TEST(SimilarText, ChoosesTheSameRunsAsThePlainRoutineOnRandomPairs) {
    std::mt19937 random(20260101);
    auto text = [&random](std::size_t length, int letters, unsigned char first, int heldEvery) {
        std::string s;
        while (s.size() < length) {
            const char c = static_cast<char>(first + random() % letters);
            // Now and then a key held down: one character many times over.
            const std::size_t times = heldEvery && random() % heldEvery == 0 ? 1 + random() % 40 : 1;
            s.append(std::min(times, length - s.size()), c);
        }
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        const bool longPair = i % 20 == 0;  // one pair in 20 of up to 400 characters
        const std::size_t most = longPair ? 400 : 24;
        const int letters = 1 + static_cast<int>(random() % (i % 7 == 0 ? 40 : 4));
        const unsigned char first = i % 3 == 0 ? 0xC0 : 'a';  // bytes above 127, as Hindi texts hold
        const int heldEvery = i % 5 == 0 ? 6 : 0;
        const std::string a = text(random() % (most + 1), letters, first, heldEvery);
        std::string b = text(random() % (most + 1), letters, first, heldEvery);
        if (i % 4 == 1 && !a.empty()) {  // text 2 as a copy of text 1 with typing faults
            b = a;
            for (std::size_t k = random() % 6; k < b.size(); k += 1 + random() % 8) b[k] = static_cast<char>(first);
        }
        ASSERT_TRUE(sameRunsAsReference(a, b)) << "pair " << i;
    }
}

TEST(SimilarText, HeldKeyAndEveryOtherCharacterWrongMatchThePlainRoutine) {
    std::string held(300, 'a'), alternating, passage, wrongEveryOther;
    for (int i = 0; i < 300; ++i) alternating += i % 2 ? 'b' : 'a';
    for (int i = 0; passage.size() < 300; ++i) passage += std::string(i % 3 ? "the house " : "of states ");
    wrongEveryOther = passage;
    for (std::size_t k = 1; k < wrongEveryOther.size(); k += 2) wrongEveryOther[k] = 'q';
    EXPECT_TRUE(sameRunsAsReference(alternating, held));
    EXPECT_TRUE(sameRunsAsReference(held, alternating));
    EXPECT_TRUE(sameRunsAsReference(passage, wrongEveryOther));
    EXPECT_EQ(Similar_Text(alternating, held), 150u);
}

struct AccuracyCase {
    const char* passage;
    const char* typed;
    double percent;
};

class SimilarityAccuracyTest : public ::testing::TestWithParam<AccuracyCase> {};

TEST_P(SimilarityAccuracyTest, MeasuresTheTypedTextAgainstAsMuchOfThePassage) {
    EXPECT_NEAR(Similarity_Accuracy(GetParam().passage, GetParam().typed), GetParam().percent, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Pieces, SimilarityAccuracyTest,
                         ::testing::Values(AccuracyCase{"abc def", "abc", 100.0},    // the passage's beginning
                                           AccuracyCase{"abc def", "abc ", 85.714},  // a final blank of a stop counts
                                           AccuracyCase{"  abc def", "abc", 100.0},  // the passage is trimmed
                                           AccuracyCase{"abc", "abcdef", 66.667},    // longer than the passage
                                           AccuracyCase{"abc def", "", 0.0}, AccuracyCase{"abc def", "   ", 0.0}));

TEST(SimilarityAccuracy, FromFourThousandTypedCharactersTheHalvesAreAveraged) {
    const std::string passage(5000, 'a');
    // The first 3999 typed characters are right, the rest all wrong: 100 and 0 give 50.
    const std::string typed = std::string(3999, 'a') + std::string(1001, 'b');
    EXPECT_NEAR(Similarity_Accuracy(passage, typed), 50.0, 1e-9);
    // A passage shorter than 4000: the second half has nothing to match.
    const std::string shortPassage(3000, 'a');
    const std::string longTyped(4200, 'a');
    // First half: 3000 passage characters against 3999 typed ones.
    EXPECT_NEAR(Similarity_Accuracy(shortPassage, longTyped), 2.0 * 3000 / 6999 * 100 / 2, 1e-9);
}

}  // namespace
