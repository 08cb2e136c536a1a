// The end-of-test parameters of a profile, each value on a screen built with it: accuracy rule,
// result fields, START after a finished test, the typing box after time over, the list after
// STOP, the STOP warning, the target check and the SUMMARY target.
#include <QComboBox>
#include <QLabel>

#include "typing_tests/profile_fixture.h"

namespace vandrel {
namespace {

using test::ProfileScreenTest;

// --- 9. accuracy rule ---

struct AccuracyCase {
    AccuracyRule rule;
    // True ends the test through Stop_Test(), false lets 60 ticks run it out. The two ways can
    // give different figures for the same typing.
    bool stop;
    const char* typed;
    // The figure is padded on the left to seven characters, so the leading blanks in the cases
    // count.
    const char* accuracy;
};

class AccuracyRuleTest : public ProfileScreenTest, public ::testing::WithParamInterface<AccuracyCase> {};

TEST_P(AccuracyRuleTest, TimeOverAndStopMeasureByTheRule) {
    const AccuracyCase& c = GetParam();
    profile.accuracy = c.rule;
    open();
    screen->Start_Test();
    type(c.typed);
    if (c.stop)
        screen->Stop_Test();
    else
        tick(60);
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QString::fromLatin1(c.accuracy));
}

// "The cot " has one wrong word out of two, hence 100 - 50 = 50. Under S the same eight typed
// characters score 100 at time over and less at STOP, the final blank being the difference.
// Nothing typed at all gives 0 and not a failed division.
INSTANTIATE_TEST_SUITE_P(Rules, AccuracyRuleTest,
                         ::testing::Values(
                             // W: 100 less the share of wrong words ("cot"), at time over and at STOP alike.
                             AccuracyCase{AccuracyRule::W, false, "The cot ", " 50.00%"},
                             AccuracyCase{AccuracyRule::W, true, "The cot ", " 50.00%"},
                             // E: W as the provisional figure (a screen's evaluation may overwrite it at its hook).
                             AccuracyCase{AccuracyRule::E, false, "The cot ", " 50.00%"},
                             // S: the similarity of the typed text to as much of the passage; time over trims the
                             // typed text first, STOP keeps its final blank.
                             AccuracyCase{AccuracyRule::S, false, "The cat ", "100.00%"},
                             AccuracyCase{AccuracyRule::S, true, "The cat ", " 93.33%"},
                             AccuracyCase{AccuracyRule::S, true, "", "  0.00%"}));

// The trimming reaches further than the accuracy figure: both the session's typed text and the
// typing box lose the final blank, so the two stay equal. Eight characters are typed and seven
// remain.
TEST_F(ProfileScreenTest, SimilarityAtTimeOverTrimsTheTypedText) {
    profile.accuracy = AccuracyRule::S;
    open();
    screen->Start_Test();
    type("The cat ");
    tick(60);
    EXPECT_EQ(screen->session().typed(), "The cat");
    EXPECT_EQ(screen->typingBox()->toPlainText(), QStringLiteral("The cat"));
}

// --- 10. result fields shown ---

struct FieldsCase {
    ResultFields fields;
    bool keyStrokes, deleted, net;
};

class ResultFieldsTest : public ProfileScreenTest, public ::testing::WithParamInterface<FieldsCase> {};

// The choice of fields affects which labels show and not what is worked out, so the figures are
// read through value() even where their labels are hidden.
TEST_P(ResultFieldsTest, HiddenFiguresAreStillComputed) {
    profile.resultFields = GetParam().fields;
    open();
    // Looks the label up by object name; a label that does not exist counts as not shown.
    const auto shownValue = [&](const char* name) {
        auto* l = screen->findChild<QLabel*>(QString::fromLatin1(name));
        return l && l->isVisibleTo(screen.get());
    };
    EXPECT_EQ(shownValue("keyStrokesValue"), GetParam().keyStrokes);
    EXPECT_EQ(shownValue("deletedValue"), GetParam().deleted);
    EXPECT_EQ(shownValue("netValue"), GetParam().net);
    EXPECT_TRUE(shownValue("grossValue"));
    EXPECT_TRUE(shownValue("accuracyValue"));
    screen->Start_Test();
    type("The cot ");
    tick(60);
    // Eight characters were typed but the count is 7, one less than the keys pressed.
    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("7"));
    // Two words typed less one wrong word ("cot") gives 1 for the one-minute test.
    EXPECT_EQ(value(Test_Screen::Net), QStringLiteral("1"));
}

// Gross and accuracy show in each set. Five drops key strokes and deletions, Four drops the net
// figure as well, and Six drops the deletions alone.
INSTANTIATE_TEST_SUITE_P(Fields, ResultFieldsTest,
                         ::testing::Values(FieldsCase{ResultFields::All7, true, true, true},
                                           FieldsCase{ResultFields::Five, false, false, true},
                                           FieldsCase{ResultFields::Four, false, false, false},
                                           FieldsCase{ResultFields::Six, true, false, true}));

// --- 11. START after a finished test ---

struct StartCase {
    StartAfterFinished rule;
    bool enabledWhileRunning;
    bool enabledAfterEnd;
    // Says whether moving to the passage list after the end clears the finished test away.
    bool listFocusGivesFreshScreen;
};

class StartRuleTest : public ProfileScreenTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartRuleTest, StartIsEnabledAsTheRuleSays) {
    const StartCase& c = GetParam();
    profile.startAfterFinished = c.rule;
    open();
    screen->Start_Test();
    EXPECT_EQ(screen->startButton()->isEnabled(), c.enabledWhileRunning);
    type("The ");
    tick(60);
    EXPECT_EQ(screen->startButton()->isEnabled(), c.enabledAfterEnd);
    focus(screen->passageList());
    // A fresh screen is recognised by two signs that must agree: the stop flag back at 0 and the
    // waiting text in place of the word total. Under Once neither may appear, so the finished
    // result stays in view.
    EXPECT_EQ(ctx.state.testflags.stopornot == 0, c.listFocusGivesFreshScreen);
    EXPECT_EQ(value(Test_Screen::TotalWords) == QStringLiteral("Wait Till End Test"), c.listFocusGivesFreshScreen);
}

// Open leaves START enabled even during a test, R blocks it until the test ends, and Once keeps it
// disabled from the first start onwards.
INSTANTIATE_TEST_SUITE_P(Rules, StartRuleTest,
                         ::testing::Values(StartCase{StartAfterFinished::Open, true, true, true},
                                           StartCase{StartAfterFinished::R, false, true, true},
                                           StartCase{StartAfterFinished::Once, false, false, false}));

TEST_F(ProfileScreenTest, OneTestPerOpeningNeedsNewTest) {
    profile.startAfterFinished = StartAfterFinished::Once;
    profile.newTestTarget = "hindi1";
    open();
    screen->Start_Test();
    screen->Stop_Test();
    EXPECT_FALSE(screen->startButton()->isEnabled());
    // Qt's click() does nothing on a disabled button, so this goes the way a user would; calling
    // Start_Test() directly would bypass that guard.
    screen->startButton()->click();  // disabled: nothing happens
    EXPECT_EQ(ctx.state.testcount.fstart, 0);
    // Nothing was typed before STOP, so the result is 0 words. It still stands after the click,
    // which shows that no new test began.
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("0"));
    screen->New_Test();
    EXPECT_EQ(host.opened, std::vector<QString>{QStringLiteral("hindi1")});
    ASSERT_EQ(host.closed.size(), 1u);
}

// --- 12. typing box after time over and 13. list after STOP ---

struct AfterCase {
    TypingBoxAfterTimeOver box;
    // Picks another passage while the test runs, which itself disables the typing box and so
    // changes the state that time over meets.
    bool pickDuringTest;
    bool enabled;
};

class TypingBoxAfterTimeOverTest : public ProfileScreenTest, public ::testing::WithParamInterface<AfterCase> {};

TEST_P(TypingBoxAfterTimeOverTest, TimeOverSwitchesTheTypingBoxAsTheRuleSays) {
    profile.typingBoxAfterTimeOver = GetParam().box;
    open();
    screen->Start_Test();
    if (GetParam().pickDuringTest) {
        screen->passageList()->setCurrentIndex(1);
        // setCurrentIndex() alone does not send activated(), so the pick has to be signalled by
        // hand.
        emit screen->passageList()->activated(1);
    }
    tick(60);
    EXPECT_EQ(screen->typingBox()->isEnabled(), GetParam().enabled);
}

// On starts from a box disabled by the pick and Off from an enabled one, so each has something to
// change. Untouched keeps what it finds, and therefore needs both states: enabled without a pick,
// disabled after one.
INSTANTIATE_TEST_SUITE_P(Rules, TypingBoxAfterTimeOverTest,
                         ::testing::Values(AfterCase{TypingBoxAfterTimeOver::On, true, true},
                                           AfterCase{TypingBoxAfterTimeOver::Off, false, false},
                                           AfterCase{TypingBoxAfterTimeOver::Untouched, false, true},
                                           AfterCase{TypingBoxAfterTimeOver::Untouched, true, false}));

class ListAfterStopTest : public ProfileScreenTest, public ::testing::WithParamInterface<bool> {};

// The parameter decides about the list alone; the typing box must be disabled for both values.
TEST_P(ListAfterStopTest, StopEnablesOrDisablesThePassageListAndAlwaysDisablesTheTypingBox) {
    profile.listEnabledAfterStop = GetParam();
    open();
    screen->Start_Test();
    screen->Stop_Test();
    EXPECT_EQ(screen->passageList()->isEnabled(), GetParam());
    EXPECT_FALSE(screen->typingBox()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Rules, ListAfterStopTest, ::testing::Bool());

// --- 14. STOP warning ---

class StopWarningTest : public ProfileScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StopWarningTest, TheWarningComesBeforeOrAfterTheSwitchBackToSmallView) {
    // The last member is the order: true shows the warning while Full Screen still stands, false
    // shows it after the return to Small View.
    profile.stopWarning = {"Stop now?", "Careful", GetParam()};
    open();
    screen->Start_Test();
    // The order can be seen only if the test begins in Full Screen, so anything else ends the test
    // here.
    ASSERT_EQ(ctx.state.testflags.fsbutton, 1);
    // Matches neither expected value, so a hook that never ran could not pass for a layout that
    // was seen.
    int layoutSeen = -1;
    // Runs as the dialog is shown and notes the layout flag at that moment; after Stop_Test() the
    // flag is 0 for both orders and would tell nothing.
    ctx.dialogs.onShow = [&](const test::ScriptedDialogs::Shown&) { layoutSeen = ctx.state.testflags.fsbutton; };
    screen->Stop_Test();
    ASSERT_EQ(ctx.dialogs.shown.size(), 1u);
    EXPECT_EQ(ctx.dialogs.shown[0].text, QStringLiteral("Stop now?"));
    EXPECT_EQ(ctx.dialogs.shown[0].title, QStringLiteral("Careful"));
    EXPECT_EQ(layoutSeen, GetParam() ? 1 : 0);
    EXPECT_EQ(ctx.state.testflags.fsbutton, 0);
}

INSTANTIATE_TEST_SUITE_P(Order, StopWarningTest, ::testing::Bool());

// --- 15. target check ---

struct TargetCase {
    bool check;
    bool logging;
    int congratulations;
};

class TargetCheckTest : public ProfileScreenTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetCheckTest, TimeOverComparesTheNetFigureAsShown) {
    profile.targetCheck = GetParam().check;
    profile.logWrongWords = GetParam().logging;
    open();
    // Replaces the 0 that SetUp() stored. The screen is already open, so the congratulation below
    // depends on the target being read later than the opening.
    ASSERT_TRUE(Table::open(ctx.folder.path(), "target").replaceNumber(1, "target", 4));
    screen->Start_Test();
    // Against "The cat sat on" the words "cot" and "sot" are wrong: with logging 4 - 2 = 2, which
    // misses the target of 4. Without logging nothing is taken off, and a net figure of 4 that
    // equals the target is enough.
    type("The cot sot on ");  // Gross 4; Net 2 with logging, 4 without
    tick(60);
    EXPECT_EQ(shown("Congratulations !!! You achieved your target of Net words: 4 per minut."),
              GetParam().congratulations);
}

// The third case would reach the target too, so its 0 comes from the check being switched off.
INSTANTIATE_TEST_SUITE_P(Checks, TargetCheckTest,
                         ::testing::Values(TargetCase{true, true, 0}, TargetCase{true, false, 1},
                                           TargetCase{false, false, 0}));

// --- 16. SUMMARY target ---

struct SummaryCase {
    SummaryTarget target;
    bool button;
    // Null where SUMMARY opens nothing; the language is then not compared either.
    const char* opens;
    const char* lang;
};

class SummaryTargetTest : public ProfileScreenTest, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(SummaryTargetTest, SummaryOpensTheScreenOfItsLanguage) {
    profile.summary = GetParam().target;
    open();
    EXPECT_EQ(screen->summaryButton()->isVisibleTo(screen.get()), GetParam().button);
    screen->Start_Test();
    type("The  ");
    screen->Stop_Test();
    // For None the button is hidden, but Qt's click() does not ask for visibility, so this also
    // checks that a click reaching it opens nothing.
    screen->summaryButton()->click();
    if (GetParam().opens) {
        EXPECT_EQ(host.opened, std::vector<QString>{QString::fromLatin1(GetParam().opens)});
        // The language goes into the shared state along with the opening, so both have to match
        // the target.
        EXPECT_EQ(ctx.state.smryhead.lang, GetParam().lang);
    } else {
        EXPECT_TRUE(host.opened.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, SummaryTargetTest,
                         ::testing::Values(SummaryCase{SummaryTarget::English, true, "smryeng", "ENGLISH"},
                                           SummaryCase{SummaryTarget::Hindi, true, "smry", "HINDI"},
                                           SummaryCase{SummaryTarget::None, false, nullptr, ""}));

}  // namespace
}  // namespace vandrel
