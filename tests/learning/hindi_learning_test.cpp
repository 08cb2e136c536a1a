#include "learning/hindi_learning.h"

#include <gtest/gtest.h>

namespace vandrel::learning {
namespace {

TEST(AltCodeHint, WritesTheByteInDecimalAfterAlt0) {
    const struct {
        std::optional<char> c;
        const char* hint;
    } cases[] = {{' ', "Alt + 032"},     {'\xBC', "Alt + 0188"}, {'U', "Alt + 085"},
                 {'\xFF', "Alt + 0255"}, {'\n', "Alt + 010"},    {std::nullopt, ""}};
    for (const auto& c : cases) EXPECT_EQ(Alt_Code_Hint(c.c), c.hint) << c.hint;
}

// Drives a cursor over "ab cd ef" key by key; each row is one key event and the character its
// last guide step showed.
TEST(LastGuideStep, FollowsTheCursorThroughTheFirstTwoWordsAndBeyond) {
    int tmpky = 1;
    Guide_Cursor cursor(tmpky);
    cursor.setPassage("ab cd ef");
    cursor.start();
    tmpky = 0;  // the typing box took the focus
    using Step = std::optional<std::optional<char>>;
    const struct {
        int code, spc;
        Step shown;
    } events[] = {
        {'a', 1, Step('b')},
        {'b', 1, Step(' ')},
        {' ', 1, Step('c')},
        {'c', 2, Step('d')},
        // The event that uses first2 up runs two steps; the word step (on an empty guideword) is the later.
        {'d', 2, Step(std::optional<char>())},
        {' ', 2, Step('e')},
        {'e', 3, Step('f')},
        {'f', 3, Step(std::optional<char>())},  // past the word's end: the empty character
    };
    for (const auto& e : events) {
        const int before = cursor.xlen();
        cursor.key(e.code, e.spc);
        EXPECT_EQ(lastGuideStep(cursor, before, e.code, e.spc), e.shown) << char(e.code);
    }
}

TEST(LastGuideStep, ASpaceOnTheFirstWordAfterFirstTwoRunsNoStep) {
    int tmpky = 1;
    Guide_Cursor cursor(tmpky);
    cursor.setPassage("ab");
    cursor.start();
    cursor.key('a', 1);
    cursor.key('b', 1);
    ASSERT_EQ(cursor.xlen(), 0);
    cursor.key(' ', 1);
    EXPECT_EQ(lastGuideStep(cursor, 0, ' ', 1), std::nullopt);
}

TEST(HindiKeyCaption, LettersShowBothCasesAndTheRestTheEnglishCaption) {
    EXPECT_EQ(hindiKeyCaption(KeyLabel::FXB), "B b");
    EXPECT_EQ(hindiKeyCaption(KeyLabel::FXU), "U u");
    EXPECT_EQ(hindiKeyCaption(KeyLabel::FXA), " A a");
    EXPECT_EQ(hindiKeyCaption(KeyLabel::FXS), " S  s");
    EXPECT_EQ(hindiKeyCaption(KeyLabel::FXW), " W w");
    EXPECT_EQ(hindiKeyCaption(KeyLabel::FXZ), " Z z");
    for (KeyLabel k : {KeyLabel::FX0, KeyLabel::FXSEMI, KeyLabel::FXSHIFTL, KeyLabel::FXSPACE})
        EXPECT_EQ(hindiKeyCaption(k), keyLabelCaption(k));
}

}  // namespace
}  // namespace vandrel::learning
