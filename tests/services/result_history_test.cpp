/*
 * Drives the result history screen through its list, grid, buttons and dialogs, and checks what it
 * shows, prints and leaves on disk. historyTable() writes seven known records to result.dbf in a
 * temporary folder, and the fixture opens the real screen by name in a small stack host, with
 * dialogs answered from a script and reports recorded. The language, and any damage to the files,
 * must be in place before open(), because the list is built and the question about a damaged
 * history is asked during the opening. Answers for later dialogs are queued after it. Expected
 * rows follow from the record order of kHistory, so a change there moves numbers throughout the
 * tests.
 */
#include "services/result_history.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/text_codec.h"
#include "services/record_grid.h"
#include "services/report_recorder.h"
#include "services/result_table.h"
#include "services/screen_host_double.h"
#include "services/service_screens.h"
#include "services/table_layouts.h"
#include "support/damaged_tables.h"
#include "support/program_folder.h"

using namespace vandrel;
namespace fs = std::filesystem;

namespace {

// One saved test and its pairs of right and wrong word. historyTable() turns each pair into a
// record, so name, language and speed repeat on all records of an entry.
struct Saved {
    const char* name;
    const char* language;
    std::vector<std::pair<std::string, std::string>> words;
    // Entries that leave this out get "31"; the third entry sets a waiting text instead, to show
    // that the column holds text and not just figures.
    const char* gwpm = "31";
};

// Record order is the order of saving. The third test was taken later than the first yet its
// name sorts before it; the last record repeats the first test's name.
const std::vector<Saved> kHistory = {
    {"27/12/26 10:30:45", "ENGLISH", {{"received", "recieved"}, {"their", "[ Space ]"}}},
    {"26/12/26 11:00:00", "HINDI", {{"dke", "\xBC Lisl \xBD"}, {"ge", "gs"}}},
    {"05/01/27 08:00:00", "ENGLISH", {{"while", "whiel"}}, "Wait Till End Test"},
    {"28/12/26 09:00:00", "hindi", {{"vkSj", "vkj"}}},
    {"27/12/26 10:30:45", "ENGLISH", {{"again", "agian"}}},
};

// Reads in binary so that comparisons before and after see the exact bytes on disk. A file that
// cannot be opened gives "", the same as an empty one.
std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes kHistory as records 1 to 7: received, their, dke, ge, while, vkSj, again. The damage
// tests call it again in the same folder to start each round from a sound history.
Table historyTable(const fs::path& folder) {
    Table t = Table::create(folder / "result.dbf", layouts::result(), true);
    std::vector<Record> rows;
    for (const Saved& s : kHistory) {
        // The word number starts again for each entry, not for each test name: "received" and
        // "their" get 1 and 2, and "again", from the later entry with the same name, gets 1.
        int no = 0;
        for (const auto& [right, wrong] : s.words) {
            Record r = t.blankRecord();
            r.setNumber("no", ++no);
            r.setText("right", right);
            r.setText("wrong", wrong);
            r.setNumber("per", 1);
            r.setText("name", s.name);
            r.setText("psname", "Practice Set 3");
            r.setText("accureacy", " 90.00%");
            r.setText("gwpm", s.gwpm);
            r.setText("nwpm", "28");
            r.setText("language", s.language);
            rows.push_back(r);
        }
    }
    // EXPECT and not ASSERT, since gtest's ASSERT macros need a function that returns void. A
    // failed write is reported and the table is still returned.
    EXPECT_TRUE(t.appendMany(rows)) << t.error();
    return t;
}

// Hands the widget a focus event directly, so a test can pick the reason without an active window.
// The application's focus widget does not change; what runs is the widget's own handling and the
// event filters on it.
void focusIn(QWidget* w, Qt::FocusReason reason) {
    QFocusEvent e(QEvent::FocusIn, reason);
    QApplication::sendEvent(w, &e);
}

// The members' order matters: stack is destroyed first, while the registry and the context it
// refers to still exist, and its destructor clears the host pointer in that context.
struct HistoryFixture : ::testing::Test {
    test::TestContext t;
    test::RecordingReport reports;
    ScreenRegistry registry;
    std::unique_ptr<test::StackHost> stack;

    // The registry is given the address of reports, so runs printed by a screen land in this
    // fixture. The host must exist before a screen opens, as its constructor puts itself into the
    // context.
    void SetUp() override {
        registerServiceScreens(registry, &reports);
        stack = std::make_unique<test::StackHost>(registry, t.context);
        historyTable(folder());
    }
    fs::path folder() const { return t.folder.path(); }

    // Opens the history for a language and returns the screen. The same screen name serves both
    // languages; lang alone decides which tests are listed, so it is set first. The cast is
    // unchecked and relies on "resulteng" being registered as this class. The pointer is good
    // until the screen is closed by back() or by a successful removal.
    ResultHistoryScreen* open(const char* lang) {
        t.state.smryhead.lang = lang;
        EXPECT_TRUE(stack->openScreen("resulteng"));
        QCoreApplication::processEvents();  // the way on of a damaged history asks once the screen shows
        return static_cast<ResultHistoryScreen*>(stack->topScreen());
    }
    static QStringList listed(const ResultHistoryScreen* h) {
        QStringList out;
        for (int i = 0; i < h->testList()->count(); ++i) out << h->testList()->item(i)->text();
        return out;
    }
    // The grid's column `c` from top to bottom.
    static std::vector<std::string> column(const ResultHistoryScreen* h, int c) {
        std::vector<std::string> out;
        // Display text is turned back into the table's own bytes, so a word such as "\xBC Lisl
        // \xBD" compares equal to the literal it was saved from.
        for (int r = 0; r < h->model()->rowCount(); ++r) out.push_back(codec::fromDisplay(h->model()->cellText(r, c)));
        return out;
    }
};

}  // namespace

// The name 27/12/26 10:30:45 stands in records 1, 2 and 7 but is listed once, at the place of its
// first record. Neither list is sorted by date or by text.
TEST(SavedTests, EachTestOnceInTheOrderSavedForItsLanguage) {
    QTemporaryDir dir;
    const Table t = historyTable(dir.path().toStdString());
    const struct {
        const char* lang;
        std::vector<std::string> names;
    } cases[] = {
        {"ENGLISH", {"27/12/26 10:30:45", "05/01/27 08:00:00"}},
        {"HINDI", {"26/12/26 11:00:00", "28/12/26 09:00:00"}},
        {" hindi ", {"26/12/26 11:00:00", "28/12/26 09:00:00"}},
        {"", {}},
    };
    // Case and outer blanks do not count on either side: " hindi " finds the entries saved as
    // "HINDI" and as "hindi". An empty language matches no test instead of all.
    for (const auto& c : cases) EXPECT_EQ(history::savedTests(t, c.lang), c.names) << c.lang;
    // Record numbers start at 1, and record 7 belongs to the test although other tests were saved
    // in between. The name may have blanks around it, but the date part alone is no match.
    EXPECT_EQ(history::recordsOfTest(t, " 27/12/26 10:30:45 "), (std::vector<int>{1, 2, 7}));
    EXPECT_TRUE(history::recordsOfTest(t, "27/12/26").empty());
}

TEST_F(HistoryFixture, OpensWithTheTestsOfLangNothingChosenAndEveryRecordShown) {
    struct Case {
        const char* lang;
        QStringList names;
        // An empty family stands for the font of the title label, which is looked up at run time
        // because it depends on the machine.
        QString wordFamily;
    };
    const Case cases[] = {
        {"HINDI", {"26/12/26 11:00:00", "28/12/26 09:00:00"}, "DevLys 010"},
        {"ENGLISH", {"27/12/26 10:30:45", "05/01/27 08:00:00"}, ""},
    };
    for (const Case& c : cases) {
        ResultHistoryScreen* h = open(c.lang);
        EXPECT_EQ(h->titleLabel()->text(), "Old Result Summary");
        EXPECT_EQ(listed(h), c.names);
        EXPECT_TRUE(h->testList()->selectedItems().isEmpty());
        // No choice and an empty choice look different in the grid: here all seven records show,
        // while entering the list without choosing empties it.
        EXPECT_EQ(h->chosenTest(), "");
        // Both languages, in record order.
        EXPECT_EQ(column(h, 0), (std::vector<std::string>{"received", "their", "dke", "ge", "while", "vkSj", "again"}));

        QStringList captions;
        for (int i = 0; i < h->model()->columnCount(); ++i)
            captions << h->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(captions, (QStringList{"Right", "Wrong", "Practice Set", "Accuracy", "Gross Words / Mnt.",
                                         "Net Words / Mnt."}));
        const QString family = c.wordFamily.isEmpty() ? h->titleLabel()->font().family() : c.wordFamily;
        // Columns 0 and 1 hold the right and the wrong word, the two whose font follows the
        // language of the screen.
        for (int col : {0, 1}) {
            const QFont f = h->model()->data(h->model()->index(0, col), Qt::FontRole).value<QFont>();
            EXPECT_EQ(f.family(), family) << c.lang;
            EXPECT_EQ(f.pointSize(), 14);
        }
        // "[ Space ]" (row 2) is English in either grid.
        EXPECT_EQ(h->model()->data(h->model()->index(1, 1), Qt::FontRole).value<QFont>().family(),
                  h->titleLabel()->font().family())
            << c.lang;
        EXPECT_EQ(h->grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Closes this round's screen before the next opens. The depth of 0 after the loop shows
        // that none was left on the stack.
        h->back();
    }
    EXPECT_EQ(stack->depth(), 0);
}

TEST_F(HistoryFixture, AnEventTheListGetsWhileTheScreenIsBuiltIsSafe) {
    // Each child the screen takes while it is built sends the list an event (any event: the
    // screen's filter sees every one), so the list gets one before and after the grid exists.
    struct EarlyEvents final : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override {
            // While base class constructors run, the object is not yet a ResultHistoryScreen and
            // the cast gives null. Events are therefore sent from the point where the screen's own
            // constructor is at work.
            if (event->type() == QEvent::ChildAdded && qobject_cast<ResultHistoryScreen*>(watched))
                if (auto* list = watched->findChild<QListWidget*>()) {
                    QFocusEvent early(QEvent::FocusIn, Qt::TabFocusReason);
                    QApplication::sendEvent(list, &early);
                    ++sent;
                }
            // False lets the event go on to its receiver, so the screen is built as usual.
            return false;
        }
        int sent = 0;
    } early;
    // The filter sits on the application because the screen does not exist yet and could not be
    // given one itself. It is taken off again once the screen is open, before the list is used.
    qApp->installEventFilter(&early);
    ResultHistoryScreen* h = open("ENGLISH");
    qApp->removeEventFilter(&early);
    // More than two events prove that the list was reached several times during the building; with
    // none sent, the checks below would say nothing about early events.
    EXPECT_GT(early.sent, 2);
    EXPECT_EQ(listed(h), (QStringList{"27/12/26 10:30:45", "05/01/27 08:00:00"}));
    h->testList()->setCurrentRow(1);
    EXPECT_EQ(column(h, 0), (std::vector<std::string>{"while"}));
}

// The reason for the focus decides: focus that arrives with OtherFocusReason leaves all seven
// records in view, while Tab counts as entering the list and narrows the grid to the chosen test,
// which at first is none.
TEST_F(HistoryFixture, TheGridFollowsTheListOnceItIsEntered) {
    ResultHistoryScreen* h = open("ENGLISH");
    focusIn(h->testList(), Qt::OtherFocusReason);  // focus that moved by itself
    EXPECT_EQ(h->model()->rowCount(), 7);
    focusIn(h->testList(), Qt::TabFocusReason);
    EXPECT_EQ(h->model()->rowCount(), 0) << "entered without a choice: no record";

    h->testList()->setCurrentRow(0);
    EXPECT_EQ(h->chosenTest(), "27/12/26 10:30:45");
    EXPECT_EQ(column(h, 0), (std::vector<std::string>{"received", "their", "again"}));
    EXPECT_EQ(column(h, 1), (std::vector<std::string>{"recieved", "[ Space ]", "agian"}));
    // The leading blank of " 90.00%" is part of the saved text, and the cell keeps it.
    EXPECT_EQ(column(h, 3), (std::vector<std::string>{" 90.00%", " 90.00%", " 90.00%"}));
    EXPECT_EQ(h->grid()->currentIndex().row(), 0) << "the grid moves to the test's first record";

    h->testList()->setCurrentRow(1);
    EXPECT_EQ(column(h, 0), (std::vector<std::string>{"while"}));
    EXPECT_EQ(column(h, 2), (std::vector<std::string>{"Practice Set 3"}));
    EXPECT_EQ(column(h, 4), (std::vector<std::string>{"Wait Till End Test"})) << "waiting texts show as saved";
    focusIn(h->testList(), Qt::MouseFocusReason);
    EXPECT_EQ(column(h, 0), (std::vector<std::string>{"while"})) << "entering again keeps the choice";
}

// Uses real key and mouse events, so the window must be shown and active before the list can take
// the focus.
TEST_F(HistoryFixture, TheGridFollowsTheCurrentEntryHoweverTheKeysMoveIt) {
    stack->window.show();
    stack->window.activateWindow();
    QApplication::processEvents();
    ResultHistoryScreen* h = open("ENGLISH");
    QListWidget* list = h->testList();
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(h->model()->rowCount(), 0) << "entered without a choice: no record";
    const std::vector<std::string> first = {"received", "their", "again"}, second = {"while"};
    // The steps build on each other, each starting from the entry the last one left. The first
    // Down goes from no entry to row 0; with two entries, End and PageDown both land on row 1.
    // Space leaves the choice where it is, and Ctrl+Up must move the grid too, although Ctrl with
    // an arrow can move the current entry in an item view without selecting it.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* chosen;
        std::vector<std::string> words;
    } steps[] = {
        {Qt::Key_Down, {}, "27/12/26 10:30:45", first},   {Qt::Key_Down, {}, "05/01/27 08:00:00", second},
        {Qt::Key_Up, {}, "27/12/26 10:30:45", first},     {Qt::Key_End, {}, "05/01/27 08:00:00", second},
        {Qt::Key_Home, {}, "27/12/26 10:30:45", first},   {Qt::Key_PageDown, {}, "05/01/27 08:00:00", second},
        {Qt::Key_Space, {}, "05/01/27 08:00:00", second}, {Qt::Key_Up, Qt::ControlModifier, "27/12/26 10:30:45", first},
    };
    for (const auto& step : steps) {
        QTest::keyClick(list, step.key, step.modifiers);
        EXPECT_EQ(list->currentItem()->text().toStdString(), step.chosen) << step.key;
        EXPECT_EQ(h->chosenTest(), step.chosen) << step.key;
        EXPECT_EQ(column(h, 0), step.words) << step.key;
        EXPECT_EQ(h->grid()->currentIndex().row(), 0) << step.key;
    }
    // A click on the other entry.
    const QRect firstRow = list->visualItemRect(list->item(0));
    // The click goes to the viewport because item views take mouse events there, and
    // visualItemRect() gives its rectangle in viewport coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, firstRow.center());
    EXPECT_EQ(h->chosenTest(), "27/12/26 10:30:45");
    EXPECT_EQ(column(h, 0), first);
}

TEST_F(HistoryFixture, TheFirstKeyAfterTabbingInChoosesTheEntryItLandsOn) {
    stack->window.show();
    stack->window.activateWindow();
    QApplication::processEvents();
    // The screen is opened anew for each key, so every key meets a list without a current entry.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp}) {
        ResultHistoryScreen* h = open("ENGLISH");
        h->testList()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(h->testList(), key);
        ASSERT_NE(h->testList()->currentItem(), nullptr) << key;
        EXPECT_EQ(h->chosenTest(), h->testList()->currentItem()->text().toStdString()) << key;
        EXPECT_FALSE(h->chosenTest().empty()) << key;
        // Which entry a key lands on is left to Qt; the test asks that grid and choice agree with
        // it. The expected count follows from the choice: three records for 27/12/26 10:30:45, one
        // for the other English test.
        EXPECT_EQ(h->model()->rowCount(), h->chosenTest() == "27/12/26 10:30:45" ? 3 : 1) << key;
        h->back();
    }
}

// The language at the moment of printing picks the report, while the records come from the chosen
// test. In the third case the list was opened in English and lang changed to " HINDI " afterwards:
// the Hindi report runs over the English test's one record, "while".
TEST_F(HistoryFixture, PrintRunsTheReportOfLangOverTheChosenTest) {
    struct Case {
        const char* langAtOpen;
        const char* langAtPrint;  // lang is read again at PRINT
        int row;
        const char* report;
        const char* hd;
        std::vector<std::string> rights;
    };
    const Case cases[] = {
        {"ENGLISH", "ENGLISH", 0, "resulteng", "27/12/26 10:30:45", {"received", "their", "again"}},
        {"HINDI", "HINDI", 0, "resulthindi", "26/12/26 11:00:00", {"dke", "ge"}},
        {"ENGLISH", " HINDI ", 1, "resulthindi", "05/01/27 08:00:00", {"while"}},
        {"ENGLISH", "ENGLISH", -1, "resulteng", "", {}},
    };
    for (const Case& c : cases) {
        ResultHistoryScreen* h = open(c.langAtOpen);
        // Row -1 leaves the list without a choice. The run then has an empty heading and no
        // records, although the grid still shows all seven.
        if (c.row >= 0) h->testList()->setCurrentRow(c.row);
        t.state.smryhead.lang = c.langAtPrint;
        // Drops the run of the round before, so the size of 1 below counts this click alone.
        reports.runs.clear();
        h->printButton()->click();
        ASSERT_EQ(reports.runs.size(), 1u);
        const ReportRun& run = reports.runs[0];
        EXPECT_EQ(run.name, c.report);
        EXPECT_EQ(run.hd, c.hd);
        std::vector<std::string> rights;
        for (const Record& r : run.records) rights.push_back(r.text("right"));
        EXPECT_EQ(rights, c.rights) << c.report << " " << c.hd;
        h->back();
    }
}

// Follows the print through to a real PDF and needs the pdftotext program. pdfText() gives "" when
// a step fails; the words looked for first would catch that, whereas the last check, for a word
// that must be absent, would pass on empty text.
TEST_F(HistoryFixture, ThePrintedHistoryShowsTheTestAndItsWords) {
    ResultHistoryScreen* h = open("ENGLISH");
    h->testList()->setCurrentRow(0);
    h->print();
    ASSERT_EQ(reports.runs.size(), 1u);
    const std::string text = test::pdfText(reports.runs[0]);
    EXPECT_NE(text.find("Test : 27/12/26 10:30:45"), std::string::npos) << text;
    for (const char* w : {"received", "recieved", "[ Space ]", "agian"})
        EXPECT_NE(text.find(w), std::string::npos) << w;
    EXPECT_EQ(text.find("while"), std::string::npos) << "another test's word";
}

TEST_F(HistoryFixture, RemoveAllDataAsksAndNoKeepsEverything) {
    const std::string before = bytesOf(folder() / "result.dbf");
    ResultHistoryScreen* h = open("HINDI");
    h->removeButton()->click();  // the script has no answer: No
    // One dialog in all: the opening of a sound history asked nothing, and a No is followed by no
    // further message.
    ASSERT_EQ(t.dialogs.shown.size(), 1u);
    EXPECT_EQ(t.dialogs.shown[0].text, "Are you sure that you want to remove data ?");
    EXPECT_EQ(t.dialogs.shown[0].title, "Message");
    EXPECT_EQ(t.dialogs.shown[0].kind, MessageKind::Question);
    EXPECT_EQ(bytesOf(folder() / "result.dbf"), before);
    EXPECT_EQ(stack->topScreen(), h);
    EXPECT_EQ(h->testList()->count(), 2);
    h->testList()->setCurrentRow(1);
    EXPECT_EQ(column(h, 0), (std::vector<std::string>{"vkSj"})) << "the list still works";
}

// The history is opened in Hindi, yet the English tests must go as well: the button empties the
// whole table and not just the listed language.
TEST_F(HistoryFixture, RemoveAllDataYesEmptiesBothLanguagesAndCloses) {
    ResultHistoryScreen* h = open("HINDI");
    t.dialogs.answers.push_back(true);
    h->removeButton()->click();
    // Opened afresh from the folder, so the checks see what was written to disk and not what the
    // screen holds in memory.
    const Table r = Table::open(folder(), "result");
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.count(), 0);
    EXPECT_EQ(r.layout().size(), layouts::result().size()) << "emptied, not removed";
    EXPECT_EQ(stack->depth(), 0);
    for (const char* lang : {"HINDI", "ENGLISH"}) {
        ResultHistoryScreen* again = open(lang);
        EXPECT_EQ(again->testList()->count(), 0);
        EXPECT_EQ(again->model()->rowCount(), 0);
        again->back();
    }
}

TEST_F(HistoryFixture, ADamagedHistoryShowsNothingAndIsNotClaimedRemoved) {
    // These few bytes replace the whole file, so not even a header is left to read. The stream is
    // a temporary and closes at the end of its statement, before the table is opened.
    const std::string damaged = "\xF5 damaged";
    { std::ofstream(folder() / "result.dbf", std::ios::binary | std::ios::trunc) << damaged; }
    ASSERT_EQ(Table::open(folder(), "result").status(), TableStatus::Damaged);
    ResultHistoryScreen* h = open("ENGLISH");
    EXPECT_EQ(h->testList()->count(), 0);
    EXPECT_EQ(h->model()->rowCount(), 0);
    // Printing still makes a run, with no records in it, when nothing could be read.
    h->print();
    ASSERT_EQ(reports.runs.size(), 1u);
    EXPECT_TRUE(reports.runs[0].records.empty());
    t.dialogs.answers = {true, false};  // remove: Yes; the way on: No
    h->removeAllData();
    EXPECT_EQ(bytesOf(folder() / "result.dbf"), damaged);
    EXPECT_EQ(stack->topScreen(), h) << "the history could not be emptied, so the screen stays";
    EXPECT_TRUE(t.dialogs.shown.back().text.startsWith(
        "The data cannot be removed, because the result history result.dbf is damaged: nothing in it could be read."))
        << t.dialogs.shown.back().text.toStdString();
}

// One memo past the end of the memo file costs that memo only: every test and record is listed.
TEST_F(HistoryFixture, AHistoryWithAMemoPastItsEndShowsItsOtherRecords) {
    // Record 2 is "their" with the wrong word "[ Space ]". Its row stays in the list and the grid,
    // and just the cell of that wrong word comes out empty.
    test::pointMemoPastTheEnd(folder() / "result.dbf", 2, "WRONG");
    const std::string dbf = bytesOf(folder() / "result.dbf");
    ASSERT_EQ(Table::open(folder(), "result").status(), TableStatus::Damaged);
    ResultHistoryScreen* h = open("ENGLISH");
    EXPECT_EQ(listed(h), (QStringList{"27/12/26 10:30:45", "05/01/27 08:00:00"}));
    EXPECT_EQ(column(h, 0), (std::vector<std::string>{"received", "their", "dke", "ge", "while", "vkSj", "again"}));
    EXPECT_EQ(column(h, 1),
              (std::vector<std::string>{"recieved", "", "\xBC Lisl \xBD", "gs", "whiel", "vkj", "agian"}));
    h->testList()->setCurrentRow(0);
    EXPECT_EQ(column(h, 0), (std::vector<std::string>{"received", "their", "again"}));

    // Yes to the removal, then No to the question that follows it. The opening had found no answer
    // in the script, which counts as No, so the damage is still there when the removal is tried.
    t.dialogs.answers = {true, false};
    h->removeAllData();
    EXPECT_TRUE(
        t.dialogs.shown.back().text.startsWith("The data cannot be removed, because the result history "
                                               "result.dbf is damaged: 1 word of 1 test could not be read."))
        << t.dialogs.shown.back().text.toStdString();
    EXPECT_EQ(stack->topScreen(), h);
    EXPECT_EQ(bytesOf(folder() / "result.dbf"), dbf);
}

namespace {

// The name the copies must have, without an extension: the tests add .dbf and .fpt, and expect the
// bare name in the question.
const char* const kCopy = "result_damaged_20261227_103045";

// The damages of a history as disks and other tools leave them, with what the way on keeps.
struct HistoryDamage {
    const char* what;
    // Runs on the folder of a freshly written, sound history and must leave a table that opens as
    // Damaged.
    std::function<void(const fs::path& folder)> apply;
    const char* said;                       // what the question says could not be read
    std::vector<std::string> englishTests;  // listed once the history is rewritten
};

// The offsets follow from the layout of the files. In the .fpt, blocks start at 512, so garbage
// there hits the first word of record 1. In the .dbf, ten fields of 32 bytes and 33 bytes around
// them make a header of 353; five records of 168 follow, and the cut falls 10 bytes into the
// sixth. Records 6 and 7 are lost with their test names, so that message counts words but no
// tests. Both English tests survive, as records 1, 2 and 5 are whole.
const std::vector<HistoryDamage>& historyDamages() {
    static const std::vector<HistoryDamage> list = {
        // One 64-byte block a memo: the file ends inside the words of the sixth record, so the
        // last two records, of two tests, lose theirs.
        {"memo file cut short",
         [](const fs::path& f) { test::cutFile(f / "result.fpt", 512 + 64 * 10 + 10); },
         "2 words of 2 tests could not be read",
         {"27/12/26 10:30:45", "05/01/27 08:00:00"}},
        {"a garbage block in the memo file",
         [](const fs::path& f) { test::garbageBlock(f / "result.fpt", 512, 64); },
         "1 word of 1 test could not be read",
         {"27/12/26 10:30:45", "05/01/27 08:00:00"}},
        {"the last records cut off",
         [](const fs::path& f) { test::cutFile(f / "result.dbf", 10 * 32 + 33 + 5 * 168 + 10); },
         "2 words could not be read",
         {"27/12/26 10:30:45", "05/01/27 08:00:00"}},
        {"the header in ruins",
         [](const fs::path& f) { test::garbageBlock(f / "result.dbf", 0, 64); },
         "nothing in it could be read",
         {}},
    };
    return list;
}

}  // namespace

// On Yes the damaged files are kept byte for byte, and the history is rewritten from what could
// be read: it lists its tests and takes REMOVE ALL DATA again.
TEST_F(HistoryFixture, ADamagedHistoryOnYesKeepsACopyAndGoesOnWithWhatCouldBeRead) {
    for (const HistoryDamage& d : historyDamages()) {
        SCOPED_TRACE(d.what);
        // Writes the sound history again, since the round before left an empty one, and then
        // removes that round's copies so that files found later under that name come from this
        // round.
        historyTable(folder());
        for (const char* ext : {".dbf", ".fpt"}) fs::remove(folder() / (std::string(kCopy) + ext));
        d.apply(folder());
        // Read after the damage is done: the copies must match the damaged files, not the sound
        // ones.
        const std::string dbf = bytesOf(folder() / "result.dbf"), fpt = bytesOf(folder() / "result.fpt");
        ASSERT_EQ(Table::open(folder(), "result").status(), TableStatus::Damaged);
        t.dialogs.shown.clear();
        t.dialogs.answers = {true};
        Screen* behindTheQuestion = nullptr;
        // Notes which screen is on top when the dialog appears. The handler holds a reference to a
        // local of this round, so it is taken off right after the opening and before the next
        // dialog.
        t.dialogs.onShow = [&](const auto&) { behindTheQuestion = stack->topScreen(); };

        ResultHistoryScreen* h = open("ENGLISH");
        t.dialogs.onShow = nullptr;
        EXPECT_EQ(behindTheQuestion, h) << "the question comes once the history shows what could be read";
        ASSERT_EQ(t.dialogs.shown.size(), 1u);
        EXPECT_EQ(t.dialogs.shown[0].kind, MessageKind::Question);
        EXPECT_EQ(t.dialogs.shown[0].title, "Message");
        EXPECT_EQ(t.dialogs.shown[0].text.toStdString(),
                  std::string("The result history result.dbf is damaged: ") + d.said +
                      ".\n\nKeep a copy of the damaged files in the program folder (named " + kCopy +
                      ") and go on with what could be read?");
        EXPECT_EQ(bytesOf(folder() / (std::string(kCopy) + ".dbf")), dbf);
        EXPECT_EQ(bytesOf(folder() / (std::string(kCopy) + ".fpt")), fpt);
        const Table result = Table::open(folder(), "result");
        ASSERT_TRUE(result.ok()) << result.error();
        EXPECT_EQ(result.layout().size(), layouts::result().size());
        QStringList tests;
        for (const std::string& name : d.englishTests) tests << QString::fromStdString(name);
        EXPECT_EQ(listed(h), tests);
        // Nothing is chosen yet, so the grid must show as many rows as the rewritten table has
        // records, however many the damage left.
        EXPECT_EQ(h->model()->rowCount(), result.count());

        // One answer is enough now. The rewritten history is sound, so the removal asks its own
        // question and nothing about damage.
        t.dialogs.answers = {true};
        h->removeAllData();
        EXPECT_EQ(Table::open(folder(), "result").count(), 0);
        EXPECT_EQ(stack->depth(), 0);
        EXPECT_EQ(bytesOf(folder() / (std::string(kCopy) + ".dbf")), dbf) << "the copy stays as it was";
    }
}

// On No nothing changes: no copy, the files as they were, the screen shows what could be read.
TEST_F(HistoryFixture, ADamagedHistoryOnNoStaysAsItWas) {
    // Six whole blocks stay, the words of records 1 to 3, and the seventh breaks off after 10
    // bytes. The test names and all seven rows still show, though the words from record 4 on are
    // lost.
    test::cutFile(folder() / "result.fpt", 512 + 64 * 6 + 10);
    // The bytes of both files are joined, so one comparison notices a change in either.
    const auto before = test::fileBytes(folder() / "result.dbf") + test::fileBytes(folder() / "result.fpt");
    ResultHistoryScreen* h = open("ENGLISH");
    ASSERT_EQ(t.dialogs.shown.size(), 1u);
    EXPECT_EQ(t.dialogs.shown[0].kind, MessageKind::Question);
    EXPECT_EQ(listed(h), (QStringList{"27/12/26 10:30:45", "05/01/27 08:00:00"}));
    EXPECT_EQ(h->model()->rowCount(), 7);
    EXPECT_FALSE(fs::exists(folder() / (std::string(kCopy) + ".dbf")));
    EXPECT_EQ(test::fileBytes(folder() / "result.dbf") + test::fileBytes(folder() / "result.fpt"), before);
    h->back();

    // Declined at the opening, REMOVE ALL DATA offers the way on again, and on Yes empties the history.
    h = open("ENGLISH");
    // Queued after the opening on purpose: the question asked there must go unanswered, which
    // means No. The first Yes is for the removal, the second for keeping a copy and going on.
    t.dialogs.answers = {true, true};
    h->removeAllData();
    EXPECT_TRUE(t.dialogs.shown.back().text.startsWith("The data cannot be removed, because the result history"))
        << t.dialogs.shown.back().text.toStdString();
    EXPECT_TRUE(fs::exists(folder() / (std::string(kCopy) + ".dbf")));
    EXPECT_EQ(Table::open(folder(), "result").count(), 0);
    EXPECT_TRUE(Table::open(folder(), "result").ok());
    EXPECT_EQ(stack->depth(), 0);
}

// Where nothing can be written, Yes says that the copy failed and changes nothing.
TEST_F(HistoryFixture, TheWayOnInAReadOnlyFolderSaysWhyAndChangesNothing) {
    // The file ends 60 bytes into its third block, so the damage is there when the screen opens
    // and the question comes.
    test::cutFile(folder() / "result.fpt", 700);
    const std::string dbf = bytesOf(folder() / "result.dbf");
    {
        // Lives for this block alone; the files are compared after it has gone. The answer is
        // queued before open() because the question comes during the opening.
        const test::ReadOnlyFolder readOnly(folder());
        t.dialogs.answers = {true};
        ResultHistoryScreen* h = open("ENGLISH");
        // Two dialogs: the question, then the warning that the copy failed. The seven rows stay in
        // view behind them.
        ASSERT_EQ(t.dialogs.shown.size(), 2u);
        EXPECT_EQ(t.dialogs.shown[1].kind, MessageKind::Warning);
        EXPECT_TRUE(
            t.dialogs.shown[1].text.startsWith("The damaged files could not be copied, so nothing was changed.\n\n"))
            << t.dialogs.shown[1].text.toStdString();
        EXPECT_EQ(h->model()->rowCount(), 7);
    }
    EXPECT_EQ(bytesOf(folder() / "result.dbf"), dbf);
    EXPECT_FALSE(fs::exists(folder() / (std::string(kCopy) + ".dbf")));
}

TEST_F(HistoryFixture, RemoveAllDataInAReadOnlyFolderSaysWhyAndKeepsTheHistory) {
    // Made after SetUp has written the history, which needs a writable folder. The history is
    // sound, so the opening asks nothing and the one Yes goes to the removal.
    const test::ReadOnlyFolder readOnly(folder());
    ResultHistoryScreen* h = open("ENGLISH");
    t.dialogs.answers.push_back(true);
    h->removeAllData();
    const QString text = t.dialogs.shown.back().text;
    EXPECT_TRUE(text.startsWith("The data could not be removed.\n\n")) << text.toStdString();
    // Matches result.dbf as well as result.fpt, as either may be the file that the message names.
    EXPECT_TRUE(text.contains("result.")) << text.toStdString();
    EXPECT_EQ(stack->topScreen(), h);
    EXPECT_EQ(Table::open(folder(), "result").count(), 7);
}

TEST_F(HistoryFixture, ALongWordIsCutWhileEveryFigureStaysInViewAtWidthsThatNeverChange) {
    // A slip that runs many words together: 70 letters in one wrong word.
    const std::string runOn = "thecommissionwasgiventhesuperintendencedirectionandcontrolofelectionsx";
    ASSERT_EQ(runOn.size(), 70u);
    {
        // Adds an eighth record, to the test of "while", in a scope of its own so that this table
        // object is gone before the screen opens the file. It also brings the longest practice set
        // title.
        Table result = Table::open(folder(), "result");
        Record r = result.blankRecord();
        r.setNumber("no", 2);
        r.setText("right", "the");
        r.setText("wrong", runOn);
        r.setNumber("per", 1);
        r.setText("name", "05/01/27 08:00:00");
        r.setText("psname", "Practice Set 1 Home Row");
        r.setText("accureacy", " 90.00%");
        r.setText("gwpm", "Wait Till End Test");
        r.setText("nwpm", "28");
        r.setText("language", "ENGLISH");
        ASSERT_TRUE(result.append(r)) << result.error();
    }
    stack->window.show();
    QApplication::processEvents();
    ResultHistoryScreen* h = open("ENGLISH");
    QTableView* grid = h->grid();
    QApplication::processEvents();
    const auto widths = [grid] {
        std::vector<int> w;
        for (int c = 0; c < grid->model()->columnCount(); ++c) w.push_back(grid->columnWidth(c));
        return w;
    };
    const std::vector<int> atOpening = widths();
    // At the opening every record shows: the title and the figures are as wide as the grid's own
    // measure of their cells and captions, which cuts nothing.
    for (int c = 2; c < grid->model()->columnCount(); ++c) {
        // QTableView makes sizeHintForColumn() protected, while the base class has it public; the
        // cast to the base is what lets the test call it.
        EXPECT_GE(grid->columnWidth(c), static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(c)) << "column " << c;
        EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c)) << "column " << c;
    }
    const auto inView = [&](const char* when) {
        // The columns together fit the viewport, so no figure has to be scrolled to.
        EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width()) << when;
        // The title is whole; every figure column is as wide as its widest text and its caption.
        EXPECT_GE(
            grid->columnWidth(2),
            QFontMetrics(h->model()->columns()[2].font).horizontalAdvance(QStringLiteral("Practice Set 1 Home Row")))
            << when;
        for (int c = 3; c < grid->model()->columnCount(); ++c) {
            const GridColumn& column = h->model()->columns()[static_cast<size_t>(c)];
            int widest = QFontMetrics(grid->horizontalHeader()->font()).horizontalAdvance(column.caption);
            // Measures all records of the table, not just the rows shown. A column that fits them
            // all has no need to change its width when another test is chosen. Blanks around a
            // text do not count.
            h->model()->table().scan([&](int, const Record& r) {
                widest =
                    std::max(widest, QFontMetrics(column.font)
                                         .horizontalAdvance(QString::fromStdString(r.text(column.field)).trimmed()));
            });
            EXPECT_GE(grid->columnWidth(c), widest) << when << " column " << c;
        }
    };
    inView("at opening, every record shown");
    // Goes to the second test, back to the first and ends on the second, which the checks of the
    // long word need.
    for (int entry : {1, 0, 1}) {
        h->testList()->setCurrentRow(entry);
        QApplication::processEvents();
        EXPECT_EQ(widths(), atOpening) << "entry " << entry;
        inView("a test chosen");
    }

    // The long word is cut with "…", and its tooltip shows it whole; figures have no tooltip.
    ASSERT_EQ(h->chosenTest(), "05/01/27 08:00:00");
    // Row 1 is the added record, second in its test after "while", and column 1 is the wrong word.
    const QModelIndex word = h->model()->index(1, 1);
    ASSERT_EQ(codec::fromDisplay(h->model()->cellText(1, 1)), runOn);
    // The column is narrower than the text, so the elide mode checked next does take effect on
    // this cell.
    EXPECT_LT(grid->columnWidth(1), QFontMetrics(h->model()->columns()[1].font).horizontalAdvance(runOn.c_str()));
    EXPECT_EQ(grid->textElideMode(), Qt::ElideRight);
    EXPECT_EQ(word.data(Qt::ToolTipRole).toString().toStdString(), runOn);
    EXPECT_EQ(h->model()->index(0, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("whiel"));
    EXPECT_EQ(h->model()->index(1, 2).data(Qt::ToolTipRole).toString(), QStringLiteral("Practice Set 1 Home Row"))
        << "stored blanks trimmed";
    EXPECT_FALSE(h->model()->index(1, 4).data(Qt::ToolTipRole).isValid());
}

// By default a QTableView takes Tab to go from cell to cell, which would hold the keyboard inside
// the grid. Here Tab must lead on to the print button and Shift+Tab back to the list.
TEST_F(HistoryFixture, TabLeavesTheGridForTheControlsBesideItAndArrowsMoveInside) {
    stack->window.show();
    QApplication::setActiveWindow(&stack->window);
    QApplication::processEvents();
    ResultHistoryScreen* h = open("ENGLISH");
    // The first test has three records, so Down has a row to move to from row 0, where the choice
    // puts the grid.
    h->testList()->setCurrentRow(0);
    QTableView* grid = h->grid();
    grid->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentIndex().row(), 1) << "Down moves inside the grid";
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), h->printButton());
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so both are sent.
    QTest::keyClick(h->printButton(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), h->testList());
}
