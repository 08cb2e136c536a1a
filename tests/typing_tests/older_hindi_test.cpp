// The older Hindi test screens hindi and hindi1: one test per opening on the Hindi passages,
// with the differences of their rows (the Backspace box, the tick's net strokes, the typing box
// at time over, NEW TEST, EXIT and the online test of hindi1).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>

#include "profile_fixture.h"

namespace vandrel {
namespace {

// Adds to the shared fixture what these tests need to run through several screens: openRow()
// chooses the profile and builds its screen, start() begins a test. The context and the host live
// on between rounds of a loop, so counts and recorded calls carry over unless a test clears or
// offsets them.
class OlderHindiTest : public test::ProfileScreenTest {
protected:
    // The profile has to be set before open(), which takes no argument and builds the screen from
    // that member.
    void openRow(const Test_Profile& row) {
        profile = row;
        open();
    }
    // Presses the real button and checks that typing is possible. A failure returns from this
    // helper alone, so the test itself goes on.
    void start() {
        screen->startButton()->click();
        ASSERT_TRUE(screen->typingBox()->isEnabled());
    }
    // Finds a button by its object name and gives null for an unknown one. The callers use the
    // result unchecked, so the names must match those the screen sets.
    QPushButton* control(const char* name) const { return screen->findChild<QPushButton*>(QString::fromLatin1(name)); }
};

// What is expected of one screen at its opening. The table is filled by position, so the order of
// the fields counts.
struct Row {
    const char* name;
    // A function and not a profile: the row is fetched when a test runs, not while the static
    // table is being initialised.
    const Test_Profile& (*row)();
    // Six flags of one type in a row. A flag added in the middle shifts the values behind it in
    // kRows without an error from the compiler.
    bool passageBoxOpen, backspaceBoxShown, muteShown, pauseShown, onlineShown, altCodes;
    const char* leaveCaption;
    const char* netStrokesAtOpening;
    const char* grossCaption;
};

// The two rows agree in the Alt codes button alone. hindi opens with its passage box enabled and
// shows the Backspace box, while hindi1 shows mute, pause and the online test instead.
const Row kRows[] = {
    {"hindi", profiles::hindi, true, true, false, false, false, true, "EXIT", "", "Words Per Minute (Gross):"},
    {"hindi1", profiles::hindi1, false, false, true, true, true, true, "BACK", "Wait Till End Test",
     "Words /Minute (Gross):"},
};

TEST_F(OlderHindiTest, EachScreenOpensWithItsOwnControlsAndWaitsForStart) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        openRow(r.row());
        Test_Screen* s = screen.get();
        ASSERT_NE(s->passageListBox(), nullptr);  // a list box, not a drop-down list
        EXPECT_EQ(s->passageList()->count(), 3);
        EXPECT_EQ(s->passageBox()->bytes(), "The cat sat on the mat");  // the first title's `data`
        EXPECT_EQ(s->passageBox()->font().family(), QStringLiteral("DevLys 010"));
        EXPECT_EQ(s->passageBox()->isEnabled(), r.passageBoxOpen);
        EXPECT_FALSE(s->typingBox()->isEnabled());
        EXPECT_FALSE(s->stopButton()->isEnabled());
        EXPECT_EQ(s->countdownDisplay()->text(), QStringLiteral("01.00 Minuts"));
        EXPECT_EQ(s->durationList()->count(), 30);
        // last() is the ticker of the screen just built, since a new screen is opened in each
        // round.
        EXPECT_FALSE(ctx.tickers.last()->isActive());  // Timer2 starts with START
        EXPECT_EQ(s->enableBackspaceBox()->isVisibleTo(s), r.backspaceBoxShown);
        EXPECT_EQ(s->muteBox()->isVisibleTo(s), r.muteShown);
        EXPECT_EQ(s->pauseButton()->isVisibleTo(s), r.pauseShown);
        EXPECT_EQ(s->onlineTestButton()->isVisibleTo(s), r.onlineShown);
        EXPECT_EQ(s->altCodesButton()->isVisibleTo(s), r.altCodes);
        EXPECT_EQ(control("Command12")->text(), QString::fromLatin1(r.leaveCaption));
        EXPECT_EQ(value(Test_Screen::NetStrokes), QString::fromLatin1(r.netStrokesAtOpening));
        EXPECT_EQ(value(Test_Screen::KeyStrokes), QString());
        // hindi's START and STOP are ordinary buttons; hindi1's lie invisibly over pictures.
        EXPECT_EQ(s->startButton()->isInvisible(), std::string(r.name) == "hindi1");
        // Drops this round's screen before the next one is built over the same context.
        screen.reset();
    }
}

TEST_F(OlderHindiTest, TheCaptionsOfThePerMinuteFiguresDifferBetweenTheScreens) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        openRow(r.row());
        bool found = false;
        // The caption is looked for among all labels by its text. The |= keeps an earlier match
        // when later labels differ.
        for (QLabel* l : screen->findChildren<QLabel*>()) found |= l->text() == QString::fromLatin1(r.grossCaption);
        EXPECT_TRUE(found);
        screen.reset();
    }
}

TEST_F(OlderHindiTest, EnableBackspaceLetsABlankGoWithoutADeletionButAsAKeyStroke) {
    openRow(profiles::hindi());
    start();
    type("The cat ");
    // Both counts are read after the typing, so the checks below see what the Backspace keys alone
    // add.
    const int keys = ctx.state.testcount.fkey;
    const int deleted = ctx.state.testcount.fdel;

    backspace();  // unticked: the guard keeps the finished word
    EXPECT_EQ(screen->typingBox()->bytes(), "The cat ");

    // From here on the guard lets the blank go. The removal counts as one more key stroke, yet the
    // deletion count stays as it was.
    screen->enableBackspaceBox()->click();
    backspace();
    EXPECT_EQ(screen->typingBox()->bytes(), "The cat");
    EXPECT_EQ(ctx.state.testcount.fdel, deleted);
    EXPECT_EQ(ctx.state.testcount.fkey, keys + 1);
    backspace();  // inside the word: an ordinary key, no deletion either
    EXPECT_EQ(screen->typingBox()->bytes(), "The ca");
    EXPECT_EQ(ctx.state.testcount.fdel, deleted);

    // The blank typed again checks the word against the next passage word: "ca" is wrong there.
    type("t ");
    // "The" and "cat" matched when they were first typed, so this one row comes from the second
    // check. By then the passage has moved on to "sat".
    EXPECT_EQ(smryCount(), 1);
}

// "The cat  " has 9 characters, and one more blank makes 10. hindi shows those 10, while hindi1
// shows 7, the length of "The cat" without its end blanks. Over one minute the rate equals the
// count.
TEST_F(OlderHindiTest, OnHindiTheNetStrokesAtTimeOverCountTheWholeTypedText) {
    // hindi's every tick sets the net strokes to the full length of the typed text, end blanks
    // included; hindi1 keeps the key count's figure.
    struct Case {
        const Test_Profile& (*row)();
        const char* netStrokes;
    };
    for (const Case& c : {Case{profiles::hindi, "10 [ 10 Per MNT. ]"}, Case{profiles::hindi1, "7 [ 7 Per MNT. ]"}}) {
        openRow(c.row());
        start();
        type("The cat  ");
        // The minute is split so that text is added between two ticks. hindi must end with 10,
        // which shows that a later tick replaces the figure of 9 from the first half.
        tick(30);
        type(" ");
        tick(30);  // time over
        EXPECT_EQ(value(Test_Screen::NetStrokes), QString::fromLatin1(c.netStrokes));
        screen.reset();
    }
}

TEST_F(OlderHindiTest, TimeOverDisablesOnlyHindisTypingBoxAndStartStaysOff) {
    struct Case {
        const Test_Profile& (*row)();
        bool typingBoxAfter;
    };
    for (const Case& c : {Case{profiles::hindi, false}, Case{profiles::hindi1, true}}) {
        openRow(c.row());
        // Holds the clock as it stood when the notice came up, or "moved" if ticks changed it
        // while the notice was open.
        QString clockDuringNotice;
        // Runs while the notice is still open, so its ticks arrive in the middle of the time-over
        // handling. They must neither move the clock nor bring up a second notice.
        ctx.dialogs.onShow = [&](const test::ScriptedDialogs::Shown&) {
            clockDuringNotice = screen->countdownDisplay()->text();
            tick(3);  // ticks inside the box change nothing
            if (clockDuringNotice != screen->countdownDisplay()->text()) clockDuringNotice = QStringLiteral("moved");
        };
        start();
        EXPECT_FALSE(screen->startButton()->isEnabled());
        type("The cat ");
        tick(60);
        EXPECT_EQ(ctx.dialogs.lastText(), QStringLiteral("Time over."));
        EXPECT_EQ(clockDuringNotice, QStringLiteral("0 : 0"));
        // hindi locks the box at time over and hindi1 leaves it open. START stays off on both, and
        // STOP and the list stay usable.
        EXPECT_EQ(screen->typingBox()->isEnabled(), c.typingBoxAfter);
        EXPECT_FALSE(screen->startButton()->isEnabled());
        EXPECT_TRUE(screen->stopButton()->isEnabled());
        EXPECT_TRUE(screen->passageList()->isEnabled());
        EXPECT_EQ(shown("Congratulations!!!"), 0);
        // The callback refers to variables of this round. It must be cleared before they go out of
        // scope, or a later dialog would write to dead storage.
        ctx.dialogs.onShow = nullptr;
        screen.reset();
    }
}

TEST_F(OlderHindiTest, OnHindiTheResultAndTheLockedTypingBoxAreThereBehindTheTimeOverNotice) {
    // hindi shows its figures and disables the typing box before "Time over."; hindi1 shows the
    // notice first and its figures after it.
    struct Case {
        const Test_Profile& (*row)();
        bool figuresBehindNotice;
    };
    for (const Case& c : {Case{profiles::hindi, true}, Case{profiles::hindi1, false}}) {
        SCOPED_TRACE(c.figuresBehindNotice ? "hindi" : "hindi1");
        openRow(c.row());
        QString totalWords, gross;
        // Starts as true, so the check for hindi can succeed only if the callback has run and
        // found the box disabled.
        bool typingBoxEnabled = true;
        ctx.dialogs.onShow = [&](const test::ScriptedDialogs::Shown& box) {
            // Other dialogs would overwrite the snapshot, so just the time-over notice is
            // recorded.
            if (box.text != QStringLiteral("Time over.")) return;
            totalWords = value(Test_Screen::TotalWords);
            gross = value(Test_Screen::Gross);
            typingBoxEnabled = screen->typingBox()->isEnabled();
        };
        // Dialogs of the earlier round are still in the list, so this round is measured by its
        // increase of one.
        const int notices = shown("Time over.");
        start();
        type("The cat sat ");
        tick(60);
        ASSERT_EQ(shown("Time over."), notices + 1);
        // For hindi the figures seen behind the notice must equal the final ones. For hindi1 the
        // waiting text must still stand there and the box must still be open.
        if (c.figuresBehindNotice) {
            EXPECT_EQ(totalWords, value(Test_Screen::TotalWords));
            EXPECT_EQ(gross, value(Test_Screen::Gross));
            EXPECT_FALSE(typingBoxEnabled);
        } else {
            EXPECT_EQ(totalWords, QStringLiteral("Wait Till End Test"));
            EXPECT_TRUE(typingBoxEnabled);
        }
        // Makes sure that the figures were filled in the end, so that the equality for hindi is
        // not between two waiting texts.
        EXPECT_NE(value(Test_Screen::TotalWords), QStringLiteral("Wait Till End Test"));
        ctx.dialogs.onShow = nullptr;
        screen.reset();
    }
}

TEST_F(OlderHindiTest, HindiCaptionsItsTypingBoxAndShowsItsBackgroundPicture) {
    const QString caption = QStringLiteral("TYPE HERE:  ( First start the test by  clicking on Start Test button.)");
    for (bool older : {true, false}) {
        SCOPED_TRACE(older ? "hindi" : "hindi1");
        openRow(older ? profiles::hindi() : profiles::hindi1());
        // The caption is found by its text and must also be visible. A hidden label with the same
        // words does not count.
        QLabel* shownCaption = nullptr;
        for (QLabel* l : screen->findChildren<QLabel*>())
            if (l->text() == caption && l->isVisibleTo(screen.get())) shownCaption = l;
        EXPECT_EQ(shownCaption != nullptr, older);
        if (shownCaption) {
            // Between the passage box and the typing box, over the typing box's width.
            EXPECT_GE(shownCaption->y(), screen->passageBox()->geometry().bottom());
            EXPECT_LE(shownCaption->geometry().bottom(), screen->typingBox()->y());
            EXPECT_EQ(shownCaption->x(), screen->typingBox()->x());
        }
        auto* background = screen->findChild<QLabel*>(QStringLiteral("background"));
        // hindi1 has no such label at all, so the search gives null there and the geometry checks
        // are skipped.
        EXPECT_EQ(background != nullptr, older);
        if (background) {
            EXPECT_EQ(background->geometry(), screen->rect());
            // childAt() returns the topmost child at the point. Getting the picture near the
            // corner shows that it is visible there and that nothing lies over it.
            EXPECT_EQ(screen->childAt(2, 2), background);  // beneath every control
        }
        screen.reset();
    }
}

TEST_F(OlderHindiTest, StopWarnsAndLeavesListAndTypingBoxDisabled) {
    openRow(profiles::hindi());
    start();
    screen->stopButton()->click();
    // Compares the first 40 characters and leaves the rest of the sentence out.
    EXPECT_EQ(ctx.dialogs.lastText().left(40), QStringLiteral("You have stop the test before the select"));
    EXPECT_EQ(value(Test_Screen::AccuracyValue).trimmed().left(1), QStringLiteral("0"));  // no word typed
    EXPECT_FALSE(screen->passageList()->isEnabled());
    EXPECT_FALSE(screen->typingBox()->isEnabled());
    // START stays disabled after a stop, so this screen offers no second run.
    EXPECT_FALSE(screen->startButton()->isEnabled());
}

TEST_F(OlderHindiTest, HindisExitEndsTheProgramEvenDuringATest) {
    openRow(profiles::hindi());
    int ends = 0;
    // Replaces the action that ends the program with a counter. It has to be set before EXIT is
    // clicked.
    screen->endProgram = [&] { ++ends; };
    start();
    type("The ");
    control("Command12")->click();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(ctx.dialogs.shown.empty());  // without a question
    // The host records the close request, while the fixture still owns the screen. The pointer is
    // therefore valid for the comparison.
    ASSERT_EQ(host.closed.size(), 1u);
    EXPECT_EQ(host.closed[0], screen.get());
    // The running test's timer must be stopped as well, so that no tick arrives after the close.
    EXPECT_FALSE(ctx.tickers.last()->isActive());
}

TEST_F(OlderHindiTest, Hindi1sBackClosesTheScreenOnly) {
    openRow(profiles::hindi1());
    int ends = 0;
    // The same counter as for EXIT, here to show that BACK does not touch it.
    screen->endProgram = [&] { ++ends; };
    control("Command12")->click();
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(host.closed.size(), 1u);
}

TEST_F(OlderHindiTest, NewTestClosesHindiAndOpensAFreshHindi1) {
    struct Case {
        const Test_Profile& (*row)();
        // Names the host is asked to open: none for hindi, which merely closes, and hindi1 itself
        // for the other screen.
        std::vector<QString> opened;
    };
    for (const Case& c : {Case{profiles::hindi, {}}, Case{profiles::hindi1, {QStringLiteral("hindi1")}}}) {
        // The host's lists run on through both rounds and are emptied so that each round checks
        // its own calls.
        host.opened.clear();
        host.closed.clear();
        openRow(c.row());
        start();
        control("Command11")->click();
        EXPECT_EQ(host.opened, c.opened);
        EXPECT_EQ(host.closed.size(), 1u);
        screen.reset();
    }
}

TEST_F(OlderHindiTest, CtrlVInThePassageBoxLocksMyContentsOnlyOnHindi1) {
    struct Case {
        const Test_Profile& (*row)();
        bool myContentsAfter;
    };
    for (const Case& c : {Case{profiles::hindi, true}, Case{profiles::hindi1, false}}) {
        openRow(c.row());
        // On hindi1 the passage box is closed at first, so this click has to open it before the
        // key can reach it.
        screen->myContentsButton()->click();
        EXPECT_TRUE(screen->passageBox()->isEnabled());
        EXPECT_EQ(screen->passageBox()->bytes(), "viuk dUVsUV ;gk isLV djsa ");
        QTest::keyClick(screen->passageBox(), Qt::Key_V, Qt::ControlModifier);
        // After the same key the button stays usable on hindi and is locked on hindi1. The Alt
        // codes button is not affected on either.
        EXPECT_EQ(screen->myContentsButton()->isEnabled(), c.myContentsAfter);
        EXPECT_TRUE(screen->altCodesButton()->isEnabled());
        screen.reset();
    }
}

TEST_F(OlderHindiTest, OnHindiAnOwnTextIsThePassageUntilATitleIsPicked) {
    openRow(profiles::hindi());
    screen->myContentsButton()->click();
    // Written before START, so the test is run against this text and not against the first title's
    // passage.
    screen->passageBox()->setBytes("ab cd");
    start();
    type("ab xx ");
    EXPECT_EQ(smryCount(), 1);  // "xx" against "cd"
    screen->passageListBox()->setFocus();
    screen->passageList()->setCurrentIndex(1);
    // setCurrentIndex() alone does not count as a user's choice, so activated() is sent by hand to
    // load the second title.
    emit screen->passageList()->activated(1);
    EXPECT_EQ(screen->passageBox()->bytes(), "One two three four five six");
    EXPECT_TRUE(screen->passageBox()->isEnabled());  // a new title disables only the typing box
    EXPECT_FALSE(screen->typingBox()->isEnabled());
}

TEST_F(OlderHindiTest, Hindi1PausesBehindItsInvisibleButton) {
    openRow(profiles::hindi1());
    start();
    tick(2);
    EXPECT_EQ(screen->pauseButton()->text(), QStringLiteral("&PAUSE TEST"));
    screen->pauseButton()->click();
    EXPECT_EQ(screen->pauseButton()->text(), QStringLiteral("RESUME"));
    EXPECT_TRUE(screen->pauseButton()->isInvisible());
    EXPECT_FALSE(screen->typingBox()->isEnabled());
    // Read while paused, so the five ticks that follow can be compared with it.
    const QString clock = screen->countdownDisplay()->text();
    tick(5);
    EXPECT_EQ(screen->countdownDisplay()->text(), clock);
    screen->pauseButton()->click();
    // The caption does not return to its first form with the hot key but stays the short one.
    EXPECT_EQ(screen->pauseButton()->text(), QStringLiteral("PAUSE"));
    EXPECT_TRUE(screen->typingBox()->isEnabled());
}

TEST_F(OlderHindiTest, Hindi1sOnlineTestRunsTenMinutesFromTheOlderAddressesAndOffersTheUpload) {
    openRow(profiles::hindi1());
    // Answers by address: the request for the passage gets a text, and other requests get "ok". It
    // must be set before the button is clicked, because the first request goes out during that
    // click.
    ctx.fetcher.answer = [](const FetchRequest& r) {
        FetchReply reply;
        reply.status = 200;
        reply.body = r.url.find("getTest2.php") != std::string::npos ? "xx va da [ka T123456" : "ok";
        return reply;
    };
    ctx.dialogs.answers = {true};
    screen->onlineTestButton()->click();
    EXPECT_TRUE(screen->examList()->isVisibleTo(screen.get()));
    EXPECT_EQ(screen->examList()->currentText(), QStringLiteral("Exam : 1"));
    // Rows count from 0 and the exam numbers from 1, so row 2 is sent as testid=3.
    screen->examList()->setCurrentIndex(2);
    screen->getButton()->click();
    // A fatal check, because the next line reads the first request by index. That one is sent
    // before an exam is chosen, with testid=1.
    ASSERT_GE(ctx.fetcher.requests.size(), 2u);
    EXPECT_NE(ctx.fetcher.requests[0].url.find("/kestrine/typeTest/getTest.php?rollno=7948&trial=0&lan=0&testid=1"),
              std::string::npos);
    // The roll number in this request is left open, so the address is checked in two parts around
    // it.
    EXPECT_NE(ctx.fetcher.requests.back().url.find("/kestrine/typeTest/getTest2.php?rollno="), std::string::npos);
    EXPECT_NE(ctx.fetcher.requests.back().url.find("&trial=0&lan=1&testid=3"), std::string::npos);

    EXPECT_EQ(screen->durationList()->currentText(), QStringLiteral("10"));
    EXPECT_FALSE(screen->durationList()->isEnabled());
    EXPECT_FALSE(screen->startButton()->isEnabled());
    EXPECT_FALSE(screen->myContentsButton()->isEnabled());
    EXPECT_FALSE(screen->passageList()->isEnabled());
    EXPECT_TRUE(screen->altCodesButton()->isEnabled());
    EXPECT_FALSE(screen->onlineTestButton()->isEnabled());
    // GET has already begun the test without START, which is disabled: one tick takes the clock
    // from ten minutes to 9 : 59.
    tick();
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("9 : 59"));

    // The answer must be in place before the ticks, because the upload question comes up within
    // the last one. With the tick above, 599 more make the 600 seconds of ten minutes.
    ctx.dialogs.answers = {false};
    tick(599);
    EXPECT_EQ(ctx.dialogs.lastText(), QStringLiteral("Do you want to upload the result ?"));
    EXPECT_EQ(ctx.state.testflags.onlinet, 0);
    // The end of the online test gives the passage list back but leaves the duration list locked.
    EXPECT_TRUE(screen->passageList()->isEnabled());
    EXPECT_FALSE(screen->durationList()->isEnabled());
    EXPECT_TRUE(screen->typingBox()->isEnabled());  // time over leaves it as it was
}

}  // namespace
}  // namespace vandrel
