/*
 * Plays the word race through its window: the tests type into the word box, press Return, click
 * the buttons and advance a manual ticker, then read the labels, the lit key and the game behind
 * them. The window deals its first word while it is being built, so no start step is needed. No
 * real time passes, and the fixed random number makes the dealt words predictable.
 */
#include "games/wordrace/race_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/doubles.h"

namespace vandrel::wordrace {
namespace {

struct RaceWindowTest : ::testing::Test {
    test::ManualTickerFactory tickers;
    double r = 0.0;  // slot 1 of each band
    // The lambda reads r at each draw, so a test can change it between words. Members are built in
    // declared order, and the form needs both tickers and r during its own construction, so it has
    // to stay last.
    RozovEvuziForm form{tickers, [this] { return r; }};

    test::ManualTicker& tick() { return *tickers.last(); }
    QLabel* key(const char* name) const { return form.findChild<QLabel*>(QStringLiteral("key_%1").arg(name)); }
    // The lit state is found as text in the style sheet, so the spelling of the colour, blanks
    // included, has to match.
    bool keyLit(const char* name) const { return key(name)->styleSheet().contains(QStringLiteral("rgb(40, 200, 80)")); }
    void type(const QString& text) { QTest::keyClicks(form.input(), text); }
    void enter() { QTest::keyClick(form.input(), Qt::Key_Return); }
    QString shown() const { return form.wordDisplay()->text(); }
};

TEST_F(RaceWindowTest, OpensRunningWithTheFirstWordAndItsGuide) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Type Rozov Evuzi - Endless Mode (1,000 Word Progression)"));
    EXPECT_EQ(form.size(), QSize(1024, 650));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(form.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(form.speedList()->currentText(), QStringLiteral("2 - Normal (Medium)"));
    EXPECT_EQ(shown(), QStringLiteral("CAT"));  // slot 1 of the shipped bank
    EXPECT_EQ(form.game().ticksMax(), 105);
    EXPECT_TRUE(tick().isActive());
    EXPECT_EQ(form.statsLine()->text(), QStringLiteral("Score: 0    Level: 1    Words Completed: 0"));
    EXPECT_EQ(form.resultLine()->text(), QStringLiteral("Type the word and press ENTER before time expires!"));
    // A child widget reports isVisible only once its window is shown, so this has to come before
    // the key checks.
    form.show();
    for (char c = 'A'; c <= 'Z'; ++c) {
        const char name[2] = {c, 0};
        ASSERT_NE(key(name), nullptr) << name;
        EXPECT_TRUE(key(name)->isVisible()) << name;
        EXPECT_EQ(key(name)->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_TRUE(key("ENTER")->isVisible());
    EXPECT_TRUE(form.findChild<QLabel*>(QStringLiteral("lblSpaceGuide"))->isVisible());
    EXPECT_EQ(form.litKey(), QStringLiteral("C"));
    EXPECT_TRUE(keyLit("C"));
}

TEST_F(RaceWindowTest, TheGuideFollowsTheTypingAndEnterScores) {
    // The leading blank does not count, so one letter has been typed and A, the second of CAT, is
    // next.
    type(QStringLiteral(" c"));
    EXPECT_EQ(form.litKey(), QStringLiteral("A"));
    EXPECT_FALSE(keyLit("C"));
    type(QStringLiteral("x"));  // a wrong letter: the word's next letter still lights
    EXPECT_EQ(form.litKey(), QStringLiteral("T"));
    // One setText replaces the wrong text " cx". The trailing blank is ignored, so the entry
    // equals the word and ENTER lights.
    form.input()->setText(QStringLiteral("cat "));
    EXPECT_EQ(form.litKey(), QStringLiteral("ENTER"));
    EXPECT_TRUE(keyLit("ENTER"));
    enter();
    EXPECT_EQ(form.resultLine()->text(), QStringLiteral("PERFECT MATCH! +100 PTS"));
    EXPECT_TRUE(form.resultLine()->styleSheet().contains(QStringLiteral("rgb(20, 145, 65)")));
    EXPECT_EQ(form.statsLine()->text(), QStringLiteral("Score: 100    Level: 1    Words Completed: 1"));
    EXPECT_TRUE(form.input()->text().isEmpty());
    EXPECT_EQ(form.litKey(), QStringLiteral("C"));  // the next word, CAT again
}

TEST_F(RaceWindowTest, AnAltLetterTypesNothingIntoTheWordBox) {
    type(QStringLiteral("ca"));
    QTest::keyClick(form.input(), Qt::Key_X, Qt::AltModifier);
    // T is the letter the word wants next. Had it been let in, the box would hold the whole word
    // and ENTER would light.
    QTest::keyClick(form.input(), Qt::Key_T, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(form.input()->text(), QStringLiteral("ca"));
    EXPECT_EQ(form.litKey(), QStringLiteral("T"));
}

TEST_F(RaceWindowTest, AMismatchEmptiesTheBoxAndKeepsTheWordAndItsTime) {
    for (int i = 0; i < 3; ++i) tick().tick();
    type(QStringLiteral("CA"));
    enter();
    EXPECT_EQ(form.resultLine()->text(), QStringLiteral("MISMATCH! Try again!"));
    EXPECT_TRUE(form.resultLine()->styleSheet().contains(QStringLiteral("rgb(200, 45, 45)")));
    EXPECT_TRUE(form.input()->text().isEmpty());
    EXPECT_EQ(shown(), QStringLiteral("CAT"));
    // 105 - 3 ticks = 102: a wrong entry costs no time and gives none back.
    EXPECT_EQ(form.game().ticksRemaining(), 102);
    EXPECT_EQ(form.litKey(), QStringLiteral("C"));
}

TEST_F(RaceWindowTest, TicksShrinkTheBarAndARunOutWordIsReplaced) {
    // 53 of 105 ticks leave 52, so the width is 796 x 52 / 105 = 394 after truncation. 52 is just
    // under half of 105, which turns the bar amber.
    for (int i = 0; i < 53; ++i) tick().tick();
    EXPECT_EQ(form.timeBar()->bar().width, 796 * 52 / 105);
    EXPECT_EQ(form.timeBar()->bar().colour, kBarAmber);
    type(QStringLiteral("CA"));
    // Set before the word runs out, since the new word is drawn at that tick: 1 + floor(0.5 x 30)
    // is slot 16, not CAT's slot 1.
    r = 0.5;
    for (int i = 0; i < 52; ++i) tick().tick();
    EXPECT_EQ(form.resultLine()->text(), QStringLiteral("TIME EXPIRED! Loading next word..."));
    EXPECT_NE(shown(), QStringLiteral("CAT"));
    EXPECT_TRUE(form.input()->text().isEmpty());
    EXPECT_EQ(form.timeBar()->bar().width, 796);
    EXPECT_EQ(form.statsLine()->text(), QStringLiteral("Score: 0    Level: 1    Words Completed: 0"));
}

TEST_F(RaceWindowTest, PauseResumeAndResetWhilePaused) {
    for (int i = 0; i < 5; ++i) tick().tick();
    // A scored word first, so that the zeros expected after the reset prove something.
    type(QStringLiteral("cat"));
    enter();
    QTest::mouseClick(form.pauseButton(), Qt::LeftButton);
    EXPECT_EQ(form.pauseButton()->text(), QStringLiteral("Resume"));
    EXPECT_FALSE(tick().isActive());
    EXPECT_FALSE(form.input()->isEnabled());
    EXPECT_EQ(form.resultLine()->text(), QStringLiteral("GAME PAUSED - Click Resume to continue!"));
    QTest::mouseClick(form.pauseButton(), Qt::LeftButton);
    EXPECT_EQ(form.pauseButton()->text(), QStringLiteral("Pause"));
    EXPECT_TRUE(tick().isActive());
    EXPECT_TRUE(form.input()->isEnabled());
    EXPECT_EQ(form.resultLine()->text(), QStringLiteral("Type the word and press ENTER before time expires!"));

    QTest::mouseClick(form.pauseButton(), Qt::LeftButton);
    // The stop button does not end the game. It clears the figures, lifts the pause and lets a new
    // word run at once.
    QTest::mouseClick(form.stopButton(), Qt::LeftButton);
    EXPECT_EQ(form.pauseButton()->text(), QStringLiteral("Pause"));
    EXPECT_TRUE(tick().isActive());
    EXPECT_TRUE(form.input()->isEnabled());
    EXPECT_EQ(form.statsLine()->text(), QStringLiteral("Score: 0    Level: 1    Words Completed: 0"));
    EXPECT_EQ(form.resultLine()->text(), QStringLiteral("Game Reset! Type the word to start."));
    EXPECT_EQ(form.game().ticksRemaining(), 105);
}

TEST_F(RaceWindowTest, AnotherSpeedAppliesFromTheNextWord) {
    tick().tick();
    form.speedList()->setCurrentIndex(3);
    // setCurrentIndex from code does not send activated, which Qt keeps for a user's choice, so
    // the test sends it.
    emit form.speedList()->activated(3);
    EXPECT_EQ(form.game().ticksMax(), 105);
    type(QStringLiteral("cat"));
    enter();
    // 105 x 45 / 100 = 47.25, cut to 47.
    EXPECT_EQ(form.game().ticksMax(), 47);
}

TEST_F(RaceWindowTest, CloseClosesTheWindow) {
    form.show();
    QTest::mouseClick(form.closeButton(), Qt::LeftButton);
    // The form is a member of the fixture, so closing may hide it but must not delete it.
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace vandrel::wordrace
