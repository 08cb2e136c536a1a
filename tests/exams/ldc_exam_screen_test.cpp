/*
 * Drives the LDC typing exam screen from opening to result: a test is started, keys are typed, the
 * clock is ticked or Stop is pressed, and then captions, figures, colours, dialogs and the work
 * table are read back. SetUp writes a numbered set of passages and opens the screen over them, and
 * open() can replace that screen after the shared state has changed. The tests share ctx, whose
 * state holds the exam type and the flags, and host, which records the screens asked for. Figures
 * stay provisional or hidden until the end of the test, when the evaluation replaces them. The
 * passage words are w1, w2, w3 and so on, so a typed word tells at once which passage word it
 * belongs to.
 */
#include "exams/ldc_exam_screen.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "exams/exam_screen_fixture.h"
#include "exams/exam_screens.h"
#include "exams/work_table.h"

namespace vandrel {
namespace {

using test::numbered;

// Green and red are expected in the typing box for correct and wrong words, blue in the passage
// box for words left out.
const QColor kGreen(0, 239, 34), kRed(255, 0, 0), kSkipBlue(128, 128, 255);

// Starts each test with an open one-minute LDC exam on the first article. A test that needs
// another exam type sets ctx.state.ssctype and calls open() again, as the captions are settled
// when the screen is made.
class ExamScreenTest : public test::ExamScreenFixture<LdcExamScreen> {
protected:
    // The passages have to be written and the host and exam type set before open(), which builds
    // the screen from them.
    void SetUp() override {
        test::Passages tmp(ctx);
        const auto add = [&](const std::string& name, const std::string& text) {
            tmp.add(name).setText("dataeng", text);
        };
        // Records are numbered in the order they are added, and the tests rely on those numbers: 1
        // to 18 and 166 lie just outside the range the screen offers. Adding a record in between
        // shifts the rest.
        for (int i = 1; i <= 18; ++i) add("Practice Set " + std::to_string(i), "asdf jkl; ");
        add("Article of 620 words", numbered(1, 620));       // record 19
        // 501 words without a closing blank hold exactly 500 blanks; the next record, one word
        // shorter, holds 499 and so lies just under the limit.
        add("Exactly 500 blanks", numbered(1, 501, false));  // 20
        add("Only 499 blanks", numbered(1, 500, false));     // 21
        add("Two leading blanks", "  " + numbered(1, 620));  // 22
        for (int i = 23; i <= 165; ++i) add("Article " + std::to_string(i), numbered(1, 600));
        add("Numeric 166", "1 2 3 ");
        ASSERT_TRUE(tmp.write());
        // Far above any speed typed here, so the congratulation dialog stays away unless a test
        // sets a lower target.
        setTarget(1000);
        ctx.context.host = &host;
        ctx.state.ssctype = "LDCENG";
        open();
    }
    // The factory hands over a raw pointer, which the smart pointer then owns; the former screen
    // is destroyed in the same step. Tests about isVisible() need the show() call, since a child
    // of a hidden window is not visible.
    void open() {
        screen.reset(LdcExamScreen::ldc24(ctx.context));
        screen->open();
        screen->show();
    }
    QString passage() const { return screen->passageBox()->toPlainText(); }
};

TEST_F(ExamScreenTest, OpensWithTheLdcRulesTheExamPanelAndTheCutArticle) {
    EXPECT_EQ(label("Label48"), QStringLiteral("To Qualify Raj. LDC (Test Time: 10 Min.):"));
    EXPECT_EQ(label("Label49"), QStringLiteral("English: Max Speed 50wpm. [ .05 marks on correct word.]"));
    // Records 19 to 165: no practice sets, no numeric passages.
    ASSERT_EQ(screen->passageList()->count(), 147);
    EXPECT_EQ(screen->passageList()->itemText(0).trimmed(), QStringLiteral("Article of 620 words"));
    EXPECT_EQ(screen->durationList()->count(), 10);
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("01.00 Minutes"));
    // The article has 620 words, so this also shows that the cut is already applied to the first
    // passage on opening.
    EXPECT_EQ(screen->passageBox()->bytes(), numbered(1, 500));  // 500 words, each followed by its blank

    EXPECT_EQ(label("keyStrokes"), QStringLiteral("Total Impressions:"));
    EXPECT_EQ(label("netStrokes"), QStringLiteral("Impressions /Minute:"));
    EXPECT_EQ(label("keyNote"), QStringLiteral("(Impressions)"));
    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("Wait Till End Test"));
    EXPECT_EQ(value(Test_Screen::NetStrokes), QStringLiteral("Wait Till End Test"));
    EXPECT_EQ(value(Test_Screen::Deleted), QString());
    EXPECT_EQ(value(Test_Screen::Net), QString());
    EXPECT_EQ(label("Label29"), QStringLiteral("Wait Till End Test"));
    EXPECT_EQ(label("Label30"), QString());
    EXPECT_EQ(label("Label32"), QStringLiteral("Skipped."));
    EXPECT_EQ(label("Label33"), QStringLiteral("Wrong"));
    EXPECT_EQ(label("Label35"), QStringLiteral("Correct"));
    // Box 4 is missing from the list because that field is hidden on this screen, as the next
    // check shows.
    for (int n : {1, 2, 3, 5, 6, 7, 8}) EXPECT_EQ(box(n), QStringLiteral("0.00")) << n;
    // isVisibleTo() asks whether the widget itself is hidden relative to the screen, so the answer
    // does not depend on the window being on display.
    EXPECT_FALSE(screen->findChild<QLineEdit*>(QStringLiteral("Text4"))->isVisibleTo(screen.get()));
    EXPECT_FALSE(screen->findChild<QLabel*>(QStringLiteral("Label34"))->isVisibleTo(screen.get()));
    EXPECT_FALSE(screen->summaryButton()->isVisibleTo(screen.get()));
    EXPECT_FALSE(screen->muteBox()->isVisibleTo(screen.get()));
    EXPECT_FALSE(screen->lineToLineBox()->isVisibleTo(screen.get()));
    EXPECT_FALSE(screen->onlineTestButton()->isVisibleTo(screen.get()));
}

TEST_F(ExamScreenTest, TheExamTypeChoosesTheRuleCaptionsExactly) {
    // Only the exact upper-case RRBENG selects the RRB captions; lower case and an empty type fall
    // back to the LDC ones.
    const struct {
        const char* ssctype;
        const char* heading;
    } cases[] = {{"RRBENG", "Qualify RRB NTPC (Test Time: 10 Min.):"},
                 {"LDCENG", "To Qualify Raj. LDC (Test Time: 10 Min.):"},
                 {"rrbeng", "To Qualify Raj. LDC (Test Time: 10 Min.):"},
                 {"", "To Qualify Raj. LDC (Test Time: 10 Min.):"}};
    for (const auto& c : cases) {
        ctx.state.ssctype = c.ssctype;
        open();
        EXPECT_EQ(label("Label48"), QString::fromLatin1(c.heading)) << c.ssctype;
    }
    ctx.state.ssctype = "RRBENG";
    open();
    EXPECT_EQ(label("Label49"), QStringLiteral("English: Speed 30 words per min. with Errors upto 5%."));
}

TEST_F(ExamScreenTest, TheCutCountsTheStoredBlanksAndTrimsTheText) {
    // List index 0 is record 19, so the indexes 1, 2 and 3 are the records 20, 21 and 22.
    pick(1);
    EXPECT_EQ(screen->passageBox()->bytes(), numbered(1, 500));  // up to its 500th, its last blank
    pick(2);
    EXPECT_EQ(screen->passageBox()->bytes(), "");  // 499 blanks: an empty passage
    // The stored text spends two of its 500 blanks at the front, so the cut falls on the blank
    // after w498. Trimming then moves the text two characters forward while the length stays,
    // which lets in the first two characters of w499.
    pick(3);
    // The two leading blanks are among the 500: the passage ends two characters after blank 498.
    EXPECT_EQ(screen->passageBox()->bytes(), numbered(1, 498) + "w4");
}

TEST_F(ExamScreenTest, FullScreenHidesTheRuleCaptionsAndTheEndShowsThemAgain) {
    auto* heading = screen->findChild<QLabel*>(QStringLiteral("Label48"));
    auto* rule = screen->findChild<QLabel*>(QStringLiteral("Label49"));
    screen->Layout_Toggle();
    EXPECT_FALSE(heading->isVisible());
    EXPECT_FALSE(rule->isVisible());
    screen->Layout_Toggle();
    EXPECT_TRUE(heading->isVisible());
    screen->Start_Test();  // Start goes Full Screen
    EXPECT_FALSE(heading->isVisible());
    // Sixty ticks use up the chosen minute and end the test.
    tick(60);
    EXPECT_TRUE(heading->isVisible());
    EXPECT_TRUE(rule->isVisible());
}

TEST_F(ExamScreenTest, DuringTheTestNothingIsMarkedOrSoundedButWrongWordsAreLogged) {
    screen->Start_Test();
    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("0"));
    EXPECT_EQ(value(Test_Screen::Deleted), QStringLiteral("0"));
    type("w1 wx w3 ");
    // Offset 0 is w1, 3 and 4 are the mistyped w2, and 6 is w3.
    for (int p : {0, 3, 4, 6}) EXPECT_FALSE(colourAt(screen->passageBox(), p).isValid()) << p;
    EXPECT_EQ(ctx.sound.beeps, 0);
    EXPECT_EQ(Table::open(ctx.folder.path(), "smry").count(), 1);
    // Nine characters were typed, the closing blank included, and the figure stands at 8.
    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("8"));
    // A Backspace after a finished word leaves the text; nothing counts as deleted.
    QTest::keyClick(screen->typingBox(), Qt::Key_Backspace);
    EXPECT_EQ(screen->typingBox()->bytes(), "w1 wx w3 ");
    // Inside an unfinished word Backspace does remove a character, but the deleted count still
    // stays at 0.
    type("w4");
    QTest::keyClick(screen->typingBox(), Qt::Key_Backspace);
    EXPECT_EQ(screen->typingBox()->bytes(), "w1 wx w3 w");
    EXPECT_EQ(value(Test_Screen::Deleted), QStringLiteral("0"));
}

// Follows one typed line through the whole evaluation. The rebuilt text has 6 words of two
// characters and 5 blanks, 17 characters in all; w8 is dropped because no blank finished it.
TEST_F(ExamScreenTest, TimeOverEvaluatesTheTypedTextThroughTheTypingBox) {
    setTarget(4);
    screen->Start_Test();
    // w2 left out, "wq" typed for w5, two blanks after w3, and w8 unfinished when the time runs out.
    type("w1 w3  w4 wq w6 w7 w8");
    tick(60);

    ASSERT_GE(ctx.dialogs.shown.size(), 1u);
    EXPECT_EQ(ctx.dialogs.shown[0].text, QStringLiteral("Time over."));
    // The typing box holds the rebuilt text, each word coloured by its verdict.
    EXPECT_EQ(screen->typingBox()->bytes(), "w1 w3 w4 wq w6 w7");
    EXPECT_EQ(screen->session().typed(), "w1 w3 w4 wq w6 w7");
    // Offsets 2 and 8 show that the blank before a word takes that word's colour: 2 is green with
    // w3, 8 is red with wq.
    for (int p : {0, 1, 2, 3, 6, 7, 12, 16}) EXPECT_EQ(colourAt(screen->typingBox(), p), kGreen) << p;
    for (int p : {8, 9, 10}) EXPECT_EQ(colourAt(screen->typingBox(), p), kRed) << p;  // " wq"
    // The passage box shows the skipped w2 with the blank after it; nothing else is marked.
    for (int p : {3, 4, 5}) EXPECT_EQ(colourAt(screen->passageBox(), p), kSkipBlue) << p;
    // Offset 12 is w5, which was typed wrongly; the passage box marks skipped words only.
    for (int p : {0, 2, 6, 12}) EXPECT_FALSE(colourAt(screen->passageBox(), p).isValid()) << p;

    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("17"));
    EXPECT_EQ(value(Test_Screen::NetStrokes), QStringLiteral("[ 17 Per MNT. ]"));
    EXPECT_EQ(value(Test_Screen::Deleted), QStringLiteral("0"));
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("6"));
    EXPECT_EQ(value(Test_Screen::Gross), QStringLiteral("6"));
    // Six typed words less one wrong and one skipped give 4.
    EXPECT_EQ(value(Test_Screen::Net), QStringLiteral("4.00"));
    // Two wrong and two skipped characters are taken from the 17: 13 / 17 = 76.47%, and the
    // remaining 4 / 17 = 23.53% stands in box 7. The number is padded to six places before the
    // percent sign.
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral(" 76.47%"));
    EXPECT_EQ(label("Label29"), QStringLiteral("4.00"));
    EXPECT_EQ(label("Label30"), QStringLiteral("Not Qualified"));
    EXPECT_EQ(label("Label20"), QStringLiteral("Wrong: 1 Skipped: 1"));
    EXPECT_EQ(label("Label32"), QStringLiteral("Skipped (2)"));
    EXPECT_EQ(label("Label33"), QStringLiteral("Wrong (2)"));
    // Five correct words of two letters each; blanks are not counted.
    EXPECT_EQ(label("Label35"), QStringLiteral("Correct (10)"));
    EXPECT_EQ(box(2), QStringLiteral("17.00"));
    EXPECT_EQ(box(1), QStringLiteral("2.00"));
    EXPECT_EQ(box(3), QStringLiteral("2.00"));
    // Four net words at .05 each give 0.20. The five correct words would give 0.25, so the skipped
    // word costs marks too.
    EXPECT_EQ(box(5), QStringLiteral("0.20"));
    EXPECT_EQ(box(6), QStringLiteral("76.47"));
    EXPECT_EQ(box(7), QStringLiteral("23.53"));
    EXPECT_EQ(box(8), QStringLiteral("2.00"));

    // The target check judges the evaluated net figure: 4.00 reaches a target of 4.
    EXPECT_EQ(
        ctx.dialogs.count(QStringLiteral("Congratulations !!! You achieved your target of Net words: 4 per minut.")),
        1);
    // Time over leaves the typing box enabled, whereas Stop disables it.
    EXPECT_TRUE(screen->typingBox()->isEnabled());
    EXPECT_EQ(ctx.state.testflags.stopornot, 1);

    // The work table holds the passage's 501 rows with the typed words beside them.
    const auto rows = exams::readWorkTable(ctx.folder.path(), "edit1");
    // The 500 words each end in a blank, so splitting at the blanks leaves an empty 501st piece.
    ASSERT_EQ(rows.size(), 501u);
    EXPECT_EQ(rows[1].type, "Skiped");
    EXPECT_EQ(rows[1].rem, "B");
    // Typed words sit beside the passage by their own number, not by their match: wq is the fourth
    // typed word and stands in the row of w4.
    EXPECT_EQ(rows[3].mach, " wq");
    EXPECT_EQ(rows[3].des, "");
    // The sixth typed word is w7, and its note names the passage row where it was found, counted
    // from 1.
    EXPECT_EQ(rows[5].des, "found at7");
}

// Six words are typed and five are correct, but the net figure is 4.00, so a target of 5 is
// missed. A check against either of the other counts would bring up a second dialog.
TEST_F(ExamScreenTest, TheTargetIsNotReachedBelowTheEvaluatedNetFigure) {
    setTarget(5);
    screen->Start_Test();
    type("w1 w3  w4 wq w6 w7 w8");
    tick(60);
    EXPECT_EQ(value(Test_Screen::Net), QStringLiteral("4.00"));
    EXPECT_EQ(ctx.dialogs.shown.size(), 1u);  // only "Time over."
}

TEST_F(ExamScreenTest, AFurtherStopAfterTheEndKeepsTheFiguresOfTheTest) {
    screen->Start_Test();
    type("w1 w2 w3 w4 ");
    tick(60);
    // A copy, so that the comparison after Stop is made against the values as they stood at time
    // over.
    const exams::ExamTexts first = *screen->evaluated();
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("4"));
    // Keys after time over still count live, as the typing screen does.
    type(" w5 ");
    EXPECT_NE(value(Test_Screen::KeyStrokes), QStringLiteral("11"));
    screen->Stop_Test();
    EXPECT_EQ(ctx.dialogs.shown.back().title, QStringLiteral("Warning!!!"));
    EXPECT_EQ(*screen->evaluated(), first);
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("4"));
    // Four words and three blanks: the closing blank is not part of the evaluated text. Stop puts
    // this figure back over the live one.
    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("11"));
    EXPECT_EQ(value(Test_Screen::Net), QStringLiteral("4.00"));
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("100.00%"));
    EXPECT_EQ(label("Label30"), QStringLiteral("Not Qualified"));
    EXPECT_EQ(box(2), QStringLiteral("11.00"));
    EXPECT_FALSE(screen->typingBox()->isEnabled());
}

TEST_F(ExamScreenTest, StopEvaluatesOverTheChosenMinutesWithoutTargetCheck) {
    // Any net figure would reach a target of 0, so the missing message proves that Stop makes no
    // target check.
    setTarget(0);
    pick(0);
    screen->durationList()->setCurrentIndex(9);  // 10 minutes
    screen->Start_Test();
    type(numbered(1, 30));
    tick(30);
    screen->Stop_Test();
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("30"));
    // 30 words over the chosen 10 minutes give 3, although only 30 seconds have passed.
    EXPECT_EQ(value(Test_Screen::Gross), QStringLiteral("3"));
    EXPECT_EQ(value(Test_Screen::Net), QStringLiteral("3.00"));
    // The marks come from all 30 words, 30 x .05, and are not divided by the minutes.
    EXPECT_EQ(box(5), QStringLiteral("1.50"));
    EXPECT_EQ(box(8), QStringLiteral("1.50"));
    EXPECT_EQ(
        ctx.dialogs.count(QStringLiteral("Congratulations !!! You achieved your target of Net words: 0 per minut.")),
        0);
    EXPECT_FALSE(screen->typingBox()->isEnabled());
    EXPECT_EQ(screen->typingBox()->bytes(), numbered(1, 30, false));
}

TEST_F(ExamScreenTest, NothingTypedGivesTheEmptyResult) {
    screen->Start_Test();
    tick(60);
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("  0.00%"));
    // With no keystrokes there is nothing to divide by; accuracy reads zero and the error share
    // takes the full hundred. The untouched passage does not count as skipped.
    EXPECT_EQ(box(7), QStringLiteral("100.00"));
    EXPECT_EQ(value(Test_Screen::Net), QStringLiteral("0.00"));
    EXPECT_EQ(label("Label29"), QStringLiteral("0.00"));
    EXPECT_EQ(label("Label30"), QStringLiteral("Not Qualified"));
    EXPECT_EQ(label("Label20"), QStringLiteral("Wrong: 0 Skipped: 0"));
}

TEST_F(ExamScreenTest, StartAfterTheEndGivesTheFreshScreenAndNewTestKeepsTheExam) {
    // The type is set before open() so that the RRB captions can be followed through to the new
    // screen at the end.
    ctx.state.ssctype = "RRBENG";
    open();
    screen->Start_Test();
    type("w2 w3 ");
    tick(60);
    ASSERT_EQ(label("Label30"), QStringLiteral("Not Qualified"));
    ASSERT_EQ(colourAt(screen->passageBox(), 0), kSkipBlue);  // w1 left out
    screen->Start_Test();                                     // the fresh screen, waiting in its opening state
    EXPECT_EQ(ctx.state.testcount.fstart, 0);
    EXPECT_EQ(label("Label30"), QString());
    EXPECT_EQ(label("Label29"), QStringLiteral("Wait Till End Test"));
    EXPECT_EQ(label("Label32"), QStringLiteral("Skipped."));
    EXPECT_EQ(box(2), QStringLiteral("0.00"));
    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("Wait Till End Test"));
    EXPECT_EQ(screen->typingBox()->bytes(), "");
    // evaluated() is empty until a test has ended, and empty again on the fresh screen.
    EXPECT_FALSE(screen->evaluated());
    EXPECT_FALSE(colourAt(screen->passageBox(), 0).isValid());

    screen->New_Test();
    // New_Test only asks the host for a screen by name; the test then makes that screen through
    // the registry, which shows that the name is registered.
    EXPECT_EQ(host.opened, std::vector<QString>{QStringLiteral("ldc24")});
    EXPECT_EQ(ctx.state.ef, 1);
    EXPECT_EQ(ctx.state.ssctype, "RRBENG");
    ScreenRegistry registry;
    registerExamScreens(registry);
    std::unique_ptr<Screen> fresh(registry.make(QStringLiteral("ldc24"), ctx.context));
    ASSERT_TRUE(fresh);
    // The caption is right without a call to open() here, taken from the exam type that New_Test
    // left in the state.
    EXPECT_EQ(fresh->findChild<QLabel*>(QStringLiteral("Label48"))->text(),
              QStringLiteral("Qualify RRB NTPC (Test Time: 10 Min.):"));
}

TEST_F(ExamScreenTest, ExitClearsTheHandOverFlag) {
    // The value New_Test leaves behind, set by hand here so that leave() has something to clear.
    ctx.state.ef = 1;
    screen->leave();
    EXPECT_EQ(ctx.state.ef, 0);
}

}  // namespace
}  // namespace vandrel
