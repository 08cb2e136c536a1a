// The key-handler parameters of a profile, each value on a screen built with it: Backspace rule,
// live marking, error sound and wrong-word logging.
#include <QCheckBox>

#include "typing_tests/profile_fixture.h"

namespace vandrel {
namespace {

using test::ProfileScreenTest;
const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kBlack(0, 0, 0);

// --- 5. Backspace rule ---

struct BackspaceCase {
    BackspaceRule rule;
    bool enableTicked;
    const char* afterWord;    // the typed text after "The " and a Backspace
    const char* afterLetter;  // then "ca" and a Backspace
    int deleted;
    int keyStrokes;
};

class BackspaceRuleTest : public ProfileScreenTest, public ::testing::WithParamInterface<BackspaceCase> {};

TEST_P(BackspaceRuleTest, EachRuleGuardsCountsAndDeletesAsItSays) {
    const BackspaceCase& c = GetParam();
    profile.backspace = c.rule;
    profile.enableBackspaceShown = c.rule == BackspaceRule::GE;
    open();
    EXPECT_EQ(screen->enableBackspaceBox()->isVisibleTo(screen.get()), c.rule == BackspaceRule::GE);
    screen->enableBackspaceBox()->setChecked(c.enableTicked);
    screen->Start_Test();
    type("The ");
    backspace();
    EXPECT_EQ(screen->session().typed(), c.afterWord);
    type("ca");
    backspace();
    EXPECT_EQ(screen->session().typed(), c.afterLetter);
    EXPECT_EQ(codec::fromDisplay(screen->typingBox()->toPlainText()), c.afterLetter);
    EXPECT_EQ(ctx.state.testcount.fdel, c.deleted);
    EXPECT_EQ(ctx.state.testcount.fkey, c.keyStrokes);
}

INSTANTIATE_TEST_SUITE_P(Rules, BackspaceRuleTest,
                         ::testing::Values(
                             // The guard: a finished word stays, a letter goes and counts as deleted.
                             BackspaceCase{BackspaceRule::G, false, "The ", "The c", 1, 5},
                             // G+E unticked is G; ticked the Backspace is an ordinary key: deletes, is a key stroke.
                             BackspaceCase{BackspaceRule::GE, false, "The ", "The c", 1, 5},
                             BackspaceCase{BackspaceRule::GE, true, "The", "Thec", 0, 7},
                             // G0: the guard without the count.
                             BackspaceCase{BackspaceRule::G0, false, "The ", "The c", 0, 5},
                             // F: deletes freely, counts nowhere.
                             BackspaceCase{BackspaceRule::F, false, "The", "Thec", 0, 5},
                             // A: the text is never shortened; a deletion counts after a letter only.
                             BackspaceCase{BackspaceRule::A, false, "The ", "The ca", 1, 5},
                             // X: the key is swallowed.
                             BackspaceCase{BackspaceRule::X, false, "The ", "The ca", 0, 5}));

// --- 6. live marking and 7. error sound and 8. logging ---

struct MarkingCase {
    LiveMarking marking;
    QColor wrongColour;  // "Teh" for "The"
    QColor nextColour;   // "cat"
    bool nextUnderlined;
    bool nextBold;
    bool frame;
    int beeps;
};

class LiveMarkingTest : public ProfileScreenTest, public ::testing::WithParamInterface<MarkingCase> {};

TEST_P(LiveMarkingTest, EachMarkingColoursBeepsAndFramesAsItSays) {
    const MarkingCase& c = GetParam();
    profile.marking = c.marking;
    open();
    screen->Start_Test();
    type("Teh ");
    if (c.wrongColour.isValid()) {
        EXPECT_EQ(colourAt(0), c.wrongColour);
        EXPECT_EQ(colourAt(4), c.nextColour);
    } else {  // nothing marked
        EXPECT_FALSE(formatAt(0).hasProperty(QTextFormat::ForegroundBrush));
        EXPECT_FALSE(formatAt(4).hasProperty(QTextFormat::ForegroundBrush));
    }
    EXPECT_EQ(formatAt(4).fontUnderline(), c.nextUnderlined);
    EXPECT_EQ(formatAt(4).fontWeight() == QFont::Bold, c.nextBold);
    EXPECT_EQ(ctx.sound.beeps, c.beeps);
    EXPECT_EQ(smryCount(), 1);  // every marking logs the wrong word
    EXPECT_EQ(screen->wrongWordFrame()->isVisibleTo(screen.get()), c.frame);
    type("c");  // the frame lasts until the next key
    EXPECT_FALSE(screen->wrongWordFrame()->isVisibleTo(screen.get()));
    type("at ");
    EXPECT_EQ(formatAt(4).fontWeight() == QFont::Bold, false);  // bold goes when the word is finished
}

INSTANTIATE_TEST_SUITE_P(Markings, LiveMarkingTest,
                         ::testing::Values(MarkingCase{LiveMarking::C, kRed, kBlue, true, false, false, 1},
                                           MarkingCase{LiveMarking::Cb, kRed, kBlue, true, true, false, 1},
                                           // K: the same steps in black, so nothing shows, yet it beeps.
                                           MarkingCase{LiveMarking::K, kBlack, kBlack, false, false, false, 1},
                                           MarkingCase{LiveMarking::Cf, kRed, kBlue, true, false, true, 1},
                                           // None: no marking and no beep, the row still follows logging.
                                           MarkingCase{LiveMarking::None, QColor(), QColor(), false, false, false, 0}));

TEST_F(ProfileScreenTest, TheFrameOfMarkingCfEnclosesThePassageBoxWhereverItStands) {
    profile.marking = LiveMarking::Cf;
    open();
    screen->Start_Test();  // Full Screen: the box is wide
    type("x ");
    const QRect box = screen->passageBox()->geometry();
    const QRect frame = screen->wrongWordFrame()->geometry();
    EXPECT_TRUE(frame.contains(box));
    EXPECT_EQ(frame.top(), box.top() - 5);
}

struct SoundCase {
    ErrorSound when;
    bool mutedAtOpening;
    bool tick;  // tick the mute box before typing
    int beeps;
};

class ErrorSoundTest : public ProfileScreenTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(ErrorSoundTest, TheBeepFollowsTheRuleAndTheMuteBox) {
    const SoundCase& c = GetParam();
    profile.errorSound = {c.when, "Mute Sound", c.when == ErrorSound::UnlessMuted, c.mutedAtOpening};
    open();
    EXPECT_EQ(screen->muteBox()->isVisibleTo(screen.get()), c.when == ErrorSound::UnlessMuted);
    EXPECT_EQ(screen->muteBox()->text(), QStringLiteral("Mute Sound"));
    EXPECT_EQ(screen->muteBox()->isChecked(), c.mutedAtOpening);
    if (c.tick) screen->muteBox()->setChecked(!screen->muteBox()->isChecked());
    screen->Start_Test();
    type("Teh ");
    EXPECT_EQ(ctx.sound.beeps, c.beeps);
    EXPECT_EQ(smryCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Sounds, ErrorSoundTest,
                         ::testing::Values(SoundCase{ErrorSound::Always, false, false, 1},
                                           SoundCase{ErrorSound::UnlessMuted, false, false, 1},
                                           SoundCase{ErrorSound::UnlessMuted, false, true, 0},
                                           SoundCase{ErrorSound::UnlessMuted, true, false, 0},
                                           SoundCase{ErrorSound::UnlessMuted, true, true, 1},
                                           SoundCase{ErrorSound::Never, false, false, 0}));

class LoggingTest : public ProfileScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LoggingTest, WithoutLoggingSmryIsEmptiedAndTheNetFigureEqualsTheGrossOne) {
    profile.logWrongWords = GetParam();
    open();
    {  // rows of an earlier test
        Table smry = Table::create(ctx.folder.path() / "smry.dbf", layouts::smry());
        Record r = smry.blankRecord();
        r.setText("right", "old");
        smry.append(r);
    }
    screen->Start_Test();
    type("The cot sot on ");
    EXPECT_EQ(ctx.sound.beeps, 2);  // the beep is not logging
    EXPECT_EQ(colourAt(4), kRed);
    tick(60);
    EXPECT_EQ(smryCount(), GetParam() ? 2 : 0);
    EXPECT_EQ(value(Test_Screen::Gross), QStringLiteral("4"));
    EXPECT_EQ(value(Test_Screen::Net), GetParam() ? QStringLiteral("2") : QStringLiteral("4"));
    EXPECT_EQ(value(Test_Screen::AccuracyValue), GetParam() ? QStringLiteral(" 50.00%") : QStringLiteral("100.00%"));
}

INSTANTIATE_TEST_SUITE_P(Logging, LoggingTest, ::testing::Bool());

}  // namespace
}  // namespace vandrel
