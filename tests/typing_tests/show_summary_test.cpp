#include "typing_tests/show_summary.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <fstream>
#include <iterator>

#include "platform/table.h"
#include "services/report_recorder.h"
#include "services/result_history.h"
#include "services/screen_host_double.h"
#include "services/service_screens.h"
#include "services/summary_screens.h"
#include "services/table_layouts.h"
#include "support/program_folder.h"

using namespace vandrel;
namespace fs = std::filesystem;

namespace {

struct Row {
    std::string right, wrong;
    double no = 0;
    friend bool operator==(const Row&, const Row&) = default;
};

// gtest prints a mismatch through this; the brackets make leading and trailing blanks visible, and
// those are what these tests turn on.
std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << r.no << " [" << r.right << "] [" << r.wrong << "]";
}

// What a summary screen found when it opened.
struct Seen {
    QString screen;
    // A copy, so an entry keeps its values when a later press fills the shared head again.
    SummaryHead head;
    std::vector<Row> rows;
};

// Reads the table from disk in record order. A missing or damaged smry gives no rows and no
// failure.
std::vector<Row> rowsOf(const fs::path& folder) {
    std::vector<Row> rows;
    Table::open(folder, "smry").scan([&](int, const Record& r) {
        rows.push_back({r.text("right"), r.text("wrong"), r.number("no")});
    });
    return rows;
}

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A stand-in summary screen: records what it was handed.
class SeeingScreen final : public Screen {
public:
    SeeingScreen(Context& c, const QString& name, std::vector<Seen>& log) : Screen(c, name) {
        log.push_back({name, c.state.smryhead, rowsOf(c.folder)});
    }
};

struct ShowSummaryFixture : ::testing::Test {
    test::TestContext t{true};
    ScreenRegistry registry;
    std::vector<Seen> seen;
    // Declared last, so that it is destroyed before the registry and the context it was built on.
    std::unique_ptr<test::StackHost> host;

    void SetUp() override {
        for (const char* name : {"smryeng", "smry"}) {
            const QString n = QString::fromLatin1(name);
            registry.add(n, [this, n](Context& c) { return new SeeingScreen(c, n, seen); });
        }
        host = std::make_unique<test::StackHost>(registry, t.context);
    }
    fs::path folder() const { return t.folder.path(); }

    // smry as Word_Check leaves it: untrimmed, from the second word on with the blank before it.
    void writeSmry(const std::vector<Row>& rows) {
        Table smry = Table::create(folder() / "smry.dbf", layouts::smry(), true);
        std::vector<Record> records;
        for (const Row& row : rows) {
            Record r = smry.blankRecord();
            r.setNumber("no", row.no);
            r.setText("right", row.right);
            r.setText("wrong", row.wrong);
            r.setNumber("per", 1);
            records.push_back(r);
        }
        ASSERT_TRUE(smry.appendMany(records)) << smry.error();
    }
};

// The figures are display texts, not numbers; the blank that pads 90.00% has to reach the head
// unchanged.
const SummaryPanel kPanel{"Practice Set 3", " 90.00%", "31", "28"};

}  // namespace

TEST_F(ShowSummaryFixture, HandsOverTheTestAndTidiesSmryInBothLanguages) {
    struct Case {
        SummaryTarget target;
        const char* screen;
        const char* lang;
        std::string placeholder;
    };
    const Case cases[] = {
        {SummaryTarget::English, "smryeng", "ENGLISH", "[ Space ]"},
        {SummaryTarget::Hindi, "smry", "HINDI", std::string("\xBC\x20\x4C\x69\x73\x6C\x20\xBD", 8)},
    };
    for (const Case& c : cases) {
        seen.clear();
        // The rows are a clean pair, a typed word of blanks, blanks on both sides, an empty right
        // word and an empty typed word. The fourth shows that an empty right word stays empty.
        writeSmry({{"recieved", "received"}, {" govt", "  "}, {" their  ", " thier "}, {"", " extra"}, {" a", ""}});
        // Emptied, so the second case cannot pass on what the first one left.
        t.state.smryhead.lang = "";
        Show_Summary(t.context, c.target, kPanel);
        ASSERT_EQ(seen.size(), 1u) << c.screen;
        EXPECT_EQ(seen[0].screen, c.screen);
        const SummaryHead& h = seen[0].head;
        EXPECT_EQ(h.fname, "27/12/26 10:30:45");
        EXPECT_EQ(h.fpsname, "Practice Set 3");
        EXPECT_EQ(h.facc, " 90.00%");
        EXPECT_EQ(h.fgwpm, "31");
        EXPECT_EQ(h.fnwpm, "28");
        EXPECT_EQ(h.lang, c.lang);
        // Numbered in record order, trimmed, a placeholder for an empty typed word only.
        const std::vector<Row> tidy = {{"recieved", "received", 1},
                                       {"govt", c.placeholder, 2},
                                       {"their", "thier", 3},
                                       {"", "extra", 4},
                                       {"a", c.placeholder, 5}};
        EXPECT_EQ(seen[0].rows, tidy) << "the screen opens on the tidied table";
    }
}

// Tidying twice equals tidying once: [ Space ] has no outer blanks to trim and is no longer an
// empty word, so the second press changes no byte. The clock moves from second 45 to 52, and that
// gives the test another name.
TEST_F(ShowSummaryFixture, PressedAgainItGivesANewNameAndTheSameTable) {
    writeSmry({{"one", " "}, {" two", " tow"}});
    Show_Summary(t.context, SummaryTarget::English, kPanel);
    const std::string smryAfterFirst = bytesOf(folder() / "smry.dbf");
    t.clock.time = t.clock.time.addSecs(7);
    Show_Summary(t.context, SummaryTarget::English, kPanel);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].head.fname, "27/12/26 10:30:52");
    EXPECT_EQ(seen[1].rows, seen[0].rows);
    EXPECT_EQ(bytesOf(folder() / "smry.dbf"), smryAfterFirst) << "nothing left to tidy, nothing rewritten";
}

TEST_F(ShowSummaryFixture, ASmryThatCannotBeReadStillHandsOverAndOpens) {
    struct Case {
        const char* name;
        const char* contents;  // nullptr: no smry at all
    };
    // The blank after \xF5 ends the escape; hex digits directly behind it, like the d and a of
    // damaged, would be read as part of the number.
    const Case cases[] = {{"missing", nullptr}, {"damaged", "\xF5 damaged"}};
    for (const Case& c : cases) {
        seen.clear();
        fs::remove(folder() / "smry.dbf");
        if (c.contents) std::ofstream(folder() / "smry.dbf", std::ios::binary) << c.contents;
        Show_Summary(t.context, SummaryTarget::Hindi, kPanel);
        ASSERT_EQ(seen.size(), 1u) << c.name;
        EXPECT_EQ(seen[0].head.fname, "27/12/26 10:30:45") << c.name;
        EXPECT_TRUE(seen[0].rows.empty()) << c.name;
        if (c.contents) {
            EXPECT_EQ(bytesOf(folder() / "smry.dbf"), c.contents) << "a damaged smry is left alone";
        } else {
            EXPECT_FALSE(fs::exists(folder() / "smry.dbf")) << "no smry is made up";
        }
    }
}

// None leaves things as they were: the lang of an earlier summary stays, and smry keeps its blank
// typed word and its number 0.
TEST_F(ShowSummaryFixture, NoSummaryTargetDoesNothing) {
    t.state.smryhead.lang = "HINDI";
    writeSmry({{"a", " "}});
    Show_Summary(t.context, SummaryTarget::None, kPanel);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(t.state.smryhead.lang, "HINDI");
    EXPECT_EQ(rowsOf(folder()), (std::vector<Row>{{"a", " ", 0}}));
}

// SUMMARY, SAVE, and SUMMARY and SAVE again on the real screens: two entries in the history.
TEST(SummaryToHistory, TwoPressesAndTwoSavesAreTwoTests) {
    test::TestContext t;
    test::RecordingReport reports;
    ScreenRegistry registry;
    registerServiceScreens(registry, &reports);
    test::StackHost host(registry, t.context);
    {
        // The block ends the Table object before Show_Summary works on the same file.
        Table smry = Table::create(t.folder.path() / "smry.dbf", layouts::smry(), true);
        std::vector<Record> rows;
        for (const char* w : {"recieved", " thier"}) {
            Record r = smry.blankRecord();
            r.setText("right", "x");
            r.setText("wrong", w);
            r.setNumber("per", 1);
            rows.push_back(r);
        }
        ASSERT_TRUE(smry.appendMany(rows));
    }
    for (int press = 0; press < 2; ++press) {
        // The second press is 3 seconds later, so its entries carry another stamp and the history
        // can tell the two tests apart.
        if (press) t.clock.time = t.clock.time.addSecs(3);
        Show_Summary(t.context, SummaryTarget::English, kPanel);
        auto* s = dynamic_cast<SummaryScreen*>(host.topScreen());
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->saveButton()->isEnabled()) << "every press opens a fresh summary";
        t.dialogs.answers.push_back(true);
        s->saveButton()->click();
        s->back();
    }
    const Table result = Table::open(t.folder.path(), "result");
    // Two rows saved twice: records 1 and 2 are from the first save, 3 and 4 from the second.
    ASSERT_EQ(result.count(), 4);
    EXPECT_EQ(result.record(1).text("wrong"), result.record(3).text("wrong"));
    EXPECT_EQ(result.record(2).text("wrong"), "thier");

    // This summary is opened only to reach the history and is not saved, so the list still has two
    // entries.
    Show_Summary(t.context, SummaryTarget::English, kPanel);
    static_cast<SummaryScreen*>(host.topScreen())->showOldResults();
    auto* h = dynamic_cast<ResultHistoryScreen*>(host.topScreen());
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->testList()->count(), 2);
    EXPECT_EQ(h->testList()->item(0)->text(), "27/12/26 10:30:45");
    EXPECT_EQ(h->testList()->item(1)->text(), "27/12/26 10:30:48");
}
