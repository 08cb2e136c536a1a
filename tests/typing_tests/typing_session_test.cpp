/*
 * Drives a typing session key by key and checks what each key reports and counts. A small box
 * feeds every key to the session's handler, applies the reported effects to the text and hands the
 * text back, so the handler works on the text as it stood before the key. The tests then read the
 * collected effects, the log rows of wrong words and the shared counters. Positions in the marks
 * are zero-based offsets into the passage. Parameterised tests run one scenario over tables of
 * marking and Backspace rules.
 */
#include "typing_tests/typing_session.h"

#include <gtest/gtest.h>

namespace vandrel::typing {
namespace {

// A typing box in miniature: each key runs the handler first, then acts on the text as the box
// would (a character is appended; Backspace removes the appended blank or the last character).
struct Box {
    // The session is built on this object and updates it while handling keys, so it is declared
    // first: it is constructed before the session and destroyed after it.
    TestCount counts;
    TypingSession session;
    KeyOptions options;
    // One entry per key, in typing order, so an index here is the index of the key: effects[3]
    // belongs to the fourth key.
    std::vector<KeyEffects> effects;

    explicit Box(std::string passage, KeyRules rules = {}) : session(counts, rules) {
        session.setPassage(std::move(passage));
        // From here each blank raises spc by one: one blank leaves 2, two leave 3, four leave 5.
        TypingSession::startCounters(counts, 1);
    }
    // The returned reference points into the effects vector, and the next key may reallocate it.
    // Use it, or any reference from effects.back(), only until another key is sent.
    KeyEffects& key(int code, char ch) {
        effects.push_back(session.keyHandler(code, options));
        KeyEffects& fx = effects.back();
        std::string t = session.typed();
        // A swallowed key returns before setTyped, so the text stays as it was.
        if (fx.swallow) return fx;
        // This must come before the Backspace step: "The " grows to two blanks, loses one again
        // and ends as "The ", which is how a Backspace leaves the text unchanged.
        if (fx.appendBlankAndSelect) t += ' ';
        if (code == kBackspace) {
            // Calling pop_back on an empty string is undefined, so Backspace in an empty box needs
            // this test.
            if (!t.empty()) t.pop_back();
        } else if (ch) {
            t += ch;
        }
        session.setTyped(t);
        return fx;
    }
    void type(std::string_view text) {
        // The cast keeps bytes above 127 positive. Where char is signed, 0xEA would otherwise
        // reach the handler as -22 instead of 234.
        for (char c : text) key(static_cast<unsigned char>(c), c);
    }
    void backspace() { key(kBackspace, 0); }
    std::vector<SmryRow> rows() const {
        std::vector<SmryRow> r;
        for (const auto& fx : effects)
            if (fx.row) r.push_back(*fx.row);
        return r;
    }
    int beeps() const {
        int n = 0;
        // A bool adds as 0 or 1, so the sum is the number of keys that beeped.
        for (const auto& fx : effects) n += fx.beep;
        return n;
    }
};

TEST(KeyHandler, RightFirstWordMarksItGreenAndTheNextBlueWithoutTheFirstLetter) {
    Box box("The cat sat on");
    box.type("The ");
    const KeyEffects& blank = box.effects.back();
    // ASSERT leaves the test on failure, which keeps the indexing below inside the vector. The
    // next word's mark comes first, the finished word's second.
    ASSERT_EQ(blank.marks.size(), 2u);
    EXPECT_EQ(blank.marks[0], (Mark{4, 3, kBlue, true, std::nullopt}));  // "cat"
    // The finished word is marked with its trailing blank, hence length 4 for three letters.
    EXPECT_EQ(blank.marks[1], (Mark{0, 4, kGreen, false, false}));       // "The "
    EXPECT_TRUE(box.rows().empty());
    EXPECT_EQ(box.beeps(), 0);
    EXPECT_EQ(box.counts.fkey, 3);  // h, e and the blank; the first letter never counts
    EXPECT_EQ(box.counts.fwrd, 1);
    EXPECT_EQ(box.counts.fnet, 3);  // "The" as it stood before the blank
    EXPECT_EQ(box.counts.spc, 2);
    EXPECT_EQ(box.counts.lastspace1, 4);
}

TEST(KeyHandler, CaseCountsInTheComparison) {
    Box box("The cat sat on");
    box.type("the ");
    EXPECT_EQ(box.effects.back().marks.back(), (Mark{0, 4, kRed, false, false}));
    EXPECT_EQ(box.beeps(), 1);
    ASSERT_EQ(box.rows().size(), 1u);
    // The first word is logged without a leading blank; later words keep the blank before them, as
    // in " cat".
    EXPECT_EQ(box.rows()[0], (SmryRow{"The", "the"}));
}

TEST(KeyHandler, SecondBlankChecksTheNextWordAgainstAnEmptyWord) {
    Box box("The cat sat on");
    box.type("The  ");
    ASSERT_EQ(box.rows().size(), 1u);
    // The second blank finds only the first blank typed since "The", so the typed side of the row
    // is " ", which is empty once trimmed.
    EXPECT_EQ(box.rows()[0], (SmryRow{" cat", " "}));
    const KeyEffects& second = box.effects.back();
    EXPECT_EQ(second.marks[0], (Mark{8, 3, kBlue, true, std::nullopt}));  // "sat" is next
    EXPECT_EQ(second.marks[1], (Mark{4, 4, kRed, false, false}));         // "cat "
    EXPECT_EQ(box.counts.fwrd, 2);
    EXPECT_EQ(box.counts.fkey, 4);
    EXPECT_EQ(box.counts.spc, 3);
}

TEST(KeyHandler, BlankIntoAnEmptyBoxIsAWrongWordButNoWordOrKeyStroke) {
    Box box("The cat sat on");
    box.type(" ");
    ASSERT_EQ(box.rows().size(), 1u);
    EXPECT_EQ(box.rows()[0], (SmryRow{"The", ""}));
    EXPECT_EQ(box.beeps(), 1);
    EXPECT_EQ(box.counts.fkey, 0);
    EXPECT_EQ(box.counts.fwrd, 0);
    // spc still moves on although no word was counted, so the next word typed is checked against
    // the second word of the passage.
    EXPECT_EQ(box.counts.spc, 2);
}

TEST(KeyHandler, LaterWordsAreCutWithTheirBlankAndComparedTrimmed) {
    Box box("The cat sat on");
    box.type("The cat sit ");
    ASSERT_EQ(box.rows().size(), 1u);
    EXPECT_EQ(box.rows()[0], (SmryRow{" sat", " sit"}));
    // A typed text that begins with a blank cuts the typed word short at its trimmed length.
    Box lead("The cat");
    lead.type(" ca ");
    ASSERT_EQ(lead.rows().size(), 2u);
    EXPECT_EQ(lead.rows()[0], (SmryRow{"The", ""}));
    // Before the second blank the text is " ca", three bytes with a trimmed length of two, so two
    // bytes from the start are logged: " c".
    EXPECT_EQ(lead.rows()[1], (SmryRow{" cat", " c"}));
}

// Leaving out "two" shifts everything after it: "three" is held against "two" and "four" against
// "three", so one omission gives two rows.
TEST(KeyHandler, ComparisonIsPositionalWithoutResynchronisation) {
    Box box("one two three four");
    box.type("one three four ");
    const auto rows = box.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (SmryRow{" two", " three"}));
    EXPECT_EQ(rows[1], (SmryRow{" three", " four"}));
}

TEST(KeyHandler, BackspaceAfterABlankChangesNothing) {
    Box box("The cat");
    box.type("The ");
    box.backspace();
    EXPECT_EQ(box.session.typed(), "The ");
    EXPECT_TRUE(box.effects.back().appendBlankAndSelect);
    EXPECT_EQ(box.counts.fdel, 0);
    EXPECT_EQ(box.counts.fkey, 3);  // Backspace is never a key stroke
    box.type("ca");
    box.backspace();
    // With a letter at the end the Backspace really deletes, so the text shrinks and fdel rises,
    // unlike after a blank.
    EXPECT_EQ(box.session.typed(), "The c");
    EXPECT_EQ(box.counts.fdel, 1);
    EXPECT_TRUE(box.effects.back().showDeleted);

    Box empty("The cat");
    empty.backspace();
    EXPECT_EQ(empty.session.typed(), "");
    EXPECT_EQ(empty.counts.fdel, 0);
}

TEST(KeyHandler, ExcludedCodesAreNoKeyStrokesButMoveTheNetCharacters) {
    for (int code : {4, 5, 19, 22, 24}) {
        Box box("The cat");
        box.type("Th");
        const int before = box.counts.fkey;
        // The zero character means the box adds nothing, so only the handler's counting is tested
        // here.
        box.key(code, 0);
        EXPECT_EQ(box.counts.fkey, before) << code;
        // fnet is taken from the text before the key acts: the "h" saw only "T", and the next code
        // sees "Th", hence 2.
        EXPECT_EQ(box.counts.fnet, 2) << code;
    }
    Box box("The cat");
    box.type("Th");
    box.key(23, 0);  // Ctrl+W is an ordinary code
    // One stroke for "h" and one for code 23; the opening "T" is not counted.
    EXPECT_EQ(box.counts.fkey, 2);
}

TEST(KeyHandler, BlanksPastTheLastWordMarkNothingAndGoOn) {
    Box box("a b");
    box.type("a b c d ");
    // The blank after "b" checks the last word, marked to the end of the passage.
    const KeyEffects& last = box.effects[3];
    ASSERT_TRUE(last.wordChecked);
    // No word follows "b", so there is no mark for a next word, and the finished mark has length 1
    // because the passage has no blank after it.
    ASSERT_EQ(last.marks.size(), 1u);
    EXPECT_EQ(last.marks[0], (Mark{2, 1, kGreen, false, false}));
    // The passage is 3 characters long, so a mark ending beyond 3 would reach past its text.
    for (size_t i = 4; i < box.effects.size(); ++i)
        for (const Mark& m : box.effects[i].marks) EXPECT_LE(m.start + m.length, 3);
    EXPECT_TRUE(box.rows().empty());
    // The surplus words "c" and "d" still count as words, though they have nothing to be compared
    // with and leave no row.
    EXPECT_EQ(box.counts.fwrd, 4);
    EXPECT_EQ(box.counts.spc, 5);

    Box none("");
    none.type("x y ");
    for (const auto& fx : none.effects) EXPECT_TRUE(fx.marks.empty());
    EXPECT_TRUE(none.rows().empty());
    EXPECT_EQ(none.counts.fwrd, 2);
}

TEST(KeyHandler, LastWordTypedWrongIsLogged) {
    Box box("a bc");
    box.type("a bd ");
    ASSERT_EQ(box.rows().size(), 1u);
    EXPECT_EQ(box.rows()[0], (SmryRow{" bc", " bd"}));
    // Length 2 covers "bc" alone, since the passage ends without a blank.
    EXPECT_EQ(box.effects.back().marks.back(), (Mark{2, 2, kRed, false, false}));
}

TEST(KeyHandler, HindiBytesAreComparedByteForByte) {
    // The blank also ends the hex escape, which would otherwise take in any hex digits that follow
    // it.
    Box box("\xEA\xF6 xyz");
    box.type("\xEA\xF7 ");
    ASSERT_EQ(box.rows().size(), 1u);
    EXPECT_EQ(box.rows()[0].right, "\xEA\xF6");
    Box same("\xEA\xF6 xyz");
    same.type("\xEA\xF6 ");
    EXPECT_TRUE(same.rows().empty());
}

TEST(KeyHandler, MuteSilencesTheBeepButNotTheRow) {
    Box box("The cat");
    box.options.muted = true;
    box.type("Teh ");
    EXPECT_EQ(box.beeps(), 0);
    EXPECT_EQ(box.rows().size(), 1u);
}

// One row of the marking table. An empty finished means that no marks are expected at all, and
// next is then not compared.
struct MarkingCase {
    LiveMarking marking;
    ErrorSound sound;
    bool blackMarks;
    Mark next;
    std::optional<Mark> finished;
    bool beep;
    bool flash;
};

class Marking : public ::testing::TestWithParam<MarkingCase> {};

TEST_P(Marking, WrongFirstWord) {
    const MarkingCase& c = GetParam();
    // The last rule switches logging on. It stays on for every row, so the row check at the end
    // holds whatever the marking.
    Box box("ab cd ef", KeyRules{BackspaceRule::G, c.marking, c.sound, true});
    box.options.blackMarks = c.blackMarks;
    box.type("xy ");
    const KeyEffects& fx = box.effects.back();
    if (c.finished) {
        ASSERT_EQ(fx.marks.size(), 2u);
        EXPECT_EQ(fx.marks[0], c.next);
        EXPECT_EQ(fx.marks[1], *c.finished);
    } else {
        EXPECT_TRUE(fx.marks.empty());
    }
    EXPECT_EQ(fx.beep, c.beep);
    EXPECT_EQ(fx.flashFrame, c.flash);
    EXPECT_TRUE(fx.row.has_value());  // every marking still logs
}

// In "ab cd ef" the next word "cd" starts at 3 with length 2, and the finished "ab " covers 0 to
// 3. The row with blackMarks set turns only the finished mark black; the next word stays blue. The
// None row expects no beep even with ErrorSound::Always.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Marking,
    ::testing::Values(MarkingCase{LiveMarking::C,
                                  ErrorSound::UnlessMuted,
                                  false,
                                  {3, 2, kBlue, true, std::nullopt},
                                  Mark{0, 3, kRed, false, false},
                                  true,
                                  false},
                      MarkingCase{LiveMarking::Cb,
                                  ErrorSound::UnlessMuted,
                                  false,
                                  {3, 2, kBlue, true, true},
                                  Mark{0, 3, kRed, false, false},
                                  true,
                                  false},
                      MarkingCase{LiveMarking::K,
                                  ErrorSound::UnlessMuted,
                                  false,
                                  {3, 2, kBlack, false, std::nullopt},
                                  Mark{0, 3, kBlack, false, false},
                                  true,
                                  false},
                      MarkingCase{LiveMarking::Cf,
                                  ErrorSound::Always,
                                  false,
                                  {3, 2, kBlue, true, std::nullopt},
                                  Mark{0, 3, kRed, false, false},
                                  true,
                                  true},
                      MarkingCase{LiveMarking::C,
                                  ErrorSound::Never,
                                  true,
                                  {3, 2, kBlue, true, std::nullopt},
                                  Mark{0, 3, kBlack, false, false},
                                  false,
                                  false},
                      MarkingCase{LiveMarking::None, ErrorSound::Always, false, {}, std::nullopt, false, false}));

TEST(KeyHandler, WithoutLoggingNoRowsAreWritten) {
    Box box("ab cd", KeyRules{BackspaceRule::G, LiveMarking::C, ErrorSound::UnlessMuted, false});
    box.type("xy ");
    EXPECT_TRUE(box.rows().empty());
    // The word is still judged wrong; only the row is left out.
    EXPECT_TRUE(box.effects.back().wordWrong);
}

// Text and counters are expected separately because they can disagree: some rows lose a character
// with fdel at 0, and one keeps its text with fdel at 1.
struct BackspaceCase {
    BackspaceRule rule;
    bool enabled;
    const char* before;
    std::string after;
    int fdel;
    int fkeyGain;
};

class Backspace : public ::testing::TestWithParam<BackspaceCase> {};

TEST_P(Backspace, Rule) {
    const BackspaceCase& c = GetParam();
    Box box("ab cd", KeyRules{c.rule, LiveMarking::C, ErrorSound::UnlessMuted, true});
    box.options.backspaceEnabled = c.enabled;
    box.type(c.before);
    // Typing the opening text already raised fkey, so the count is saved here to isolate what the
    // Backspace adds.
    const int fkey = box.counts.fkey;
    box.backspace();
    EXPECT_EQ(box.session.typed(), c.after);
    EXPECT_EQ(box.counts.fdel, c.fdel);
    EXPECT_EQ(box.counts.fkey - fkey, c.fkeyGain);
}

// The row with enabled set to true is the only one in which the Backspace adds a key stroke.
INSTANTIATE_TEST_SUITE_P(Rules, Backspace,
                         ::testing::Values(BackspaceCase{BackspaceRule::G, false, "ab c", "ab ", 1, 0},
                                           BackspaceCase{BackspaceRule::G, false, "ab ", "ab ", 0, 0},
                                           BackspaceCase{BackspaceRule::GE, false, "ab ", "ab ", 0, 0},
                                           BackspaceCase{BackspaceRule::GE, true, "ab ", "ab", 0, 1},
                                           BackspaceCase{BackspaceRule::G0, false, "ab c", "ab ", 0, 0},
                                           BackspaceCase{BackspaceRule::G0, false, "ab ", "ab ", 0, 0},
                                           BackspaceCase{BackspaceRule::F, false, "ab ", "ab", 0, 0},
                                           BackspaceCase{BackspaceRule::A, false, "ab c", "ab c", 1, 0},
                                           BackspaceCase{BackspaceRule::A, false, "ab ", "ab ", 0, 0},
                                           BackspaceCase{BackspaceRule::X, false, "ab c", "ab c", 0, 0}));

// Box is not used here because its constructor starts the counters. The text is set directly, and
// the first blank must still find "ab" and leave spc at 2, as it does after a start.
TEST(KeyHandler, KeysBeforeTheFirstStartFindTheFirstWord) {
    TestCount counts;  // as declared at load: spc and lastspace1 are 0
    TypingSession session(counts, {});
    session.setPassage("ab cd");
    session.setTyped("ab");
    const KeyEffects fx = session.keyHandler(kBlank, {});
    EXPECT_TRUE(fx.wordChecked);
    EXPECT_FALSE(fx.wordWrong);
    EXPECT_EQ(counts.spc, 2);
}

TEST(Text, LineBreaksBecomeOneByte) {
    // The pair \r\n gives one break, not two, and a lone \r counts as a break too.
    EXPECT_EQ(oneByteLineBreaks("a\r\nb\rc\nd"), "a\nb\nc\nd");
    EXPECT_EQ(trimBlanks("  a b  "), "a b");
    // A text of blanks alone has no first or last character to keep and must come out empty.
    EXPECT_EQ(trimBlanks("   "), "");
}

}  // namespace
}  // namespace vandrel::typing
