/*
 * Checks that holding Alt, typing digits on the keypad and releasing Alt enters one byte. The
 * first half calls AltCodeComposer directly, with tables for mapping keys to digits and digits to
 * bytes and one test that walks a composer through presses and releases. The second half sends the
 * same key events to the text boxes of real Test_Screen objects. There the fixture writes a
 * one-row passage table, opens a screen on it and starts a test, and the tests then read the
 * result from the session, the box, the shared counters in ctx.state and the smry table.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/table.h"
#include "platform/text_codec.h"
#include "services/table_layouts.h"
#include "support/program_folder.h"
#include "typing_tests/alt_code_composer.h"
#include "typing_tests/typing_screen.h"

namespace vandrel {
namespace {

// --- The rule ---

struct DigitCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    // Empty when the key is not a keypad digit and must be left to the normal key handling.
    std::optional<int> digit;
};

class KeypadDigitTest : public ::testing::TestWithParam<DigitCase> {};

// With Num Lock off the keypad sends navigation keys, so both forms must map to the same digit:
// Key_7 and Key_Home both stand for 7. Only the keypad modifier tells Home on the keypad from Home
// in the arrow block.
TEST_P(KeypadDigitTest, KeypadKeysGiveTheirDigitWithNumLockOnOrOff) {
    EXPECT_EQ(AltCodeComposer::keypadDigit(GetParam().key, GetParam().modifiers), GetParam().digit);
}

const Qt::KeyboardModifiers kPad = Qt::KeypadModifier;
INSTANTIATE_TEST_SUITE_P(Keys, KeypadDigitTest,
                         ::testing::Values(DigitCase{Qt::Key_0, kPad, 0}, DigitCase{Qt::Key_9, kPad, 9},
                                           DigitCase{Qt::Key_Insert, kPad, 0}, DigitCase{Qt::Key_End, kPad, 1},
                                           DigitCase{Qt::Key_Down, kPad, 2}, DigitCase{Qt::Key_PageDown, kPad, 3},
                                           DigitCase{Qt::Key_Left, kPad, 4}, DigitCase{Qt::Key_Clear, kPad, 5},
                                           DigitCase{Qt::Key_Right, kPad, 6}, DigitCase{Qt::Key_Home, kPad, 7},
                                           DigitCase{Qt::Key_Up, kPad, 8}, DigitCase{Qt::Key_PageUp, kPad, 9},
                                           // The digit row and the arrow block are not the keypad.
                                           DigitCase{Qt::Key_5, Qt::NoModifier, std::nullopt},
                                           DigitCase{Qt::Key_Left, Qt::NoModifier, std::nullopt},
                                           DigitCase{Qt::Key_A, kPad, std::nullopt}));

struct CodeCase {
    const char* digits;
    // Empty when the digits form no code.
    std::optional<int> byte;
};

class CodeTest : public ::testing::TestWithParam<CodeCase> {};

// A code has exactly four digits, starts with 0 and has a value from 32 to 255. The cases sit on
// both sides of each limit: "0032" and "0255" pass, while "0031", "0256", the three-digit "228"
// and the five-digit "02280" fail.
TEST_P(CodeTest, OnlyAZeroAndThreeDigitsForAPrintableByteEnterIt) {
    const auto byte = AltCodeComposer::byteOfCode(GetParam().digits);
    // Must be an ASSERT: it ends the test on a mismatch, so below it a filled result means the
    // expected value is filled too and can be dereferenced.
    ASSERT_EQ(byte.has_value(), GetParam().byte.has_value());
    if (byte) {
        EXPECT_EQ(*byte, *GetParam().byte);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, CodeTest,
                         ::testing::Values(CodeCase{"0228", 228}, CodeCase{"0131", 131}, CodeCase{"0255", 255},
                                           CodeCase{"0032", 32}, CodeCase{"0031", std::nullopt},
                                           CodeCase{"0256", std::nullopt}, CodeCase{"228", std::nullopt},
                                           CodeCase{"1228", std::nullopt}, CodeCase{"02280", std::nullopt},
                                           CodeCase{"", std::nullopt}));

// One composer serves the whole test, so each part also proves that the part before left no digits
// behind.
TEST(AltCodeComposer, CollectsOnlyWhileAltIsHeldAndEndsAtItsRelease) {
    AltCodeComposer c;
    const auto altPad = Qt::AltModifier | Qt::KeypadModifier;
    // The press of Alt itself returns false, while each keypad digit under Alt returns true.
    EXPECT_FALSE(c.keyPressed(Qt::Key_Alt, Qt::AltModifier));
    for (int k : {Qt::Key_0, Qt::Key_2, Qt::Key_2, Qt::Key_8}) EXPECT_TRUE(c.keyPressed(k, altPad));
    EXPECT_EQ(c.keyReleased(Qt::Key_Control), std::nullopt);  // not the end of the code
    EXPECT_EQ(c.keyReleased(Qt::Key_Alt), std::optional<unsigned char>(228));
    EXPECT_EQ(c.keyReleased(Qt::Key_Alt), std::nullopt);  // the code was used up

    // Without Alt the keypad types as usual.
    EXPECT_FALSE(c.keyPressed(Qt::Key_1, Qt::KeypadModifier));
    // Another key under Alt (a hot key) drops the code.
    c.keyPressed(Qt::Key_Alt, Qt::AltModifier);
    c.keyPressed(Qt::Key_0, altPad);
    c.keyPressed(Qt::Key_2, altPad);
    // S comes in the middle of 0, 2, 2, 8. If it did not clear the first two digits, the release
    // below would see "0228" and return 228 instead of nothing.
    EXPECT_FALSE(c.keyPressed(Qt::Key_S, Qt::AltModifier));
    c.keyPressed(Qt::Key_2, altPad);
    c.keyPressed(Qt::Key_8, altPad);
    EXPECT_EQ(c.keyReleased(Qt::Key_Alt), std::nullopt);  // "28" is no code
}

// --- Through a Hindi typing box of a real screen ---

class NoHost final : public ScreenHost {
public:
    bool openScreen(const QString&) override { return false; }
    void closeScreen(Screen*) override {}
    Screen* topScreen() const override { return nullptr; }
};

// Runs a started Hindi test on a passage of three words, two of which end in a byte above 126. The
// screen is declared last and so destroyed first, while the profile, host and context it was built
// with still exist.
class AltCodeScreenTest : public ::testing::Test {
protected:
    test::TestContext ctx{true};
    NoHost host;
    // The lambda changes a copy, so profiles::acdetail() keeps its own field for the test of the
    // English box.
    Test_Profile profile = [] {
        Test_Profile p = profiles::acdetail();
        p.passageSource.field = "data";  // a Hindi screen
        return p;
    }();
    std::unique_ptr<Test_Screen> screen;

    // The order matters: the passage row and the host must be in place before the screen is built
    // and opened, and Start_Test comes last so that each test can type at once.
    void SetUp() override {
        Table tmp = Table::create(ctx.folder.path() / "tmp.dbf", layouts::tmp());
        Record r = tmp.blankRecord();
        r.setText("name", "Hindi 1");
        r.setText("data", "ab\xE4 cd\xE5 ef");
        ASSERT_TRUE(tmp.append(r));
        ctx.context.host = &host;
        screen = std::make_unique<Test_Screen>(ctx.context, profile, QStringLiteral("hindi-like"));
        screen->open();
        screen->show();
        screen->Start_Test();
    }
    TextBox* box() const { return screen->typingBox(); }
    // Sends each byte as a key click whose text is the byte's display character. The cast to
    // unsigned char keeps bytes above 127 from turning negative before the codec sees them.
    void type(const std::string& text) {
        for (char c : text) {
            const QString s(QChar(codec::toUnicode(static_cast<unsigned char>(c))));
            QTest::sendKeyEvent(QTest::Click, box(), c == ' ' ? Qt::Key_Space : Qt::Key_unknown, s, Qt::NoModifier);
        }
    }
    // One key event as the keyboard sends it (QTest would wrap a modifier's own press around it).
    void send(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text = QString(),
              QWidget* to = nullptr) {
        // The event can live on the stack because sendEvent delivers it before returning and does
        // not take ownership.
        QKeyEvent e(type, key, modifiers, text);
        QApplication::sendEvent(to ? to : box(), &e);
    }
    // Alt held, the code on the keypad, Alt released; `numLock` off sends the navigation keys.
    // The keys go to the typing box unless `to` names another.
    void altCode(const std::string& digits, bool numLock = true, QWidget* to = nullptr) {
        // Indexed by digit: entry 0 is Insert, entry 7 is Home. With Num Lock off, "0228" is
        // therefore sent as Insert, Down, Down, Up.
        static const Qt::Key offKeys[] = {Qt::Key_Insert, Qt::Key_End,   Qt::Key_Down,  Qt::Key_PageDown,
                                          Qt::Key_Left,   Qt::Key_Clear, Qt::Key_Right, Qt::Key_Home,
                                          Qt::Key_Up,     Qt::Key_PageUp};
        send(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, QString(), to);
        for (char d : digits) {
            const int n = d - '0';
            const int key = numLock ? Qt::Key_0 + n : offKeys[n];
            // With Num Lock off the event has no text, so the digit can be found only from the key
            // and its modifier.
            const QString text = numLock ? QString(QChar(d)) : QString();
            send(QEvent::KeyPress, key, Qt::AltModifier | Qt::KeypadModifier, text, to);
            send(QEvent::KeyRelease, key, Qt::AltModifier | Qt::KeypadModifier, text, to);
        }
        // This release ends the code. With empty digits the helper sends just a press and release
        // of Alt.
        send(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, QString(), to);
    }
    // Gives the text colour of the fragment that covers a document position, which shows how the
    // screen marked that character.
    QColor colourAt(int position) const {
        const QTextBlock block = screen->passageBox()->document()->findBlock(position);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().contains(position)) return it.fragment().charFormat().foreground().color();
        // An invalid colour, which equals none of the expected ones, so a position outside the
        // text fails the comparison.
        return {};
    }
    // Opens the smry table anew on each call, so it shows the rows written up to that moment, in
    // table order.
    std::vector<std::string> wrongWords() const {
        std::vector<std::string> w;
        Table::open(ctx.folder.path(), "smry").scan([&](int, const Record& r) { w.push_back(r.text("wrong")); });
        return w;
    }
};

// The session and the box are both checked, as the byte must reach the typed text and the display
// alike.
TEST_F(AltCodeScreenTest, AComposedByteIsOneKeyCountedOnceAndCompared) {
    type("ab");
    altCode("0228");
    EXPECT_EQ(screen->session().typed(), "ab\xE4");
    EXPECT_EQ(codec::fromDisplay(box()->toPlainText()), "ab\xE4");
    EXPECT_EQ(ctx.state.testcount.fkey, 2);  // "b" and the composed byte; the digits count nowhere
    // The blank completes the word, so its colour, the word count and the wrong-word rows are
    // checked after it.
    type(" ");
    EXPECT_EQ(colourAt(0), QColor(0, 239, 34));  // "ab\xE4" equals the passage word
    EXPECT_EQ(colourAt(2), QColor(0, 239, 34));
    EXPECT_TRUE(wrongWords().empty());
    EXPECT_EQ(ctx.state.testcount.fkey, 3);
    EXPECT_EQ(ctx.state.testcount.fwrd, 1);
    EXPECT_EQ(screen->figure(Test_Screen::KeyStrokes), QStringLiteral("3"));
}

// Eleven bytes are typed in all and the first key is not counted, which gives 10. The wrong word
// is stored with the blank before it, hence " e\x83", and it alone causes a beep.
TEST_F(AltCodeScreenTest, NumLockOffGivesTheSameByteAndAWrongByteIsAWrongWord) {
    type("ab");
    altCode("0228", false);
    type(" cd");
    altCode("0229");  // the passage has \xE5 here: right
    type(" e");
    altCode("0131", false);  // \x83 for "f": wrong
    type(" ");
    EXPECT_EQ(screen->session().typed(), "ab\xE4 cd\xE5 e\x83 ");
    EXPECT_EQ(ctx.state.testcount.fkey, 10);
    ASSERT_EQ(wrongWords().size(), 1u);
    EXPECT_EQ(wrongWords()[0], " e\x83");
    EXPECT_EQ(ctx.sound.beeps, 1);
}

// Three digits, or Alt pressed and released alone, must leave the text and the count as they were;
// the 1 is for "b".
TEST_F(AltCodeScreenTest, AnIncompleteCodeEntersNothing) {
    type("ab");
    altCode("228");
    altCode("");
    EXPECT_EQ(screen->session().typed(), "ab");
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("ab"));
    EXPECT_EQ(ctx.state.testcount.fkey, 1);
}

// Uses the unchanged profile on a second screen. The test fixes only that no composed byte appears
// and that the plain "a" before the code was kept, not what becomes of the digits.
TEST_F(AltCodeScreenTest, TheEnglishTypingBoxComposesNothing) {
    Test_Screen english(ctx.context, profiles::acdetail(), QStringLiteral("acdetail"));
    english.open();
    english.show();
    english.Start_Test();
    TextBox* b = english.typingBox();
    QTest::sendKeyEvent(QTest::Click, b, Qt::Key_A, QStringLiteral("a"), Qt::NoModifier);
    const auto send = [b](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QKeyEvent e(type, key, modifiers, text);
        QApplication::sendEvent(b, &e);
    };
    send(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, QString());
    for (char d : std::string("0228")) {
        const int key = Qt::Key_0 + (d - '0');
        send(QEvent::KeyPress, key, Qt::AltModifier | Qt::KeypadModifier, QString(QChar(d)));
        send(QEvent::KeyRelease, key, Qt::AltModifier | Qt::KeypadModifier, QString(QChar(d)));
    }
    send(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, QString());
    EXPECT_EQ(english.session().typed().find('\xE4'), std::string::npos);
    EXPECT_EQ(english.session().typed().substr(0, 1), "a");
}

// QChar::isPrint is false for both characters, so an entry path that filtered by it would lose
// them. 129 is \x81 and 173 is \xAD.
TEST_F(AltCodeScreenTest, BytesShownAsControlCharactersEnterLikeAnyOther) {
    type("ab");
    altCode("0129");  // U+0081 in the box
    altCode("0173");  // the soft hyphen
    EXPECT_EQ(screen->session().typed(), "ab\x81\xAD");
    EXPECT_EQ(codec::fromDisplay(box()->toPlainText()), "ab\x81\xAD");
    EXPECT_EQ(ctx.state.testcount.fkey, 3);
}

TEST_F(AltCodeScreenTest, MyContentsOnEveryHindiScreenTakesAltCodes) {
    // The own text is typed into the passage box: its Hindi bytes above 126 come from Alt codes too.
    for (const Test_Profile* p : {&profiles::acdetailhindi1(), &profiles::hindi(), &profiles::hindi1(),
                                  &profiles::hindiadv(), &profiles::hindi1Ldc()}) {
        Test_Screen s(ctx.context, *p, QStringLiteral("hindi-screen"));
        s.open();
        s.show();
        ASSERT_TRUE(s.myContentsButton()->isVisibleTo(&s)) << p->newTestTarget;
        s.My_Contents();
        TextBox* own = s.passageBox();
        // Copied before typing, because the box's bytes change with each code below.
        const std::string placeholder = own->bytes();
        ASSERT_FALSE(placeholder.empty());
        // The box must be named here; by default the keys would go to the fixture's own screen.
        altCode("0161", true, own);
        altCode("0228", false, own);
        QTest::sendKeyEvent(QTest::Click, own, Qt::Key_unknown, QStringLiteral("d"), Qt::NoModifier);
        // The new bytes stand before the placeholder, so typing starts at the front of the text.
        // The literal is split because "d" is a hex digit and would otherwise be read as part of
        // \xE4.
        EXPECT_EQ(own->bytes(),
                  "\xA1\xE4"
                  "d" +
                      placeholder)
            << p->newTestTarget;
        EXPECT_EQ(s.session().passage(), own->bytes()) << p->newTestTarget;  // the passage to type from
    }
}

}  // namespace
}  // namespace vandrel
