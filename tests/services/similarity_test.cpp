#include "services/similarity.h"

#include <gtest/gtest.h>

#include <string>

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
