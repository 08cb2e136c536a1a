/*
 * Checks which fingers, keys and Shift captions light up for a character, and how the guide moves
 * through a passage as keys are pressed. The first half compares Key_Guide() with a keyboard table
 * written out separately here, turning lights into sorted names so that failures are readable. The
 * second half drives a Guide_Cursor with one event per key and compares each step's lights with
 * those of the character expected next. The cursor shares the integer tmpky with its owner and is
 * also told the number of the word being typed, so the order of focus, start and key calls
 * matters.
 */
#include "learning/key_guide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vandrel::learning {
namespace {

// What a Lights value lights, by the names of the shapes, labels and captions.
std::vector<std::string> names(const Lights& l) {
    // Sorting at the end makes the result independent of the order of the bits. 'A' gives FXA,
    // FXSHIFTR, Label30, Shape11, Shape6; as text, Shape11 comes before Shape6.
    std::vector<std::string> out;
    for (int i = 0; i < kMarkerCount; ++i)
        if (l.markers.test(static_cast<size_t>(i))) out.push_back(markerName(static_cast<Marker>(i)));
    for (int i = 0; i < kKeyLabelCount; ++i)
        if (l.keys.test(static_cast<size_t>(i))) out.emplace_back(keyLabelName(static_cast<KeyLabel>(i)));
    if (l.caption(Side::Left)) out.emplace_back("Label29");
    if (l.caption(Side::Right)) out.emplace_back("Label30");
    std::sort(out.begin(), out.end());
    return out;
}
// Takes a copy, so expected names can be listed in any order and the caller's list stays as it
// was.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The keyboard table as the guide's description gives it: label, caption, finger shape, the
// character without Shift and the one with Shift.
struct Row {
    const char* label;
    const char* caption;
    // Shapes 6 to 9 belong to the left hand and 11 to 14 to the right; the Shift test relies on
    // that split.
    int shape;
    char plain;
    char shifted;
};
// 47 keys with two characters each make 94, which with the blank covers the 95 printable
// characters from 32 to 126. The space bar and the Shift keys have no row and are tested
// separately.
const Row kTable[] = {
    {"FXHYP", "` ~", 6, '`', '~'},       {"FX1", "1 !", 6, '1', '!'},          {"FXQ", " Q", 6, 'q', 'Q'},
    {"FXA", "  A", 6, 'a', 'A'},         {"FXZ", "  Z", 6, 'z', 'Z'},          {"FX2", "2@", 7, '2', '@'},
    {"FXW", " W", 7, 'w', 'W'},          {"FXS", "  S", 7, 's', 'S'},          {"FXX", "  X", 7, 'x', 'X'},
    {"FX3", " 3#", 8, '3', '#'},         {"FXE", " E", 8, 'e', 'E'},           {"FXD", "  D", 8, 'd', 'D'},
    {"FXC", "  C", 8, 'c', 'C'},         {"FX4", "4 $", 9, '4', '$'},          {"FX5", "5 %", 9, '5', '%'},
    {"FXR", " R", 9, 'r', 'R'},          {"FXT", " T", 9, 't', 'T'},           {"FXF", "  F", 9, 'f', 'F'},
    {"FXG", "  G", 9, 'g', 'G'},         {"FXV", " V", 9, 'v', 'V'},           {"FXB", " B", 9, 'b', 'B'},
    {"FX6", "6 ^", 14, '6', '^'},        {"FX7", "7 &", 14, '7', '&'},         {"FXY", " Y", 14, 'y', 'Y'},
    {"FXU", " U", 14, 'u', 'U'},         {"FXH", "  H", 14, 'h', 'H'},         {"FXJ", "  J", 14, 'j', 'J'},
    {"FXN", " N", 14, 'n', 'N'},         {"FXM", " M", 14, 'm', 'M'},          {"FX8", " 8 *", 13, '8', '*'},
    {"FXI", "  I", 13, 'i', 'I'},        {"FXK", "  K", 13, 'k', 'K'},         {"FXLESS", " , <", 13, ',', '<'},
    {"FX9", " 9 (", 12, '9', '('},       {"FXO", "  O", 12, 'o', 'O'},         {"FXL", "  L", 12, 'l', 'L'},
    {"FXGREATER", " . >", 12, '.', '>'}, {"FX0", " 0 )", 11, '0', ')'},        {"FXMINUS", " - _", 11, '-', '_'},
    {"FXPLUS", "+ =", 11, '=', '+'},     {"FXP", " P", 11, 'p', 'P'},          {"FXBRL", " [ {", 11, '[', '{'},
    {"FXBRR", " ] }", 11, ']', '}'},     {"FXLSL", " \\ |", 11, '\\', '|'},    {"FXSEMI", " ; :", 11, ';', ':'},
    {"FXINV", " ' \"", 11, '\'', '"'},   {"FXQUESTION", " / ?", 11, '/', '?'},
};

std::string shape(int n) { return "Shape" + std::to_string(n); }

TEST(KeyGuide, EveryKeyOfTheTableLightsItsFingerAndKey) {
    for (const Row& r : kTable) {
        SCOPED_TRACE(r.label);
        // Exactly two names are expected, so a stray Shift or caption would fail as well.
        EXPECT_EQ(names(Key_Guide(r.plain)), sorted({shape(r.shape), r.label}));
    }
}

TEST(KeyGuide, ShiftedCharactersTakeTheShiftOfTheOtherHand) {
    for (const Row& r : kTable) {
        SCOPED_TRACE(std::string(1, r.shifted));
        // A left-hand key needs the right Shift. '!' has shape 6 and so expects Shape6 and FX1
        // plus Shape11, FXSHIFTR and Label30; ')' has shape 11 and takes Shape6, FXSHIFTL and
        // Label29 instead.
        const bool leftKey = r.shape <= 9;
        const std::vector<std::string> shift = leftKey ? std::vector<std::string>{"Shape11", "FXSHIFTR", "Label30"}
                                                       : std::vector<std::string>{"Shape6", "FXSHIFTL", "Label29"};
        std::vector<std::string> expected = {shape(r.shape), r.label};
        expected.insert(expected.end(), shift.begin(), shift.end());
        EXPECT_EQ(names(Key_Guide(r.shifted)), sorted(expected));
    }
}

TEST(KeyGuide, CaptionsCarryTheirLeadingBlanks) {
    for (const Row& r : kTable) {
        const KeyRow* row = rowFor(r.plain);
        // rowFor() returns a pointer that is used in the next lines, so the test has to stop here
        // when it is null.
        ASSERT_NE(row, nullptr) << r.label;
        EXPECT_EQ(keyLabelName(row->label), r.label);
        EXPECT_EQ(keyLabelCaption(row->label), r.caption) << r.label;
    }
    EXPECT_EQ(keyLabelCaption(KeyLabel::FXSHIFTL), "  SHIFT");
    EXPECT_EQ(keyLabelCaption(KeyLabel::FXSHIFTR), "   SHIFT");
    EXPECT_EQ(keyLabelCaption(KeyLabel::FXSPACE), "        SPACE");
}

TEST(KeyGuide, TheBlankAndTheEmptyCharacterLightTheSpaceBar) {
    const std::vector<std::string> space = {"FXSPACE", "Shape15"};
    EXPECT_EQ(names(Key_Guide(' ')), space);
    // No character at all counts as a blank. The cursor tests depend on this wherever a word or
    // the passage has run out.
    EXPECT_EQ(names(Key_Guide(std::nullopt)), space);
}

TEST(KeyGuide, CharactersOnNoKeyLightNothing) {
    for (int c : {10, 13, 9, 0, 127, 128, 160, 200, 255}) {
        // Values above 127 become negative where char is signed; they too must find no key.
        EXPECT_TRUE(Key_Guide(static_cast<char>(c)).none()) << c;
    }
}

TEST(KeyGuide, EveryPrintableCharacterHasExactlyOneKey) {
    std::vector<int> rowsPerChar(256, 0);
    for (const KeyRow& r : keyboardTable()) {
        // The cast keeps the index between 0 and 255 whatever the sign of char.
        ++rowsPerChar[static_cast<unsigned char>(r.plain)];
        // A zero means that the key has no shifted character, and it must not be counted as
        // character 0.
        if (r.shifted) ++rowsPerChar[static_cast<unsigned char>(r.shifted)];
    }
    for (int c = 32; c <= 126; ++c) EXPECT_EQ(rowsPerChar[static_cast<size_t>(c)], 1) << "character " << c;
}

// ------------------------------------------------------------------------------------ the cursor

// Drives the cursor as the learning screen does: START, then one key event per character of
// `typed`, with the word cursor moving on at every Space. Returns what each step lit.
struct Drive {
    // Declared before the cursor, which works on this very variable; a copied Drive would have a
    // cursor still tied to the original's value.
    int tmpky = 0;
    Guide_Cursor cursor{tmpky};
    // Number of the word being typed, counted from 1.
    int spc = 1;
    explicit Drive(std::string_view passage) {
        cursor.setPassage(passage);
        cursor.reset();
        // Has to follow reset(), which sets tmpky to 1; focus() then leaves it at 0. start() is
        // left to each test.
        cursor.focus();  // START gives the typing box the focus
    }
    Lights key(char c) {
        const int code = static_cast<unsigned char>(c);
        // The cursor gets the word number before it is raised, so a Space still belongs to the
        // word it ends: the first one is passed with 1.
        const Lights l = cursor.key(code, spc);
        if (code == 32) ++spc;
        return l;
    }
};

Lights shows(char c) { return Key_Guide(c); }
// Also what the empty character lights, so this expectation alone cannot tell a blank from the end
// of a word.
const Lights kSpaceBar = Key_Guide(' ');

TEST(GuideCursor, TypedInStepEveryKeyShowsTheKeyToPressNext) {
    // Words of 3, 4 and 2 characters: first2 "abc defg" has 8.
    Drive d("abc defg hi jkl mn");
    EXPECT_EQ(d.cursor.start(), shows('a'));
    EXPECT_EQ(d.cursor.first2(), "abc defg");
    // Three letters, a blank and four letters: the number of key events for which first2 leads the
    // guide.
    EXPECT_EQ(d.cursor.xlen(), 8);
    const std::string typed = "abc defg hi jkl ";
    // The same text as `typed`, one character ahead, because start() has already shown the 'a'.
    // Both strings have 16 characters.
    const std::string next = "bc defg hi jkl m";  // what each event shows (blank: the space bar)
    for (size_t i = 0; i < typed.size(); ++i) {
        SCOPED_TRACE("key event " + std::to_string(i + 1));
        EXPECT_EQ(d.key(typed[i]), next[i] == ' ' ? kSpaceBar : shows(next[i]));
    }
    // The guideword keeps the blank in front of it, although the step after the Space already
    // shows 'm'.
    EXPECT_EQ(d.cursor.guideword(), " mn");
}

TEST(GuideCursor, TheSpaceAfterTheFirstWordHasNoStepOfItsOwn) {
    Drive d("ab cd ef");
    d.cursor.start();
    d.key('a');
    d.key('b');
    EXPECT_EQ(d.key(' '), shows('c'));  // first2 still lasts: the next passage character
    // Even a Space that falls within first2 sets tmpky to 1.
    EXPECT_EQ(d.tmpky, 1);
}

TEST(GuideCursor, AfterTheFocusReturnsTheWordStartsAgain) {
    Drive d("one two three four");
    d.cursor.start();
    for (char c : std::string("one two th")) d.key(c);
    d.cursor.focus();  // paused and resumed in the middle of "three"
    EXPECT_EQ(d.tmpky, 0);
    // The guide starts again at the blank in front of "three": these keys show the blank, 't' and
    // 'h', although 'e', 'e' and the blank were due.
    EXPECT_EQ(d.key('r'), kSpaceBar);
    EXPECT_EQ(d.key('e'), shows('t'));
    EXPECT_EQ(d.key('e'), shows('h'));
    // A Space brings the guide back to the next word whatever came before.
    EXPECT_EQ(d.key(' '), shows('f'));
}

TEST(GuideCursor, TheLastWordRunsToTheEndThenTheSpaceBar) {
    Drive d("ab cd ef");
    d.cursor.start();
    for (char c : std::string("ab cd ")) d.key(c);
    EXPECT_EQ(d.key('e'), shows('f'));
    // "ef" has no further character, so the step shows the empty character.
    EXPECT_EQ(d.key('f'), kSpaceBar);
    EXPECT_EQ(d.key(' '), kSpaceBar);  // no word after the last one
    // Beyond the last word the guideword is empty, and further keys and Spaces keep showing the
    // space bar.
    EXPECT_EQ(d.cursor.guideword(), "");
    EXPECT_EQ(d.key('x'), kSpaceBar);
    EXPECT_EQ(d.key(' '), kSpaceBar);
}

TEST(GuideCursor, MoreKeysThanTheFirstTwoWordsBeforeTheFirstSpace) {
    Drive d("ab cd ef gh");  // first2 "ab cd": five events
    d.cursor.start();
    for (char c : std::string("abxxx")) d.key(c);  // the fifth shows the second blank
    // Each event uses up one character of first2, right or wrong, so five keys take it from 5 to
    // 0.
    EXPECT_EQ(d.cursor.xlen(), 0);
    EXPECT_EQ(d.key('y'), kSpaceBar);
    EXPECT_TRUE(d.key(' ').none());  // spc is 1: that Space lights nothing
    // The word number is now 2, but the guideword is still empty, so letters show the space bar
    // until the next Space fetches word three.
    EXPECT_EQ(d.key('c'), kSpaceBar);
    EXPECT_EQ(d.key('d'), kSpaceBar);
    EXPECT_EQ(d.key(' '), shows('e'));  // the third word
}

TEST(GuideCursor, ShortAndEmptyPassages) {
    {
        Drive d("Hi there");  // one blank: first2 is the whole passage
        EXPECT_EQ(d.cursor.start(), shows('H'));
        EXPECT_EQ(d.cursor.first2(), "Hi there");
        // Seven events of the eight in first2; the last 'e' below uses the eighth.
        for (char c : std::string("Hi ther")) d.key(c);
        EXPECT_EQ(d.key('e'), kSpaceBar);  // past the end: the empty character
    }
    {
        Drive d("");
        EXPECT_EQ(d.cursor.start(), kSpaceBar);
        // An empty passage leaves nothing to count down, and a key press must still give a valid
        // step.
        EXPECT_EQ(d.cursor.xlen(), 0);
        EXPECT_EQ(d.key('a'), kSpaceBar);
    }
}

TEST(GuideCursor, ALineBreakAsTheNextCharacterLightsNothing) {
    // Only blanks separate words here: "ab\ncd" is one word and "ij\tk" another, so the line break
    // and the tab turn up as characters to press.
    Drive d("ab\ncd ef gh ij\tk");
    d.cursor.start();
    d.key('a');
    EXPECT_TRUE(d.key('b').none());
    for (char c : std::string("\ncd ef gh ")) d.key(c);
    EXPECT_EQ(d.key('i'), shows('j'));
    EXPECT_TRUE(d.key('j').none());  // the tab
}

TEST(GuideCursor, KeysThatTypeNothingAdvanceTheGuide) {
    Drive d("abc def ghi");
    d.cursor.start();
    // The cursor counts events, not typed text: three keys that add no letter move the guide past
    // "abc" to the blank.
    EXPECT_EQ(d.cursor.key(4, 1), shows('b'));   // Right arrow
    EXPECT_EQ(d.cursor.key(22, 1), shows('c'));  // Insert
    EXPECT_EQ(d.cursor.key(7, 1), kSpaceBar);    // Delete
}

TEST(GuideCursor, TmpkyIsTheProgramWideValue) {
    // Starts at a value that none of the calls below sets, so each check proves a write to the
    // caller's own variable.
    int tmpky = 5;
    Guide_Cursor c(tmpky);
    c.setPassage("ab cd ef");
    c.reset();
    EXPECT_EQ(tmpky, 1);
    c.focus();
    EXPECT_EQ(tmpky, 0);
    // Code 32 is the Space, which sets tmpky back to 1.
    c.key(32, 1);
    EXPECT_EQ(tmpky, 1);
}

}  // namespace
}  // namespace vandrel::learning
