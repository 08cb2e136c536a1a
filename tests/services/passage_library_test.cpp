/*
 * Checks how passages are listed, found, read and rewritten by title in a dBASE table of a
 * temporary folder. Tests that need records write them with makeTmp or directly through Table,
 * then query a library that was built before the table existed, so the library has to look at the
 * folder when it is called. Titles match regardless of case and outer blanks but otherwise as
 * whole texts. A lookup takes the lowest matching record, whereas a write changes all matching
 * ones.
 */
#include "services/passage_library.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "services/table_layouts.h"
#include "support/program_folder.h"

using namespace vandrel;
namespace fs = std::filesystem;

namespace {

struct Row {
    std::string name, dataeng, data = {}, datanoalt = {};  // most rows give only the first two
};

// Returns void because the ASSERT macros need it. A failure ends just this helper, so the calling
// test would go on with a missing or incomplete table.
void makeTmp(const fs::path& folder, const std::vector<Row>& rows) {
    Table t = Table::create(folder / "tmp.dbf", layouts::tmp());
    ASSERT_TRUE(t.ok()) << t.error();
    std::vector<Record> records;
    for (const auto& row : rows) {
        Record r = t.blankRecord();
        r.setText("name", row.name);
        r.setText("dataeng", row.dataeng);
        r.setText("data", row.data);
        r.setText("datanoalt", row.datanoalt);
        records.push_back(r);
    }
    ASSERT_TRUE(t.appendMany(records)) << t.error();
}

// Read in binary so that comparing two results compares the exact bytes of the file.
std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string trimmedRight(std::string s) {
    // On a text of blanks npos + 1 wraps to 0 and everything is erased, so an empty padded title
    // compares equal to "".
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

class PassageLibraryTest : public ::testing::Test {
protected:
    // Must stay above library: members are initialised in the order they are declared, and library
    // takes its path from folder.
    test::TempProgramFolder folder{true};
    PassageLibrary library{folder.path()};
};

}  // namespace

TEST_F(PassageLibraryTest, TitlesDifferingInCaseAndBlanksAreListedAndReachTheLowerRecord) {
    makeTmp(folder.path(), {{"Alpha", "one"}, {"Delhi Metro", "two"}, {"delhi metro ", "three"}, {"Omega", "four"}});
    const auto titles = library.titles({1, -1});
    ASSERT_EQ(titles.size(), 4u);
    EXPECT_EQ(trimmedRight(titles[1]), "Delhi Metro");
    EXPECT_EQ(trimmedRight(titles[2]), "delhi metro");
    EXPECT_EQ(titles[1].size(), 60u) << "titles come as stored, blank padded";
    // The padded title of record 2, that of record 3 and a differently cased text with outer
    // blanks all lead to record 2. Choosing the second entry in the list thus still gives "two",
    // not "three".
    for (const auto& entry : {titles[1], titles[2], std::string("  DELHI METRO  ")}) {
        EXPECT_EQ(library.text(entry, "dataeng"), "two") << entry;
        const auto r = library.lookup(entry);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text("dataeng"), "two");
    }
    EXPECT_EQ(library.text("omega", "dataeng"), "four");
}

TEST_F(PassageLibraryTest, TitlesMatchOnlyAsWholeTexts) {
    makeTmp(folder.path(), {{"Delhi Metro Rail", "rail"}, {"Metro", "metro"}, {"", "untitled"}});
    EXPECT_FALSE(library.lookup("Delhi Metro"));                   // the beginning of a longer title
    EXPECT_FALSE(library.lookup("Delhi Metro Rail Corporation"));  // a longer text than any title
    EXPECT_FALSE(library.lookup("Delhi  Metro Rail"));             // inner blanks count
    EXPECT_EQ(library.text("Metro", "dataeng"), "metro");
    // An empty list entry reaches only a record with an empty title.
    EXPECT_EQ(library.text("   ", "dataeng"), "untitled");
}

TEST_F(PassageLibraryTest, RangesFollowTheTableLength) {
    std::vector<Row> rows;
    // With 150 records an open end, -1, means up to the last one. {19, 165} is cut to 19 to 150,
    // which is 150 - 19 + 1 = 132 titles, and {166, -1} starts past the end and gives none.
    for (int i = 1; i <= 150; ++i) rows.push_back({"Passage " + std::to_string(i), "text"});
    makeTmp(folder.path(), rows);
    EXPECT_TRUE(library.titles({166, -1}).empty());
    const auto exam = library.titles({19, 165});
    ASSERT_EQ(exam.size(), 132u);
    EXPECT_EQ(trimmedRight(exam.front()), "Passage 19");
    EXPECT_EQ(trimmedRight(exam.back()), "Passage 150");
    const auto practice = library.titles({1, 118});
    ASSERT_EQ(practice.size(), 118u);
    EXPECT_EQ(trimmedRight(practice.front()), "Passage 1");
    EXPECT_EQ(trimmedRight(practice.back()), "Passage 118");
    EXPECT_EQ(library.titles({1, -1}).size(), 150u);
}

TEST_F(PassageLibraryTest, TextIsShownTrimmedAndStoredAsIs) {
    makeTmp(folder.path(), {{"Blanks", "  typed with blanks  ", "", " d "}});
    // text() trims what it returns, while the record from lookup() keeps the outer blanks as
    // stored.
    EXPECT_EQ(library.text("Blanks", "dataeng"), "typed with blanks");
    EXPECT_EQ(library.text("Blanks", "datanoalt"), "d");
    EXPECT_EQ(library.text("Blanks", "data"), "") << "an empty field is an empty text, not a miss";
    EXPECT_EQ(library.lookup("Blanks")->text("dataeng"), "  typed with blanks  ");
}

TEST_F(PassageLibraryTest, MissingOrDamagedTableIsEmpty) {
    EXPECT_TRUE(library.titles({1, -1}).empty());
    EXPECT_FALSE(library.lookup(""));
    EXPECT_FALSE(library.text("Alpha", "dataeng"));
    // The result is the number of records changed. A missing table has none to change and gives 0,
    // while the damaged one below gives -1, so a caller can tell the two apart.
    EXPECT_EQ(library.writeBack("Alpha", "dataeng", "x"), 0);
    EXPECT_FALSE(fs::exists(folder.path() / "tmp.dbf")) << "a missing table is not created";

    { std::ofstream(folder.path() / "tmp.dbf", std::ios::binary) << "not a table at all, just some bytes"; }
    // Taken before the calls, so the comparison at the end shows that neither the reads nor the
    // refused write touched the damaged file.
    const std::string before = fileBytes(folder.path() / "tmp.dbf");
    EXPECT_TRUE(library.titles({1, -1}).empty());
    EXPECT_FALSE(library.lookup(""));
    EXPECT_FALSE(library.text("Alpha", "dataeng"));
    EXPECT_EQ(library.writeBack("", "dataeng", "x"), -1);
    EXPECT_EQ(fileBytes(folder.path() / "tmp.dbf"), before);
}

TEST_F(PassageLibraryTest, WriteBackChangesEveryMatchAndNothingElse) {
    makeTmp(folder.path(), {{"Alpha", "e1", "h1", "n1"},
                            {"Beta", "e2", "h2", "n2"},
                            {"alpha ", "e3", "h3", "n3"},
                            {"Alphabet", "e4", "h4", "n4"}});
    // " ALPHA" matches records 1 and 3, hence 2. "Alphabet" merely begins with it and stays as it
    // was. The new text keeps its outer blanks.
    EXPECT_EQ(library.writeBack(" ALPHA", "datanoalt", "  new text "), 2);
    const Table t = Table::open(folder.path(), "tmp");
    ASSERT_TRUE(t.ok());
    ASSERT_EQ(t.count(), 4);
    const Row expected[] = {{"Alpha", "e1", "h1", "  new text "},
                            {"Beta", "e2", "h2", "n2"},
                            {"alpha", "e3", "h3", "  new text "},
                            {"Alphabet", "e4", "h4", "n4"}};
    for (int i = 0; i < 4; ++i) {
        // Records are numbered from 1, the expected rows from 0.
        const Record& r = t.record(i + 1);
        EXPECT_EQ(trimmedRight(r.text("name")), expected[i].name);
        EXPECT_EQ(r.text("dataeng"), expected[i].dataeng);
        EXPECT_EQ(r.text("data"), expected[i].data);
        EXPECT_EQ(r.text("datanoalt"), expected[i].datanoalt) << "record " << i + 1;
    }

    // A rename moves both records; a later lookup reaches the lower one.
    EXPECT_EQ(library.writeBack("alpha", "name", "Gamma"), 2);
    EXPECT_FALSE(library.lookup("Alpha"));
    // Both renamed records now match, and e1 rather than e3 shows that the lower one still wins.
    EXPECT_EQ(library.text("GAMMA", "dataeng"), "e1");

    // A title without a match is no error and gives 0. An unknown field gives -1 even though the
    // title exists, and the record stays unchanged.
    EXPECT_EQ(library.writeBack("Nothing", "dataeng", "x"), 0);
    EXPECT_EQ(library.writeBack("Beta", "nosuchfield", "x"), -1);
    EXPECT_EQ(library.text("Beta", "dataeng"), "e2");
}

TEST_F(PassageLibraryTest, ReadsTheHindiAdvanceTableByName) {
    // The file name is in capitals while the library below asks for it in small letters, so the
    // table must be found regardless of case.
    Table t = Table::create(folder.path() / "TMPLDCHINDI.DBF", layouts::tmpldchindi());
    Record r = t.blankRecord();
    r.setText("name", "Advance One");
    r.setText("data", "lgh 'kCn");
    ASSERT_TRUE(t.append(r)) << t.error();
    const PassageLibrary hindi(folder.path(), "tmpldchindi");
    EXPECT_EQ(hindi.titles({1, -1}).size(), 1u);
    EXPECT_EQ(hindi.text("advance one", "data"), "lgh 'kCn");
    EXPECT_TRUE(library.titles({1, -1}).empty()) << "tmp is another table";
}
