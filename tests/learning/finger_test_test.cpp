// acdetaillrn, the English test screen with the hands-only finger guide, over a small passage
// library: what the markers show key by key, its Backspace, its one test per opening and where
// NEW TEST and BACK lead.
#include "learning/finger_test.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <initializer_list>

#include "learning/guide_widgets.h"
#include "learning/learning_screens.h"
#include "platform/table.h"
#include "platform/text_codec.h"
#include "services/table_layouts.h"
#include "support/program_folder.h"

namespace vandrel {
namespace {

using learning::Lights;
using learning::Marker;
using learning::Side;

// Every screen asked for opens.
class RecordingHost final : public ::vandrel::test::RecordingHost {
public:
    RecordingHost() { opensEverything = true; }
};

// What a key should light: these markers and, for a Shift, that side's caption.
Lights lit(std::initializer_list<Marker> markers, std::optional<Side> shift = std::nullopt) {
    Lights l;
    for (Marker m : markers) l.markers.set(static_cast<size_t>(m));
    // Caption bit 0 is the left hand and bit 1 the right.
    if (shift) l.captions.set(*shift == Side::Left ? 0 : 1);
    return l;
}

// Gives failures a readable form. The bits print with the highest index first, so captions "10"
// mean that the right one is lit.
std::string describe(const Lights& l) { return l.markers.to_string() + "/" + l.captions.to_string(); }

class FingerTestTest : public ::testing::Test {
protected:
    test::TestContext ctx{true};
    RecordingHost host;
    std::unique_ptr<FingerTestScreen> screen;

    void SetUp() override {
        Table tmp = Table::create(ctx.folder.path() / "tmp.dbf", layouts::tmp());
        addPassage(tmp, "Practice Set 1", "ab cd Bob mn, xy.");
        addPassage(tmp, "Article 2", "Rivers feed the plains");
        Table target = Table::create(ctx.folder.path() / "target.dbf", layouts::target());
        Record r = target.blankRecord();
        r.setNumber("target", 1);  // any net figure reaches it
        target.append(r);
        ctx.context.host = &host;
        screen = std::make_unique<FingerTestScreen>(ctx.context);
        screen->open();
        screen->show();
        screen->activateWindow();
        // Lets the window become active, because the typing box can report the focus only in an
        // active window.
        QApplication::processEvents();
    }
    static void addPassage(Table& t, const std::string& name, const std::string& text) {
        Record r = t.blankRecord();
        r.setText("name", name);
        r.setText("dataeng", text);
        ASSERT_TRUE(t.append(r));
    }
    void type(const std::string& text) {
        for (char c : text) {
            // The cast keeps bytes above 127 from turning negative before they are decoded. Apart
            // from the blank, a key carries no real key code, so the screen has to go by the text
            // of the event.
            const QString s(QChar(codec::toUnicode(static_cast<unsigned char>(c))));
            QTest::sendKeyEvent(QTest::Click, screen->typingBox(), c == ' ' ? Qt::Key_Space : Qt::Key_unknown, s,
                                Qt::NoModifier);
        }
    }
    void backspace() { QTest::keyClick(screen->typingBox(), Qt::Key_Backspace); }
    void tick(int n = 1) {
        // Moves the screen's clock by hand, so no real time passes; tick(60) uses up the one
        // minute set at opening.
        for (int i = 0; i < n; ++i) ctx.tickers.last()->tick();
    }
    // Gives null for an unknown name, and the callers use the result unchecked, so the name has to
    // match an existing button.
    QPushButton* control(const char* name) const { return screen->findChild<QPushButton*>(QString::fromLatin1(name)); }
    // Every marker of both hands as the screen paints it.
    void expectPainted(const Lights& expected) const {
        // Goes through all markers, not only the expected ones, so a marker left lit from the
        // previous key fails as well. Pink is lit and pale green unlit.
        for (int i = 0; i < learning::kMarkerCount; ++i) {
            const auto m = static_cast<Marker>(i);
            const learning::HandView* hand = learning::isLeftHand(m) ? screen->leftHand() : screen->rightHand();
            EXPECT_EQ(hand->markerColour(m), expected.marker(m) ? QColor(255, 0, 128) : QColor(209, 230, 191))
                << learning::markerName(m);
        }
        EXPECT_EQ(screen->leftHand()->captionLit(), expected.caption(Side::Left));
        EXPECT_EQ(screen->rightHand()->captionLit(), expected.caption(Side::Right));
    }
};

TEST_F(FingerTestTest, OpensIdleWithItsRowAndNoMarkerLit) {
    FingerTestScreen& s = *screen;
    ASSERT_NE(s.passageListBox(), nullptr);
    EXPECT_EQ(s.passageList()->count(), 2);
    EXPECT_EQ(s.passageBox()->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(s.passageBox()->font().pointSize(), 17);
    EXPECT_FALSE(s.passageBox()->isEnabled());
    EXPECT_FALSE(s.typingBox()->isEnabled());
    EXPECT_FALSE(s.stopButton()->isEnabled());
    EXPECT_EQ(s.figure(Test_Screen::Deleted), QString());
    EXPECT_EQ(s.countdownDisplay()->text(), QStringLiteral("01.00 Minuts"));
    EXPECT_TRUE(ctx.tickers.last()->isActive());  // Timer2 runs from the opening
    EXPECT_EQ(ctx.state.tmpky, 1);
    EXPECT_FALSE(s.altCodesButton()->isVisibleTo(&s));
    EXPECT_FALSE(s.onlineTestButton()->isVisibleTo(&s));
    EXPECT_TRUE(s.pauseButton()->isVisibleTo(&s));
    EXPECT_FALSE(s.startButton()->isInvisible());  // a visible START TEST
    EXPECT_EQ(control("Command12")->text(), QStringLiteral("&BACK"));
    EXPECT_EQ(s.findChild<QLabel*>(QStringLiteral("Label18"))->text(),
              QStringLiteral("Words and charactor calculation will not be correct if you stop test in mid."));
    expectPainted({});

    s.setFontButton()->click();
    ASSERT_EQ(ctx.dialogs.fontRequests.size(), 1u);
    EXPECT_EQ(ctx.dialogs.fontRequests[0], QStringLiteral("Arial,17,R"));

    ScreenRegistry registry;
    registerLearningScreens(registry);
    std::unique_ptr<Screen> byName(registry.make(QStringLiteral("acdetaillrn"), ctx.context));
    EXPECT_NE(qobject_cast<FingerTestScreen*>(byName.get()), nullptr);
}

TEST_F(FingerTestTest, TheGuideFollowsTheWordsFromTheThirdOnAndCountsKeys) {
    screen->startButton()->click();
    expectPainted({});  // the start lights nothing
    struct Step {
        char key;
        Lights expected;
    };
    // Each row holds the key typed and the lights it leaves for the key to come. The blank after
    // "cd" lights the B of "Bob" with its Shift, B lights o, and o lights b. A blank moves the
    // guide on to the next word even when the current one is unfinished: typed in place of the
    // comma of "mn,", it already lights the x of "xy.".
    const Step steps[] = {
        {'a', lit({Marker::RightThumb})},  // the first two words: the Space's thumb at every key
        {'b', lit({Marker::RightThumb})},
        {' ', lit({})},  // the Space ending the first word
        {'c', lit({Marker::RightThumb})},
        {'x', lit({Marker::RightThumb})},                                   // a wrong key changes nothing
        {' ', lit({Marker::LeftIndex, Marker::RightLittle}, Side::Right)},  // "Bob": a capital B
        {'B', lit({Marker::RightRing})},                                    // o
        {'o', lit({Marker::LeftIndex})},                                    // b alone
        {'b', lit({Marker::RightThumb})},                                   // the word is used up
        {' ', lit({Marker::RightIndex})},                                   // "mn,": m
        {'m', lit({Marker::RightIndex})},                                   // n
        {'n', lit({Marker::RightMiddle})},                                  // ,
        {' ', lit({Marker::LeftRing})},  // "xy.": the guide never compares, one key early
        {'x', lit({Marker::RightIndex})},
        {'y', lit({Marker::RightRing})},  // .
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(std::string("after '") + st.key + "'");
        type(std::string(1, st.key));
        // The state and the painted hands are checked separately, so a change of lights that is
        // never repainted is found too.
        EXPECT_EQ(describe(screen->lights()), describe(st.expected));
        expectPainted(st.expected);
    }
}

TEST_F(FingerTestTest, BackspaceNeverShortensTheTextCountsOnlyInsideAWordAndLightsNothing) {
    screen->startButton()->click();
    type("ab cd B");
    ASSERT_FALSE(screen->lights().none());
    // Kept to show that a Backspace adds nothing to the key count; it goes to the Deleted figure
    // instead.
    const int keys = ctx.state.testcount.fkey;
    backspace();
    // Only the first 7 bytes are compared, because the Backspace leaves a selected blank behind
    // the text and takes no letter away.
    EXPECT_EQ(screen->typingBox()->bytes().substr(0, 7), "ab cd B");
    EXPECT_EQ(screen->figure(Test_Screen::Deleted), QStringLiteral("1"));
    EXPECT_TRUE(screen->lights().none());
    expectPainted({});
    EXPECT_EQ(ctx.state.testcount.fkey, keys);
    EXPECT_EQ(ctx.state.tmpky, 3);  // the guide does not move: "o" comes next

    type("o ");  // the blank the Backspace left selected is replaced
    const std::string afterBlank = screen->typingBox()->bytes();
    // Now the caret stands after a finished word. Here the key does nothing at all: the text stays
    // the same to the last byte and Deleted remains 1.
    backspace();
    EXPECT_EQ(screen->typingBox()->bytes(), afterBlank);
    EXPECT_EQ(screen->figure(Test_Screen::Deleted), QStringLiteral("1"));
}

TEST_F(FingerTestTest, ResumeInAWordStartsItsCharactersAfresh) {
    screen->startButton()->click();
    type("ab cd Bo");
    screen->pauseButton()->click();
    EXPECT_EQ(screen->pauseButton()->text(), QStringLiteral("RESUME"));
    screen->pauseButton()->click();
    ASSERT_TRUE(screen->typingBox()->hasFocus());
    // The resume puts the position in the word back although "Bo" is already typed. The next key,
    // b, lights the Space's thumb, the one after it lights the capital B with its Shift, and the
    // third lights o, so the guide goes through "Bob" once more from its beginning.
    EXPECT_EQ(ctx.state.tmpky, 0);
    type("b");
    EXPECT_EQ(describe(screen->lights()), describe(lit({Marker::RightThumb})));
    type("x");
    EXPECT_EQ(describe(screen->lights()), describe(lit({Marker::LeftIndex, Marker::RightLittle}, Side::Right)));
    type("x");
    EXPECT_EQ(describe(screen->lights()), describe(lit({Marker::RightRing})));
}

TEST_F(FingerTestTest, OneTestPerOpeningWithoutTargetMessage) {
    screen->startButton()->click();
    EXPECT_FALSE(screen->startButton()->isEnabled());
    // Three correct words in one minute are well above the target of 1, so the single dialog below
    // means that this screen leaves the target message out, not that the target was missed.
    type("ab cd Bob ");
    tick(60);
    EXPECT_EQ(ctx.dialogs.lastText(), QStringLiteral("Time over."));
    EXPECT_EQ(ctx.dialogs.shown.size(), 1u);  // no target message, no upload offer
    EXPECT_FALSE(screen->startButton()->isEnabled());
    // Time over locks only START TEST. Typing, STOP and the passage list stay usable until STOP is
    // pressed.
    EXPECT_TRUE(screen->typingBox()->isEnabled());
    EXPECT_TRUE(screen->stopButton()->isEnabled());
    EXPECT_TRUE(screen->passageList()->isEnabled());

    // The first click locks the typing box and the list but not the button itself, so a second
    // click is accepted and shows the same warning again.
    screen->stopButton()->click();
    screen->stopButton()->click();
    EXPECT_EQ(ctx.dialogs.count(QStringLiteral("You have stop the test before the selected time. The result may not be "
                                               "correct if you stop the test in mid.")),
              2);
    EXPECT_FALSE(screen->passageList()->isEnabled());
    EXPECT_FALSE(screen->typingBox()->isEnabled());
    EXPECT_TRUE(screen->stopButton()->isEnabled());
    EXPECT_FALSE(screen->startButton()->isEnabled());
}

TEST_F(FingerTestTest, LineToLineTogglesByThePassageBoxHeight) {
    screen->lineToLineBox()->click();
    // One line of the box's font high, ending where the strip of 29 from 329 ends.
    EXPECT_EQ(screen->passageBox()->geometry().bottom(), 329 + 29 - 1);
    EXPECT_EQ(screen->passageBox()->height(), screen->passageBox()->oneLineHeight());
    screen->lineToLineBox()->click();
    EXPECT_EQ(screen->passageBox()->geometry().top(), 84);
    EXPECT_EQ(screen->passageBox()->height(), 305);
    // The full box covers 84 to 388, so the typing box may begin at 389 at the earliest.
    EXPECT_GE(screen->typingBox()->geometry().top(), 84 + 305);  // the typing box lies below it
}

TEST_F(FingerTestTest, NewTestLeadsToThePracticeScreenAndBackOnlyCloses) {
    // The screen asks for the practice screen by name, sets ef to 1 and closes itself, in one
    // click.
    control("Command11")->click();
    EXPECT_EQ(host.opened, std::vector<QString>{QStringLiteral("acdetail")});
    EXPECT_EQ(ctx.state.ef, 1);
    ASSERT_EQ(host.closed.size(), 1u);

    host.opened.clear();
    host.closed.clear();
    // A second screen, because the first has already asked to be closed. ef still holds the 1 left
    // by NEW TEST, so the 0 checked below shows that it is set back by the new opening or by BACK.
    screen = std::make_unique<FingerTestScreen>(ctx.context);
    screen->open();
    control("Command12")->click();
    EXPECT_TRUE(host.opened.empty());
    EXPECT_EQ(ctx.state.ef, 0);
    EXPECT_EQ(host.closed.size(), 1u);
}

}  // namespace
}  // namespace vandrel
