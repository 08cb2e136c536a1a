/*
 * Drives both variants of the summary screen, English and Hindi, against a scratch program folder,
 * and checks what reaches the tables, the dialogs and the reports. A test first writes the wrong
 * words to smry, then opens a screen, queues the answers to its questions and clicks SAVE. The
 * save appends the rows of smry to result, stamped with the fields of the shared smryhead state.
 * The tests then reopen result, or compare its raw bytes where nothing may have been written.
 * Other tests cover printing, the way on to the history, fonts, hot keys and focus.
 */
#include "services/summary_screens.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/text_codec.h"
#include "platform/trim.h"
#include "services/record_grid.h"
#include "services/report_recorder.h"
#include "services/result_history.h"
#include "services/result_table.h"
#include "services/screen_host_double.h"
#include "services/service_screens.h"
#include "services/table_layouts.h"
#include "support/damaged_tables.h"
#include "support/dbf_readers.h"
#include "support/program_folder.h"

using namespace vandrel;
namespace fs = std::filesystem;
using Variant = SummaryScreen::Variant;

namespace {

// One row for smry. Both texts are 8-bit strings as the tables store them, so they can be compared
// with a record directly, but with a grid cell only after codec::fromDisplay.
struct Word {
    std::string right, wrong;
};

// Reads in binary, so two results are equal only if the files match byte for byte. A file that
// cannot be opened gives an empty string and no error, so a test that needs the file to exist must
// check that as well.
std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every field of a record as text, to compare records whole.
std::vector<std::string> fieldsOf(const Table& t, int recno) {
    // Walks the table's own layout, so a field added later is compared too. Texts are taken
    // untrimmed, which makes a change in the padding count as a difference.
    std::vector<std::string> out;
    for (const FieldDef& f : t.layout())
        out.push_back(f.type == FieldType::Numeric ? std::to_string(t.record(recno).number(f.name))
                                                   : t.record(recno).text(f.name));
    return out;
}

// The stack is built from the registry and the context, so it is declared after them: members are
// destroyed in reverse order, and the screens go before what they use.
struct SummaryFixture : ::testing::Test {
    test::TestContext t;  // a copy of the program folder: an empty result, the report layouts
    test::RecordingReport reports;
    ScreenRegistry registry;
    std::unique_ptr<test::StackHost> stack;

    void SetUp() override {
        // The registration comes before any open(), which finds its screen by name. The recording
        // report stands in for a printer, so the tests can look at each run afterwards.
        registerServiceScreens(registry, &reports);
        stack = std::make_unique<test::StackHost>(registry, t.context);
        // The order is test name, passage title, accuracy, gross speed, net speed, language. SAVE
        // writes the first five to name, psname, accureacy, gwpm and nwpm; the language field
        // comes from the screen instead.
        t.state.smryhead = {"27/12/26 10:30:45", "Practice Set 3", " 90.00%", "31", "28", "ENGLISH"};
    }

    fs::path folder() const { return t.folder.path(); }

    // smry as Show_Summary leaves it: numbered, trimmed.
    void writeSmry(const std::vector<Word>& words) {
        // Creates the table anew, so a second call within one test replaces the earlier rows and
        // does not add to them.
        Table smry = Table::create(folder() / "smry.dbf", layouts::smry(), true);
        // A failed ASSERT leaves only this helper, and the calling test runs on with whatever smry
        // then holds.
        ASSERT_TRUE(smry.ok()) << smry.error();
        std::vector<Record> rows;
        for (size_t i = 0; i < words.size(); ++i) {
            Record r = smry.blankRecord();
            // Numbers start at 1, so row 0 of the grid shows 1 and record i holds number i.
            r.setNumber("no", double(i + 1));
            r.setText("right", words[i].right);
            r.setText("wrong", words[i].wrong);
            r.setNumber("per", 1);
            rows.push_back(r);
        }
        ASSERT_TRUE(smry.appendMany(rows)) << smry.error();
    }

    // "smry" here is the name of the Hindi screen, not of the table. The cast is unchecked, so
    // both names must be registered to a SummaryScreen. A failed open is reported but does not
    // stop the test.
    SummaryScreen* open(Variant v) {
        EXPECT_TRUE(stack->openScreen(v == Variant::English ? "smryeng" : "smry"));
        return static_cast<SummaryScreen*>(stack->topScreen());
    }

    // SAVE answered Yes.
    void save(SummaryScreen* s) {
        // The answer has to be queued before the click, because the question is asked and answered
        // while click() runs. If a second question follows, it finds no answer and counts as No.
        t.dialogs.answers.push_back(true);
        s->saveButton()->click();
    }

    // Opens the table afresh at each call, so a test sees what a save left in the folder. A Table
    // taken before the save still serves as the earlier state to compare with.
    Table result() const { return Table::open(folder(), "result"); }
};

// One row of each kind: a plain misspelling, the English placeholder for a missing blank, and a
// Hindi word with the Hindi placeholder, whose bytes above 127 show whether the code page
// survives.
const std::vector<Word> kThree = {{"received", "recieved"}, {"their", "[ Space ]"}, {"dke", "\xBC Lisl \xBD"}};

}  // namespace

// Runs one set of checks over both variants. The table of cases holds just what differs between
// them: the headings, their font and whether there is a PRINT button.
TEST_F(SummaryFixture, BothScreensShowTheirCaptionsAndTheRowsOfSmry) {
    writeSmry(kThree);
    struct Case {
        Variant variant;
        std::vector<std::string> headings;  // 8-bit, as the table texts are
        const char* headingFamily;
        bool hasPrint;
    };
    const Case cases[] = {
        {Variant::English, {"Sr. No.", "Right Word.", "Wrong Word."}, nullptr, true},
        {Variant::Hindi, {"dze la[;k", "lgh 'kCn", "xyr 'kCn"}, "DevLys 010", false},
    };
    for (const Case& c : cases) {
        SummaryScreen* s = open(c.variant);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->titleLabel()->text(), "RESULT SUMMARY");
        RecordModel* m = s->model();
        ASSERT_EQ(m->columnCount(), 3);
        for (int col = 0; col < 3; ++col) {
            // Turned back to 8-bit before comparing, because the Hindi headings are codes of a
            // Hindi font and not Unicode Devanagari.
            EXPECT_EQ(codec::fromDisplay(m->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString()),
                      c.headings[size_t(col)]);
            if (c.headingFamily) {
                EXPECT_EQ(m->headerData(col, Qt::Horizontal, Qt::FontRole).value<QFont>().family(), c.headingFamily);
            }
        }
        ASSERT_EQ(m->rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(m->cellText(row, 0), QString::number(row + 1));
            EXPECT_EQ(codec::fromDisplay(m->cellText(row, 1)), kThree[size_t(row)].right);
            EXPECT_EQ(codec::fromDisplay(m->cellText(row, 2)), kThree[size_t(row)].wrong);
        }
        if (c.headingFamily) {
            EXPECT_EQ(m->data(m->index(2, 2), Qt::FontRole).value<QFont>().family(), c.headingFamily)
                << "the Hindi words are shown in the Hindi font";
        }
        // Read-only, no record marker.
        EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
        EXPECT_EQ(s->grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_TRUE(s->grid()->verticalHeader()->isHidden());
        // Buttons and their hot keys.
        EXPECT_EQ(s->saveButton()->text(), "&SAVE");
        EXPECT_EQ(s->backButton()->text(), "&BACK");
        EXPECT_EQ(s->oldResultsButton()->text(), "&SHOW OLD RESULTS");
        // The Hindi screen has no PRINT button at all, so printButton() gives null there and must
        // be tested before use.
        EXPECT_EQ(s->printButton() != nullptr, c.hasPrint);
        if (s->printButton()) {
            EXPECT_EQ(s->printButton()->text(), "&PRINT");
        }
        EXPECT_TRUE(s->saveButton()->isEnabled());
        // Closing each screen before the next one opens is what lets the depth come out as 0 at
        // the end.
        s->back();
    }
    EXPECT_EQ(stack->depth(), 0);
}

// The font is chosen per cell from its text, not per column. Both word columns are covered, since
// the placeholder can stand in either.
TEST_F(SummaryFixture, TheHindiGridDrawsTheEnglishPlaceholderInItsLatinFont) {
    // The Hindi learning screen writes "[ Space ]": in the Hindi font it would read as Devanagari.
    writeSmry({{"dke", "[ Space ]"}, {"[ Space ]", "  [ Space ]"}, {"ge", "\xBC Lisl \xBD"}});
    RecordModel* m = open(Variant::Hindi)->model();
    const auto family = [m](int row, int col) {
        return m->data(m->index(row, col), Qt::FontRole).value<QFont>().family();
    };
    EXPECT_EQ(family(0, 1), "DevLys 010");
    EXPECT_EQ(family(0, 2), "Times New Roman");
    EXPECT_EQ(family(1, 1), "Times New Roman");
    // This cell holds the placeholder with two blanks in front, so leading blanks must not hide it
    // from the font choice.
    EXPECT_EQ(family(1, 2), "Times New Roman");
    EXPECT_EQ(family(2, 2), "DevLys 010");  // the Hindi placeholder is Hindi
    EXPECT_EQ(m->data(m->index(0, 2), Qt::FontRole).value<QFont>().pointSize(), 14);
    EXPECT_EQ(codec::fromDisplay(m->cellText(0, 2)), "[ Space ]");  // shown and stored as it is
    // Read from the table again: the Latin font is a matter of display and must not alter the
    // stored text.
    EXPECT_EQ(Table::open(folder(), "smry").record(1).text("wrong"), "[ Space ]");
}

TEST_F(SummaryFixture, TheHindiGridShowsANumberZeroAsEmpty) {
    writeSmry(kThree);
    Table smry = Table::open(folder(), "smry");
    // Records count from 1 and grid rows from 0, so record 2 is row 1 below. The change is made
    // before either screen opens and loads the rows.
    ASSERT_TRUE(smry.replaceNumber(2, "no", 0));
    EXPECT_EQ(open(Variant::Hindi)->model()->cellText(1, 0), "");
    EXPECT_EQ(open(Variant::English)->model()->cellText(1, 0), "0");
}

// On the Hindi screen the name line doubles as a sign that the test was saved, so it must stay
// empty after a No. The English screen shows the name from the start, saved or not.
TEST_F(SummaryFixture, TheEnglishScreenNamesTheTestAtOnceTheHindiOneOnlyAfterSave) {
    writeSmry(kThree);
    EXPECT_EQ(open(Variant::English)->nameLine()->text(), "27/12/26 10:30:45");
    SummaryScreen* hindi = open(Variant::Hindi);
    EXPECT_EQ(hindi->nameLine()->text(), "");
    t.dialogs.answers.push_back(false);  // No: nothing happens
    hindi->saveButton()->click();
    EXPECT_EQ(hindi->nameLine()->text(), "");
    EXPECT_TRUE(hindi->saveButton()->isEnabled());
    EXPECT_EQ(result().count(), 0);
    save(hindi);
    EXPECT_EQ(hindi->nameLine()->text(), "27/12/26 10:30:45");
    EXPECT_FALSE(hindi->saveButton()->isEnabled());
}

// Checks the whole path of a row: number, words and per come from smry, the other fields from
// smryhead, the same for each of the three rows.
TEST_F(SummaryFixture, SaveAsksThenAppendsEveryRowStampedWithTheTest) {
    writeSmry(kThree);
    // The longest texts a typing screen hands on are kept whole.
    const std::string title(60, 'T');
    t.state.smryhead = {"27/12/26 10:30:45", title, "Wait Till End Test", "Wait Till End Test", "", "ENGLISH"};
    SummaryScreen* s = open(Variant::English);
    save(s);
    // Exactly one dialog: a save that succeeds asks its question and reports nothing afterwards.
    ASSERT_EQ(t.dialogs.shown.size(), 1u);
    EXPECT_EQ(t.dialogs.shown[0].text, "Are you sure that you want to save data ?");
    EXPECT_EQ(t.dialogs.shown[0].title, "Message");
    EXPECT_EQ(t.dialogs.shown[0].kind, MessageKind::Question);

    const Table r = result();
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_EQ(r.count(), 3);
    for (int i = 1; i <= 3; ++i) {
        const Record& rec = r.record(i);
        EXPECT_EQ(rec.number("no"), i);
        EXPECT_EQ(rec.text("right"), kThree[size_t(i - 1)].right);
        EXPECT_EQ(rec.text("wrong"), kThree[size_t(i - 1)].wrong);
        EXPECT_EQ(rec.number("per"), 1);
        EXPECT_EQ(rec.text("name"), "27/12/26 10:30:45");
        EXPECT_EQ(rec.text("psname"), title);
        // Texts come back padded to the field width, so the short ones are trimmed before
        // comparing. The title needs no trimming, as its 60 characters fill psname completely.
        EXPECT_EQ(trimBlanks(rec.text("accureacy")), "Wait Till End Test");
        EXPECT_EQ(trimBlanks(rec.text("gwpm")), "Wait Till End Test");
        EXPECT_EQ(trimBlanks(rec.text("nwpm")), "");
        EXPECT_EQ(trimBlanks(rec.text("language")), "ENGLISH");
    }
    EXPECT_FALSE(s->saveButton()->isEnabled());
    // The save must not leave the grid on result, whose rows it has just written.
    EXPECT_EQ(s->model()->rowCount(), 3) << "the grid still shows the same rows";
    EXPECT_EQ(codec::fromDisplay(s->model()->cellText(2, 2)), kThree[2].wrong);
}

// Each case sets lang to the other language. The stamp must follow the screen, so the Hindi screen
// writes HINDI although lang says ENGLISH.
TEST_F(SummaryFixture, TheScreenFixesTheLanguageNotLang) {
    writeSmry({{"a", "b"}});
    struct Case {
        Variant variant;
        const char* lang;  // as a typing screen left it
        const char* stamped;
    };
    const Case cases[] = {{Variant::Hindi, "ENGLISH", "HINDI"}, {Variant::English, "HINDI", "ENGLISH"}};
    int saved = 0;
    for (const Case& c : cases) {
        t.state.smryhead.lang = c.lang;
        // Gives each save a test name of its own: 10:30:00 for the first, 10:31:00 for the second.
        t.state.smryhead.fname = "27/12/26 10:3" + std::to_string(saved) + ":00";
        save(open(c.variant));
        const Table r = result();
        // The assertion also advances the counter, so after the first save it is 1 and
        // record(saved) below is the row just appended.
        ASSERT_EQ(r.count(), ++saved);
        EXPECT_EQ(trimBlanks(r.record(saved).text("language")), c.stamped);
        EXPECT_EQ(t.state.smryhead.lang, c.lang) << "SAVE does not touch lang";
    }
}

// An empty list is a valid result, a test without wrong words. The question is still asked and
// SAVE is disabled, but no row is appended.
TEST_F(SummaryFixture, AnEmptySmrySavesNothingYetLooksSaved) {
    writeSmry({});
    const std::string before = bytesOf(folder() / "result.dbf");
    SummaryScreen* s = open(Variant::Hindi);
    EXPECT_EQ(s->model()->rowCount(), 0);
    save(s);
    EXPECT_EQ(t.dialogs.count("Are you sure that you want to save data ?"), 1);
    // Compares bytes and not just the record count, so even a rewritten header would show.
    EXPECT_EQ(bytesOf(folder() / "result.dbf"), before);
    EXPECT_FALSE(s->saveButton()->isEnabled());
    EXPECT_EQ(s->nameLine()->text(), "27/12/26 10:30:45");
}

TEST_F(SummaryFixture, ASaveLeavesEverySavedRecordAsItWas) {
    // Two earlier tests: one saved with an empty title, one of the other language.
    {
        // The inner block closes this Table before the screen opens the same file for its own
        // save.
        Table r = result();
        ASSERT_TRUE(r.ok()) << r.error();
        std::vector<Record> old;
        for (int i = 0; i < 3; ++i) {
            Record rec = r.blankRecord();
            rec.setNumber("no", i + 1);
            rec.setText("right", "old" + std::to_string(i));
            rec.setText("wrong", i == 2 ? "[ Space ]" : "x");
            rec.setNumber("per", 1);
            // Records 1 and 2 share one name and so form one test; record 3 is the second test, in
            // the other language.
            rec.setText("name", i < 2 ? "26/12/26 09:00:00" : "26/12/26 09:30:00");
            rec.setText("psname", i < 2 ? "" : "Set 9");
            rec.setText("accureacy", " 50.00%");
            rec.setText("gwpm", "10");
            rec.setText("nwpm", "5");
            rec.setText("language", i < 2 ? "ENGLISH" : "HINDI");
            old.push_back(rec);
        }
        ASSERT_TRUE(r.appendMany(old)) << r.error();
    }
    const Table before = result();
    writeSmry(kThree);
    save(open(Variant::English));
    const Table after = result();
    ASSERT_EQ(after.count(), 6);
    // Records 1 to 3 are the old rows and must match in every field. The three new rows follow
    // them as 4 to 6.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(fieldsOf(after, i), fieldsOf(before, i)) << "record " << i;
    // An empty title is stored as a field full of blanks, so it reads back as 60 blanks and not as
    // an empty string.
    EXPECT_EQ(after.record(1).text("psname"), std::string(60, ' '));
    for (int i = 4; i <= 6; ++i) EXPECT_EQ(after.record(i).text("name"), "27/12/26 10:30:45");
}

// Runs both variants over the same damaged file. Since the answer is No each time, the second
// screen must meet the very bytes the first one met.
TEST_F(SummaryFixture, ADamagedResultOnNoIsNotWrittenAndLeavesSaveToBeTriedAgain) {
    writeSmry(kThree);
    // A damaged history: it reads as empty and must not be overwritten by the save.
    const std::string damaged = "\xF5 not a table at all";
    { std::ofstream(folder() / "result.dbf", std::ios::binary | std::ios::trunc) << damaged; }
    ASSERT_EQ(result().status(), TableStatus::Damaged);
    for (Variant v : {Variant::English, Variant::Hindi}) {
        SummaryScreen* s = open(v);
        save(s);  // the way on: no answer, so No
        EXPECT_TRUE(s->saveButton()->isEnabled()) << "nothing was saved, so SAVE stays";
        // The last dialog is a question, not a warning: the user is offered a way on and has not
        // answered it with Yes.
        EXPECT_EQ(t.dialogs.shown.back().kind, MessageKind::Question);
        EXPECT_TRUE(t.dialogs.shown.back().text.startsWith(
            "The result cannot be saved, because the result history result.dbf is damaged: nothing in it could be "
            "read.\n\nKeep a copy of the damaged files in the program folder (named result_damaged_20261227_103045)"))
            << t.dialogs.shown.back().text.toStdString();
        if (v == Variant::Hindi) {
            EXPECT_EQ(s->nameLine()->text(), "") << "the Hindi line names only a saved test";
        }
        EXPECT_EQ(bytesOf(folder() / "result.dbf"), damaged);
        // The copy's name carries the date with the year first: 27/12/26 10:30:45 becomes
        // 20261227_103045. On No the copy must not exist.
        EXPECT_FALSE(fs::exists(folder() / "result_damaged_20261227_103045.dbf"));
        s->back();
    }
}

TEST_F(SummaryFixture, ADamagedResultOnYesIsKeptAsACopyAndTheSaveGoesOn) {
    writeSmry(kThree);
    const std::string damaged = "\xF5 not a table at all";
    { std::ofstream(folder() / "result.dbf", std::ios::binary | std::ios::trunc) << damaged; }
    // Taken before the click, because the save writes a new memo file in place of this one. Table
    // and memo file are kept as a pair, since the table only points into the memo file.
    const std::string fpt = bytesOf(folder() / "result.fpt");
    SummaryScreen* s = open(Variant::Hindi);
    // The first Yes confirms the save, the second accepts the copy of the damaged history.
    t.dialogs.answers = {true, true};
    s->saveButton()->click();
    ASSERT_EQ(t.dialogs.shown.size(), 2u) << "the save question and the way on, nothing more";
    EXPECT_EQ(bytesOf(folder() / "result_damaged_20261227_103045.dbf"), damaged);
    EXPECT_EQ(bytesOf(folder() / "result_damaged_20261227_103045.fpt"), fpt);
    EXPECT_FALSE(s->saveButton()->isEnabled());
    EXPECT_EQ(s->nameLine()->text(), "27/12/26 10:30:45");
    const Table r = result();
    ASSERT_TRUE(r.ok()) << r.error();
    // Nothing could be read from the damaged file, so the new history holds just the three rows of
    // this test, in the full layout.
    ASSERT_EQ(r.count(), 3);
    EXPECT_EQ(r.record(3).text("wrong"), kThree[2].wrong);
    EXPECT_EQ(r.layout().size(), layouts::result().size());
}

// A damaged smry shows zero rows, just like an empty one. Only the table's status tells them
// apart, and the save must look at it, or a lost list would be recorded as a test without
// mistakes.
TEST_F(SummaryFixture, ADamagedSmryIsNotSavedAsAnEmptyTest) {
    { std::ofstream(folder() / "smry.dbf", std::ios::binary | std::ios::trunc) << "\x03 broken"; }
    ASSERT_EQ(Table::open(folder(), "smry").status(), TableStatus::Damaged);
    SummaryScreen* s = open(Variant::Hindi);
    EXPECT_EQ(s->model()->rowCount(), 0);
    save(s);
    EXPECT_TRUE(s->saveButton()->isEnabled());
    EXPECT_EQ(s->nameLine()->text(), "");
    EXPECT_TRUE(t.dialogs.shown.back().text.startsWith("The result could not be saved.\n\nsmry.dbf: "))
        << t.dialogs.shown.back().text.toStdString();
}

// The history reads but one of its memos lies past the end of its memo file. On No it is not
// written over; on Yes it is kept as a copy, rewritten without that memo, and the save goes on.
TEST_F(SummaryFixture, SaveOntoAHistoryWithAMemoPastItsEndOffersTheWayOn) {
    // No runs first and Yes second, so the check that no copy exists is made before the Yes round
    // creates one under the same name.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        writeSmry(kThree);
        // Starts each round with an empty history, so the damage left by the No round does not
        // carry over.
        ASSERT_TRUE(Table::create(folder() / "result.dbf", layouts::result(), true).ok());
        save(open(Variant::English));  // an earlier test
        ASSERT_EQ(result().count(), 3);
        // Only the memo of WRONG in record 2 is made unreadable. That is why the message counts 1
        // word of 1 test, although the history holds three rows.
        test::pointMemoPastTheEnd(folder() / "result.dbf", 2, "WRONG");
        // Read after the damage is done, as these are the bytes that must stay on No and reappear
        // in the copy on Yes.
        const std::string dbf = bytesOf(folder() / "result.dbf"), fpt = bytesOf(folder() / "result.fpt");
        SummaryScreen* s = open(Variant::English);
        t.dialogs.answers = {true, yes};
        s->saveButton()->click();
        EXPECT_EQ(t.dialogs.shown.back().text.toStdString(),
                  "The result cannot be saved, because the result history result.dbf is damaged: 1 word of 1 test "
                  "could not be read.\n\nKeep a copy of the damaged files in the program folder (named "
                  "result_damaged_20261227_103045) and go on with what could be read?");
        EXPECT_EQ(s->saveButton()->isEnabled(), !yes);
        if (!yes) {
            EXPECT_EQ(bytesOf(folder() / "result.dbf"), dbf);
            EXPECT_EQ(bytesOf(folder() / "result.fpt"), fpt);
            EXPECT_FALSE(fs::exists(folder() / "result_damaged_20261227_103045.dbf"));
            continue;
        }
        EXPECT_EQ(bytesOf(folder() / "result_damaged_20261227_103045.dbf"), dbf);
        EXPECT_EQ(bytesOf(folder() / "result_damaged_20261227_103045.fpt"), fpt);
        const Table r = result();
        ASSERT_TRUE(r.ok()) << r.error();
        ASSERT_EQ(r.count(), 6);
        // Just the unreadable memo is lost. The record stays, with its other word intact.
        EXPECT_EQ(r.record(2).text("wrong"), "") << "the memo that could not be read";
        EXPECT_EQ(r.record(2).text("right"), kThree[1].right);
        // Records 4 to 6 are the new rows, so record 4 matches kThree[0] and record 6 matches
        // kThree[2].
        for (int i = 4; i <= 6; ++i) EXPECT_EQ(r.record(i).text("wrong"), kThree[std::size_t(i - 4)].wrong);
        // Reads the rewritten history with another DBF reader, so a file that only Table itself
        // can read would not pass. This reader may not be installed; the one below runs
        // regardless.
        if (test::havePythonDbf()) {
            EXPECT_EQ(test::differences(r, test::readWithPythonDbf(folder() / "result.dbf"), {}),
                      std::vector<std::string>{});
        }
        EXPECT_EQ(test::differences(r, test::readWithDbfreadRecords(folder() / "result.dbf"),
                                    {.deletedListed = false, .textsRightTrimmed = true}),
                  std::vector<std::string>{});
    }
}

// A value the history cannot take fails the save with the reason: a history of another layout.
TEST_F(SummaryFixture, AHistoryOfAnotherLayoutFailsTheSaveAndSaysWhy) {
    const struct {
        // Alters a copy of the normal layout. Erasing index 6 removes the seventh field,
        // ACCUREACY; a width of 1 leaves room in NO for one digit only.
        std::function<void(Layout&)> change;
        const char* why;
    } cases[] = {
        {[](Layout& l) { l.erase(l.begin() + 6); }, "result.dbf has no field ACCUREACY"},
        {[](Layout& l) { l[0].width = 1; }, "result.dbf: field NO cannot hold the value of this test"},
    };
    // Twelve rows are needed for the narrow field: numbers 1 to 9 fit a width of 1, and 10 is the
    // first that does not.
    std::vector<Word> twelve(12, kThree[0]);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        writeSmry(twelve);
        Layout other = layouts::result();
        c.change(other);
        ASSERT_TRUE(Table::create(folder() / "result.dbf", other, true).ok());
        SummaryScreen* s = open(Variant::English);
        save(s);
        EXPECT_EQ(t.dialogs.shown.back().text.toStdString(), std::string("The result could not be saved.\n\n") + c.why);
        EXPECT_EQ(t.dialogs.shown.back().kind, MessageKind::Warning);
        EXPECT_TRUE(s->saveButton()->isEnabled());
        // The save is all or nothing: even rows 1 to 9, which would fit the narrow field, must not
        // be in the history.
        EXPECT_EQ(result().count(), 0);
        s->back();
    }
}

TEST_F(SummaryFixture, InAReadOnlyFolderSaveSaysWhyAndStaysEnabled) {
    writeSmry(kThree);
    const std::string dbf = bytesOf(folder() / "result.dbf");
    {
        // Lives only for the inner block, and smry is written before it because that needs a
        // writable folder. The final comparison runs after the block ends.
        const test::ReadOnlyFolder readOnly(folder());
        SummaryScreen* s = open(Variant::Hindi);
        save(s);
        const QString text = t.dialogs.shown.back().text;
        EXPECT_TRUE(text.startsWith("The result could not be saved.\n\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("result.")) << text.toStdString();  // the file that could not be written
        EXPECT_TRUE(s->saveButton()->isEnabled());
        EXPECT_EQ(s->nameLine()->text(), "");
        // Pressed again, it says so again: every press is a save the user expects to last.
        save(s);
        EXPECT_EQ(t.dialogs.count(text), 2);
    }
    EXPECT_EQ(bytesOf(folder() / "result.dbf"), dbf);
}

// A test whose wrong words could not all be written has a list that lost words: saving it would
// store a wrong result.
TEST_F(SummaryFixture, AListThatLostWordsDuringTheTestIsNotSaved) {
    writeSmry(kThree);
    // smry itself is readable here and holds three rows, so the table gives no hint of the loss.
    // The save has to consult this text, and shows it unchanged after its usual first sentence.
    t.state.smryFault = "smry.dbf: cannot create a file beside smry.dbf: Permission denied";
    SummaryScreen* s = open(Variant::English);
    save(s);
    EXPECT_EQ(t.dialogs.shown.back().text,
              "The result could not be saved.\n\nsmry.dbf: cannot create a file beside smry.dbf: Permission denied");
    EXPECT_TRUE(s->saveButton()->isEnabled());
    EXPECT_EQ(result().count(), 0);
}

// The report takes its rows from smry and its heading from the test name, neither of which a save
// changes, so both runs must be alike.
TEST_F(SummaryFixture, PrintRunsTheSmryReportWithTheTestNameBeforeAndAfterSave) {
    writeSmry(kThree);
    SummaryScreen* s = open(Variant::English);
    s->printButton()->click();
    save(s);
    s->printButton()->click();
    ASSERT_EQ(reports.runs.size(), 2u);
    for (const ReportRun& run : reports.runs) {
        EXPECT_EQ(run.name, "smry");
        EXPECT_EQ(run.hd, "27/12/26 10:30:45");
        ASSERT_EQ(run.records.size(), 3u);
        EXPECT_EQ(run.records[2].text("wrong"), kThree[2].wrong);
    }
    const std::string text = test::pdfText(reports.runs[0]);
    EXPECT_NE(text.find("Test : 27/12/26 10:30:45"), std::string::npos) << text;
    EXPECT_NE(text.find("received"), std::string::npos) << text;
    EXPECT_NE(text.find("[ Space ]"), std::string::npos) << text;
}

TEST_F(SummaryFixture, PrintOfAnEmptyListIsAnEmptyReport) {
    writeSmry({});
    open(Variant::English)->print();
    ASSERT_EQ(reports.runs.size(), 1u);
    // The run is still recorded with no rows; printing an empty list is not skipped.
    EXPECT_TRUE(reports.runs[0].records.empty());
}

// Unlike SAVE, this button does set lang to the screen's language, because the history shows the
// tests of that language.
TEST_F(SummaryFixture, ShowOldResultsHandsOverToTheHistoryAndCloses) {
    writeSmry({{"a", "b"}});
    struct Case {
        Variant variant;
        const char* langBefore;
        const char* langAfter;
    };
    const Case cases[] = {{Variant::Hindi, "ENGLISH", "HINDI"}, {Variant::English, "ENGLISH", "ENGLISH"}};
    for (const Case& c : cases) {
        t.state.smryhead.lang = c.langBefore;
        SummaryScreen* s = open(c.variant);
        save(s);
        s->oldResultsButton()->click();
        EXPECT_EQ(t.state.smryhead.lang, c.langAfter);
        // The depth stays 1 because the history replaces the summary. BACK from the history
        // therefore does not return to the summary.
        ASSERT_EQ(stack->depth(), 1) << "the history lies where the summary was";
        auto* h = dynamic_cast<ResultHistoryScreen*>(stack->topScreen());
        ASSERT_NE(h, nullptr);
        // In the second round result holds two tests, one Hindi and one English, yet the list has
        // one entry: it is filtered by language.
        ASSERT_EQ(h->testList()->count(), 1) << "the test just saved, in its own language";
        h->back();
        // The next round saves again, and a new name keeps its rows from passing as part of the
        // first test.
        t.state.smryhead.fname = "27/12/26 10:31:00";
    }
}

// SAVE and SHOW OLD RESULTS share the letter S. The key goes to the old results only once a
// successful save has disabled SAVE.
TEST_F(SummaryFixture, AltSIsSaveWhileSaveIsEnabledThenShowOldResults) {
    writeSmry(kThree);
    stack->window.show();
    stack->window.activateWindow();  // hot keys reach the active window only
    QApplication::processEvents();
    // A hot key presses its button at once and clicks it when the button's timer fires.
    const auto finishClick = [](QPushButton* b) {
        // Proves that the key reached this very button. Clicking by hand then spares the test a
        // wait for the timer.
        ASSERT_TRUE(b->isDown()) << b->text().toStdString();
        b->setDown(false);
        b->click();
    };
    for (Variant v : {Variant::English, Variant::Hindi}) {
        SCOPED_TRACE(v == Variant::English ? "English" : "Hindi");
        SummaryScreen* s = open(v);
        QTest::keyClick(s, Qt::Key_S, Qt::AltModifier);
        EXPECT_FALSE(s->oldResultsButton()->isDown());
        // Queued after the key press but before the click, as it is the click that asks the
        // question.
        t.dialogs.answers.push_back(true);
        finishClick(s->saveButton());
        ASSERT_FALSE(s->saveButton()->isEnabled());
        EXPECT_EQ(t.dialogs.shown.back().text, "Are you sure that you want to save data ?");
        QTest::keyClick(s, Qt::Key_S, Qt::AltModifier);
        finishClick(s->oldResultsButton());
        ASSERT_EQ(stack->depth(), 1);
        auto* h = dynamic_cast<ResultHistoryScreen*>(stack->topScreen());
        ASSERT_NE(h, nullptr);
        h->back();
        t.state.smryhead.fname = "27/12/26 10:31:00";
    }
}

// The second row has short words, to show that the tooltip is there for words that fit as well.
TEST_F(SummaryFixture, ALongWordIsCutWithAnEllipsisAndItsTooltipShowsItWhole) {
    const std::string runOn = "thecommissionwasgiventhesuperintendencedirectionandcontrolofelectionsx";
    writeSmry({{"the", runOn}, {"received", "recieved"}});
    stack->window.show();
    for (Variant v : {Variant::English, Variant::Hindi}) {
        SummaryScreen* s = open(v);
        // Lets the window lay itself out first; before that the column and viewport widths are not
        // the real ones.
        QApplication::processEvents();
        const QTableView* grid = s->grid();
        // The column must be narrower than the word drawn in the column's own font, or the
        // ellipsis would have nothing to cut.
        EXPECT_LT(grid->columnWidth(2), QFontMetrics(s->model()->columns()[2].font).horizontalAdvance(runOn.c_str()));
        EXPECT_EQ(grid->textElideMode(), Qt::ElideRight);
        EXPECT_EQ(codec::fromDisplay(s->model()->index(0, 2).data(Qt::ToolTipRole).toString()), runOn);
        EXPECT_EQ(s->model()->index(1, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("received"));
        EXPECT_FALSE(s->model()->index(0, 0).data(Qt::ToolTipRole).isValid()) << "the number needs none";
        // The columns together fit the visible width, so a long word is cut and does not push the
        // grid into sideways scrolling.
        EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width());
        s->back();
    }
}

TEST_F(SummaryFixture, TabLeavesTheGridForTheButtonsAndArrowsMoveInside) {
    writeSmry(kThree);
    stack->window.show();
    // focusWidget() reports a widget of the active window, so without this the focus checks below
    // would find none.
    QApplication::setActiveWindow(&stack->window);
    QApplication::processEvents();
    SummaryScreen* s = open(Variant::English);
    QTableView* grid = s->grid();
    grid->setFocus(Qt::OtherFocusReason);
    // Down moves from the current cell, so row 0 is set explicitly and row 1 is the expected
    // outcome.
    grid->setCurrentIndex(s->model()->index(0, 1));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentIndex().row(), 1) << "Down moves inside the grid";
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), s->saveButton());
    QTest::keyClick(s->saveButton(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    // Shift+Tab from the grid goes round to the last button.
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), s->oldResultsButton());
}
