/*
 * Drives the Hindi learning screen over a program folder of its own, with a fixed clock, recorded
 * dialogs and a countdown moved by hand. The fixture writes the tables the screen reads and then
 * opens it; the tests start the exercise, send bytes to the typing box, tick seconds, and compare
 * the Alt-code box, the lit guides and the tables on disk. The tables have to exist before the
 * screen opens, because the passage comes from them. The last test uses a copy of the shipped
 * folder instead and compares pixels of the keyboard picture with the places of the key labels.
 */
#include "learning/hindi_learning_screen.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

#include "learning/guide_widgets.h"
#include "learning/hindi_keyboard_view.h"
#include "learning/hindi_learning.h"
#include "platform/backspace_trap.h"
#include "platform/table.h"
#include "platform/text_codec.h"
#include "services/table_layouts.h"
#include "support/program_folder.h"

namespace vandrel {
namespace {

using learning::Key_Guide;
using learning::KeyLabel;
using learning::Marker;
using learning::Side;
using test::TestContext;

// Every screen asked for opens.
class RecordingHost final : public ::vandrel::test::RecordingHost {
public:
    // With the flag set, requests for smry, key or acdetailkeyhindi succeed without being
    // registered first. New_Test needs that here, since ef becomes 1 when the fresh screen does
    // open.
    RecordingHost() { opensEverything = true; }
};

// Remembers the state and filters no events, so one test's trap cannot swallow Backspace in
// another.
class NullTrap final : public BackspaceTrap {
public:
    bool on = false;
    void set() override { on = true; }
    void clear() override { on = false; }
    bool isSet() const override { return on; }
};

constexpr Date kToday{2026, 12, 27};  // the fixed clock's day
// "d", the Alt-code byte 188, "k"; then "Uj" and "eu".
const std::string kPassage = "d\xBCk Uj eu";

// Gives each test a freshly opened screen on the one passage "Practice Set 1", with the exercise
// not yet started.
class HindiLearningTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the screen goes first and the context, host and
    // trap handed to it outlive it. Keep screen last.
    TestContext ctx{true};
    RecordingHost host;
    NullTrap trap;
    std::unique_ptr<HindiLearningScreen> screen;

    void SetUp() override {
        Table tmp = Table::create(ctx.folder.path() / "tmp.dbf", layouts::tmp());
        Record r = tmp.blankRecord();
        r.setText("name", "Practice Set 1");
        r.setText("dataeng", "English text that is never shown here");
        // The blanks around the passage must not reach the screen: the first test expects kPassage
        // without them. The English column holds other text, so reading the wrong column shows up
        // at once.
        r.setText("data", "  " + kPassage + "  ");
        // A fatal failure inside SetUp keeps the test body from running, so no test works on a
        // screen without its passage.
        ASSERT_TRUE(tmp.append(r));
        Table t = Table::create(ctx.folder.path() / "target.dbf", layouts::target(), true);
        Record g = t.blankRecord();
        // Far above what the tests type, so that no message about a reached target joins the
        // dialogs they count.
        g.setNumber("target", 1000);
        ASSERT_TRUE(t.append(g));
        // The host has to be in the context before the screen is built from it.
        ctx.context.host = &host;
        screen = std::make_unique<HindiLearningScreen>(ctx.context, trap);
        screen->open();
        screen->show();
        screen->activateWindow();
        QApplication::processEvents();
    }
    // Appends one practice of today to the named history, per or perhindi. A table that is not
    // there yet opens with status Missing and needs its layout before a record can be added.
    void addHistory(const char* table, int time) {
        Table per = Table::open(ctx.folder.path(), table);
        if (per.status() == TableStatus::Missing) per.setLayout(layouts::per());
        Record r = per.blankRecord();
        r.setText("set", "Practice Set 1");
        r.setNumber("time", time);
        r.setDate("date", kToday);
        r.setNumber("networds", 20);
        r.setNumber("accu", 90);
        ASSERT_TRUE(per.append(r));
    }
    // Sends each byte as the character the codec gives for it, so byte 188 arrives like any other
    // although no key of the keyboard stands for it. The space gets its real key code; the others
    // are told apart by their text alone.
    void type(const std::string& text) {
        for (char c : text) {
            const QString s(QChar(codec::toUnicode(static_cast<unsigned char>(c))));
            QTest::sendKeyEvent(QTest::Click, screen->typingBox(), c == ' ' ? Qt::Key_Space : Qt::Key_unknown, s,
                                Qt::NoModifier);
        }
    }
    // One tick is one second of the countdown: 60 ticks end the default exercise of one minute.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) ctx.tickers.last()->tick();
    }
    QString hint() const { return screen->altCodeBox()->text(); }
    QString value(Test_Screen::Figure f) const { return screen->figure(f); }
    // Opens the file anew at each call, so a check sees what the screen has written to disk so
    // far.
    Table table(const char* name) const { return Table::open(ctx.folder.path(), name); }
    int smryRows() const { return table("smry").count(); }
};

TEST_F(HindiLearningTest, OpensOnTheHindiPassageWithAnEmptyAltCodeBox) {
    EXPECT_EQ(screen->screenName(), QStringLiteral("acdetailkeyhindi"));
    EXPECT_EQ(codec::fromDisplay(screen->passageBox()->toPlainText()), kPassage);
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("01.00 Minuts"));
    for (QWidget* box : {static_cast<QWidget*>(screen->passageBox()), static_cast<QWidget*>(screen->typingBox())}) {
        EXPECT_EQ(box->font().family(), QStringLiteral("DevLys 010"));
        EXPECT_EQ(box->font().pointSize(), 17);
    }
    EXPECT_EQ(hint(), QString());
    EXPECT_FALSE(screen->altCodeBox()->isEnabled());
    EXPECT_TRUE(screen->altCodesButton()->isVisible());
    EXPECT_FALSE(screen->hindiButton()->isVisible());
    EXPECT_FALSE(screen->chapterButton()->isVisible());
    EXPECT_FALSE(screen->onlineTestButton()->isVisible());
    EXPECT_FALSE(screen->myContentsButton()->isVisible());
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("Label45"))->text(), codec::toDisplay("esa miyC/k uk gkus ij"));
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("Label20"))->text(), QStringLiteral("Use ALT Key:"));
    screen->durationList()->setCurrentIndex(2);
    // Setting the index from code does not emit activated, the signal a user's choice sends, so
    // the test emits it. Index 2 stands for 3 minutes.
    emit screen->durationList()->activated(2);
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("3.00 Minuts"));
}

TEST_F(HindiLearningTest, TheBoxShowsTheCodeOfEveryCharacterTheGuideShows) {
    screen->Start_Test();
    // The hint is "Alt + 0" followed by the byte in decimal: "d" is 100 and gives 0100, the blank
    // is 32 and gives 032.
    EXPECT_EQ(hint(), QStringLiteral("Alt + 0100"));  // "d"
    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("0"));
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QString());
    // Unlike key strokes and accuracy, these four figures hold a waiting text until the end; the
    // summary test finds the same text in smryhead.
    for (auto f : {Test_Screen::NetStrokes, Test_Screen::TotalWords, Test_Screen::Gross, Test_Screen::Net})
        EXPECT_EQ(value(f), QStringLiteral("Wait Till End")) << f;

    type("d");  // byte 188 is next: it lies on no key
    EXPECT_EQ(hint(), QStringLiteral("Alt + 0188"));
    EXPECT_TRUE(screen->lights().none());
    for (int k = 0; k < learning::kKeyLabelCount; ++k)
        EXPECT_FALSE(screen->hindiKeyboard()->lit(static_cast<KeyLabel>(k)));
    EXPECT_FALSE(screen->leftHand()->captionLit());
    EXPECT_FALSE(screen->rightHand()->captionLit());

    type(
        "\xBC"
        "k");  // the blank between the first two words
    EXPECT_EQ(hint(), QStringLiteral("Alt + 032"));
    EXPECT_TRUE(screen->hindiKeyboard()->lit(KeyLabel::FXSPACE));
    EXPECT_TRUE(screen->rightHand()->lit(Marker::RightThumb));

    type(" ");  // the capital U
    EXPECT_EQ(hint(), QStringLiteral("Alt + 085"));
    // A capital lights its letter and the Shift of the other hand: U belongs to the right index
    // finger, so the left little finger holds the left Shift.
    EXPECT_EQ(screen->lights(), Key_Guide('U'));
    EXPECT_TRUE(screen->rightHand()->lit(Marker::RightIndex));
    EXPECT_TRUE(screen->leftHand()->lit(Marker::LeftLittle));
    EXPECT_TRUE(screen->hindiKeyboard()->lit(KeyLabel::FXU));
    EXPECT_TRUE(screen->hindiKeyboard()->lit(KeyLabel::FXSHIFTL));
    EXPECT_TRUE(screen->leftHand()->captionLit());
    EXPECT_EQ(learning::hindiKeyCaption(KeyLabel::FXU), "U u");

    // The box keeps the last code while paused and after STOP.
    screen->Pause_Resume();
    EXPECT_EQ(hint(), QStringLiteral("Alt + 085"));
    screen->Pause_Resume();
    screen->Stop_Test();
    EXPECT_EQ(hint(), QStringLiteral("Alt + 085"));
    screen->Start_Test();  // after the end: the fresh screen, with an empty box
    EXPECT_EQ(hint(), QString());
}

TEST_F(HindiLearningTest, TimeOverDisablesTheBoxUntilThePauseButtonIsPressedTwice) {
    screen->Start_Test();
    type("d\xBCk Ur ");  // "Ur" for "Uj": one wrong word
    tick(60);
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(ctx.dialogs.shown.size(), 1u);  // no performance message
    EXPECT_EQ(ctx.dialogs.shown[0].text, QStringLiteral("Time over."));
    EXPECT_EQ(screen->performanceFirst()->text(),
              QStringLiteral("This is your best performance in all previous exercises of Practice Set 1."));
    EXPECT_FALSE(screen->performanceFirst()->isVisible());
    EXPECT_FALSE(screen->typingBox()->isEnabled());
    EXPECT_EQ(table("perhindi").count(), 1);
    EXPECT_EQ(table("per").status(), TableStatus::Missing);
    // Two words typed, one of them wrong, in one minute: (2 - 1) / 1 = 1.
    EXPECT_EQ(table("perhindi").record(1).number("networds"), 1);
    EXPECT_EQ(smryRows(), 1);
    const QString net = value(Test_Screen::Net);
    // Kept to show that keys sent to the disabled box change nothing, while the two keys after the
    // second press add exactly 2.
    const int counted = ctx.state.testcount.fkey;

    type("x ");  // the box is disabled: nothing arrives
    EXPECT_EQ(ctx.state.testcount.fkey, counted);
    EXPECT_EQ(smryRows(), 1);

    screen->Pause_Resume();
    EXPECT_FALSE(screen->typingBox()->isEnabled());
    screen->Pause_Resume();
    EXPECT_TRUE(screen->typingBox()->isEnabled());
    type("x ");  // counts and logs as during the exercise
    EXPECT_EQ(ctx.state.testcount.fkey, counted + 2);
    // The "x" is a wrong word and gets a row of its own, but the net figure and the history keep
    // what time over put there.
    EXPECT_EQ(smryRows(), 2);
    EXPECT_EQ(value(Test_Screen::Net), net);
    EXPECT_EQ(table("perhindi").count(), 1);
}

TEST_F(HindiLearningTest, TodaysMinutesComeFromTheHindiHistoryOnly) {
    addHistory("per", 5);
    addHistory("perhindi", 3);
    screen->Daily_Minutes();
    EXPECT_EQ(screen->minutesToday()->text(), QStringLiteral("3"));
    // 60 minutes a day less the 3 of perhindi; the 5 in per would give 55 or, added up, 52.
    EXPECT_EQ(screen->minutesMore()->text(), QStringLiteral("57"));
    screen->Start_Test();
    tick(60);
    EXPECT_EQ(screen->minutesToday()->text(), QStringLiteral("4"));
    EXPECT_EQ(table("per").count(), 1);  // untouched
}

TEST_F(HindiLearningTest, SummaryWhileRunningHandsOnTheWaitingFiguresAndUnnumberedRows) {
    screen->Start_Test();
    // The second blank ends a word without letters. It counts as a typed word and is logged as "[
    // Space ]", so "Ur" is the third word and the second row.
    type("d\xBCk  Ur ");  // an empty typed word, then a wrong one
    screen->summaryButton()->click();
    EXPECT_EQ(host.opened, (std::vector<QString>{QStringLiteral("smry")}));
    EXPECT_EQ(ctx.state.smryhead.lang, "HINDI");
    EXPECT_EQ(ctx.state.smryhead.fgwpm, "Wait Till End");
    EXPECT_EQ(ctx.state.smryhead.fnwpm, "Wait Till End");
    EXPECT_EQ(ctx.state.smryhead.facc, "");
    EXPECT_EQ(ctx.state.smryhead.fname, "27/12/26 10:30:45");
    const Table smry = table("smry");
    ASSERT_EQ(smry.count(), 2);
    EXPECT_EQ(smry.record(1).text("wrong"), "[ Space ]");
    EXPECT_EQ(smry.record(2).text("wrong"), "Ur");
    // While the exercise runs the rows carry no number yet.
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(smry.record(i).number("no"), 0) << i;
}

TEST_F(HindiLearningTest, SummaryAfterAnExerciseWithoutAWrongWordHasNoRows) {
    screen->Start_Test();
    type("d\xBCk Uj ");
    tick(60);
    screen->summaryButton()->click();
    EXPECT_EQ(table("smry").count(), 0);
}

TEST_F(HindiLearningTest, AltCodesOpenTheChartsWhileTheCountdownGoesOn) {
    screen->Start_Test();
    tick(5);
    screen->altCodesButton()->click();
    EXPECT_EQ(host.opened, (std::vector<QString>{QStringLiteral("key")}));
    tick(5);
    // 60 seconds less 5 before and 5 after the charts were opened.
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("0 : 50"));
    type("d");
    EXPECT_EQ(hint(), QStringLiteral("Alt + 0188"));
}

TEST_F(HindiLearningTest, NewTestOpensAFreshHindiScreen) {
    screen->New_Test();
    EXPECT_EQ(host.opened, (std::vector<QString>{QStringLiteral("acdetailkeyhindi")}));
    EXPECT_EQ(ctx.state.ef, 1);
}

}  // namespace
}  // namespace vandrel

namespace vandrel {
namespace {

// The shipped program folder: the Hindi keyboard picture lies under the labels, unscaled.
TEST(HindiKeyboardPicture, TheShippedPictureFitsTheScreensKeyboardAndItsKeysLieUnderTheLabels) {
    // Built without the argument the fixture passes, because this test needs the real pictures and
    // passages.
    TestContext ctx;  // a copy of the program folder, pictures included
    NullTrap trap;
    RecordingHost host;
    ctx.context.host = &host;
    HindiLearningScreen screen(ctx.context, trap);
    screen.open();
    screen.show();
    QApplication::processEvents();
    learning::HindiKeyboardView* view = screen.hindiKeyboard();
    ASSERT_TRUE(view->hasPicture());
    const QImage picture(QString::fromStdString((ctx.folder.path() / "newhindi2.png").string()));
    ASSERT_FALSE(picture.isNull());
    const QRectF body = view->bodyRect();
    // One pixel of tolerance for rounding. A larger difference would mean the picture is stretched
    // to fit and its keys drift away from the labels.
    EXPECT_NEAR(picture.width(), body.width(), 1.0);
    EXPECT_NEAR(picture.height(), body.height(), 1.0);

    const QImage shown = view->grab().toImage();
    // The colour of a bare key cap in the picture. The comparison below is exact, so a label that
    // lies across a key's edge or sign fails.
    const QColor cap(240, 240, 236);
    for (int i = 0; i < learning::kKeyLabelCount; ++i) {
        const auto label = static_cast<KeyLabel>(i);
        // Just inside the label's bottom-left corner the picture shows its key, bare.
        const QRect r = view->keyRect(label);
        EXPECT_EQ(shown.pixelColor(r.left() + 4, r.bottom() - 4), cap) << learning::keyLabelName(label);
    }
    // The keys carry the Hindi signs (drawn in blue and black), not the plain English legends.
    const QRect q = view->keyRect(KeyLabel::FXQ);
    // Counts pixels whose blue exceeds their red by more than 60. The cap colour (236 against 240)
    // and black (0 against 0) do not count, a pure blue (255 against 0) does.
    int blue = 0;
    for (int y = q.top(); y <= q.bottom(); ++y)
        for (int x = q.left(); x <= q.right(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            blue += c.blue() > c.red() + 60;
        }
    EXPECT_GT(blue, 5);
}

}  // namespace
}  // namespace vandrel
