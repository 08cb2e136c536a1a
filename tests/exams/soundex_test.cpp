#include "exams/soundex.h"

#include <gtest/gtest.h>

namespace vandrel::exams {
namespace {

TEST(Soundex, StandardCodes) {
    const struct {
        const char* word;
        const char* code;
    } cases[] =
        {
            {"Robert", "R163"},    {"Rupert", "R163"},     {"Rubin", "R150"},
            {"Ashcraft", "A261"},                        // H between two letters of one digit: coded once
            {"Ashcroft", "A261"},  {"Tymczak", "T522"},  // a vowel between them: coded twice
            {"Pfister", "P236"},                         // the second letter has the first letter's digit
            {"Honeyman", "H555"},  {"Bob", "B100"},        {"Lee", "L000"},
            {"A", "A000"},         {"Washington", "W252"}, {"Jackson", "J250"},
            {"Gutierrez", "G362"}, {"Lloyd", "L300"},
        };
    for (const auto& c : cases) EXPECT_EQ(soundex(c.word), c.code) << c.word;
}

TEST(Soundex, CaseDoesNotCount) {
    EXPECT_EQ(soundex("robert"), "R163");
    EXPECT_EQ(soundex("ROBERT"), "R163");
    EXPECT_EQ(soundex("board"), soundex("Board"));
}

TEST(Soundex, OtherBytesArePassedOver) {
    // Blanks around the word, punctuation, digits and bytes above 127 do not enter the code.
    EXPECT_EQ(soundex("  Robert "), "R163");
    EXPECT_EQ(soundex("Rob-ert,"), "R163");
    EXPECT_EQ(soundex("\xCA"
                      "Rob\xBA"
                      "ert"),
              "R163");
    EXPECT_EQ(soundex("1Robert2"), "R163");
    // A Hindi word of the legacy code page is coded from its ASCII letters: "la[;k" is l, a, k.
    EXPECT_EQ(soundex("la[;k"), "L200");
    // Passing over is not separating: the two s of "s;s" are one digit, as in "ss".
    EXPECT_EQ(soundex("as;sk"), soundex("assk"));
}

TEST(Soundex, AWordWithoutLettersHasNoCode) {
    EXPECT_EQ(soundex(""), "");
    EXPECT_EQ(soundex("1234"), "");
    EXPECT_EQ(soundex("\xA1\xB2;["), "");
}

}  // namespace
}  // namespace vandrel::exams
