// The parameters of a profile that shape the screen's controls, each value on a screen built
// with it: passage source and list kind, durations, fonts, pause kind, layouts, ALT CODES,
// NEW TEST target, leave control and timer start.
#include <QComboBox>
#include <QLabel>
#include <QListView>

#include "typing_tests/profile_fixture.h"

namespace vandrel {
namespace {

using test::ProfileScreenTest;

// --- 1. passage source ---

struct SourceCase {
    // The braces fill this in order: table, text field, first and last record, kind of cut and the
    // number that goes with it. A last record of -1 leaves the range open at the end.
    PassageSource source;
    int titles;
    const char* passage;
};

class PassageSourceTest : public ProfileScreenTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(PassageSourceTest, TheListHoldsTheRecordsListedAndThePassageIsCut) {
    profile.passageSource = GetParam().source;
    {
        // The braces end the table's life before open() builds a screen over the same folder. The
        // text has two blanks inside and one at the end, so the second case can tell trimming from
        // squeezing: it expects "Hindi  text here", with both inner blanks kept.
        Table tmp = Table::open(ctx.folder.path(), "tmp");
        ASSERT_TRUE(tmp.replaceText(2, "data", "Hindi  text here "));
    }
    open();
    EXPECT_EQ(screen->passageList()->count(), GetParam().titles);
    EXPECT_EQ(screen->passageBox()->bytes(), GetParam().passage);
}

// Of the three records, 1 to -1 lists all three and 2 to 3 lists two. The third case expects "The
// cat ", so the cut at the second blank keeps that blank; the fourth expects "The c", five
// characters with the blank counted.
INSTANTIATE_TEST_SUITE_P(
    Sources, PassageSourceTest,
    ::testing::Values(SourceCase{{"tmp", "dataeng", 1, -1, PassageCut::Trimmed, 0}, 3, "The cat sat on the mat"},
                      SourceCase{{"tmp", "data", 2, 3, PassageCut::Trimmed, 0}, 2, "Hindi  text here"},
                      SourceCase{{"tmp", "dataeng", 1, 2, PassageCut::UpToNthBlank, 2}, 2, "The cat "},
                      SourceCase{{"tmp", "dataeng", 1, -1, PassageCut::FirstChars, 5}, 3, "The c"}));

// --- 2. passage list kind ---

TEST_F(ProfileScreenTest, AListBoxShowsTheTitlesAndPickingOneLoadsItsPassage) {
    profile.passageList = PassageListKind::ListBox;
    profile.passageListCaptioned = false;
    open();
    QListView* box = screen->passageListBox();
    // The pointer is null when the profile asks for the drop-down list, so the test must stop here
    // before it uses the box.
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisibleTo(screen.get()));
    EXPECT_FALSE(screen->passageList()->isVisibleTo(screen.get()));
    EXPECT_FALSE(screen->findChild<QLabel*>(QStringLiteral("list1Caption"))->isVisibleTo(screen.get()));
    EXPECT_EQ(box->model()->rowCount(), 3);
    EXPECT_EQ(box->currentIndex().row(), 0);  // the first title selected

    // The signal is raised by hand in place of a mouse click; row 1 is the second title. The title
    // is compared on its first nine characters, the length of "Article 2", so whatever follows the
    // name in the returned text does not matter.
    emit box->clicked(box->model()->index(1, 0));
    EXPECT_EQ(screen->selectedTitle().substr(0, 9), "Article 2");
    EXPECT_EQ(screen->passageBox()->bytes(), "One two three four five six");

    // The focus entry: after an ended test the box gives the fresh screen.
    screen->Start_Test();
    screen->Stop_Test();
    EXPECT_EQ(box->isEnabled(), screen->passageList()->isEnabled());
    focus(box);
    // Focus has to do two things: bring stopornot back to 0 and put the selection back on the
    // first row, although row 1 was picked above.
    EXPECT_EQ(ctx.state.testflags.stopornot, 0);
    EXPECT_EQ(box->currentIndex().row(), 0);
}

TEST_F(ProfileScreenTest, TheCaretAfterAPassageLoadFollowsTheProfile) {
    struct Case {
        const Test_Profile* row;
        int caret;
    };
    // The older practice and exam screens put it after the first character, the exam and learning
    // screens of the newer kind at the start.
    const Case cases[] = {{&profiles::acdetail(), 1},
                          {&profiles::acdetailhindi1(), 1},
                          {&profiles::ldc24(), 0},
                          {&profiles::acdetailkey(), 0},
                          {&profiles::acdetaillrn(), 0}};
    for (const Case& c : cases) {
        profile = *c.row;
        // Range and cut are overridden because a stock profile may name records that the
        // three-record library lacks, and because a shorter text could affect the caret. The field
        // stays as the profile has it, so the failure message can use it to tell the rows apart.
        profile.passageSource.firstRecord = 1;
        profile.passageSource.lastRecord = -1;
        profile.passageSource.cut = PassageCut::Trimmed;
        open();
        EXPECT_EQ(screen->passageBox()->textCursor().position(), c.caret) << profile.passageSource.field;
        // The screen refers to the fixture's profile, which the next round overwrites, so it is
        // destroyed first.
        screen.reset();
    }
}

TEST_F(ProfileScreenTest, TheDropDownListIsTheDefault) {
    open();
    EXPECT_EQ(screen->passageListBox(), nullptr);
    EXPECT_TRUE(screen->passageList()->isVisibleTo(screen.get()));
}

// --- 3. durations and 4. box fonts ---

TEST_F(ProfileScreenTest, DurationsAndTheirCaptionsFollowTheProfile) {
    // The opening clock text is given whole, as "01.00 Minuts". Picking index 2 below gives the
    // third duration instead: "3.00" followed by the unit, whose leading blank separates the two.
    profile.durations = {10, "Select Time (Minutes):", "Time Remaining:", " Minuts", "01.00 Minuts"};
    profile.boxFont = {"Courier New", 17, "N"};
    open();
    EXPECT_EQ(screen->durationList()->count(), 10);
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("01.00 Minuts"));
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("Combo1Caption"))->text(),
              QStringLiteral("Select Time (Minutes):"));
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("Label7Caption"))->text(), QStringLiteral("Time Remaining:"));
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the user, so
    // the test emits it itself.
    screen->durationList()->setCurrentIndex(2);
    emit screen->durationList()->activated(2);
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("3.00 Minuts"));
    for (TextBox* box : {screen->passageBox(), screen->typingBox()}) {
        EXPECT_EQ(box->font().family(), QStringLiteral("Courier New"));
        EXPECT_EQ(box->font().pointSize(), 17);
    }
}

// --- 17. pause kind ---

struct PauseCase {
    PauseKind kind;
    const char* firstCaption;
    bool buttonShown;  // the button itself shows, before pausing
    bool shownWhilePaused;
    bool pauses;
};

class PauseKindTest : public ProfileScreenTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseKindTest, ThePauseButtonShowsAndHoldsAsItsKindSays) {
    const PauseCase& c = GetParam();
    profile.pause = {c.kind, "pause_b.png", c.firstCaption};
    open();
    OverlayButton* b = screen->pauseButton();
    EXPECT_EQ(b->isVisibleTo(screen.get()), c.kind != PauseKind::None);
    // A button counts as shown when its widget is visible and it is not marked invisible. Kinds P
    // and Hidden need the second half: their widget is visible from the start, yet nothing may be
    // seen before the pause.
    EXPECT_EQ(b->isVisibleTo(screen.get()) && !b->isInvisible(), c.buttonShown);
    EXPECT_EQ(b->text(), QString::fromLatin1(c.firstCaption));
    screen->Start_Test();
    screen->Pause_Resume();
    EXPECT_EQ(ctx.state.testflags.pauseex, c.pauses ? 1 : 0);
    EXPECT_EQ(b->isVisibleTo(screen.get()) && !b->isInvisible(), c.shownWhilePaused);
    tick(3);
    // A pause holds the clock at its starting 60, while without one three ticks bring it to 60 - 3
    // = 57.
    EXPECT_EQ(screen->countdownDisplay()->text(), c.pauses ? QStringLiteral("0 : 60") : QStringLiteral("0 : 57"));
    // The first caption gives way to RESUME and then PAUSE, and does not come back. With kind
    // None, Pause_Resume() has no effect, so there is no second state to check.
    if (c.pauses) {
        EXPECT_EQ(b->text(), QStringLiteral("RESUME"));
        screen->Pause_Resume();
        EXPECT_EQ(b->text(), QStringLiteral("PAUSE"));
        EXPECT_EQ(b->isVisibleTo(screen.get()) && !b->isInvisible(), c.buttonShown);
    }
}

// P shows its button while paused, Hidden pauses without showing it, Plain shows it throughout,
// and None neither shows nor pauses.
INSTANTIATE_TEST_SUITE_P(Kinds, PauseKindTest,
                         ::testing::Values(PauseCase{PauseKind::P, "&RESUME", false, true, true},
                                           PauseCase{PauseKind::Hidden, "&PAUSE TEST", false, false, true},
                                           PauseCase{PauseKind::Plain, "PAUSE TEST", true, true, true},
                                           PauseCase{PauseKind::None, "&RESUME", false, false, false}));

// --- 18. Layout_Toggle ---

TEST_F(ProfileScreenTest, TheLayoutsTakeTheProfilesGeometryAndCaptions) {
    // The last two numbers are the left edge and width of the text boxes in Full Screen, here 19
    // and 980. The small layout is not touched by them and keeps 349 and 646.
    profile.layout.full = {12, 995, 19, 980};
    profile.layout.firstCaption = "&Full View";
    profile.layout.smallCaption = "&Full Screen";
    open();
    EXPECT_EQ(screen->passageBox()->x(), 349);
    EXPECT_EQ(screen->passageBox()->width(), 646);
    QPushButton* layout = screen->findChild<QPushButton*>(QStringLiteral("Command1"));
    EXPECT_EQ(layout->text(), QStringLiteral("&Full View"));
    screen->Start_Test();
    EXPECT_EQ(screen->passageBox()->x(), 19);
    EXPECT_EQ(screen->typingBox()->width(), 980);
    EXPECT_EQ(layout->text(), QStringLiteral("&Small View"));
    screen->Stop_Test();
    EXPECT_EQ(screen->typingBox()->x(), 349);
    EXPECT_EQ(layout->text(), QStringLiteral("&Full Screen"));  // once used, it reads "Full Screen"
}

TEST_F(ProfileScreenTest, WithoutLayoutToggleStartKeepsTheLayout) {
    profile.layout.present = false;
    open();
    EXPECT_FALSE(screen->findChild<QPushButton*>(QStringLiteral("Command1"))->isVisibleTo(screen.get()));
    screen->Start_Test();
    // 349 is the small layout's left edge; a switch to Full Screen would have moved the box.
    EXPECT_EQ(screen->typingBox()->x(), 349);
}

// --- 21. ALT CODES ---

class AltCodesButtonTest : public ProfileScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AltCodesButtonTest, PresentItOpensTheFirstChart) {
    profile.altCodes = GetParam();
    open();
    EXPECT_EQ(screen->altCodesButton()->isVisibleTo(screen.get()), GetParam());
    if (GetParam()) {
        EXPECT_EQ(screen->altCodesButton()->text(), QStringLiteral("ALT CODES"));
        screen->altCodesButton()->click();
        EXPECT_EQ(host.opened, std::vector<QString>{QStringLiteral("key")});
    }
}

INSTANTIATE_TEST_SUITE_P(Presence, AltCodesButtonTest, ::testing::Bool());

// --- 23. NEW TEST target and 24. leave control ---

struct NewTestCase {
    // An empty target opens nothing, yet the screen still closes, so one close is expected in all
    // three cases.
    const char* target;
    std::vector<QString> opened;
};

class NewTestTargetTest : public ProfileScreenTest, public ::testing::WithParamInterface<NewTestCase> {};

TEST_P(NewTestTargetTest, NewTestClosesAndOpensItsTarget) {
    profile.newTestTarget = GetParam().target;
    open();
    screen->New_Test();
    EXPECT_EQ(host.opened, GetParam().opened);
    EXPECT_EQ(host.closed.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Targets, NewTestTargetTest,
                         ::testing::Values(NewTestCase{"acdetailhindi1", {QStringLiteral("acdetailhindi1")}},
                                           NewTestCase{"numeric", {QStringLiteral("numeric")}}, NewTestCase{"", {}}));

TEST_F(ProfileScreenTest, TheLeaveButtonCarriesItsCaptionAndClosesTheScreen) {
    profile.leave = {"&BACK", LeaveAction::CloseScreen};
    open();
    EXPECT_EQ(screen->findChild<QPushButton*>(QStringLiteral("Command12"))->text(), QStringLiteral("&BACK"));
    screen->Start_Test();
    screen->leave();
    // Leaving in the middle of a running test closes the screen once and asks nothing.
    EXPECT_EQ(host.closed.size(), 1u);
    EXPECT_TRUE(ctx.dialogs.shown.empty());
}

// --- 25. timer start ---

class TimerStartTest : public ProfileScreenTest, public ::testing::WithParamInterface<TimerStart> {};

TEST_P(TimerStartTest, TheTimerRunsFromInitialisationOrFromTheFirstStart) {
    profile.timerStart = GetParam();
    open();
    EXPECT_EQ(ctx.tickers.last()->isActive(), GetParam() == TimerStart::AtInitialisation);
    screen->Start_Test();
    EXPECT_TRUE(ctx.tickers.last()->isActive());
    // Sixty ticks use up the one-minute test that the screen opens with.
    tick(60);
    EXPECT_TRUE(ctx.tickers.last()->isActive());  // it ticks on after the test
    focus(screen->passageList());                 // the fresh screen waits for its first start again
    EXPECT_EQ(ctx.tickers.last()->isActive(), GetParam() == TimerStart::AtInitialisation);
}

INSTANTIATE_TEST_SUITE_P(Starts, TimerStartTest, ::testing::Values(TimerStart::AtInitialisation, TimerStart::ByStart));

TEST_F(ProfileScreenTest, WithoutHotKeysStartAndStopCarryNone) {
    profile.startStopHotKeys = false;
    open();
    // Qt derives a button's shortcut from an ampersand in its caption, so captions without one
    // must leave shortcut() empty.
    EXPECT_EQ(screen->startButton()->text(), QStringLiteral("START TEST"));
    EXPECT_EQ(screen->stopButton()->text(), QStringLiteral("STOP TEST"));
    EXPECT_TRUE(screen->startButton()->shortcut().isEmpty());
    screen->Start_Test();
    // With no START hot key, Alt+S stays with the layout button in Full Screen.
    EXPECT_EQ(screen->findChild<QPushButton*>(QStringLiteral("Command1"))->shortcut(),
              QKeySequence(Qt::ALT | Qt::Key_S));
}

}  // namespace
}  // namespace vandrel
