#include "learning/learning_screen.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <algorithm>

#include "learning/guide_widgets.h"
#include "learning/learning_screens.h"
#include "platform/backspace_trap.h"
#include "platform/table.h"
#include "platform/text_codec.h"
#include "services/table_layouts.h"
#include "support/damaged_tables.h"
#include "support/program_folder.h"

namespace vandrel {
namespace {

using learning::Key_Guide;
using test::TestContext;

using RecordingHost = ::vandrel::test::RecordingHost;

// Counts the calls of set() beside the state, because setting the trap again while it is on leaves
// isSet() unchanged.
class CountingTrap final : public BackspaceTrap {
public:
    int sets = 0;
    bool on = false;
    void set() override {
        ++sets;
        on = true;
    }
    void clear() override { on = false; }
    bool isSet() const override { return on; }
};

constexpr Date kToday{2026, 12, 27};  // the fixed clock's day

// Shown as the active window, as the main window is, so that focus given by a step arrives.
void activate(QWidget& w) {
    w.show();
    w.activateWindow();
    QApplication::processEvents();
}

// Each test starts with the screen open on the first passage and nothing started. History added by
// a test comes after that opening, so it shows when the screen next reads the table, not at once.
class LearningTest : public ::testing::Test {
protected:
    // The screen is declared last and therefore destroyed first, while the context, host and trap
    // it was given still exist.
    TestContext ctx{true};
    RecordingHost host;
    CountingTrap trap;
    std::unique_ptr<LearningScreen> screen;

    void SetUp() override {
        Table tmp = Table::create(ctx.folder.path() / "tmp.dbf", layouts::tmp());
        // The surrounding blanks must be trimmed on opening. What remains has 41 characters and 10
        // words; several tests below count on both numbers.
        addPassage(tmp, "Practice Set 1", "  The cat sat on the mat. Cats Like 2 mats.  ");
        // Sets 1 to 9 take list positions 0 to 8 and the article position 9.
        for (int i = 2; i <= 9; ++i) addPassage(tmp, "Practice Set " + std::to_string(i), "asdf jkl; asdf jkl;");
        addPassage(tmp, "Article 10", "Rivers feed the plains and the plains feed the people.");
        // Out of reach, so the congratulation stays away unless a test lowers the target.
        setTarget(1000);
        ctx.context.host = &host;
        open();
    }
    static void addPassage(Table& t, const std::string& name, const std::string& text) {
        Record r = t.blankRecord();
        r.setText("name", name);
        r.setText("dataeng", text);
        ASSERT_TRUE(t.append(r));
    }
    // Replaces an existing target table, so a test may call it again after SetUp. The screen need
    // not be reopened: the value is read when the exercise ends.
    void setTarget(double value) {
        Table t = Table::create(ctx.folder.path() / "target.dbf", layouts::target(), true);
        Record r = t.blankRecord();
        r.setNumber("target", value);
        ASSERT_TRUE(t.append(r));
    }
    // Adds one earlier practice. The first call of a test finds no per table and gives it its
    // layout. A failed append leaves this helper, not the calling test.
    void addHistory(const std::string& set, int time, Date date, double networds, double accu) {
        Table per = Table::open(ctx.folder.path(), "per");
        if (per.status() == TableStatus::Missing) per.setLayout(layouts::per());
        Record r = per.blankRecord();
        r.setText("set", set);
        r.setNumber("time", time);
        r.setDate("date", date);
        r.setNumber("networds", networds);
        r.setNumber("accu", accu);
        ASSERT_TRUE(per.append(r));
    }
    void open() {
        // The new screen is built before the old one is destroyed, so for a moment both hold the
        // same trap and context.
        screen = std::make_unique<LearningScreen>(ctx.context, trap);
        screen->open();
        activate(*screen);
    }
    // Sends the characters straight to the typing box, each as a press and a release, with the
    // text the codec gives for the byte. It does not depend on which widget has the focus.
    void type(const std::string& text) {
        for (char c : text) {
            const QString s(QChar(codec::toUnicode(static_cast<unsigned char>(c))));
            QTest::sendKeyEvent(QTest::Click, screen->typingBox(), c == ' ' ? Qt::Key_Space : Qt::Key_unknown, s,
                                Qt::NoModifier);
        }
    }
    void key(Qt::Key k) { QTest::keyClick(screen->typingBox(), k); }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) ctx.tickers.last()->tick();
    }
    // Delivers the event with a chosen reason, because the screen treats a click differently from
    // focus that returns by itself. The real keyboard focus does not move.
    void focus(QWidget* w, Qt::FocusReason reason) {
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(w, &in);
    }
    void pick(QComboBox* list, int index) {
        list->setCurrentIndex(index);
        // A change of index made in code does not emit activated, so the user's choice is
        // completed by hand.
        emit list->activated(index);
    }
    QString value(Test_Screen::Figure f) const { return screen->figure(f); }
    Table per() const { return Table::open(ctx.folder.path(), "per"); }
    // Gives the text colour at a document position by walking the fragments of its block, one
    // fragment being a run of equal format. With no fragment there the colour is invalid and
    // matches none of the expected ones.
    QColor colourAt(int position) const {
        const QTextDocument* doc = screen->passageBox()->document();
        const QTextBlock block = doc->findBlock(position);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().contains(position)) return it.fragment().charFormat().foreground().color();
        return {};
    }
    std::vector<QString> shownTexts() const {
        std::vector<QString> t;
        for (const auto& s : ctx.dialogs.shown) t.push_back(s.text);
        return t;
    }
};

TEST_F(LearningTest, OpensWithNothingLitAndEmptyFigures) {
    EXPECT_EQ(screen->screenName(), QStringLiteral("acdetailkey"));
    EXPECT_EQ(screen->passageBox()->toPlainText(), QStringLiteral("The cat sat on the mat. Cats Like 2 mats."));
    EXPECT_EQ(screen->passageBox()->textCursor().position(), 0);
    EXPECT_EQ(screen->passageList()->count(), 10);
    EXPECT_EQ(screen->durationList()->count(), 30);
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("01.00 Minutes"));
    EXPECT_EQ(screen->typingBox()->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(screen->typingBox()->font().pointSize(), 20);
    EXPECT_FALSE(screen->typingBox()->isEnabled());
    EXPECT_FALSE(screen->stopButton()->isEnabled());
    for (auto f : {Test_Screen::KeyStrokes, Test_Screen::NetStrokes, Test_Screen::TotalWords, Test_Screen::Gross,
                   Test_Screen::Net, Test_Screen::AccuracyValue})
        EXPECT_EQ(value(f), QString()) << f;
    EXPECT_TRUE(screen->lights().none());
    EXPECT_FALSE(screen->wrongWordFrame()->isVisible());
    EXPECT_EQ(screen->minutesNeeded()->text(), QStringLiteral("60"));
    EXPECT_EQ(screen->minutesToday()->text(), QStringLiteral("0"));
    EXPECT_EQ(screen->minutesMore()->text(), QStringLiteral("60"));
    // 1 before the start; it turns 0 when the typing box takes the focus.
    EXPECT_EQ(ctx.state.tmpky, 1);
    EXPECT_FALSE(trap.on);
    // No "Deleted:" field, no paste hint, no layout button; the Hindi switch in its font's code page.
    const auto shown = [&](const char* name) {
        auto* w = screen->findChild<QWidget*>(QString::fromLatin1(name));
        // Asks whether the widget would show if the screen does, and counts a widget that does not
        // exist as not shown.
        return w && w->isVisibleTo(screen.get());
    };
    EXPECT_FALSE(shown("deleted"));
    EXPECT_FALSE(shown("deletedValue"));
    EXPECT_TRUE(shown("keyStrokesValue"));
    EXPECT_FALSE(shown("Label14"));
    EXPECT_FALSE(shown("Command1"));
    EXPECT_EQ(screen->hindiButton()->text(), QStringLiteral("fgUnh VkbZfiax lh[ksa"));
    EXPECT_EQ(screen->findChild<QPushButton*>(QStringLiteral("Command12"))->text(), QStringLiteral("&BACK"));
}

TEST_F(LearningTest, StartLightsTheFirstCharacterAndSetsTheTrap) {
    screen->Start_Test();
    EXPECT_TRUE(trap.on);
    EXPECT_EQ(ctx.state.tmpky, 0);
    EXPECT_EQ(screen->lights(), Key_Guide('T'));  // T: left index finger and the right Shift
    EXPECT_TRUE(screen->keyboard()->lit(learning::KeyLabel::FXT));
    EXPECT_TRUE(screen->rightHand()->captionLit());
    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("0"));
    // Only the key strokes run during the exercise; the other figures stay empty until the end.
    EXPECT_EQ(value(Test_Screen::TotalWords), QString());
    EXPECT_EQ(value(Test_Screen::Net), QString());
    EXPECT_FALSE(screen->startButton()->isEnabled());
    EXPECT_TRUE(screen->stopButton()->isEnabled());
    EXPECT_TRUE(screen->typingBox()->isEnabled());
    // The list stays open to the user, which lets another title be picked in the middle of an
    // exercise.
    EXPECT_TRUE(screen->passageList()->isEnabled());
}

TEST_F(LearningTest, EveryKeyShowsTheNextKeyAndAWrongWordIsFramedUntilTheNextKey) {
    screen->Start_Test();
    type("T");
    EXPECT_EQ(screen->lights(), Key_Guide('h'));
    type("he ");
    EXPECT_EQ(screen->lights(), Key_Guide('c'));
    EXPECT_EQ(colourAt(0), QColor(0, 239, 34));
    type("cot");
    EXPECT_FALSE(screen->wrongWordFrame()->isVisible());
    // The blank is what judges a word: after "cot" nothing happens yet, and with the blank come
    // the red colour, the frame, the beep and the row in smry.
    type(" ");
    // Position 4 is the "c" of "cat", after "The" and a blank.
    EXPECT_EQ(colourAt(4), QColor(255, 0, 0));
    EXPECT_TRUE(screen->wrongWordFrame()->isVisible());
    EXPECT_EQ(ctx.sound.beeps, 1);
    const Table smry = Table::open(ctx.folder.path(), "smry");
    ASSERT_EQ(smry.count(), 1);
    // During the exercise both words keep the blank before them; the summary test finds "cot"
    // without it after time over.
    EXPECT_EQ(smry.record(1).text("right"), " cat");
    EXPECT_EQ(smry.record(1).text("wrong"), " cot");
    key(Qt::Key_Right);  // any key puts the frame out
    EXPECT_FALSE(screen->wrongWordFrame()->isVisible());
    // The frame encloses the passage box: 5 pixels above it and 14 taller.
    const QRect box = screen->passageBox()->geometry(), frame = screen->wrongWordFrame()->geometry();
    EXPECT_EQ(box.top() - frame.top(), 5);
    EXPECT_EQ(frame.height() - box.height(), 14);
    EXPECT_TRUE(frame.contains(box));
}

TEST_F(LearningTest, ArrowsAndInsertAdvanceTheGuideButAreNoKeyStrokes) {
    screen->Start_Test();
    type("Th");
    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("1"));  // the first key met an empty box
    key(Qt::Key_Right);
    EXPECT_EQ(screen->lights(), Key_Guide(' '));  // the fourth character, the first blank
    // With "T", "h" and Right before them these make six events, and the seventh character of "The
    // cat" is its last "t".
    for (Qt::Key k : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Down}) key(k);
    EXPECT_EQ(screen->lights(), Key_Guide('t'));  // six events: the seventh character
    key(Qt::Key_Insert);
    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("1"));
    EXPECT_EQ(screen->lights(), Key_Guide(' '));  // "The cat" used up: the second blank
    // The seventh event uses up the first two words, and the guide goes on word by word from
    // there.
    EXPECT_EQ(screen->guide().xlen(), 0);
    key(Qt::Key_Delete);  // types nothing, yet counts
    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("2"));
}

TEST_F(LearningTest, AnExerciseToTimeOverIsRecordedComparedAndCounted) {
    // Three rows that differ in one respect each: the same title today, the same title on an
    // earlier day, and another title. Today's minutes may take only the 10 of the first; the net
    // speed of 30 under the other title must not spoil the best performance.
    addHistory("Practice Set 1", 10, kToday, 3, 50);         // today, weaker
    addHistory("Practice Set 1", 5, {2026, 12, 26}, 2, 40);  // yesterday: not today's minutes
    addHistory("Practice Set 2", 20, kToday, 30, 99);        // another title
    pick(screen->durationList(), 1);                         // 2 minutes
    screen->Start_Test();
    type("The cat sat in the mat. Cats Like 2 mats. ");  // 10 words, one wrong
    // One second short of the 2 minutes: no message and no fourth record yet.
    tick(119);
    EXPECT_TRUE(ctx.dialogs.shown.empty());
    EXPECT_EQ(per().count(), 3);
    tick();
    ASSERT_EQ(ctx.dialogs.shown.size(), 2u);
    EXPECT_EQ(ctx.dialogs.shown[0].text, QStringLiteral("Time over."));
    EXPECT_EQ(ctx.dialogs.shown[1].title, QStringLiteral("Performance"));
    EXPECT_EQ(
        ctx.dialogs.shown[1].text,
        QStringLiteral(
            "This is your best performance in all previous exercises of Practice Set 1.\nGood work. Keep it up."));
    // 9 of 10 words right, padded on the left to a fixed width.
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral(" 90.00%"));
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("10"));
    EXPECT_EQ(value(Test_Screen::Net), QStringLiteral("5"));  // 9 / 2 = 4.5, halves away from zero

    const Table t = per();
    ASSERT_EQ(t.count(), 4);
    const Record& r = t.record(4);
    // The field comes back filled up with blanks. Comparing 15 characters, the title and one
    // blank, keeps a title such as "Practice Set 10" from passing.
    EXPECT_EQ(r.text("set").substr(0, 15), "Practice Set 1 ");
    EXPECT_EQ(r.number("time"), 2);
    EXPECT_EQ(r.date("date"), kToday);
    EXPECT_EQ(r.number("networds"), 4.5);  // not rounded
    EXPECT_EQ(r.number("accu"), 90);

    // The 10 minutes from the history and the 2 just recorded.
    EXPECT_EQ(screen->minutesToday()->text(), QStringLiteral("12"));
    EXPECT_EQ(screen->minutesMore()->text(), QStringLiteral("48"));
    EXPECT_TRUE(screen->typingBox()->isEnabled());
    EXPECT_TRUE(screen->startButton()->isEnabled());

    // Keys after time over still run the guide and count; STOP then adds no second record.
    type("x");
    // 42 characters were typed before, of which the first met an empty box and did not count: 41,
    // and the "x" makes 42.
    EXPECT_EQ(value(Test_Screen::KeyStrokes), QStringLiteral("42"));
    screen->Stop_Test();
    EXPECT_EQ(per().count(), 4);
    EXPECT_FALSE(screen->typingBox()->isEnabled());
}

TEST_F(LearningTest, AnExerciseThatCannotBeRecordedIsToldAndTheFiguresStay) {
    addHistory("Practice Set 1", 10, kToday, 3, 50);
    // Has to follow addHistory, which still needs to write. From here on the screen can read the
    // history but not add to it.
    const test::ReadOnlyFolder readOnly(ctx.folder.path());
    screen->Start_Test();
    type("The cat sat in the mat. ");
    tick(60);
    std::vector<QString> texts = shownTexts();
    const auto told = std::find_if(texts.begin(), texts.end(), [](const QString& s) {
        return s.startsWith("This exercise could not be saved in the practice history.\n\n");
    });
    ASSERT_NE(told, texts.end());
    EXPECT_TRUE(told->contains("per.dbf")) << told->toStdString();  // per has no memo file
    // Told once, not again by a later step of the same time over.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const QString& s) { return s.startsWith("This exercise could not be saved"); }),
              1);
    // The earlier practice alone: nothing was added.
    EXPECT_EQ(per().count(), 1);
    EXPECT_EQ(value(Test_Screen::TotalWords), QStringLiteral("6"));
}

// A practice history with a number in ruins offers the way on at time over: No records nothing
// and changes nothing; Yes keeps per as a copy, rewrites it with that number blank, and records.
TEST_F(LearningTest, AnExerciseOntoADamagedHistoryOffersTheWayOn) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        // Starts both rounds from an empty history, replacing the file the round before left.
        Table::create(ctx.folder.path() / "per.dbf", layouts::per(), true);
        addHistory("Practice Set 1", 10, kToday, 3, 50);
        addHistory("Practice Set 2", 10, kToday, 4, 60);
        // Offset of the first record's networds in the dbf file: 32 bytes of header, 5 field
        // descriptors of 32, the terminator, the record's deletion mark, then 60 + 3 + 8 bytes of
        // fields before it, 265 in all. A change to the per layout has to be followed here.
        const std::size_t firstNet = 32 + 5 * 32 + 1 + 1 + 60 + 3 + 8;
        test::garbageBlock(ctx.folder.path() / "per.dbf", firstNet, 14);
        // The bytes after the damage, to prove that No leaves the file as it was and that Yes
        // keeps an exact copy.
        const std::string damaged = test::fileBytes(ctx.folder.path() / "per.dbf");
        // Both rounds share the recorder, so the texts of the first must go before the second is
        // checked by position.
        ctx.dialogs.shown.clear();
        ctx.dialogs.answers = {yes};
        open();
        screen->Start_Test();
        type("The cat sat in the mat. ");
        tick(60);
        const std::vector<QString> texts = shownTexts();
        // Time over, the question, and at least one message after it; fatal because the second is
        // read by index.
        ASSERT_GE(texts.size(), 3u);
        // The copy's name carries the fixed clock's date and time, which makes the whole text
        // predictable.
        EXPECT_EQ(texts[1].toStdString(),
                  "This exercise cannot be saved in the practice history, because the practice history per.dbf is "
                  "damaged: 1 exercise could not be read.\n\nKeep a copy of the damaged files in the program folder "
                  "(named per_damaged_20261227_103045) and go on with what could be read?");
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [](const QString& s) { return s.startsWith("This exercise could not be saved"); }),
                  0);
        const Table t = per();
        if (!yes) {
            EXPECT_EQ(test::fileBytes(ctx.folder.path() / "per.dbf"), damaged);
            EXPECT_FALSE(std::filesystem::exists(ctx.folder.path() / "per_damaged_20261227_103045.dbf"));
            continue;
        }
        EXPECT_EQ(test::fileBytes(ctx.folder.path() / "per_damaged_20261227_103045.dbf"), damaged);
        ASSERT_TRUE(t.ok()) << t.error();
        // The two old exercises and the new one: a number that cannot be read costs that number,
        // not its record.
        ASSERT_EQ(t.count(), 3);
        EXPECT_EQ(t.record(1).number("networds"), 0) << "the number that could not be read";
        EXPECT_EQ(t.record(1).number("accu"), 50);
        EXPECT_EQ(t.record(2).number("networds"), 4);
        EXPECT_EQ(t.record(3).text("set").substr(0, 15), "Practice Set 1 ");
    }
}

TEST_F(LearningTest, AWeakExerciseIsToldOfTheBetterOneAndThenTheTarget) {
    setTarget(0);  // every exercise reaches it
    addHistory("Practice Set 1", 1, {2026, 12, 20}, 23.5, 96);
    screen->Start_Test();
    // The passage has 10 words and the typing runs on past its end. Even with all 14 counted
    // right, the speed stays below the 23.5 of the earlier practice.
    type("The cat sat on the mat. Cats Like 2 mats. The cat sat on ");  // 14 words
    tick(60);
    // Compares the whole list, so the order and the absence of further messages are checked too.
    // The 23.5 is shown rounded up to 24.
    EXPECT_EQ(shownTexts(),
              (std::vector<QString>{
                  QStringLiteral("Time over."),
                  QStringLiteral("In this practice set/Articel, you better performed previously with 24 net "
                                 "words per minute in last Weeks.\n Practice this exercise for 60 Minutes to "
                                 "improve."),
                  QStringLiteral("Congratulations !!! You achieved your target of Net words: 0 per minut.")}));
}

TEST_F(LearningTest, NothingTypedIsStillAnExercise) {
    screen->Start_Test();
    tick(60);
    // With no words typed the accuracy is written as zero rather than left empty, and the minute
    // still counts for today.
    EXPECT_EQ(value(Test_Screen::AccuracyValue), QStringLiteral("  0.00%"));
    EXPECT_EQ(value(Test_Screen::NetStrokes), QStringLiteral("0 [ 0 Per MNT. ]"));
    ASSERT_EQ(per().count(), 1);
    EXPECT_EQ(per().record(1).number("networds"), 0);
    EXPECT_EQ(
        ctx.dialogs.shown.at(1).text,
        QStringLiteral("Good but you need much hard work for betterresults.\n Practice this exercise for 60 Minutes."));
    EXPECT_EQ(screen->minutesToday()->text(), QStringLiteral("1"));
}

TEST_F(LearningTest, SummaryHandsTheExerciseToTheEnglishSummary) {
    screen->Start_Test();
    // Words are compared by position, so the empty one takes the place of "sat", and the typed
    // "sat" meets "on". That makes three wrong of four: 25% and three rows.
    type("The cot  sat ");  // a wrong word and an empty one
    tick(60);
    screen->findChild<QPushButton*>(QStringLiteral("Command7"))->click();
    EXPECT_EQ(host.opened, (std::vector<QString>{QStringLiteral("smryeng")}));
    EXPECT_EQ(ctx.state.smryhead.lang, "ENGLISH");
    EXPECT_EQ(ctx.state.smryhead.fpsname.substr(0, 15), "Practice Set 1 ");  // the title as listed
    EXPECT_EQ(ctx.state.smryhead.facc, " 25.00%");
    EXPECT_EQ(ctx.state.smryhead.fname, "27/12/26 10:30:45");
    const Table smry = Table::open(ctx.folder.path(), "smry");
    ASSERT_EQ(smry.count(), 3);
    EXPECT_EQ(smry.record(1).text("wrong"), "cot");
    EXPECT_EQ(smry.record(2).text("wrong"), "[ Space ]");
    EXPECT_TRUE(host.closed.empty());  // it opens above this screen
}

TEST_F(LearningTest, StopRecordsNothingAndLeavesThePanel) {
    screen->Start_Test();
    type("The cat ");
    tick(20);
    screen->Stop_Test();
    EXPECT_EQ(ctx.dialogs.shown.at(0).title, QStringLiteral("Warning!!!"));
    // The warning alone: STOP brings neither the time-over text nor a comparison.
    EXPECT_EQ(ctx.dialogs.shown.size(), 1u);
    EXPECT_EQ(per().count(), 0);
    EXPECT_EQ(screen->minutesToday()->text(), QStringLiteral("0"));
    EXPECT_FALSE(screen->typingBox()->isEnabled());
    EXPECT_TRUE(screen->startButton()->isEnabled());
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("0 : 40"));
    // The countdown stays stopped; had it run on, its last 40 seconds would have ended in a
    // record.
    tick(60);
    EXPECT_EQ(per().count(), 0);
}

TEST_F(LearningTest, APassageChosenAfterTheEndReplacesTheScreen) {
    screen->Start_Test();
    tick(60);
    pick(screen->passageList(), 3);
    EXPECT_EQ(host.opened, (std::vector<QString>{QStringLiteral("acdetailkey")}));
    // The screen asks for its own closing after the copy has opened. The host merely notes it, so
    // the test can go on using the object.
    EXPECT_EQ(host.closed, (std::vector<Screen*>{screen.get()}));
    EXPECT_EQ(ctx.state.ef, 1);
    EXPECT_TRUE(trap.on);  // a fresh copy keeps the trap
}

TEST_F(LearningTest, StartAfterTheEndGivesTheFreshScreen) {
    // Chosen to show that the fresh screen returns to the first passage and forgets this title.
    pick(screen->passageList(), 9);
    screen->Start_Test();
    type("Rivers fed ");
    tick(60);
    // After an end the button takes two presses: the first resets everything, fstart included, and
    // the second starts.
    screen->Start_Test();  // the fresh screen waits
    EXPECT_EQ(ctx.state.testcount.fstart, 0);
    EXPECT_EQ(screen->passageList()->currentIndex(), 0);
    EXPECT_TRUE(screen->lights().none());
    EXPECT_FALSE(screen->wrongWordFrame()->isVisible());
    EXPECT_EQ(screen->minutesToday()->text(), QStringLiteral("0"));
    EXPECT_EQ(value(Test_Screen::TotalWords), QString());
    EXPECT_EQ(ctx.state.tmpky, 1);
    screen->Start_Test();
    EXPECT_EQ(screen->lights(), Key_Guide('T'));  // and starts on the first passage
}

TEST_F(LearningTest, AnotherTitleWhileRunningShowsItsPassageAndMinutes) {
    addHistory("Article 10", 25, kToday, 20, 90);
    screen->Start_Test();
    type("The cat ");
    // The countdown runs on under the new title, and the two words already typed count for it: the
    // record below is the article's, with 2 net words.
    pick(screen->passageList(), 9);
    EXPECT_FALSE(screen->typingBox()->isEnabled());
    EXPECT_EQ(screen->passageBox()->toPlainText().left(6), QStringLiteral("Rivers"));
    EXPECT_EQ(screen->minutesToday()->text(), QStringLiteral("25"));
    EXPECT_EQ(screen->minutesMore()->text(), QStringLiteral("35"));
    tick(60);
    // Record 1 is the practice added at the top; the title is compared with one filling blank
    // behind it.
    EXPECT_EQ(per().record(2).text("set").substr(0, 11), "Article 10 ");
    EXPECT_EQ(per().record(2).number("networds"), 2);
}

TEST_F(LearningTest, AClickIntoTheListEmptiesTheTypingBoxAndShowsTodaysMinutes) {
    addHistory("Practice Set 1", 7, kToday, 20, 90);
    screen->Start_Test();
    type("The cat ");
    focus(screen->passageList(), Qt::MouseFocusReason);
    EXPECT_EQ(screen->typingBox()->toPlainText(), QString());
    // The session's own text has to go with the box; otherwise the next blank would judge letters
    // that are no longer shown.
    EXPECT_EQ(screen->session().typed(), "");
    // Starts at 1 and has grown by the two words typed; emptying the box does not take it back.
    EXPECT_EQ(ctx.state.testcount.spc, 3);  // the word position runs on
    EXPECT_EQ(screen->minutesToday()->text(), QStringLiteral("7"));
    EXPECT_EQ(screen->minutesMore()->text(), QStringLiteral("53"));
    EXPECT_EQ(ctx.state.testflags.stopornot, 0);
}

TEST_F(LearningTest, TheChapterLinkOpensThePageOfThePracticeSet) {
    struct Case {
        int index;
        std::string url;
    };
    // A practice set leads to the chapter of its number, the list position plus one: 0 to chapter
    // 1, 8 to chapter 9. Position 9 is an article and leads to the general page.
    for (const Case& c : {Case{0, "https://127.0.0.1/offline-software/english-typing-chapter-1/"},
                          Case{8, "https://127.0.0.1/offline-software/english-typing-chapter-9/"},
                          Case{9, "https://127.0.0.1/offline-software/category/typing-tutorials/"}}) {
        pick(screen->passageList(), c.index);
        screen->chapterButton()->click();
        EXPECT_EQ(ctx.browser.opened.back(), c.url);
    }
    EXPECT_EQ(ctx.browser.opened.size(), 3u);
}

TEST_F(LearningTest, TheChapterLinkLiesOverItsPictureInTheSiteBackFolder) {
    // The middle of the button, where the picture is solid blue.
    const auto middle = [&] {
        const QImage shown = screen->chapterButton()->grab().toImage();
        return shown.pixelColor(shown.width() / 2, shown.height() / 2);
    };
    // Taken first, on a folder without the picture, so that the blue found later must come from
    // the picture.
    const QColor without = middle();  // no picture: the place stays blank
    EXPECT_FALSE(without.blue() > without.red() + 60) << without.name().toStdString();
    namespace fs = std::filesystem;
    fs::copy(fs::path(VANDREL_TEST_PROGRAM_DIR) / "site back", ctx.folder.path() / "site back",
             fs::copy_options::recursive);
    // A fresh screen, since the one from SetUp was opened before the picture was there.
    open();
    const QColor with = middle();
    EXPECT_GT(with.blue(), with.red() + 60) << with.name().toStdString();
}

TEST_F(LearningTest, LineToLineMovesThePassageBoxAndItsFrame) {
    screen->Start_Test();
    type("The cot ");  // the frame shows
    const QRect typing = screen->typingBox()->geometry();
    screen->lineToLineBox()->click();
    // One line of the box's font high, ending where the strip of 30 from 138 ends.
    const int h = screen->passageBox()->oneLineHeight();
    // The lower edge stays at 138 + 30 = 168 whatever the font gives: a line of 30 would start at
    // 138, one of 34 at 134.
    EXPECT_EQ(screen->passageBox()->geometry(), QRect(349, 168 - h, 646, h));
    EXPECT_TRUE(screen->wrongWordFrame()->isVisible());
    // The frame keeps its distances to the box in both sizes: 5 above and 14 taller, hence 81 - 5
    // = 76 after the way back.
    EXPECT_EQ(screen->wrongWordFrame()->geometry().top(), 168 - h - 5);
    EXPECT_EQ(screen->wrongWordFrame()->geometry().height(), h + 14);
    EXPECT_EQ(screen->typingBox()->geometry(), typing);  // the rest of the layout stays
    screen->lineToLineBox()->click();
    EXPECT_EQ(screen->passageBox()->geometry(), QRect(349, 81, 646, 178));
    EXPECT_EQ(screen->wrongWordFrame()->geometry().top(), 76);
    EXPECT_EQ(ctx.state.testcount.fstart, 1);  // the exercise runs on
}

TEST_F(LearningTest, TheHindiButtonAndNewTestKeepTheTrapAndBackClearsIt) {
    screen->Start_Test();
    screen->hindiButton()->click();  // no Hindi learning screen yet: this one stays
    EXPECT_EQ(host.opened, (std::vector<QString>{QStringLiteral("acdetailkeyhindi")}));
    EXPECT_TRUE(host.closed.empty());
    // The request failed, so the screen neither closes nor sets ef.
    EXPECT_EQ(ctx.state.ef, 0);
    host.registered.push_back(QStringLiteral("acdetailkeyhindi"));
    screen->hindiButton()->click();
    EXPECT_EQ(host.closed, (std::vector<Screen*>{screen.get()}));
    EXPECT_EQ(ctx.state.ef, 1);
    EXPECT_TRUE(trap.on);
    screen->New_Test();
    EXPECT_EQ(host.opened.back(), QStringLiteral("acdetailkey"));
    EXPECT_TRUE(trap.on);
    screen->findChild<QPushButton*>(QStringLiteral("Command12"))->click();  // BACK
    EXPECT_FALSE(trap.on);
    EXPECT_EQ(ctx.state.ef, 0);
    // One closing each for the Hindi button, New_Test and BACK, all noted for the same screen,
    // which the fixture still owns.
    EXPECT_EQ(host.closed.size(), 3u);
}

TEST_F(LearningTest, FocusFromAClickResetsTheWordButFocusComingBackByItselfDoesNot) {
    screen->Start_Test();
    type("The cat sat ");
    type("o");
    focus(screen->typingBox(), Qt::ActiveWindowFocusReason);  // a message box closed
    // The third place in " on", the blank before the word included, is the "n".
    EXPECT_EQ(ctx.state.tmpky, 3);
    EXPECT_EQ(screen->lights(), Key_Guide('n'));
    focus(screen->typingBox(), Qt::MouseFocusReason);
    EXPECT_EQ(ctx.state.tmpky, 0);
    // Counting starts again at the front of " on": this key shows its first place, the blank, and
    // the next one its second, the "o", whatever was typed.
    type("n");
    EXPECT_EQ(screen->lights(), Key_Guide(' '));
    type("x");
    EXPECT_EQ(screen->lights(), Key_Guide('o'));
    // Once at the start and once for the click. Focus that came back by itself did not set the
    // trap again.
    EXPECT_EQ(trap.sets, 2);
}

// The real trap: Backspace does nothing anywhere, here in a line edit standing for the main
// menu's mobile box, from the moment the typing box takes the focus until BACK.
TEST(BackspaceTrap, SwallowsBackspaceEverywhereUntilBack) {
    TestContext ctx{true};
    {
        // The block ends the table object's life before the screen opens the same file.
        Table tmp = Table::create(ctx.folder.path() / "tmp.dbf", layouts::tmp());
        Record r = tmp.blankRecord();
        r.setText("name", "Practice Set 1");
        r.setText("dataeng", "asdf jkl;");
        tmp.append(r);
    }
    RecordingHost host;
    ctx.context.host = &host;
    // Acts on the whole application, not on one widget, so it is declared before the screen and
    // outlives it.
    ApplicationBackspaceTrap trap;
    QLineEdit mobile;
    mobile.setText(QStringLiteral("98765"));
    mobile.show();
    // Puts the cursor at the end and presses Backspace once: the text loses its last digit when
    // the trap is off and stays as it was when it is on.
    const auto backspaceInMobile = [&] {
        mobile.setFocus();
        mobile.end(false);
        QTest::keyClick(&mobile, Qt::Key_Backspace);
        return mobile.text();
    };
    EXPECT_EQ(backspaceInMobile(), QStringLiteral("9876"));  // not set yet

    auto screen = std::make_unique<LearningScreen>(ctx.context, trap);
    screen->open();
    activate(*screen);
    screen->Start_Test();
    EXPECT_TRUE(trap.isSet());
    QTest::keyClicks(screen->typingBox(), QStringLiteral("asd"));
    QTest::keyClick(screen->typingBox(), Qt::Key_Backspace);
    EXPECT_EQ(screen->typingBox()->toPlainText(), QStringLiteral("asd"));
    // The swallowed key does not reach the count of deletions either.
    EXPECT_EQ(ctx.state.testcount.fdel, 0);
    EXPECT_EQ(backspaceInMobile(), QStringLiteral("9876"));
    // With Ctrl the key would delete a whole word in a line edit; the trap has to hold that back
    // as well.
    QTest::keyClick(&mobile, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(mobile.text(), QStringLiteral("9876"));

    screen->New_Test();  // a fresh copy would open; the trap holds
    EXPECT_EQ(backspaceInMobile(), QStringLiteral("9876"));
    screen->findChild<QPushButton*>(QStringLiteral("Command12"))->click();  // BACK
    EXPECT_FALSE(trap.isSet());
    // One digit fewer than before, so the presses made under the trap were dropped and not merely
    // delayed.
    EXPECT_EQ(backspaceInMobile(), QStringLiteral("987"));
}

TEST(LearningScreens, RegistersTheEnglishLearningScreen) {
    ScreenRegistry registry;
    registerLearningScreens(registry);
    EXPECT_TRUE(registry.has(QStringLiteral("acdetailkey")));
    TestContext ctx{true};
    // The registry hands over a new screen that the caller owns, hence the unique_ptr.
    std::unique_ptr<Screen> s(registry.make(QStringLiteral("acdetailkey"), ctx.context));
    ASSERT_NE(s, nullptr);
    EXPECT_NE(dynamic_cast<LearningScreen*>(s.get()), nullptr);
}

}  // namespace
}  // namespace vandrel
