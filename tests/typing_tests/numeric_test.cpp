// The numeric practice screen over the shipped passage library, opened by name as the main menu
// opens it, and typed into through its typing box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/table.h"
#include "platform/text_codec.h"
#include "services/screen_host_double.h"
#include "services/table_layouts.h"
#include "support/program_folder.h"
#include "typing_tests/typing_screen.h"
#include "typing_tests/typing_screens.h"

namespace vandrel {
namespace {

// Strips blanks at both ends, no other white space. Text of blanks alone returns early, since
// substr would throw on npos. For "  1 2 " the first kept index is 2 and the last is 4, so 3
// characters, "1 2", remain.
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Unlike the LDC fixture, this one opens the screen in SetUp, so each test starts on a freshly
// opened numeric screen with the first title chosen. The target has to be written before that.
class NumericTest : public ::testing::Test {
protected:
    test::TestContext ctx;  // a copy of the program folder with the shipped passages
    ScreenRegistry registry;
    std::unique_ptr<test::StackHost> stack;

    void SetUp() override {
        registerTypingScreens(registry);
        stack = std::make_unique<test::StackHost>(registry, ctx.context);
        stack->window.show();
        // A target every test reaches: this screen never congratulates.
        Table target = Table::open(ctx.folder.path(), "target");
        if (target.count() == 0) {
            Record r = target.blankRecord();
            r.setNumber("target", 1);
            target.append(r);
        } else {
            target.replaceNumber(1, "target", 1);
        }
        // A failed ASSERT in SetUp makes googletest skip the test body, so the tests can count on
        // an open screen.
        ASSERT_TRUE(stack->openScreen(QStringLiteral("numeric")));
    }
    Test_Screen* screen() const { return qobject_cast<Test_Screen*>(stack->topScreen()); }
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) ctx.tickers.last()->tick();
    }
    // Plays a user's click on a title. Emitting clicked() by hand moves no focus, so the focus is
    // set first, in the order a real click would bring them.
    void pick(int index) {
        QListView* box = screen()->passageListBox();
        box->setFocus(Qt::OtherFocusReason);  // the user's own clicks come with the focus
        emit box->clicked(box->model()->index(index, 0));
    }
    // Delivers the focus event directly, so the widget's reaction runs even when the window is not
    // active. The application's real focus does not move.
    void focus(QWidget* w) {
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(w, &in);
    }
    void type(const std::string& text) {
        for (char c : text) {
            const QString s(QChar(codec::toUnicode(static_cast<unsigned char>(c))));
            QTest::sendKeyEvent(QTest::Click, screen()->typingBox(), c == ' ' ? Qt::Key_Space : Qt::Key_unknown, s,
                                Qt::NoModifier);
        }
    }
    // The tests type from the shipped library, whose text they do not fix, so the first word is
    // read from the session. A passage without a blank comes back whole, because find then gives
    // npos.
    std::string firstWord() const {
        const std::string& p = screen()->session().passage();
        return p.substr(0, p.find(' '));
    }
    // Gives the text colour of the fragment that covers a document position, or an invalid colour
    // when none does.
    QColor colourAt(int position) const {
        const QTextBlock block = screen()->passageBox()->document()->findBlock(position);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().contains(position)) return it.fragment().charFormat().foreground().color();
        return {};
    }
    int smryCount() const { return Table::open(ctx.folder.path(), "smry").count(); }
    QString value(Test_Screen::Figure f) const { return screen()->figure(f); }
    QWidget* child(const char* name) const { return screen()->findChild<QWidget*>(QString::fromLatin1(name)); }
};

TEST_F(NumericTest, ListsTheNumericPassagesInAFixedPitchFont) {
    Test_Screen* s = screen();
    ASSERT_NE(s, nullptr);
    const Table tmp = Table::open(ctx.folder.path(), "tmp");
    // There must be at least one record beyond the first numeric one, or the list would have too
    // few titles to check.
    ASSERT_GT(tmp.count(), 166);
    // The numeric passages begin at record 166 and run to the end of the table. That record counts
    // too, hence 165: a table of 170 records gives 5 titles.
    ASSERT_EQ(s->passageList()->count(), tmp.count() - 165);
    for (int i = 0; i < s->passageList()->count(); ++i)
        EXPECT_EQ(codec::fromDisplay(s->passageList()->itemText(i)), tmp.record(166 + i).text("name")) << i;
    EXPECT_TRUE(s->passageListBox()->isVisibleTo(s));
    EXPECT_EQ(s->passageListBox()->currentIndex().row(), 0);
    // The blanks that fill each stored title give the list nothing to scroll sideways.
    QCoreApplication::processEvents();
    EXPECT_FALSE(s->passageListBox()->horizontalScrollBar()->isVisibleTo(s));
    EXPECT_EQ(s->passageBox()->bytes(), trimmed(tmp.record(166).text("dataeng")));
    for (TextBox* box : {s->passageBox(), s->typingBox()}) {
        EXPECT_EQ(box->font().family(), QStringLiteral("Courier New"));
        EXPECT_EQ(box->font().pointSize(), 17);
    }
    EXPECT_EQ(s->countdownDisplay()->text(), QStringLiteral("01.00 Minuts"));
    EXPECT_EQ(qobject_cast<QLabel*>(child("Combo1Caption"))->text(), QStringLiteral("Select Time (Minutes):"));
    EXPECT_EQ(qobject_cast<QLabel*>(child("Label7Caption"))->text(), QStringLiteral("Time Remaining:"));
    EXPECT_EQ(s->muteBox()->text(), QStringLiteral("Mute Sound"));
    EXPECT_FALSE(s->muteBox()->isChecked());
    EXPECT_FALSE(child("resultHeading")->isVisibleTo(s));
    EXPECT_FALSE(child("Command1")->isVisibleTo(s));  // no layout switch
    EXPECT_FALSE(s->onlineTestButton()->isVisibleTo(s));
    EXPECT_EQ(s->lineToLineBox()->text(), QStringLiteral("Line to Line"));
    // Setting a shortcut on START or STOP would break this rule: here NEW TEST keeps Alt+N while
    // those two have no hot key.
    EXPECT_TRUE(s->startButton()->shortcut().isEmpty());
    EXPECT_TRUE(s->stopButton()->shortcut().isEmpty());
    EXPECT_EQ(qobject_cast<QPushButton*>(child("Command11"))->shortcut(), QKeySequence(Qt::ALT | Qt::Key_N));
    EXPECT_EQ(qobject_cast<QPushButton*>(child("Command12"))->text(), QStringLiteral("BACK"));
    EXPECT_EQ(value(Test_Screen::NetStrokes), QStringLiteral("Wait Till End Test"));
    EXPECT_EQ(value(Test_Screen::Gross), QStringLiteral("Wait Till End Test"));
    EXPECT_EQ(value(Test_Screen::KeyStrokes), QString());

    s->durationList()->setCurrentIndex(11);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test sends it. Row 11 stands for 12 minutes, since the rows begin at 1 minute.
    emit s->durationList()->activated(11);
    EXPECT_EQ(s->countdownDisplay()->text(), QStringLiteral("12.00 Minuts"));
}

TEST_F(NumericTest, TimeOverLeavesTheTypingBoxOnAndStartGivesTheFreshScreen) {
    Test_Screen* s = screen();
    pick(3);
    // Row 1 means two minutes, hence the 120 ticks below. No activated() is sent here, so START
    // itself has to take the length from the list.
    s->durationList()->setCurrentIndex(1);
    s->startButton()->click();
    EXPECT_FALSE(s->startButton()->isEnabled());  // no second START while the test runs
    EXPECT_TRUE(s->typingBox()->isEnabled());
    type(firstWord() + " x ");
    tick(120);
    ASSERT_EQ(ctx.dialogs.shown.size(), 1u);  // no congratulation, whatever the target
    EXPECT_EQ(ctx.dialogs.shown[0].text, QStringLiteral("Time over."));
    EXPECT_EQ(ctx.dialogs.shown[0].title, QStringLiteral("Stop Typing"));
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("2"));
    // One of the two typed words is right: 1 / 2 = 50%. Words are compared here, where the LDC
    // screens compare characters.
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral(" 50.00%"));
    EXPECT_TRUE(s->typingBox()->isEnabled());  // untouched by the time over
    EXPECT_TRUE(s->passageList()->isEnabled());
    EXPECT_TRUE(s->startButton()->isEnabled());
    EXPECT_TRUE(s->stopButton()->isEnabled());

    // A title chosen now is not kept: START gives the fresh screen with the first title and 1 minute.
    pick(5);
    s->durationList()->setCurrentIndex(4);
    s->startButton()->click();
    // The same object is reset in place. The host neither opens nor closes a screen, so s stays
    // valid.
    ASSERT_EQ(screen(), s);
    EXPECT_EQ(s->screenName(), QStringLiteral("numeric"));
    // The first START after an ended test only resets the screen: fstart is still 0 and no clock
    // runs until the second press.
    EXPECT_EQ(ctx.state.testcount.fstart, 0);
    EXPECT_EQ(s->passageList()->currentIndex(), 0);
    EXPECT_EQ(s->durationList()->currentIndex(), 0);
    EXPECT_EQ(s->countdownDisplay()->text(), QStringLiteral("01.00 Minuts"));
    EXPECT_FALSE(s->typingBox()->isEnabled());
    EXPECT_TRUE(s->startButton()->isEnabled());
    s->startButton()->click();  // and the next press starts a test on it
    EXPECT_EQ(ctx.state.testcount.fstart, 1);
    EXPECT_FALSE(s->startButton()->isEnabled());
}

TEST_F(NumericTest, TheListAfterTimeOverReloadsThePassageAndKeepsTheFigures) {
    Test_Screen* s = screen();
    s->startButton()->click();
    type(firstWord() + " ");
    tick(60);
    const QString gross = value(Test_Screen::Gross);
    ASSERT_EQ(gross, QStringLiteral("1"));
    // Focus on the list after time over reloads the passage and empties the typing box, but the
    // figures of the ended test must stay readable.
    focus(s->passageListBox());
    EXPECT_EQ(ctx.state.testflags.stopornot, 1);  // no fresh screen from the list here
    EXPECT_TRUE(s->typingBox()->bytes().empty());
    EXPECT_EQ(s->passageBox()->bytes(), s->session().passage());
    EXPECT_EQ(value(Test_Screen::Gross), gross);
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("100.00%"));
}

TEST_F(NumericTest, StopDisablesTheListAndTheBoxAndAStopWithoutWordsShowsZero) {
    Test_Screen* s = screen();
    s->startButton()->click();
    // Five of the sixty seconds pass, which is where the 0 : 55 below comes from.
    tick(5);
    s->stopButton()->click();
    ASSERT_EQ(ctx.dialogs.shown.size(), 1u);
    EXPECT_EQ(ctx.dialogs.shown[0].title, QStringLiteral("Warning!!!"));
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("  0.00%"));
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("0"));
    EXPECT_FALSE(s->passageList()->isEnabled());
    EXPECT_FALSE(s->passageListBox()->isEnabled());
    EXPECT_FALSE(s->typingBox()->isEnabled());
    EXPECT_TRUE(s->startButton()->isEnabled());
    EXPECT_EQ(ctx.state.testcount.fstart, 0);
    // More ticks than the 55 seconds left: a clock still running would reach zero and bring up
    // "Time over.".
    tick(70);  // the clock stays where it was
    EXPECT_EQ(s->countdownDisplay()->text(), QStringLiteral("0 : 55"));

    s->stopButton()->click();  // again: the warning once more, and the list stays off
    EXPECT_EQ(ctx.dialogs.count(QStringLiteral("You have stop the test before the selected time. The result may not "
                                               "be correct if you stop the test in mid.")),
              2);
    EXPECT_FALSE(s->passageList()->isEnabled());
    EXPECT_FALSE(s->typingBox()->isEnabled());
}

TEST_F(NumericTest, MuteSoundSilencesAWrongWordThatIsStillMarkedAndLogged) {
    Test_Screen* s = screen();
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted);
        s->muteBox()->setChecked(muted);
        // The counter runs on through both rounds, so each round compares against its value at the
        // start.
        const int beeps = ctx.sound.beeps;
        s->startButton()->click();
        ASSERT_TRUE(s->typingBox()->isEnabled());
        type("x ");
        EXPECT_EQ(colourAt(0), QColor(255, 0, 0));
        // One record in the second round too, so the records of the first test must be gone by
        // then.
        EXPECT_EQ(smryCount(), 1);
        EXPECT_EQ(ctx.sound.beeps - beeps, muted ? 0 : 1);
        // After STOP the first press of START gives the fresh screen, so the next round can begin
        // with a START that really starts a test.
        s->stopButton()->click();
        s->startButton()->click();  // the fresh screen
    }
}

TEST_F(NumericTest, AltPReachesThePauseButtonOnlyUnderItsFirstCaption) {
    stack->window.activateWindow();  // hot keys reach the active window only
    QApplication::processEvents();
    Test_Screen* s = screen();
    s->startButton()->click();
    // A hot key presses its button at once and clicks it a moment later, when its timer fires.
    QTest::keyClick(s->typingBox(), Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(s->pauseButton()->isDown());
    // Releases the button and clicks it at once, so the test does not have to wait for the hot
    // key's timer.
    s->pauseButton()->setDown(false);
    s->pauseButton()->click();
    EXPECT_EQ(ctx.state.testflags.pauseex, 1);
    EXPECT_EQ(s->pauseButton()->text(), QStringLiteral("RESUME"));
    // The button cannot be seen but is not disabled or removed: its hot key and click() still
    // work.
    EXPECT_TRUE(s->pauseButton()->isInvisible());  // a pause shows only as the held clock and box
    EXPECT_FALSE(s->typingBox()->isEnabled());
    tick(3);
    // A one-minute test begins as 0 minutes and 60 seconds. Three ticks during the pause take
    // nothing from it.
    EXPECT_EQ(s->countdownDisplay()->text(), QStringLiteral("0 : 60"));
    s->pauseButton()->click();
    EXPECT_EQ(s->pauseButton()->text(), QStringLiteral("PAUSE"));
    EXPECT_TRUE(s->typingBox()->isEnabled());
    EXPECT_TRUE(s->pauseButton()->isInvisible());
    // In Qt, setting a button's text also resets its shortcut to the mnemonic in that text. The
    // caption is now plain PAUSE, so Alt+P no longer finds the button.
    QTest::keyClick(s->typingBox(), Qt::Key_P, Qt::AltModifier);
    EXPECT_FALSE(s->pauseButton()->isDown());
    tick();
    EXPECT_EQ(s->countdownDisplay()->text(), QStringLiteral("0 : 59"));
}

TEST_F(NumericTest, CtrlVInThePassageBoxEndsMyContents) {
    Test_Screen* s = screen();
    s->myContentsButton()->click();
    EXPECT_EQ(s->passageBox()->bytes(), "PASTE YOUR CONTENTS HERE.");
    ASSERT_TRUE(s->passageBox()->isEnabled());
    // The key press alone ends the mode: the test puts nothing on the clipboard and checks no
    // pasted text.
    QTest::keyClick(s->passageBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(s->myContentsButton()->isEnabled());
    // Choosing another title must not bring the button back.
    pick(2);
    EXPECT_FALSE(s->myContentsButton()->isEnabled());
}

TEST_F(NumericTest, BackDuringATestClosesWithoutFiguresAndNewTestOpensNumericAgain) {
    Test_Screen* s = screen();
    s->startButton()->click();
    qobject_cast<QPushButton*>(child("Command12"))->click();
    settle();
    EXPECT_EQ(stack->topScreen(), nullptr);
    EXPECT_TRUE(ctx.dialogs.shown.empty());

    ASSERT_TRUE(stack->openScreen(QStringLiteral("numeric")));
    s = screen();
    qobject_cast<QPushButton*>(child("Command11"))->click();
    // Lets the closed screen be deleted. From here s is an old address, compared below but not
    // used.
    settle();
    EXPECT_EQ(stack->opened.back(), QStringLiteral("numeric"));
    ASSERT_NE(screen(), nullptr);
    EXPECT_NE(screen(), s);
    EXPECT_EQ(stack->depth(), 1);
}

// One record short of the first numeric passage. An empty list and an empty passage must still
// allow a start and a stop, with an accuracy of zero.
TEST(NumericShortLibraryTest, FewerThan166PassagesGiveAnEmptyListAndPassageBox) {
    test::TestContext ctx{true};
    Table tmp = Table::create(ctx.folder.path() / "tmp.dbf", layouts::tmp());
    for (int i = 1; i <= 165; ++i) {
        Record r = tmp.blankRecord();
        r.setText("name", "Passage " + std::to_string(i));
        r.setText("dataeng", "1 2 3");
        ASSERT_TRUE(tmp.append(r));
    }
    // Built directly from its profile, without registry or window stack, because the test needs
    // nothing but the screen's own reading of the table.
    Test_Screen s(ctx.context, profiles::numeric(), QStringLiteral("numeric"));
    s.open();
    EXPECT_EQ(s.passageList()->count(), 0);
    EXPECT_TRUE(s.passageBox()->bytes().empty());
    s.Start_Test();
    s.Stop_Test();
    EXPECT_EQ(s.figure(Test_Screen::AccuracyValue), QStringLiteral("  0.00%"));
}

}  // namespace
}  // namespace vandrel
