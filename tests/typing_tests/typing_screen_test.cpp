/*
 * Drives a whole typing screen from outside and checks what the user would see: labels, passage
 * colours, dialogs, the shared test state and the smry table on disk. The fixture writes the
 * passage and target tables into a temporary folder first and only then opens the screen on them.
 * A test then follows one path: Start_Test, keys sent to the typing box, clock ticks given by
 * hand, and an end by the last tick or by Stop_Test. No real time passes, so the countdown moves
 * only when a test calls tick(). The screen, its dialogs and its host share one context, so a test
 * can look at the effects of a step from several sides.
 */
#include "typing_tests/typing_screen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/table.h"
#include "platform/text_codec.h"
#include "services/table_layouts.h"
#include "support/damaged_tables.h"
#include "support/program_folder.h"
#include "typing_tests/typing_screens.h"

namespace vandrel {
namespace {

using test::TestContext;

using RecordingHost = ::vandrel::test::RecordingHost;

// words(1, 3) gives "w1 w2 w3" with no blank at the end. A word is judged when the blank after it
// is typed, so callers who type this text add " " to finish the last word.
std::string words(int from, int count) {
    std::string s;
    for (int i = from; i < from + count; ++i) s += (s.empty() ? "" : " ") + std::string("w") + std::to_string(i);
    return s;
}

class ScreenTest : public ::testing::Test {
protected:
    TestContext ctx{true};
    RecordingHost host;
    // Declared after ctx and host, so it is destroyed before them: the screen holds on to a
    // context that has to outlive it.
    std::unique_ptr<Test_Screen> screen;

    // The order matters: both tables must exist and the host must be set before open() builds the
    // screen, because the screen takes its passages from that folder at opening.
    void SetUp() override {
        Table tmp = Table::create(ctx.folder.path() / "tmp.dbf", layouts::tmp());
        addPassage(tmp, "Practice Set 1", "  The cat sat on the mat  ");
        addPassage(tmp, "Article 2", words(1, 60));
        Table target = Table::create(ctx.folder.path() / "target.dbf", layouts::target());
        Record r = target.blankRecord();
        // Far above any net figure reached in these tests, so no congratulation joins the dialogs
        // they count. Tests that need a reachable target call setTarget().
        r.setNumber("target", 1000);
        target.append(r);
        ctx.context.host = &host;
        open();
    }
    // A void function because a fatal gtest assertion returns from the function it stands in. A
    // failed append therefore leaves only this helper, and SetUp goes on while the test is marked
    // as failed.
    static void addPassage(Table& t, const std::string& name, const std::string& text) {
        Record r = t.blankRecord();
        r.setText("name", name);
        r.setText("dataeng", text);
        ASSERT_TRUE(t.append(r));
    }
    // Opening is a second step after construction, so that virtual hooks reach the finished
    // object. Calling this again replaces the screen but keeps the folder, the state and the
    // recorded dialogs; the new screen is built before the old one is destroyed.
    void open() {
        screen = std::make_unique<Test_Screen>(ctx.context, profiles::acdetail(), QStringLiteral("acdetail"));
        screen->open();
        screen->show();
    }
    // Changes the record on disk while the screen is already open. The target tests rely on the
    // screen taking the figure from the table later than its opening.
    void setTarget(double value) {
        Table t = Table::open(ctx.folder.path(), "target");
        ASSERT_TRUE(t.replaceNumber(1, "target", value));
    }
    // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so the
    // signal is sent by hand to run the screen's own step for a choice.
    void pick(QComboBox* list, int index) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // Takes bytes of the program's code page, not UTF-8: each byte is turned into its Unicode
    // character and sent as one press and release. Only the blank gets its real key code; for the
    // others the text of the event carries the character.
    void type(const std::string& text) {
        for (char c : text) {
            const QString s(QChar(codec::toUnicode(static_cast<unsigned char>(c))));
            QTest::sendKeyEvent(QTest::Click, screen->typingBox(), c == ' ' ? Qt::Key_Space : Qt::Key_unknown, s,
                                Qt::NoModifier);
        }
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(screen->typingBox(), k, mods); }
    // The ticker is looked up anew on each round, so after a second open() the ticks do not depend
    // on a pointer kept from the first screen.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) ctx.tickers.last()->tick();
    }
    // Sends the event straight to the widget without moving the real focus. This lets a test
    // choose the reason, which is what the passage list decides by.
    void focus(QWidget* w, Qt::FocusReason reason) {
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(w, &in);
    }
    // Walks the runs of equal format in the block that holds the position. A position in no run,
    // such as a block separator at a soft wrap, gives a default format, so a check that a colour
    // is absent also holds there.
    QTextCharFormat formatAt(int position) const {
        const QTextDocument* doc = screen->passageBox()->document();
        const QTextBlock block = doc->findBlock(position);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().contains(position)) return it.fragment().charFormat();
        return {};
    }
    QColor colourAt(int position) const { return formatAt(position).foreground().color(); }
    // Opens the table from disk on every call, so it sees what the screen has really written and
    // not a copy in memory. It also checks on the way that each row has 1 in "per".
    std::vector<std::pair<std::string, std::string>> smryRows() const {
        std::vector<std::pair<std::string, std::string>> rows;
        Table::open(ctx.folder.path(), "smry").scan([&](int, const Record& r) {
            rows.emplace_back(r.text("right"), r.text("wrong"));
            EXPECT_EQ(r.number("per"), 1);
        });
        return rows;
    }
    QString value(Test_Screen::Figure f) const { return screen->figure(f); }
};

// Green marks a word typed right, red a word typed wrong, and blue, with an underline, the word to
// type next.
const QColor kGreen(0, 239, 34), kRed(255, 0, 0), kBlue(0, 0, 255);

TEST_F(ScreenTest, OpensIdleWithTheFirstPassage) {
    EXPECT_EQ(screen->passageList()->count(), 2);
    EXPECT_EQ(screen->passageList()->currentIndex(), 0);
    // The stored passage has two blanks at each end; they are gone from the shown text, so byte 0
    // is the "T" that the colour checks count from.
    EXPECT_EQ(screen->passageBox()->toPlainText(), QStringLiteral("The cat sat on the mat"));
    EXPECT_EQ(screen->passageBox()->textCursor().position(), 1);
    EXPECT_EQ(screen->durationList()->count(), 30);
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("01.00 Minutes"));
    EXPECT_FALSE(screen->passageBox()->isEnabled());
    EXPECT_FALSE(screen->typingBox()->isEnabled());
    EXPECT_FALSE(screen->stopButton()->isEnabled());
    EXPECT_TRUE(screen->startButton()->isEnabled());
    EXPECT_TRUE(screen->startButton()->isInvisible());
    EXPECT_EQ(screen->pauseButton()->text(), QStringLiteral("&RESUME"));
    EXPECT_EQ(value(Test_Screen::NetStrokes), QStringLiteral("Wait Till End Test"));
    EXPECT_EQ(value(Test_Screen::Gross), QStringLiteral("Wait Till End Test"));
    EXPECT_EQ(value(Test_Screen::Net), QString());
    EXPECT_EQ(screen->passageBox()->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(screen->typingBox()->font().pointSize(), 20);
    EXPECT_EQ(ctx.state.testcount.fstart, 0);
    EXPECT_EQ(ctx.state.testcount.fm, 15);
}

// The passage splits into "The " at 0 to 3, "cat " at 4 to 7, "sat " at 8 to 11 and "on" at 12 and
// 13. A mark covers the word together with the blank after it, and the third blank moves the blue
// mark to "on".
TEST_F(ScreenTest, TypingMarksThePassageCountsAndLogsWrongWords) {
    screen->Start_Test();
    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("0"));
    EXPECT_EQ(value(Test_Screen::Deleted), QStringLiteral("0"));
    type("The cot sat ");
    EXPECT_EQ(colourAt(0), kGreen);  // "The "
    EXPECT_EQ(colourAt(3), kGreen);
    EXPECT_EQ(colourAt(4), kRed);  // "cot" typed for "cat"
    EXPECT_EQ(colourAt(7), kRed);
    EXPECT_EQ(colourAt(8), kGreen);  // "sat "
    EXPECT_EQ(colourAt(12), kBlue);  // "on" is next
    EXPECT_EQ(colourAt(13), kBlue);
    EXPECT_TRUE(formatAt(12).fontUnderline());
    EXPECT_FALSE(formatAt(8).fontUnderline());
    EXPECT_NE(colourAt(15), kBlue);  // "the" is not marked yet
    // Twelve keys were sent but eleven count: the opening "T" is left out.
    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("11"));
    EXPECT_EQ(ctx.sound.beeps, 1);
    const auto rows = smryRows();
    ASSERT_EQ(rows.size(), 1u);
    // A word after the first is logged with the blank before it, on both sides. The first word of
    // a passage has none, so it would stand as "The".
    EXPECT_EQ(rows[0].first, " cat");
    EXPECT_EQ(rows[0].second, " cot");
    EXPECT_EQ(screen->session().typed(), "The cot sat ");
}

// The files of the list a test START made: which file they are, and their bytes.
struct SmryFiles {
    // Inode 0 stands for a file that is not there. Equal numbers before and after mean the same
    // file was written to; a new file put in its place would normally show another number.
    std::vector<ino_t> inodes;
    std::vector<std::string> bytes;
    explicit SmryFiles(const std::filesystem::path& folder) {
        for (const char* name : {"smry.dbf", "smry.fpt"}) {
            struct stat st {};
            inodes.push_back(::stat((folder / name).c_str(), &st) == 0 ? st.st_ino : 0);
            std::ifstream in(folder / name, std::ios::binary);
            // A file that could not be opened gives an empty string here, so both lists have two
            // entries, in the order dbf, fpt.
            bytes.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
};

// A wrong word is added where the list's files stand, not by rewriting them: the same files grow,
// and what the summary screens read is every word as it was typed.
TEST_F(ScreenTest, WrongWordsAreAddedToTheListWhereItStandsAndReadWhole) {
    screen->Start_Test();
    // Taken after START, which makes the two files, and before the first wrong word, so that
    // growth can come only from the words logged.
    const SmryFiles started(ctx.folder.path());
    ASSERT_NE(started.inodes[0], 0u);
    ASSERT_NE(started.inodes[1], 0u);
    const std::string longWord(150, 'q');  // past two memo blocks
    type("Teh cat sat on " + longWord + " mta ");
    const SmryFiles after(ctx.folder.path());
    EXPECT_EQ(after.inodes, started.inodes) << "the list was rewritten";
    EXPECT_GT(after.bytes[0].size(), started.bytes[0].size());
    EXPECT_GT(after.bytes[1].size(), started.bytes[1].size());
    // Opened apart from smryRows() to check that the files agree with each other after the
    // additions. The last expected row also shows that the final word of the passage, which has no
    // blank after it, is compared once a blank is typed.
    const Table smry = Table::open(ctx.folder.path(), "smry");
    ASSERT_TRUE(smry.ok()) << smry.error();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"The", "Teh"}, {" the", " " + longWord}, {" mat", " mta"}};
    EXPECT_EQ(smryRows(), expected);
}

// A list cut short (a disk that lost its last writes) is damaged; the next START gives the new
// test a list of its own and says nothing.
TEST_F(ScreenTest, AListCutShortIsReplacedAtTheNextStart) {
    screen->Start_Test();
    type("Teh cat ");
    namespace fs = std::filesystem;
    const fs::path dbf = ctx.folder.path() / "smry.dbf";
    fs::resize_file(dbf, fs::file_size(dbf) - 5);
    // Makes sure that the five missing bytes count as damage; otherwise the START below would
    // prove nothing about replacing a damaged list.
    ASSERT_EQ(Table::open(dbf).status(), TableStatus::Damaged);
    screen->Start_Test();
    EXPECT_TRUE(ctx.dialogs.shown.empty()) << ctx.dialogs.lastText().toStdString();
    EXPECT_TRUE(ctx.state.smryFault.empty());
    type("Teh cat sot ");
    const Table smry = Table::open(dbf);
    EXPECT_TRUE(smry.ok()) << smry.error();
    const std::vector<std::pair<std::string, std::string>> expected = {{"The", "Teh"}, {" sat", " sot"}};
    // "Teh" was logged before the cut and again after the new START, yet it appears once: nothing
    // of the old list is carried over.
    EXPECT_EQ(smryRows(), expected);
}

// Muting stops the beep only. The comparison heeds upper and lower case, so "the" typed for "The"
// is enough for a red mark and a row.
TEST_F(ScreenTest, MutedWrongWordIsStillLogged) {
    screen->muteBox()->setChecked(true);
    screen->Start_Test();
    type("the ");
    EXPECT_EQ(ctx.sound.beeps, 0);
    EXPECT_EQ(smryRows().size(), 1u);
    EXPECT_EQ(colourAt(0), kRed);
}

// Backspace works inside the word being typed but not over the blank that ended a word, because
// that word has already been judged and marked. A refused Backspace leaves the text and the
// Deleted figure alone.
TEST_F(ScreenTest, BackspaceGuardAndDeletedCount) {
    screen->Start_Test();
    type("The ");
    key(Qt::Key_Backspace);
    EXPECT_EQ(screen->typingBox()->toPlainText(), QStringLiteral("The "));
    EXPECT_EQ(screen->session().typed(), "The ");
    EXPECT_EQ(value(Test_Screen::Deleted), QStringLiteral("0"));
    type("cx");
    key(Qt::Key_Backspace);
    EXPECT_EQ(screen->typingBox()->toPlainText(), QStringLiteral("The c"));
    // Taking back the "x" raises Deleted to 1 but takes nothing from the key strokes: these stay
    // at the five keys counted before, and the Backspace itself adds none.
    EXPECT_EQ(value(Test_Screen::Deleted), QStringLiteral("1"));
    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("5"));  // h, e, blank, c, x
    key(Qt::Key_V, Qt::ControlModifier);                             // code 22: no key stroke
    key(Qt::Key_Left);                                               // code 19: none either
    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("5"));
    EXPECT_EQ(ctx.state.testcount.fnet, 5);
}

// Sixty seconds are used up by exactly sixty ticks: after 59 the display shows one second left and
// no message, and the next tick ends the test.
TEST_F(ScreenTest, OneMinuteTestEndsAtTheSixtiethTick) {
    screen->Start_Test();
    EXPECT_EQ(ctx.state.testflags.fsbutton, 1);  // START switched to Full Screen
    EXPECT_EQ(screen->typingBox()->x(), 11);
    type("The cat sat ox ");
    tick(59);
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("0 : 1"));
    EXPECT_TRUE(ctx.dialogs.shown.empty());
    tick();
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("0 : 0"));
    ASSERT_EQ(ctx.dialogs.shown.size(), 1u);
    EXPECT_EQ(ctx.dialogs.shown[0].text, QStringLiteral("Time over."));
    EXPECT_EQ(ctx.dialogs.shown[0].title, QStringLiteral("Stop Typing"));
    // Three of the four words are right, and 3 / 4 gives 75%. The number is padded to six places
    // before the percent sign, hence the leading blank that "100.00%" does not have.
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral(" 75.00%"));
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("4"));
    EXPECT_EQ(value(Test_Screen::Gross), QStringLiteral("4"));
    EXPECT_EQ(value(Test_Screen::Net), QStringLiteral("3"));
    // Fifteen keys less the opening one give 14, and over one minute the rate is also 14.
    EXPECT_EQ(value(Test_Screen::NetStrokes), QStringLiteral("14 [ 14 Per MNT. ]"));
    EXPECT_EQ(ctx.state.testcount.fstart, 0);
    EXPECT_EQ(ctx.state.testflags.stopornot, 1);
    EXPECT_EQ(ctx.state.testflags.fsbutton, 0);  // back to Small View
    EXPECT_EQ(screen->typingBox()->x(), 349);
    EXPECT_TRUE(screen->typingBox()->isEnabled());
    EXPECT_TRUE(screen->stopButton()->isEnabled());
    tick(5);  // the countdown has stopped
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("0 : 0"));
    EXPECT_EQ(ctx.dialogs.shown.size(), 1u);
    // Keys after time over still count and log, the figures stay.
    type("the mut ");
    // The rows are "ox" from the test and "mut" for "mat" from after its end; "the" was right. The
    // word cursor thus ran on past time over.
    EXPECT_EQ(smryRows().size(), 2u);
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("4"));
}

// The two cases stand on either side of a target of 40: 40 words reach it, because an equal figure
// counts, and 39 do not.
struct TargetCase {
    int wordsTyped;
    bool congratulated;
};

class TargetTest : public ScreenTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetTest, CongratulatesOnlyWhenTheNetFigureReachesTheTarget) {
    setTarget(40);
    // The first passage has only six words, so the one with sixty is needed. Over one minute with
    // no mistakes, the net figure equals the number of words typed.
    pick(screen->passageList(), 1);
    screen->Start_Test();
    type(words(1, GetParam().wordsTyped) + " ");
    tick(60);
    const QString message = QStringLiteral("Congratulations !!! You achieved your target of Net words: 40 per minut.");
    EXPECT_EQ(ctx.dialogs.count(message), GetParam().congratulated ? 1 : 0);
    if (GetParam().congratulated) {
        // The congratulation follows the "Time over." message, so it is the last dialog shown.
        EXPECT_EQ(ctx.dialogs.shown.back().title, QStringLiteral("Congratulations!!!"));
    }
}

INSTANTIATE_TEST_SUITE_P(Net, TargetTest, ::testing::Values(TargetCase{40, true}, TargetCase{39, false}));

// A full minute is first shown as "2 : 0", and the next tick turns it into "1 : 60". That turn
// happens even during a pause; after it the clock holds, and the first tick after the pause gives
// "1 : 59".
TEST_F(ScreenTest, PauseHoldsTheClockAtTheMinuteBoundary) {
    pick(screen->durationList(), 2);  // 3 minutes
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("3.00 Minutes"));
    screen->Start_Test();
    tick(60);
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("2 : 0"));
    screen->Pause_Resume();
    EXPECT_FALSE(screen->typingBox()->isEnabled());
    EXPECT_FALSE(screen->pauseButton()->isInvisible());
    EXPECT_EQ(screen->pauseButton()->text(), QStringLiteral("RESUME"));
    tick();
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("1 : 60"));
    tick(10);
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("1 : 60"));
    screen->Pause_Resume();
    EXPECT_TRUE(screen->typingBox()->isEnabled());
    EXPECT_TRUE(screen->pauseButton()->isInvisible());
    EXPECT_EQ(screen->pauseButton()->text(), QStringLiteral("PAUSE"));
    tick();
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("1 : 59"));
}

// A pause pressed before START is remembered. The new test lets the user type at once, but its
// clock stays at "0 : 60" until the second Pause_Resume() lets it go.
TEST_F(ScreenTest, PauseBeforeStartHoldsTheNewTest) {
    screen->Pause_Resume();
    screen->Start_Test();
    EXPECT_TRUE(screen->typingBox()->isEnabled());
    tick(3);
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("0 : 60"));
    screen->Pause_Resume();
    tick();
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("0 : 59"));
}

// The figures are divided by the duration chosen in the list when the test ends, not by the one it
// began with nor by the seconds that passed: 30 words over 5 minutes give 6.
TEST_F(ScreenTest, StopWarnsAndDividesByTheDurationShownAtTheEnd) {
    // Any net figure reaches a target of 0, so a missing congratulation here is due to the stop
    // and not to a low result.
    setTarget(0);
    pick(screen->passageList(), 1);
    screen->Start_Test();  // 1 minute
    type(words(1, 30) + " ");
    pick(screen->durationList(), 4);  // 5 minutes, chosen during the test
    tick(30);
    screen->Stop_Test();
    ASSERT_EQ(ctx.dialogs.shown.size(), 1u);  // no target message after a stop
    EXPECT_EQ(ctx.dialogs.shown[0].title, QStringLiteral("Warning!!!"));
    EXPECT_EQ(ctx.dialogs.shown[0].text,
              QStringLiteral("You have stop the test before the selected time. The result may not be correct if you "
                             "stop the test in mid."));
    EXPECT_EQ(value(Test_Screen::Gross), QStringLiteral("6"));
    EXPECT_EQ(value(Test_Screen::Net), QStringLiteral("6"));
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("100.00%"));
    EXPECT_FALSE(screen->typingBox()->isEnabled());
    EXPECT_TRUE(screen->passageList()->isEnabled());
    EXPECT_TRUE(screen->stopButton()->isEnabled());
    EXPECT_EQ(ctx.state.testflags.stopornot, 1);
    EXPECT_EQ(ctx.state.testcount.fstart, 0);
    screen->Stop_Test();  // again: the warning and the same figures
    EXPECT_EQ(ctx.dialogs.count(ctx.dialogs.shown[0].text), 2);
    EXPECT_EQ(value(Test_Screen::Gross), QStringLiteral("6"));
}

// With no finished word there is nothing to divide by, and the accuracy is shown as zero, padded
// to the same width as other values.
TEST_F(ScreenTest, StopBeforeAnyWordShowsZeroAccuracy) {
    screen->Start_Test();
    screen->Stop_Test();
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("  0.00%"));
    EXPECT_EQ(value(Test_Screen::Gross), QStringLiteral("0"));
}

// Only two seconds are left when the warning opens, and ten ticks arrive while it is up. If the
// clock still ran, it would pass zero and show "Time over." inside the warning.
TEST_F(ScreenTest, TheClockIsHeldWhileTheStopWarningIsOpen) {
    screen->Start_Test();
    tick(58);
    ctx.dialogs.onShow = [this](const test::ScriptedDialogs::Shown&) { tick(10); };  // the box's nested loop
    screen->Stop_Test();
    EXPECT_EQ(ctx.dialogs.count(QStringLiteral("Time over.")), 0);
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("0 : 2"));
    EXPECT_EQ(ctx.state.testcount.fstart, 0);
}

// The message comes from within the sixtieth tick, so ticks can arrive before that tick has
// returned. They must neither move the display below zero nor show the message a second time.
TEST_F(ScreenTest, TicksInsideTheTimeOverMessageDoNothing) {
    screen->Start_Test();
    int inside = 0;
    ctx.dialogs.onShow = [&](const test::ScriptedDialogs::Shown& s) {
        if (s.text == QStringLiteral("Time over.")) {
            ++inside;
            tick(3);
        }
    };
    tick(60);
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(ctx.dialogs.count(QStringLiteral("Time over.")), 1);
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("0 : 0"));
}

// The passage list clears a finished result when the user goes to it, but not when focus comes
// back by itself, as after a message box or a change of window. Without that distinction the
// result would vanish before it was read.
TEST_F(ScreenTest, FocusMovedByQtKeepsTheResultAndUserFocusGivesAFreshScreen) {
    screen->Start_Test();
    type("The cat ");
    tick(60);
    const QString accuracy = value(Test_Screen::AccuracyValue);
    ASSERT_EQ(accuracy, QStringLiteral("100.00%"));
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::OtherFocusReason, Qt::PopupFocusReason})
        focus(screen->passageList(), reason);
    EXPECT_EQ(value(Test_Screen::AccuracyValue), accuracy);
    EXPECT_EQ(ctx.state.testflags.stopornot, 1);

    // A click by the user is a wish for a new test: stopornot goes back to 0, the figures return
    // to their opening texts and the typing box is emptied and disabled.
    focus(screen->passageList(), Qt::MouseFocusReason);
    EXPECT_EQ(ctx.state.testflags.stopornot, 0);
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QString());
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("Wait Till End Test"));
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("01.00 Minutes"));
    EXPECT_FALSE(screen->typingBox()->isEnabled());
    EXPECT_NE(colourAt(0), kGreen);  // the passage is shown afresh
    EXPECT_TRUE(screen->typingBox()->toPlainText().isEmpty());
}

// While the result of an ended test is shown (stopornot is 1), START only clears it and puts both
// lists back to their first entry. It takes another START to begin a test, so the five ticks below
// change nothing.
TEST_F(ScreenTest, StartAfterAnEndedTestOnlyGivesTheFreshScreen) {
    pick(screen->durationList(), 1);
    pick(screen->passageList(), 1);
    screen->Start_Test();
    screen->Stop_Test();
    screen->Start_Test();
    EXPECT_EQ(ctx.state.testcount.fstart, 0);
    EXPECT_EQ(ctx.state.testflags.stopornot, 0);
    EXPECT_EQ(screen->passageList()->currentIndex(), 0);
    EXPECT_EQ(screen->durationList()->currentIndex(), 0);
    EXPECT_FALSE(screen->typingBox()->isEnabled());
    EXPECT_FALSE(screen->stopButton()->isEnabled());
    tick(5);
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("01.00 Minutes"));
}

// During a running test START begins again at once: the word cursor is back at 1, the wrong-word
// table is empty and the clock is full. One tick then shows 59 seconds; without the reset it would
// show 49.
TEST_F(ScreenTest, StartDuringATestRestartsItAndEmptiesSmry) {
    screen->Start_Test();
    type("Teh cat ");
    tick(10);
    ASSERT_EQ(smryRows().size(), 1u);
    screen->Start_Test();
    EXPECT_TRUE(smryRows().empty());
    EXPECT_EQ(ctx.state.testcount.spc, 1);
    EXPECT_EQ(ctx.state.testcount.fkey, 0);
    EXPECT_TRUE(screen->typingBox()->toPlainText().isEmpty());
    EXPECT_EQ(colourAt(0), kRed);  // marks stay until overwritten
    tick();
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("0 : 59"));
    type("The ");
    EXPECT_EQ(colourAt(0), kGreen);
}

TEST_F(ScreenTest, PassageListDuringATest) {
    screen->Start_Test();
    type("The cat ");
    tick(5);
    focus(screen->passageList(), Qt::MouseFocusReason);  // reloads, the test runs on
    EXPECT_TRUE(screen->typingBox()->toPlainText().isEmpty());
    EXPECT_EQ(screen->session().typed(), "");
    EXPECT_NE(colourAt(0), kGreen);
    // The word cursor starts at 1 and goes up by one with each finished word, so two words leave
    // it at 3. The reload empties the typed text but does not set the cursor back.
    EXPECT_EQ(ctx.state.testcount.spc, 3);
    type("sat ");  // the word cursor runs on: word 3 against the text typed since the reload
    EXPECT_EQ(colourAt(8), kGreen);
    EXPECT_TRUE(smryRows().empty());
    pick(screen->passageList(), 1);
    EXPECT_FALSE(screen->typingBox()->isEnabled());
    EXPECT_FALSE(screen->passageBox()->isEnabled());
    EXPECT_TRUE(screen->passageBox()->toPlainText().startsWith(QStringLiteral("w1 w2")));
    tick();
    // Five ticks before the reload and one after the new choice leave 54 seconds: choosing a
    // passage closes both boxes but does not stop the clock.
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("0 : 54"));
}

// Entry 0 stands for one minute, entry 1 for two. A choice writes the minutes without a leading
// zero, so choosing the first entry again gives "1.00" and not the opening "01.00".
TEST_F(ScreenTest, DurationDisplayAndItsOpeningText) {
    pick(screen->durationList(), 1);
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("2.00 Minutes"));
    pick(screen->durationList(), 0);
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("1.00 Minutes"));
}

// New_Test() asks the host to close this screen and to open another of the same name; leave() asks
// only for the close. The fixture still owns the screen after either call, which is why it can be
// compared and ticked here.
TEST_F(ScreenTest, ExitAndNewTestCloseTheScreen) {
    screen->New_Test();
    ASSERT_EQ(host.closed.size(), 1u);
    EXPECT_EQ(host.closed[0], screen.get());
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0], QStringLiteral("acdetail"));

    // This destroys the first screen, so from here on host.closed[0] may be counted but not used
    // as an object.
    open();
    screen->Start_Test();
    screen->leave();
    EXPECT_EQ(host.closed.size(), 2u);
    EXPECT_EQ(host.opened.size(), 1u);
    EXPECT_TRUE(ctx.dialogs.shown.empty());
    tick(60);  // the countdown ended with the screen
    EXPECT_EQ(ctx.state.testflags.stopornot, 0);
}

TEST_F(ScreenTest, LongPassageKeepsBytePositionsThroughSoftWraps) {
    pick(screen->passageList(), 1);
    screen->Start_Test();
    const std::string typed = words(1, 59) + " ";
    type(typed);
    // The boxes broke their text at line ends, yet every position is still a byte position.
    EXPECT_GT(screen->typingBox()->document()->blockCount(), 1);
    EXPECT_GT(screen->passageBox()->document()->blockCount(), 1);
    EXPECT_EQ(screen->session().typed(), typed);
    // Qt counts the closing paragraph separator of the document as a character, hence the 1 taken
    // off.
    EXPECT_EQ(screen->typingBox()->document()->characterCount() - 1, static_cast<int>(typed.size()));
    const int last = static_cast<int>(screen->session().passage().rfind(' ')) + 1;  // "w60"
    EXPECT_EQ(colourAt(last), kBlue);
    // "w59 " is four bytes long, so four back from the start of "w60" is the start of "w59".
    EXPECT_EQ(colourAt(last - 4), kGreen);  // "w59"
    EXPECT_TRUE(smryRows().empty());
    key(Qt::Key_Backspace);  // after a blank: nothing changes
    EXPECT_EQ(screen->session().typed(), typed);
}

// Qt passes the focus on to the next widget in the tab chain when the focused one is disabled, as
// pause and stop do with the typing box. Should the passage list receive it, its focus step could
// clear the typed text and the marks.
TEST_F(ScreenTest, DisablingTheFocusedTypingBoxDoesNotRunThePassageListsFocusStep) {
    // A widget reports hasFocus() only in the active window, so this has to come before the check
    // below.
    QApplication::setActiveWindow(screen.get());
    screen->Start_Test();
    ASSERT_TRUE(screen->typingBox()->hasFocus());
    QWidget::setTabOrder(screen->typingBox(), screen->passageList());  // the list is next in the chain
    type("The cat ");
    screen->Pause_Resume();
    screen->Pause_Resume();
    screen->Stop_Test();
    EXPECT_FALSE(screen->passageList()->hasFocus());
    EXPECT_EQ(screen->typingBox()->toPlainText(), QStringLiteral("The cat "));
    EXPECT_EQ(colourAt(0), kGreen);
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("2"));
}

// The typed bytes must follow the box wherever an edit falls, not just at its end. Replacing the
// selected "he" by "x" gives "Tx cat ", with the bytes after the selection kept.
TEST_F(ScreenTest, TypedTextFollowsEditsAnywhereInTheBox) {
    QApplication::clipboard()->setText(QStringLiteral("sat\r\non \u20ac\u4e2d"));
    screen->Start_Test();
    type("The cat ");
    // A selection that the user made is replaced by the next key.
    QTextCursor c = screen->typingBox()->textCursor();
    c.setPosition(1);
    c.setPosition(3, QTextCursor::KeepAnchor);
    // textCursor() returns a copy, so a selection made on it has no effect in the box until it is
    // set back.
    screen->typingBox()->setTextCursor(c);
    type("x");
    EXPECT_EQ(screen->session().typed(), "Tx cat ");
    c.movePosition(QTextCursor::End);
    screen->typingBox()->setTextCursor(c);
    key(Qt::Key_V, Qt::ControlModifier);  // plain text; a character without a byte becomes '?'
    // The pasted line end of two characters becomes one "\\n", the euro sign becomes the single
    // byte 0x80, and the Chinese character has no byte and becomes '?'. Box and bytes thus stay
    // equal in length.
    EXPECT_EQ(screen->session().typed(), "Tx cat sat\non \x80?");
    EXPECT_EQ(screen->typingBox()->toPlainText(), QString::fromUtf8("Tx cat sat\non \u20ac?"));
    key(Qt::Key_Backspace);
    EXPECT_EQ(screen->session().typed(), "Tx cat sat\non \x80");
    // Only the Backspace counts as a deletion; the two characters replaced through the selection
    // do not.
    EXPECT_EQ(value(Test_Screen::Deleted), QStringLiteral("1"));
}

// In a folder where nothing can be written the wrong-word list is lost: the user hears it once a
// test, not at every wrong word, and the test goes on.
TEST_F(ScreenTest, AWrongWordListThatCannotBeWrittenIsToldOnceATestAndTheTestGoesOn) {
    const test::ReadOnlyFolder readOnly(ctx.folder.path());
    // Counts the dialogs that begin with the warning and name a smry file, over the whole run, so
    // the count after the second START includes the first message.
    const auto told = [&] {
        int n = 0;
        for (const auto& s : ctx.dialogs.shown)
            if (s.text.startsWith("The wrong-word list of this test could not be saved.\n\n") &&
                s.text.contains("smry."))
                ++n;
        return n;
    };
    screen->Start_Test();
    type("The cot sot on ");
    type("thw ");
    ASSERT_FALSE(ctx.dialogs.shown.empty());
    // "cot", "sot" and "thw" are three wrong words, yet there is one message. The check before
    // this line keeps shown[0] from being read in an empty list.
    EXPECT_EQ(told(), 1) << ctx.dialogs.shown[0].text.toStdString();
    EXPECT_EQ(ctx.dialogs.shown.size(), 1u);
    EXPECT_EQ(ctx.state.testcount.fstart, 1);  // the test goes on
    EXPECT_EQ(screen->session().typed(), "The cot sot on thw ");
    EXPECT_FALSE(ctx.state.smryFault.empty());
    screen->Start_Test();  // a new test: told again, once
    type("Thw cat ");
    EXPECT_EQ(told(), 2);
}

TEST_F(ScreenTest, TheStopButtonLiesOverItsPictureInTheSiteBackFolder) {
    EXPECT_TRUE(screen->findChild<QLabel*>(QStringLiteral("picture2"))->pixmap().isNull());  // no picture: blank
    namespace fs = std::filesystem;
    fs::copy(fs::path(VANDREL_TEST_PROGRAM_DIR) / "site back", ctx.folder.path() / "site back",
             fs::copy_options::recursive);
    // The picture is loaded when a screen is opened, so the files copied in after SetUp need a new
    // screen to be seen.
    open();
    const QPixmap shown = screen->findChild<QLabel*>(QStringLiteral("picture2"))->pixmap();
    ASSERT_FALSE(shown.isNull());
    const QImage file(QString::fromStdString((ctx.folder.path() / "site back" / "submitpng.png").string()));
    // Both images are brought to one pixel format first, because a pixmap may keep its pixels in
    // another format than the file and equal pictures would then compare as different.
    EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_ARGB32), file.convertToFormat(QImage::Format_ARGB32));
}

TEST_F(ScreenTest, RegisteredUnderItsName) {
    ScreenRegistry registry;
    registerTypingScreens(registry);
    ASSERT_TRUE(registry.has(QStringLiteral("acdetail")));
    std::unique_ptr<Screen> made(registry.make(QStringLiteral("acdetail"), ctx.context));
    EXPECT_EQ(made->screenName(), QStringLiteral("acdetail"));
}

// A screen built on the typing screen; its hooks note whether they ran on the whole object.
class HookedScreen : public Test_Screen {
public:
    // m_built turns true only after the base constructor has finished. A call from within that
    // constructor would not reach the overrides below at all, so openings would stay 0.
    explicit HookedScreen(Context& context)
        : Test_Screen(context, profiles::acdetail(), QStringLiteral("hooked")), m_built(true) {}
    int openings = 0;
    bool builtAtOpening = false, builtAtLayout = false;

protected:
    void atOpening() override {
        ++openings;
        builtAtOpening = m_built;
    }
    void afterLayout() override { builtAtLayout = m_built; }

private:
    bool m_built = false;
};

// make() both builds and opens the screen; the test never calls open() itself. One opening with
// m_built already true in both hooks shows that opening waits for the finished object.
TEST_F(ScreenTest, TheRegistryOpensAScreenOnceItIsWholeSoItsOwnHooksRun) {
    ScreenRegistry registry;
    registry.add(QStringLiteral("hooked"), [](Context& c) -> Screen* { return new HookedScreen(c); });
    std::unique_ptr<Screen> made(registry.make(QStringLiteral("hooked"), ctx.context));
    // The cast is valid because the factory registered above makes exactly this type.
    const auto* s = static_cast<const HookedScreen*>(made.get());
    EXPECT_EQ(s->openings, 1);
    EXPECT_TRUE(s->builtAtOpening);
    EXPECT_TRUE(s->builtAtLayout);
    EXPECT_EQ(s->passageBox()->bytes(), "The cat sat on the mat");  // the opening state, once
}

}  // namespace
}  // namespace vandrel

namespace vandrel {
namespace {

// Of the three words typed, "sit" is wrong for "sat", so over one minute the summary gets gross 3
// and net 2, as text. The accuracy is compared with the label itself after conversion to the
// program's bytes, so the summary must agree with what the user saw.
TEST_F(ScreenTest, SummaryHandsTheShownFiguresToTheEnglishSummary) {
    screen->Start_Test();
    type("The cat sit ");
    tick(60);
    screen->summaryButton()->click();
    ASSERT_FALSE(host.opened.empty());
    EXPECT_EQ(host.opened.back(), QStringLiteral("smryeng"));
    const SummaryHead& head = ctx.state.smryhead;
    EXPECT_EQ(head.fpsname, screen->selectedTitle());
    EXPECT_EQ(head.facc, codec::fromDisplay(value(Test_Screen::AccuracyValue)));
    EXPECT_EQ(head.fgwpm, "3");
    EXPECT_EQ(head.fnwpm, "2");
    EXPECT_EQ(head.lang, "ENGLISH");
    EXPECT_EQ(head.fname, "27/12/26 10:30:45");
    ASSERT_EQ(smryRows().size(), 1u);
    EXPECT_EQ(smryRows()[0].first, "sat");
}

}  // namespace
}  // namespace vandrel
