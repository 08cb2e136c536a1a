// The Hindi practice screen acdetailhindi1 over the shipped passage library, opened by name
// among the other screens as the main window opens them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "platform/table.h"
#include "platform/text_codec.h"
#include "services/record_grid.h"
#include "services/screen_host_double.h"
#include "services/service_screens.h"
#include "services/summary_screens.h"
#include "support/program_folder.h"
#include "typing_tests/typing_screen.h"
#include "typing_tests/typing_screens.h"

namespace vandrel {
namespace {

// Opens acdetailhindi1 through a StackHost, so that new tests, charts and summaries open and close
// as real screens. Time passes only through tick(), dialogs and downloads are answered by doubles
// in ctx, and results are read from ctx.state and the smry table.
class HindiPracticeTest : public ::testing::Test {
protected:
    test::TestContext ctx;  // a copy of the program folder: the shipped passages and charts
    ScreenRegistry registry;
    // Declared after ctx and registry, which it is built from, so it is destroyed before them.
    std::unique_ptr<test::StackHost> stack;

    // Both sets of screens are registered before the first one is opened by name; the service
    // screens are needed for the charts and the summary that some tests open.
    void SetUp() override {
        registerTypingScreens(registry);
        registerServiceScreens(registry, nullptr);
        stack = std::make_unique<test::StackHost>(registry, ctx.context);
        stack->window.show();
        ASSERT_TRUE(stack->openScreen(QStringLiteral("acdetailhindi1")));
        Table target = Table::open(ctx.folder.path(), "target");
        // Record numbers start at 1, and the count check skips the write when the table is empty.
        if (target.count() > 0) target.replaceNumber(1, "target", 1000);
    }
    // Null when the top screen is not a Test_Screen. Tests that open another screen on top
    // therefore keep their own pointer to the typing screen.
    Test_Screen* screen() const { return qobject_cast<Test_Screen*>(stack->topScreen()); }
    Screen* top() const { return stack->topScreen(); }
    // Carries out pending deleteLater calls at once, since no event loop runs between the steps of
    // a test.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Fires the most recently created ticker by hand. One tick is one second of the countdown:
    // after 40 ticks of a one-minute test the display reads "0 : 20".
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) ctx.tickers.last()->tick();
    }
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the signal is sent by hand.
    void pick(int index) {
        screen()->passageList()->setCurrentIndex(index);
        emit screen()->passageList()->activated(index);
    }
    // Delivers the focus event directly, so the result does not depend on the test window being
    // active.
    void focus(QWidget* w) {
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(w, &in);
    }
    void send(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text = QString()) {
        QKeyEvent e(type, key, modifiers, text);
        QApplication::sendEvent(screen()->typingBox(), &e);
    }
    // Bytes with a key are typed as their keys; bytes above 126 as Alt codes on the keypad.
    void type(const std::string& bytes) {
        for (char ch : bytes) {
            const auto b = static_cast<unsigned char>(ch);
            // Bytes up to 126 go as one click with their text. The others need the full Alt
            // sequence below, which the box must turn back into a single byte.
            if (b <= 126) {
                const QString s(QChar(codec::toUnicode(b)));
                QTest::sendKeyEvent(QTest::Click, screen()->typingBox(), b == ' ' ? Qt::Key_Space : Qt::Key_unknown, s,
                                    Qt::NoModifier);
                continue;
            }
            send(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
            char code[5];
            // The padding supplies the leading zero that a code must have: \xA1 is 161 and becomes
            // "0161". Five chars hold the four digits and the terminator.
            std::snprintf(code, sizeof code, "%04d", b);
            for (char d : std::string(code)) {
                const int key = Qt::Key_0 + (d - '0');
                send(QEvent::KeyPress, key, Qt::AltModifier | Qt::KeypadModifier, QString(QChar(d)));
                send(QEvent::KeyRelease, key, Qt::AltModifier | Qt::KeypadModifier, QString(QChar(d)));
            }
            send(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        }
    }
    // Pairs of the right and the wrong word, in table order, read anew from the table on each
    // call.
    std::vector<std::pair<std::string, std::string>> smryRows() const {
        std::vector<std::pair<std::string, std::string>> rows;
        Table::open(ctx.folder.path(), "smry").scan([&](int, const Record& r) {
            rows.emplace_back(r.text("right"), r.text("wrong"));
        });
        return rows;
    }
};

// Looks at the screen before any start: it must already show a passage, while the ticker is still
// idle.
TEST_F(HindiPracticeTest, OpensWithTheHindiPassagesInTheLegacyFontAndNoClock) {
    Test_Screen* s = screen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->passageList()->count(), 118);  // records 1 to 118: practice sets and articles
    EXPECT_EQ(s->passageBox()->font().family(), QStringLiteral("DevLys 010"));
    EXPECT_EQ(s->typingBox()->font().pointSize(), 17);
    EXPECT_FALSE(s->passageBox()->bytes().empty());
    EXPECT_FALSE(ctx.tickers.last()->isActive());  // Timer2 waits for the first start
    EXPECT_TRUE(s->altCodesButton()->isVisibleTo(s));
    EXPECT_EQ(s->findChild<QPushButton*>(QStringLiteral("Command1"))->text(), QStringLiteral("&Full View"));
    // START TEST and STOP TEST carry no hot keys here.
    EXPECT_TRUE(s->startButton()->shortcut().isEmpty());
    EXPECT_TRUE(s->stopButton()->shortcut().isEmpty());
}

// After time has run out, START does not begin a test but resets the screen in place. It takes
// another start to set the clock going again.
TEST_F(HindiPracticeTest, TimeOverDisablesTheTypingBoxAndStartGivesAFreshHindiScreen) {
    Test_Screen* s = screen();
    // Passage 3 and duration 1 are chosen so that the return of both lists to index 0 can be seen
    // later.
    pick(3);
    s->durationList()->setCurrentIndex(1);
    s->Start_Test();
    EXPECT_FALSE(s->startButton()->isEnabled());
    EXPECT_TRUE(ctx.tickers.last()->isActive());
    // Duration index 1 means two minutes, so 120 ticks use it up exactly.
    tick(120);
    ASSERT_EQ(ctx.dialogs.count(QStringLiteral("Time over.")), 1);
    EXPECT_FALSE(s->typingBox()->isEnabled());
    EXPECT_TRUE(s->startButton()->isEnabled());
    EXPECT_TRUE(s->stopButton()->isEnabled());
    EXPECT_TRUE(s->passageList()->isEnabled());

    s->startButton()->click();
    ASSERT_EQ(screen(), s);  // renewed in place: the same Hindi screen, never the English one
    EXPECT_EQ(s->screenName(), QStringLiteral("acdetailhindi1"));
    EXPECT_EQ(ctx.state.testflags.stopornot, 0);
    EXPECT_EQ(ctx.state.testcount.fstart, 0);
    EXPECT_EQ(s->passageList()->currentIndex(), 0);
    EXPECT_EQ(s->durationList()->currentIndex(), 0);
    EXPECT_EQ(s->passageBox()->font().family(), QStringLiteral("DevLys 010"));
    EXPECT_FALSE(ctx.tickers.last()->isActive());
    EXPECT_FALSE(s->typingBox()->isEnabled());
    EXPECT_TRUE(s->startButton()->isEnabled());
    // The host records each name it opens, so this covers the whole test and not just the screen
    // now on top.
    EXPECT_EQ(std::count(stack->opened.begin(), stack->opened.end(), QStringLiteral("acdetail")), 0);
}

// Covers two ways on from a stopped test: focus on the passage list clears the stop flag on the
// same screen, while New_Test replaces the screen with a new one.
TEST_F(HindiPracticeTest, NewTestAndTheListAfterAnEndedTestGiveTheHindiScreenAgain) {
    Test_Screen* s = screen();
    s->Start_Test();
    s->Stop_Test();
    // The warning comes before the switch back to Small View.
    EXPECT_EQ(ctx.dialogs.shown.back().title, QStringLiteral("Warning!!!"));
    EXPECT_TRUE(s->startButton()->isEnabled());
    focus(s->passageList());
    EXPECT_EQ(ctx.state.testflags.stopornot, 0);
    s->New_Test();
    // Lets the replaced screen be deleted. After this, s is only compared as a pointer and must
    // not be used to reach the screen.
    settle();
    EXPECT_EQ(stack->opened.back(), QStringLiteral("acdetailhindi1"));
    ASSERT_NE(screen(), nullptr);
    EXPECT_NE(screen(), s);
    // Depth 1 shows that the new screen took the place of the old one instead of lying on top of
    // it.
    EXPECT_EQ(stack->depth(), 1);
}

// The first blank ends a correct word and the second ends an empty one, so just one wrong word is
// recorded. It is stored as a lone blank until the summary opens; the table then holds the
// placeholder and a row number.
TEST_F(HindiPracticeTest, ADoubleBlankGivesTheHindiPlaceholderInTheNumberedSummary) {
    Test_Screen* s = screen();
    s->Start_Test();
    const std::string& passage = s->session().passage();
    const std::string first = passage.substr(0, passage.find(' '));
    type(first + "  ");
    ASSERT_EQ(smryRows().size(), 1u);
    EXPECT_EQ(smryRows()[0].second, " ");
    s->summaryButton()->click();
    EXPECT_EQ(stack->opened.back(), QStringLiteral("smry"));
    EXPECT_EQ(ctx.state.smryhead.lang, "HINDI");
    // Opened after the click, because opening the summary changes the rows that were checked
    // above.
    const Table smry = Table::open(ctx.folder.path(), "smry");
    ASSERT_EQ(smry.count(), 1);
    EXPECT_EQ(smry.record(1).number("no"), 1);
    EXPECT_EQ(smry.record(1).text("wrong"), "\xBC\x20\x4C\x69\x73\x6C\x20\xBD");
}

// The default duration is one minute, split here into three steps of 20 ticks: before the chart,
// beneath it, and up to the end of the time.
TEST_F(HindiPracticeTest, TimeOverCanArriveWhileAChartLiesOverTheScreen) {
    Test_Screen* s = screen();
    s->Start_Test();
    tick(20);
    s->altCodesButton()->click();
    ASSERT_EQ(top()->screenName(), QStringLiteral("key"));
    tick(20);  // the countdown goes on beneath the chart
    EXPECT_EQ(s->countdownDisplay()->text(), QStringLiteral("0 : 20"));
    EXPECT_EQ(ctx.state.testcount.fstart, 1);
    tick(20);
    EXPECT_EQ(ctx.dialogs.count(QStringLiteral("Time over.")), 1);
    EXPECT_EQ(ctx.state.testflags.stopornot, 1);
    EXPECT_EQ(top()->screenName(), QStringLiteral("key"));  // the chart stays on top
    EXPECT_TRUE(s->altCodesButton()->isEnabled());
    qobject_cast<QPushButton*>(top()->findChild<QPushButton*>(QStringLiteral("Command1")))->click();  // BACK
    // Lets the closed chart be deleted before the top screen is checked.
    settle();
    EXPECT_EQ(top(), s);
}

// Follows bytes above 126 all the way from the keypad through the session and the smry table to
// the cells of the summary, with one wrong word and one left out.
TEST_F(HindiPracticeTest, AHindiTestTypedWithAltCodesArrivesByteForByteInTheHindiSummary) {
    Test_Screen* s = screen();
    pick(6);  // Practice Set 7, whose words end in the candrabindu (Alt + 0161)
    const std::string passage = s->passageBox()->bytes();
    // These two checks pin the passage text that the word numbers below rely on, so a changed
    // library fails here and not in the counts.
    ASSERT_EQ(passage.substr(0, 9), "va da [ka");
    ASSERT_EQ(passage.substr(passage.find("vk\xA1"), 14), "vk\xA1 ek\xA1 gk\xA1 va");
    s->Start_Test();
    // The 4 takes in the three bytes of the word and the blank after it, so word 16 is completed.
    const std::string right = passage.substr(0, passage.find("vk\xA1") + 4);  // words 1 to 16
    type(right);
    type("ek\xAA ");  // word 17 with the wrong sign (Alt + 0170)
    type(" ");        // word 18 left out: an empty typed word
    // Runs the one-minute test to its end before the figures are read.
    tick(60);
    const int typedKeys = static_cast<int>(right.size() + 4 + 1) - 1;  // the first key never counts
    EXPECT_EQ(ctx.state.testcount.fkey, typedKeys);
    EXPECT_EQ(ctx.state.testcount.fwrd, 18);
    EXPECT_EQ(s->figure(Test_Screen::TotalWords), QStringLiteral("18"));
    // Of the 18 words, the altered one and the empty one are wrong, which leaves 16 for the one
    // minute.
    EXPECT_EQ(s->figure(Test_Screen::Net), QStringLiteral("16"));

    s->summaryButton()->click();
    auto* summary = qobject_cast<SummaryScreen*>(top());
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->screenName(), QStringLiteral("smry"));
    const RecordModel* model = summary->model();
    ASSERT_EQ(model->rowCount(), 2);
    // Converts a summary row back from display text to bytes, so the cells can be compared with
    // what was typed.
    const auto cells = [&](int row) {
        std::vector<std::string> c;
        for (int col = 0; col < model->columnCount(); ++col) c.push_back(codec::fromDisplay(model->cellText(row, col)));
        return c;
    };
    EXPECT_EQ(cells(0), (std::vector<std::string>{"1", "ek\xA1", "ek\xAA"}));
    EXPECT_EQ(cells(1), (std::vector<std::string>{"2", "gk\xA1", "\xBC Lisl \xBD"}));
    EXPECT_EQ(ctx.state.smryhead.fpsname.substr(0, 14), "Practice Set 7");
}

// Three rounds are used so that an error of even one pixel per change would show as drift from the
// first geometry.
TEST_F(HindiPracticeTest, LineToLineThreeTimesEndsEachUntickAtFullSize) {
    Test_Screen* s = screen();
    const QRect full = s->passageBox()->geometry();
    EXPECT_EQ(full.top(), 89);
    for (int i = 0; i < 3; ++i) {
        s->lineToLineBox()->click();
        // QRect::bottom() is top plus height minus 1, so 300 + 29 - 1 gives 328.
        EXPECT_EQ(s->passageBox()->geometry().bottom(), 328);  // 29 pixels from 300
        EXPECT_EQ(s->passageBox()->height(), s->passageBox()->oneLineHeight());
        s->lineToLineBox()->click();
        EXPECT_EQ(s->passageBox()->geometry(), full);
    }
}

// My Contents opens the passage box for editing. Picking a library passage afterwards replaces the
// text but keeps the box open, and the typing box stays disabled because no test has started.
TEST_F(HindiPracticeTest, AfterMyContentsAPickedPassageStaysEditable) {
    Test_Screen* s = screen();
    s->myContentsButton()->click();
    EXPECT_EQ(s->passageBox()->bytes(), "dUVsUV ;gka isLV djsa");
    EXPECT_TRUE(s->passageBox()->isEnabled());
    pick(2);
    EXPECT_TRUE(s->passageBox()->isEnabled());
    EXPECT_FALSE(s->typingBox()->isEnabled());
    EXPECT_NE(s->passageBox()->bytes(), "dUVsUV ;gka isLV djsa");
}

// Starting a test switches to the wide layout, and the button's caption then names the layout it
// leads back to. Its hot key comes from the caption, so Alt+S applies only while "&Small View" is
// shown.
TEST_F(HindiPracticeTest, TheLayoutButtonReadsFullViewUntilFirstUsedAndKeepsAltSInFullScreen) {
    Test_Screen* s = screen();
    auto* layout = s->findChild<QPushButton*>(QStringLiteral("Command1"));
    s->Start_Test();
    EXPECT_EQ(s->passageBox()->x(), 19);
    EXPECT_EQ(s->passageBox()->width(), 980);
    EXPECT_EQ(layout->text(), QStringLiteral("&Small View"));
    EXPECT_EQ(layout->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));  // START has no Alt+S here
    // ALT CODES stays in sight in both layouts: nothing lies over it.
    for (const char* name : {"wideShape", "Label18", "edit1", "edit2", "Label7"}) {
        auto* w = s->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        // A hidden widget may share the button's area; only a visible one that overlaps it is an
        // error.
        EXPECT_FALSE(w->isVisible() && w->geometry().intersects(s->altCodesButton()->geometry())) << name;
    }
    s->Layout_Toggle();
    EXPECT_EQ(layout->text(), QStringLiteral("&Full Screen"));
    EXPECT_EQ(s->passageBox()->x(), 349);
}

TEST_F(HindiPracticeTest, TheHindiOnlineTestDownloadsWithLanguageOne) {
    Test_Screen* s = screen();
    // Only the download request gets a passage as its body; the other requests get a plain "ok".
    ctx.fetcher.answer = [](const FetchRequest& r) {
        FetchReply reply;
        reply.status = 200;
        reply.body = r.url.find("getTest2.php") != std::string::npos ? "xx va da [ka T123456" : "ok";
        return reply;
    };
    // Queued before the click, as the question is asked and answered while the click is being
    // handled.
    ctx.dialogs.answers = {true};
    s->onlineTestButton()->click();
    s->examList()->setCurrentIndex(6);
    s->getButton()->click();
    // Guards the access to the first and last request below, which would be undefined on an empty
    // list.
    ASSERT_GE(ctx.fetcher.requests.size(), 2u);
    EXPECT_NE(ctx.fetcher.requests[0].url.find("/typeTest/getTest.php?rollno=7948&trial=0&lan=0&testid=1"),
              std::string::npos);
    const std::string& download = ctx.fetcher.requests.back().url;
    EXPECT_NE(download.find("/typeTest/getTest2.php?rollno="), std::string::npos);
    EXPECT_EQ(download.find("offline-software"), std::string::npos);
    // The list index counts from 0 and the test id from 1, so index 6 asks for test 7. The Hindi
    // screen sends lan=1 here, although the first request carries lan=0.
    EXPECT_NE(download.find("&trial=0&lan=1&testid=7"), std::string::npos);
    EXPECT_EQ(ctx.state.testflags.onlinet, 1);
    EXPECT_TRUE(ctx.tickers.last()->isActive());  // the online start enables Timer2 too
    EXPECT_FALSE(s->onlineTestButton()->isVisibleTo(s));
    EXPECT_FALSE(s->getButton()->isVisibleTo(s));
    EXPECT_TRUE(s->findChild<QPushButton*>(QStringLiteral("Command11"))->isVisibleTo(s));  // NEW TEST
    tick(120);
    EXPECT_TRUE(s->startButton()->isEnabled());  // enabled again when the online test ends
    EXPECT_FALSE(s->durationList()->isEnabled());
}

// No answer is set on the fetcher here, so the request ends in the connection message. The wait
// notice stays visible after it, even when ticks are sent.
TEST_F(HindiPracticeTest, BeforeAnyStartAGetWithoutConnectionLeavesPleaseWait) {
    Test_Screen* s = screen();
    ctx.dialogs.answers = {true};
    s->onlineTestButton()->click();
    s->getButton()->click();
    EXPECT_EQ(ctx.dialogs.lastText(), QStringLiteral("Pleae check you internet connection"));
    tick(5);  // no tick runs before the first start
    EXPECT_TRUE(s->pleaseWait()->isVisibleTo(s));
}

}  // namespace
}  // namespace vandrel
