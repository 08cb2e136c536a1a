/*
 * Runs the library builder on a small folder of passage sources and checks the two tables it
 * writes, tmp and tmpldchindi. The fixture lays down a valid set of sources, and a test then adds,
 * replaces or removes files before it builds. Results are read back three ways: through the
 * engine's own Table, through dbfread, and as raw bytes. Faulty sources must give a problem that
 * names the file, and the tests also check that such a build leaves the output folder as it was.
 */
#include "lib/library_builder.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

#include "dbfread.h"
#include "platform/table.h"
#include "services/passage_library.h"
#include "support/program_folder.h"

using namespace vandrel;
namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& p, std::string_view text) {
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a build can read it. An existing file is replaced whole, which lets a test overwrite
    // a record by putting it again.
    std::ofstream(p, std::ios::binary) << text;
}

std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // The empty braces are the end-of-stream iterator. A file that cannot be opened gives an empty
    // string, so a comparison of two missing files would pass; callers that compare check for that
    // themselves.
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string trimmedRight(std::string s) {
    // For "ab  " the last non-blank is at 1, so erasing starts at 2. For a string of blanks the
    // search gives npos, and npos + 1 wraps to 0, which erases everything.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// Both fragments must stand in the same message: one problem naming the file and another stating
// the fault do not count as a match.
bool mentions(const std::vector<std::string>& problems, std::string_view a, std::string_view b) {
    for (const auto& p : problems)
        if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) return true;
    return false;
}

// Used as the failure text of assertions, one problem to a line, so a failed build shows its
// reasons.
std::string joined(const std::vector<std::string>& problems) {
    std::string s;
    for (const auto& p : problems) s += p + "\n";
    return s;
}

// A small source folder: two practice records and a numeric one, two Hindi Advance records.
class BuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This title comes back in the second Hindi Advance record, so every successful build of
        // these sources also shows that the two tables may share a title.
        put("tmp/001.txt", "name: Serial Number\ndataeng: Serial number\ndata: क्रम संख्या\n");
        // Opens with a blank line and ends its other lines with CR LF, to show that neither upsets
        // the fields.
        put("tmp/002.txt", "\nname: Right Word\r\ndataeng: The answer came quickly.\r\ndata: उत्तर सही शब्द\r\n");
        // Has no data line; its Hindi fields must come out empty rather than the record being
        // refused.
        put("tmp/003.txt", "name: Numbers 1\ndataeng: 12 7 44 1093\n");
        put("tmpldchindi/001.txt", "name: Wrong Word\ndata: गलत शब्द\n");
        put("tmpldchindi/002.txt", "name: Serial Number\ndata: हाँ ऊपर\n");
    }
    void put(const std::string& rel, std::string_view text) { writeFile(src() / rel, text); }
    fs::path src() const { return dir.path() / "passages"; }
    fs::path out() const { return dir.path() / "out"; }

    // Starts empty, because only the sources written by SetUp and the output beside them matter
    // here.
    test::TempProgramFolder dir{true};
};

}  // namespace

TEST_F(BuilderTest, WritesBothTablesReadableByTheEngine) {
    const auto result = library::build(src(), out());
    ASSERT_TRUE(result.ok()) << joined(result.problems);
    EXPECT_EQ(result.tmpRecords, 3);
    EXPECT_EQ(result.hindiAdvanceRecords, 2);

    const Table tmp = Table::open(out(), "tmp");
    ASSERT_TRUE(tmp.ok()) << tmp.error();
    ASSERT_EQ(tmp.count(), 3);
    // The name is compared without its trailing blanks, while the text fields below must match
    // exactly as they are.
    EXPECT_EQ(trimmedRight(tmp.record(1).text("name")), "Serial Number");
    EXPECT_EQ(tmp.record(1).text("dataeng"), "Serial number");
    EXPECT_EQ(tmp.record(1).text("data"), "dze la[;k");
    EXPECT_EQ(tmp.record(1).text("datanoalt"), "dze la[;k");
    EXPECT_EQ(tmp.record(2).text("dataeng"), "The answer came quickly.") << "line ends are not part of the text";
    // The two spellings part at the doubled letter: data uses the byte D9 followed by k, which
    // needs an Alt code, and datanoalt uses the plain keys R and r. Record 1 has no such sign, so
    // its two fields are equal.
    EXPECT_EQ(tmp.record(2).text("data"), "m\xD9kj lgh 'kCn");
    EXPECT_EQ(tmp.record(2).text("datanoalt"), "mRrj lgh 'kCn");
    EXPECT_EQ(tmp.record(3).text("dataeng"), "12 7 44 1093");
    EXPECT_EQ(tmp.record(3).text("data"), "");

    const Table hindi = Table::open(out(), "tmpldchindi");
    ASSERT_TRUE(hindi.ok()) << hindi.error();
    ASSERT_EQ(hindi.count(), 2);
    EXPECT_EQ(trimmedRight(hindi.record(1).text("name")), "Wrong Word");
    EXPECT_EQ(hindi.record(1).text("data"), "xyr 'kCn");
    EXPECT_EQ(hindi.record(2).text("data"), "gk\xA1 \xC5ij");
}

// A second reader guards against a mistake that the engine's writing and reading share, which a
// round trip through Table alone would not show.
TEST_F(BuilderTest, TablesReadTheSameWithDbfread) {
    ASSERT_TRUE(library::build(src(), out()).ok());
    const auto tmp = test::readWithDbfread(out() / "tmp.dbf");
    ASSERT_TRUE(tmp.error.empty()) << tmp.error;
    ASSERT_EQ(tmp.records.size(), 3u);
    // The whole record is compared as a map, so an extra or missing field fails as well as a wrong
    // value. The list counts from 0, so records[1] is what Table calls record 2.
    const std::map<std::string, std::string> second = {{"NAME", "Right Word"},
                                                       {"DATAENG", "The answer came quickly."},
                                                       {"DATA", "m\xD9kj lgh 'kCn"},
                                                       {"DATANOALT", "mRrj lgh 'kCn"}};
    EXPECT_EQ(tmp.records[1], second);
    EXPECT_EQ(tmp.records[0].at("DATA"), "dze la[;k");
    EXPECT_EQ(tmp.records[2].at("DATA"), "");

    const auto hindi = test::readWithDbfread(out() / "tmpldchindi.dbf");
    ASSERT_TRUE(hindi.error.empty()) << hindi.error;
    ASSERT_EQ(hindi.records.size(), 2u);
    EXPECT_EQ(hindi.records[1],
              (std::map<std::string, std::string>{{"NAME", "Serial Number"}, {"DATA", "gk\xA1 \xC5ij"}}));
}

TEST_F(BuilderTest, IdenticalSourcesGiveIdenticalBytes) {
    ASSERT_TRUE(library::build(src(), out()).ok());
    // Over the first build's files, and into a fresh folder.
    ASSERT_TRUE(library::build(src(), out()).ok());
    ASSERT_TRUE(library::build(src(), dir.path() / "fresh").ok());
    for (const char* f : {"tmp.dbf", "tmp.fpt", "tmpldchindi.dbf", "tmpldchindi.fpt"}) {
        const auto a = fileBytes(out() / f);
        // Without this, two files that were both missing would compare as equal.
        EXPECT_FALSE(a.empty()) << f;
        EXPECT_EQ(a, fileBytes(dir.path() / "fresh" / f)) << f;
    }
}

TEST_F(BuilderTest, AGapInTheNumberingFailsAndWritesNothing) {
    ASSERT_TRUE(library::build(src(), out()).ok());
    // Taken from a build that succeeded, so the comparison further down shows that the failing
    // build did not touch the existing table.
    const std::string before = fileBytes(out() / "tmp.dbf");
    // The sources now run 1, 2, 3, 5, 8. Each gap is reported at the file that follows it: 004 is
    // missing before 005, and 006 to 007 before 008.
    put("tmp/005.txt", "name: Five\ndataeng: five\n");
    put("tmp/008.txt", "name: Eight\ndataeng: eight\n");
    const auto result = library::build(src(), out());
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(mentions(result.problems, "tmp/005.txt", "004")) << joined(result.problems);
    EXPECT_TRUE(mentions(result.problems, "tmp/008.txt", "006 to 007")) << joined(result.problems);
    EXPECT_EQ(fileBytes(out() / "tmp.dbf"), before) << "the last good library stays";

    // Numbering has to begin at 001, so a missing first file counts as a gap too, reported at 002.
    // The gaps made above are still there, which is why only this one message is looked for.
    fs::remove(src() / "tmp/001.txt");
    EXPECT_TRUE(mentions(library::build(src(), out()).problems, "tmp/002.txt", "001"));
}

TEST_F(BuilderTest, ADuplicateTitleWithinATableFails) {
    // Differs from "Right Word" of record 2 in letter case and in the blanks around it, and must
    // still count as the same title.
    put("tmp/004.txt", "name:  right WORD \ndataeng: again\n");
    const auto result = library::build(src(), out());
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(mentions(result.problems, "tmp/004.txt", "tmp/002.txt")) << joined(result.problems);
    EXPECT_EQ(result.problems.size(), 1u)
        << "the same title in tmp and tmpldchindi is allowed: " << joined(result.problems);
    EXPECT_FALSE(fs::exists(out() / "tmp.dbf"));
}

TEST_F(BuilderTest, MalformedFilesAndUnspellableSignsFailNamingFileAndProblem) {
    struct Case {
        const char* file;
        const char* text;
        const char* says;
    };
    // Each row is a file to add, its text, and a fragment the problem must contain. The long title
    // has 67 characters against the limit of 60, 04.txt has two digits where the good names have
    // three, and the last row cuts a three-byte UTF-8 sequence off after its second byte.
    const Case cases[] = {
        {"tmp/004.txt", "name: Four\ntitle: not a field\n", "line 2"},
        {"tmp/004.txt", "name: Four\ndataeng:no blank after the colon\n", "line 2"},
        {"tmp/004.txt", "name: Four\nname: Again\n", "given again"},
        {"tmp/004.txt", "dataeng: no title\n", "no title"},
        {"tmp/004.txt", "name: Caf\xC3\xA9\n", "printable ASCII"},
        {"tmp/004.txt", "name: Four\ndataeng: tab\there\n", "printable ASCII"},
        {"tmp/004.txt", "name: A title that is far too long to fit in the sixty characters of name\n",
         "longer than 60"},
        {"tmp/04.txt", "name: Four\n", "not a record file name"},
        {"tmpldchindi/003.txt", "name: Three\ndataeng: English has no place here\n", "line 2"},
        {"tmp/004.txt", "name: Four\ndata: ॐ शांति\n", "U+0950"},
        {"tmp/004.txt", "name: Four\ndata: \xE0\xA4\n", "bad UTF-8"},
    };
    for (const auto& c : cases) {
        SetUp();
        // Takes away what the previous row left behind; otherwise its fault would fail this build
        // too and hide a row that is wrongly accepted.
        for (const char* stray : {"tmp/004.txt", "tmp/04.txt", "tmpldchindi/003.txt"}) fs::remove(src() / stray);
        put(c.file, c.text);
        const auto result = library::build(src(), out());
        EXPECT_FALSE(result.ok()) << c.text;
        const std::string name = fs::path(c.file).filename().string();
        EXPECT_TRUE(mentions(result.problems, name, c.says)) << c.text << "\n" << joined(result.problems);
        // Holds for every row because no build in this test succeeds, so nothing may ever have
        // been written here.
        EXPECT_FALSE(fs::exists(out() / "tmp.dbf")) << c.text;
    }
}

// An empty folder is a valid table of no records, whereas an absent one is a problem, so a
// mistyped path cannot pass for an empty library.
TEST_F(BuilderTest, EmptySourceFoldersGiveEmptyTablesAndMissingOnesFail) {
    fs::remove_all(src());
    fs::create_directories(src() / "tmp");
    fs::create_directories(src() / "tmpldchindi");
    auto result = library::build(src(), out());
    ASSERT_TRUE(result.ok()) << joined(result.problems);
    const Table tmp = Table::open(out(), "tmp");
    EXPECT_TRUE(tmp.ok());
    EXPECT_EQ(tmp.count(), 0);

    fs::remove_all(src() / "tmpldchindi");
    result = library::build(src(), out());
    EXPECT_TRUE(mentions(result.problems, "tmpldchindi", "no such folder")) << joined(result.problems);
}

TEST_F(BuilderTest, HeaderDateIsFixedUnlessTheBuildNamesOne) {
    const auto headerDate = [](const fs::path& dbf) {
        const std::string b = fileBytes(dbf);
        // Bytes 1 to 3 of a DBF header hold the year less 1900, the month and the day. The casts
        // keep a year byte of 128 or more from turning negative, and a missing or cut-off file
        // gives an empty list, which matches no date.
        return b.size() < 4 ? std::vector<int>{}
                            : std::vector<int>{(unsigned char)b[1], (unsigned char)b[2], (unsigned char)b[3]};
    };
    ::unsetenv("SOURCE_DATE_EPOCH");
    ASSERT_TRUE(library::build(src(), out()).ok());
    EXPECT_EQ(headerDate(out() / "tmp.dbf"), (std::vector<int>{124, 1, 1})) << "2024-01-01, whatever today is";
    ::setenv("SOURCE_DATE_EPOCH", "1000000000", 1);  // 2001-09-09
    ASSERT_TRUE(library::build(src(), out()).ok());
    // 2001 less 1900 is 101. The moment named is 01:46:40 UTC, so local time in a zone two or more
    // hours behind would give the 8th instead.
    EXPECT_EQ(headerDate(out() / "tmpldchindi.dbf"), (std::vector<int>{101, 9, 9}));
    ::unsetenv("SOURCE_DATE_EPOCH");
}

TEST_F(BuilderTest, SignsWithoutAKeyFailOnlyWhereTheKeyboardSpellingIsRead) {
    // Fills the numbers up to 19, so that record 19 can be tested without a gap in the numbering
    // being reported as well.
    for (int recno = 4; recno <= 19; ++recno) {
        char name[32];
        std::snprintf(name, sizeof name, "tmp/%03d.txt", recno);
        put(name, "name: Record " + std::to_string(recno) + "\ndataeng: text\ndata: एक\n");
    }
    // The same parentheses go into three places: a low tmp record, a Hindi Advance record and tmp
    // record 19. Only the last may stop the build.
    put("tmp/004.txt", "name: Practice\ndataeng: text\ndata: (एक) दो\n");
    put("tmpldchindi/003.txt", "name: Advance\ndata: (एक)\n");
    put("tmp/019.txt", "name: Article\ndataeng: text\ndata: एक (दो)\n");
    const auto failed = library::build(src(), out());
    // A count of exactly one shows that the other two files were accepted, not merely that 019 was
    // refused.
    ASSERT_EQ(failed.problems.size(), 1u) << joined(failed.problems);
    EXPECT_TRUE(mentions(failed.problems, "tmp/019.txt", "U+0028 '(', U+0029 ')'")) << joined(failed.problems);

    put("tmp/019.txt", "name: Article\ndataeng: text\ndata: एक दो\n");
    const auto result = library::build(src(), out());
    ASSERT_TRUE(result.ok()) << joined(result.problems);
    // What failed the build for record 19 is only a note for record 4, and a note leaves the
    // result ok.
    EXPECT_TRUE(mentions(result.notes, "tmp/004.txt", "no datanoalt")) << joined(result.notes);
    const Table tmp = Table::open(out(), "tmp");
    // BC and BD are the parentheses in the Alt-code spelling. The keyboard spelling has none, so
    // the whole datanoalt field stays empty.
    EXPECT_EQ(tmp.record(4).text("data"), "\xBC,d\xBD nks");
    EXPECT_EQ(tmp.record(4).text("datanoalt"), "") << "no text with signs left out";
    EXPECT_EQ(tmp.record(19).text("datanoalt"), ",d nks");
    EXPECT_EQ(Table::open(out(), "tmpldchindi").record(3).text("data"), "\xBC,d\xBD");
}

// The numeric range runs to the end of the table: an article added after the English ones would
// be offered as a numeric passage, so the build refuses it.
TEST_F(BuilderTest, EveryRecordOfTheNumericRangeMustBeANumericPassage) {
    // Taken from the program's own range, so the test follows the boundary if it moves.
    const int numericFirst = passage_ranges::kNumeric.first;
    // Plain text without figures is fine below the range, so these records serve to close the
    // numbering. The last two lie inside the range and are overwritten below before anything is
    // built.
    for (int recno = 4; recno <= numericFirst + 1; ++recno) {
        char name[32];
        std::snprintf(name, sizeof name, "tmp/%03d.txt", recno);
        put(name, "name: Record " + std::to_string(recno) + "\ndataeng: text\n");
    }
    char first[32], second[32];
    std::snprintf(first, sizeof first, "tmp/%03d.txt", numericFirst);
    std::snprintf(second, sizeof second, "tmp/%03d.txt", numericFirst + 1);
    // Three of these 16 words hold figures, the date and 1,250 among them, which is enough; the
    // article after it has one in 14 and is refused.
    put(first, "name: Drill\ndataeng: On 12/03/2024 the 4 trains ran 1,250 km in all, one of ten words a figure\n");
    put(second, "name: Article\ndataeng: The river rose slowly all night and the town waited for the morning 9\n");
    const auto failed = library::build(src(), out());
    ASSERT_EQ(failed.problems.size(), 1u) << joined(failed.problems);
    EXPECT_TRUE(mentions(failed.problems, second, "figures in 1 of 14 words")) << joined(failed.problems);
    EXPECT_FALSE(fs::exists(out() / "tmp.dbf"));

    // Now 2, 14 and 9 make three words of 14 with figures, so that check passes and the Hindi line
    // is the single fault left.
    put(second,
        "name: Article\ndataeng: 2 of 14 words: the river rose slowly all night, the town waited 9\ndata: एक\n");
    const auto withHindi = library::build(src(), out());
    ASSERT_EQ(withHindi.problems.size(), 1u) << joined(withHindi.problems);
    EXPECT_TRUE(mentions(withHindi.problems, second, "no Hindi text")) << joined(withHindi.problems);

    // The same English text without the Hindi line is accepted, which pins the previous refusal on
    // that line alone.
    put(second, "name: Article\ndataeng: 2 of 14 words: the river rose slowly all night, the town waited 9\n");
    const auto result = library::build(src(), out());
    EXPECT_TRUE(result.ok()) << joined(result.problems);
    EXPECT_EQ(result.tmpRecords, numericFirst + 1);
}
