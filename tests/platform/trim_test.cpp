/*
 * Runs one table of strings through four trimming functions and compares each result with its own
 * expected column, so a difference between two functions shows within a single row.
 */
#include "platform/trim.h"

#include <gtest/gtest.h>

#include <string>

using namespace vandrel;

namespace {

using namespace std::string_literals;

// What each kind of trimming takes away, on the same inputs.
TEST(Trim, EachKindOfTextLosesOnlyItsOwnFill) {
    struct Case {
        std::string in, blanks, trailing, padding, whiteSpace;
    };
    // The s suffix keeps embedded NULs: " \0a\0 "s is five characters long, while the plain
    // literal would end at its first \0.
    const Case cases[] = {
        {"", "", "", "", ""},
        {"   ", "", "", "", ""},
        {"  a b  ", "a b", "  a b", "a b", "a b"},
        {"a", "a", "a", "a", "a"},
        {" \0a\0 "s, "\0a\0"s, " \0a\0"s, "a", "\0a\0"s},
        {"\0\0 "s, "\0\0"s, "\0\0"s, "", "\0\0"s},
        {"\t a\r\n", "\t a\r\n", "\t a\r\n", "\t a\r\n", "a"},
        {" \t ", "\t", " \t", "\t", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.in));
        EXPECT_EQ(trimBlanks(c.in), c.blanks);
        EXPECT_EQ(trimTrailingBlanks(c.in), c.trailing);
        EXPECT_EQ(trimPadding(c.in), c.padding);
        EXPECT_EQ(trimWhiteSpace(c.in), c.whiteSpace);
    }
}

}  // namespace
