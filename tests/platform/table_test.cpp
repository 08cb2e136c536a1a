// The table engine: values, files on disk, creation, lookup and safe rewriting.
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>

#include "table_fixture.h"

using namespace vandrel;
using namespace vandrel::table_test;

namespace {

// The cast keeps bytes above 127 from turning negative where char is signed; at() throws when the
// file is shorter than expected, rather than reading past its end.
unsigned char byteAt(const std::string& s, std::size_t i) { return static_cast<unsigned char>(s.at(i)); }
unsigned le32At(const std::string& s, std::size_t i) {
    return byteAt(s, i) | byteAt(s, i + 1) << 8 | byteAt(s, i + 2) << 16 | unsigned(byteAt(s, i + 3)) << 24;
}
unsigned le16At(const std::string& s, std::size_t i) { return byteAt(s, i) | byteAt(s, i + 1) << 8; }
// The numbers in a memo file have their high byte first, those in the .dbf their low byte first.
unsigned be32At(const std::string& s, std::size_t i) {
    return unsigned(byteAt(s, i)) << 24 | byteAt(s, i + 1) << 16 | byteAt(s, i + 2) << 8 | byteAt(s, i + 3);
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // Keeps the name as a pointer, so the text must outlive the object; the old value is copied,
    // since setenv can invalidate what getenv returned. A null value removes the variable.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // An empty optional means that the variable wasn't set, which differs from set but empty, so
    // it is removed again.
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

}  // namespace

TEST_F(TableTest, EveryFieldTypeSurvivesAWriteAndAFreshOpen) {
    const fs::path p = writeSample(dir());
    const Table t = Table::open(p);
    ASSERT_TRUE(t.ok()) << t.error();
    const auto rows = sampleRows();
    ASSERT_EQ(t.count(), int(rows.size()));
    for (int i = 0; i < t.count(); ++i) {
        SCOPED_TRACE(i + 1);
        expectRow(t.record(i + 1), rows[std::size_t(i)]);
        EXPECT_FALSE(t.record(i + 1).isDeleted());
    }
    ASSERT_EQ(t.layout().size(), sampleLayout().size());
    // The file holds field names in capitals; lookups by name ignore case.
    EXPECT_EQ(t.layout()[0].name, "NAME");
    EXPECT_EQ(t.layout()[1].type, FieldType::Numeric);
    EXPECT_EQ(t.layout()[1].width, 8);
    EXPECT_EQ(t.layout()[1].decimals, 2);
    EXPECT_EQ(t.layout()[4].type, FieldType::Memo);
    EXPECT_EQ(t.layout()[4].width, 10);
}

// Pins the bytes of both files, so that a change of the format shows even when the engine still
// reads its own output.
TEST_F(TableTest, FilesAreFoxPro2TablesWithBigEndianMemoBlocks) {
    using T = FieldType;
    const fs::path p = dir() / "memo.dbf";
    Table t = Table::create(p, {{"title", T::Character, 5, 0}, {"body", T::Memo, 10, 0}});
    Record r = t.blankRecord();
    r.setText("title", "ab");
    r.setText("body", "hello");
    ASSERT_TRUE(t.append(r)) << t.error();

    // With two fields the header is 32 + 2 * 32 + 1 = 97 bytes and a record 1 + 5 + 10 = 16, so
    // the file ends after 97 + 16 + 1 = 114 bytes.
    const std::string dbf = readBytes(p);
    EXPECT_EQ(byteAt(dbf, 0), 0xF5);
    EXPECT_EQ(le32At(dbf, 4), 1u);                // records
    EXPECT_EQ(le16At(dbf, 8), 32u + 2 * 32 + 1);  // header length
    EXPECT_EQ(le16At(dbf, 10), 1u + 5 + 10);      // record length
    EXPECT_EQ(byteAt(dbf, 29), 0x03);             // Windows-1252
    EXPECT_EQ(dbf.substr(32, 11), std::string("TITLE\0\0\0\0\0\0", 11));
    EXPECT_EQ(dbf[32 + 11], 'C');
    EXPECT_EQ(dbf[64 + 11], 'M');
    EXPECT_EQ(byteAt(dbf, 64 + 16), 10);
    EXPECT_EQ(byteAt(dbf, 96), 0x0D);
    EXPECT_EQ(dbf.substr(97, 6), " ab   ");
    // Blocks are counted in units of 64 bytes from the start of the file: 512 / 64 = 8.
    EXPECT_EQ(dbf.substr(103, 10), "         8");  // first block after the 512-byte memo header
    EXPECT_EQ(byteAt(dbf, dbf.size() - 1), 0x1A);
    EXPECT_EQ(dbf.size(), 97u + 16 + 1);

    const std::string fpt = readBytes(dir() / "memo.fpt");
    // The memo needs 8 + 5 = 13 bytes and so one block, number 8. The next free one is 9, and the
    // file is filled up to 9 * 64 = 576 bytes.
    EXPECT_EQ(be32At(fpt, 0), 9u);                        // next free block
    EXPECT_EQ(byteAt(fpt, 6) << 8 | byteAt(fpt, 7), 64);  // block size
    EXPECT_EQ(be32At(fpt, 512), 1u);                      // text memo
    EXPECT_EQ(be32At(fpt, 516), 5u);
    EXPECT_EQ(fpt.substr(520, 5), "hello");
    EXPECT_EQ(fpt.size(), 9u * 64);

    Table plain = Table::create(dir() / "plain.dbf", {{"n", T::Numeric, 3, 0}});
    ASSERT_TRUE(plain.ok()) << plain.error();
    EXPECT_EQ(byteAt(readBytes(dir() / "plain.dbf"), 0), 0x03);
    EXPECT_EQ(folderNames(dir()), (std::vector<std::string>{"memo.dbf", "memo.fpt", "plain.dbf"}));

    // Other writers mark memo-less tables 0xF5 too; they read without a memo file.
    std::string marked = readBytes(dir() / "plain.dbf");
    marked[0] = char(0xF5);
    writeBytes(dir() / "plain.dbf", marked);
    EXPECT_TRUE(Table::open(dir() / "plain.dbf").ok());

    // A table without a path has nowhere to write, so the append fails even with a layout, and the
    // folder stays the same.
    Table unnamed;
    unnamed.setLayout({{"n", T::Numeric, 3, 0}});
    EXPECT_FALSE(unnamed.append(unnamed.blankRecord()));
    EXPECT_EQ(folderNames(dir()), (std::vector<std::string>{"memo.dbf", "memo.fpt", "plain.dbf"}));
}

TEST_F(TableTest, NumbersAreRightAlignedAndDropDecimalsBeforeTheyAreRefused) {
    struct Case {
        int width, decimals;
        double value;
        bool accepted;
        const char* stored;  // refused: the field keeps the 7 it held
    };
    // The value is rounded to the decimals of the field; if that is too wide, decimals are dropped
    // until it fits. 123.456 in 5,2 would be 123.46, six characters, so it becomes 123.5. Halves
    // round away from zero, and 1.005 gives 1.01 though the double lies just below it. -0.001
    // loses its sign with its digits. Refusal is judged after rounding: 999.4 fits three
    // characters, 999.5 becomes 1000 and doesn't. The last two values aren't finite numbers.
    const Case cases[] = {
        {8, 2, 1.5, true, "    1.50"},
        {8, 2, -3.25, true, "   -3.25"},
        {6, 2, 1.005, true, "  1.01"},
        {5, 2, 123.456, true, "123.5"},
        {5, 2, 12345.6, true, "12346"},
        {3, 0, 2.5, true, "  3"},
        {3, 0, -2.5, true, " -3"},
        {5, 2, -0.001, true, " 0.00"},
        {3, 0, 999.4, true, "999"},
        {3, 0, 999.5, false, "  7"},
        {3, 0, -99, true, "-99"},
        {3, 0, -100, false, "  7"},
        {4, 1, 0.05, true, " 0.1"},
        {20, 0, 1e19, true, "10000000000000000000"},
        {4, 1, std::nan(""), false, " 7.0"},
        {4, 1, HUGE_VAL, false, " 7.0"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "," + std::to_string(c.decimals) + " " + std::to_string(c.value));
        // A file for each case, as create refuses a path that already holds a table.
        const fs::path p = dir() / ("n" + std::to_string(n++) + ".dbf");
        Table t = Table::create(p, {{"v", FieldType::Numeric, c.width, c.decimals}});
        Record r = t.blankRecord();
        // The 7 goes in first, so that a refused value can be told from one stored as blank or
        // zero.
        ASSERT_TRUE(r.setNumber("v", 7));
        EXPECT_EQ(r.setNumber("v", c.value), c.accepted);
        ASSERT_TRUE(t.append(r)) << t.error();
        const std::string dbf = readBytes(p);
        const std::string expected = c.stored;
        // The header's 32 bytes, the one descriptor's 32, the end byte and the deletion mark put
        // the field at offset 66.
        EXPECT_EQ(dbf.substr(32 + 32 + 1 + 1, std::size_t(c.width)), expected);
        EXPECT_DOUBLE_EQ(Table::open(p).record(1).number("v"), std::stod(expected));
    }
}

// A setter that meets an unknown name or the wrong type returns false; a getter gives the blank
// value of its type.
TEST_F(TableTest, RecordsLookUpNamesIgnoringCaseAndRefuseWrongKinds) {
    Table t = Table::create(dir() / "r.dbf", sampleLayout());
    Record r = t.blankRecord();
    // Too long a text is accepted and cut to the 12 characters of the field; a short one is filled
    // with blanks.
    EXPECT_TRUE(r.setText("NaMe", "a text longer than twelve"));
    EXPECT_EQ(r.text("name"), "a text longe");
    EXPECT_TRUE(r.setText("name", "ab"));
    EXPECT_EQ(r.text("NAME"), "ab          ");
    EXPECT_EQ(r.text("nosuch"), "");
    EXPECT_FALSE(r.setText("nosuch", "x"));
    EXPECT_FALSE(r.setText("score", "1"));
    EXPECT_FALSE(r.setNumber("name", 1));
    EXPECT_FALSE(r.setDate("passed", {2024, 1, 1}));
    EXPECT_FALSE(r.setLogical("taken", true));
    EXPECT_EQ(r.text("score"), "");
    EXPECT_EQ(r.number("name"), 0);

    // Fresh fields read as blank.
    EXPECT_EQ(r.number("score"), 0);
    EXPECT_TRUE(r.date("taken").isEmpty());
    EXPECT_FALSE(r.logical("passed"));
    EXPECT_EQ(r.text("words"), "");

    // In turn: 29 February outside a leap year, month 13, 31 April, a year of five digits that the
    // 8 characters can't hold, and month 0.
    const Date refused[] = {{2023, 2, 29}, {2024, 13, 1}, {2024, 4, 31}, {10000, 1, 1}, {2024, 0, 5}};
    ASSERT_TRUE(r.setDate("taken", {2024, 2, 29}));
    for (const Date& d : refused) EXPECT_FALSE(r.setDate("taken", d)) << d.year << "-" << d.month << "-" << d.day;
    EXPECT_EQ(r.date("taken"), (Date{2024, 2, 29}));
    EXPECT_TRUE(r.setDate("taken", {}));
    EXPECT_TRUE(r.date("taken").isEmpty());

    const Record none;
    EXPECT_EQ(none.text("name"), "");
    EXPECT_FALSE(Record().setText("name", "x"));
}

TEST_F(TableTest, LogicalBytesFromOtherWritersRead) {
    const fs::path p = writeSample(dir());
    // 225 bytes of header, the deletion mark and the three fields in front give offset 254.
    const std::size_t passedAt = 32 + 6 * 32 + 1 + 1 + 12 + 8 + 8;  // record 1, field PASSED
    const std::string original = readBytes(p);
    ASSERT_EQ(original[passedAt], 'T');
    const std::pair<char, bool> cases[] = {{'T', true},  {'t', true},  {'Y', true},  {'y', true},
                                           {'F', false}, {'n', false}, {'?', false}, {' ', false}};
    for (const auto& [byte, value] : cases) {
        std::string patched = original;
        patched[passedAt] = byte;
        writeBytes(p, patched);
        const Table t = Table::open(p);
        ASSERT_TRUE(t.ok()) << byte << ": " << t.error();
        EXPECT_EQ(t.record(1).logical("passed"), value) << byte;
    }
}

TEST_F(TableTest, DeletedRecordsAreCountedReadAndKeptOnRewrite) {
    const fs::path p = writeSample(dir());
    std::string bytes = readBytes(p);
    // Both lengths come from the header, 225 and 50 here, so the mark of record 2 is at 275. They
    // hold after the rewrite as well, since the layout stays the same.
    const std::size_t recLen = le16At(bytes, 10), headerLen = le16At(bytes, 8);
    bytes[headerLen + recLen] = '*';  // record 2
    writeBytes(p, bytes);

    Table t = Table::open(p);
    ASSERT_TRUE(t.ok()) << t.error();
    EXPECT_EQ(t.count(), 4);
    EXPECT_TRUE(t.record(2).isDeleted());
    EXPECT_FALSE(t.record(1).isDeleted());
    expectRow(t.record(2), sampleRows()[1]);

    // Changing record 1 writes the whole file anew, and the mark of record 2 has to be carried
    // over.
    ASSERT_TRUE(t.replaceText(1, "words", "changed")) << t.error();
    const std::string after = readBytes(p);
    EXPECT_EQ(after[headerLen + recLen], '*');
    EXPECT_EQ(after[headerLen], ' ');
    EXPECT_TRUE(Table::open(p).record(2).isDeleted());
}

TEST_F(TableTest, AMissingTableReadsEmptyAndIsCreatedByItsFirstWriteOnceItHasALayout) {
    // A file that isn't there is a status of its own and not an error, so error() stays empty and
    // reads give blanks.
    Table t = Table::open(dir(), "smry");
    EXPECT_EQ(t.status(), TableStatus::Missing);
    EXPECT_EQ(t.count(), 0);
    EXPECT_TRUE(t.error().empty());
    EXPECT_EQ(t.record(1).text("name"), "");

    // Without a layout there is nothing to create, so both writes fail and no file appears.
    EXPECT_FALSE(t.append(t.blankRecord()));
    EXPECT_FALSE(t.empty());
    EXPECT_TRUE(folderNames(dir()).empty());

    // The layout is taken only while the table is missing; once the file exists, the setLayout at
    // the end is ignored.
    t.setLayout(sampleLayout());
    Record r = makeRecord(t, sampleRows()[0]);
    ASSERT_TRUE(t.append(r)) << t.error();
    EXPECT_TRUE(t.ok());
    EXPECT_EQ(folderNames(dir()), (std::vector<std::string>{"smry.dbf", "smry.fpt"}));

    const Table again = Table::open(dir(), "smry");
    ASSERT_TRUE(again.ok()) << again.error();
    ASSERT_EQ(again.count(), 1);
    expectRow(again.record(1), sampleRows()[0]);

    // The layout of an existing table is its own.
    t.setLayout({{"other", FieldType::Numeric, 3, 0}});
    EXPECT_EQ(t.layout().size(), sampleLayout().size());
}

TEST_F(TableTest, AMissingTableDoesNotOverwriteOneCreatedMeanwhile) {
    // This table is opened before the file exists, and writeSample then creates it. The append
    // must notice this at write time, or it would replace four records with one.
    Table late = Table::open(dir(), "t");
    late.setLayout(sampleLayout());
    const fs::path p = writeSample(dir(), "t");
    const std::string before = readBytes(p);
    EXPECT_FALSE(late.append(late.blankRecord()));
    EXPECT_EQ(late.status(), TableStatus::WriteFailed);
    EXPECT_EQ(readBytes(p), before);
}

TEST_F(TableTest, CreateRefusesAnExistingTableUnlessToldToReplaceIt) {
    const fs::path p = writeSample(dir());
    const std::string dbf = readBytes(p), fpt = readBytes(dir() / "sample.fpt");

    const Table refused = Table::create(p, sampleLayout());
    EXPECT_EQ(refused.status(), TableStatus::WriteFailed);
    EXPECT_FALSE(refused.error().empty());
    EXPECT_EQ(readBytes(p), dbf);
    EXPECT_EQ(readBytes(dir() / "sample.fpt"), fpt);
    // File names are matched without regard to case, so SAMPLE.DBF names the existing sample.dbf.
    EXPECT_EQ(Table::create(dir() / "SAMPLE.DBF", sampleLayout()).status(), TableStatus::WriteFailed);

    const Table replaced = Table::create(p, {{"n", FieldType::Numeric, 3, 0}}, true);
    ASSERT_TRUE(replaced.ok()) << replaced.error();
    const Table fresh = Table::open(p);
    EXPECT_TRUE(fresh.ok());
    EXPECT_EQ(fresh.count(), 0);
    EXPECT_EQ(fresh.layout().size(), 1u);
    EXPECT_EQ(folderNames(dir()), (std::vector<std::string>{"sample.dbf"}));  // the old memos went with it
}

TEST_F(TableTest, CreateRefusesLayoutsTheFormatCannotHold) {
    using T = FieldType;
    // In turn: no fields, a name of 11 characters, an empty one, one that starts with a digit, one
    // with a blank, a name used twice apart from case, Character widths 0 and 255, Numeric width
    // 21, three decimals in four characters, which leaves one character for both the digit and the
    // point, and Numeric width 0.
    const std::vector<Layout> bad = {
        {},
        {{"elevenchars", T::Character, 5, 0}},
        {{"", T::Character, 5, 0}},
        {{"1st", T::Character, 5, 0}},
        {{"a b", T::Character, 5, 0}},
        {{"name", T::Character, 5, 0}, {"NAME", T::Numeric, 3, 0}},
        {{"c", T::Character, 0, 0}},
        {{"c", T::Character, 255, 0}},
        {{"n", T::Numeric, 21, 0}},
        {{"n", T::Numeric, 4, 3}},
        {{"n", T::Numeric, 0, 0}},
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        const Table t = Table::create(dir() / "bad.dbf", bad[i]);
        EXPECT_EQ(t.status(), TableStatus::WriteFailed) << i;
        EXPECT_FALSE(t.error().empty()) << i;
    }
    EXPECT_TRUE(folderNames(dir()).empty());

    // Widths the format fixes are set, whatever the layout says.
    const Table fixed =
        Table::create(dir() / "fixed.dbf", {{"d", T::Date, 3, 1}, {"l", T::Logical, 9, 0}, {"m", T::Memo, 7, 0}});
    ASSERT_TRUE(fixed.ok()) << fixed.error();
    EXPECT_EQ(Table::open(dir() / "fixed.dbf").layout()[0].width, 8);
    EXPECT_EQ(fixed.layout()[1].width, 1);
    EXPECT_EQ(fixed.layout()[2].width, 10);
}

TEST_F(TableTest, TablesAreFoundIgnoringTheCaseOfTheirFileNames) {
    struct Case {
        const char* dbf;
        const char* fpt;
    };
    const Case cases[] = {{"TMP.DBF", "TMP.FPT"}, {"tmp.dbf", "TMP.FPT"}, {"Tmp.Dbf", "tmp.fpt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dbf);
        QTemporaryDir folder;
        const fs::path d = folder.path().toStdString();
        writeSample(d, "written");
        fs::rename(d / "written.dbf", d / c.dbf);
        fs::rename(d / "written.fpt", d / c.fpt);

        // Folder and name, path without extension, and full file name must lead to the same file.
        for (Table t : {Table::open(d, "tmp"), Table::open(d / "TmP"), Table::open(d / "tmp.dbf")}) {
            ASSERT_TRUE(t.ok()) << t.error();
            // path() gives the name as found on disk, not as asked for.
            EXPECT_EQ(t.path().filename().string(), c.dbf);
            ASSERT_EQ(t.count(), 4);
            expectRow(t.record(3), sampleRows()[2]);
        }
        // A write through a name in another case must keep both file names; on a file system that
        // tells case apart, a second pair could otherwise appear beside the first.
        Table t = Table::open(d, "TMP");
        ASSERT_TRUE(t.append(makeRecord(t, sampleRows()[1]))) << t.error();
        std::vector<std::string> names{c.dbf, c.fpt};
        std::sort(names.begin(), names.end());
        EXPECT_EQ(folderNames(d), names);
        EXPECT_EQ(Table::open(d, "tmp").count(), 5);
    }
}

TEST_F(TableTest, LocateAndScanFollowRecordOrder) {
    Table t = Table::create(dir() / "order.dbf", {{"k", FieldType::Numeric, 3, 0}});
    std::vector<Record> records;
    for (int v : {5, 3, 5, 8}) {
        Record r = t.blankRecord();
        r.setNumber("k", v);
        records.push_back(r);
    }
    ASSERT_TRUE(t.appendMany(records)) << t.error();
    const auto isFive = [](const Record& r) { return r.number("k") == 5; };
    // locate returns the first match at or after the start number, which is 1 if left out. From 2
    // it passes record 2, which holds 3, and stops at record 3. A start of 0 counts as 1, and one
    // past the end finds nothing.
    EXPECT_EQ(t.locate(isFive), 1);
    EXPECT_EQ(t.locate(isFive, 2), 3);
    EXPECT_EQ(t.locate(isFive, 0), 1);
    EXPECT_EQ(t.locate(isFive, 4), std::nullopt);
    EXPECT_EQ(t.locate(isFive, 99), std::nullopt);
    EXPECT_EQ(t.locate([](const Record& r) { return r.number("k") > 6; }), 4);

    std::vector<std::pair<int, double>> seen;
    t.scan([&](int recno, const Record& r) { seen.emplace_back(recno, r.number("k")); });
    EXPECT_EQ(seen, (std::vector<std::pair<int, double>>{{1, 5}, {2, 3}, {3, 5}, {4, 8}}));
    EXPECT_EQ(t.record(0).number("k"), 0);
    EXPECT_EQ(t.record(5).number("k"), 0);
}

TEST_F(TableTest, WritesChangeMemoryAndDiskAndLeaveNoTemporaryFiles) {
    const fs::path p = writeSample(dir());
    Table t = Table::open(p);
    ASSERT_TRUE(t.replaceText(2, "notes", "rewritten")) << t.error();
    ASSERT_TRUE(t.replaceNumber(1, "score", -12.5)) << t.error();
    // This is a copy: its change reaches the table and the file only with replace.
    Record r = t.record(3);
    r.setText("name", "replaced");
    ASSERT_TRUE(t.replace(3, r)) << t.error();
    EXPECT_FALSE(t.replace(9, r));
    EXPECT_FALSE(t.replaceText(1, "score", "x"));
    EXPECT_FALSE(t.replaceNumber(1, "nosuch", 1));

    const std::vector<std::string> inMemory = dump(t);
    EXPECT_EQ(dump(Table::open(p)), inMemory);
    EXPECT_EQ(t.record(2).text("notes"), "rewritten");
    EXPECT_EQ(t.record(1).number("score"), -12.5);
    EXPECT_EQ(t.record(3).text("name"), "replaced    ");

    // Drops the records but keeps the layout and both files.
    ASSERT_TRUE(t.empty()) << t.error();
    EXPECT_EQ(t.count(), 0);
    EXPECT_EQ(Table::open(p).count(), 0);
    EXPECT_EQ(Table::open(p).layout().size(), sampleLayout().size());
    EXPECT_EQ(folderNames(dir()), (std::vector<std::string>{"sample.dbf", "sample.fpt"}));
}

// A write killed halfway leaves its temporary file behind. The next write of that table removes
// it; no other file goes, and no temporary file is ever taken for a table.
TEST_F(TableTest, TheNextWriteRemovesTheTemporaryFilesOfAKilledOne) {
    const fs::path p = writeSample(dir());
    const std::vector<std::string> before = dump(Table::open(p));
    // The file size limit kills the writer as soon as it writes past the limit.
    const auto killedWrite = [&](std::uintmax_t limit, const std::function<void(Table&)>& write) {
        // EXPECT_EXIT runs this in a child process, so neither the limit nor the signal setting
        // touches the test itself.
        const auto writer = [&] {
            Table t = Table::open(p);
            const rlimit small{limit, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &small);
            // The default action ends the process; were the signal ignored, the write would merely
            // fail and could tidy up after itself.
            std::signal(SIGXFSZ, SIG_DFL);
            write(t);
            // Reached only if the write wasn't killed; exit code 0 then fails the check for
            // SIGXFSZ.
            std::_Exit(0);
        };
        EXPECT_EXIT(writer(), ::testing::KilledBySignal(SIGXFSZ), "");
    };
    const auto leftovers = [&] {
        std::vector<std::string> names;
        for (const std::string& name : folderNames(dir()))
            if (name != "sample.dbf" && name != "sample.fpt") names.push_back(name);
        return names;
    };
    // Killed while the memo file is written: its temporary file stays.
    killedWrite(fs::file_size(dir() / "sample.fpt"),
                [](Table& t) { t.replaceText(2, "words", std::string(100000, 'w')); });
    // The limit was the present size of sample.fpt, and a memo of 100000 bytes goes past it before
    // the table file is begun.
    std::vector<std::string> stale = leftovers();
    ASSERT_EQ(stale.size(), 1u);
    EXPECT_EQ(stale[0].rfind("sample.fpt.", 0), 0u) << stale[0];
    // The next write removes it, and is killed in turn while it writes the table (no memo changes).
    killedWrite(fs::file_size(p), [](Table& t) {
        // Fifty blank records add 2500 bytes to a file of 426, so the writer passes the limit in
        // the .dbf. That a single leftover remains shows that the memo file's was removed.
        std::vector<Record> more(50, t.blankRecord());
        t.appendMany(more);
    });
    stale = leftovers();
    ASSERT_EQ(stale.size(), 1u);
    EXPECT_EQ(stale[0].rfind("sample.dbf.", 0), 0u) << stale[0];

    // Files that only look alike stay; so do another table's leftovers.
    const std::vector<std::string> others = {"sample.dbf.tmp", "sample.dbf.0123abcd.tmp.keep",
                                             "sample.dbf.0123ABCD.tmp", "sample.dbf.0123abc.tmp",
                                             "other.dbf.0123abcd.tmp"};
    // A leftover is named after its file, with eight lower-case hex digits and .tmp behind. The
    // first four names miss that: no digits at all, something after .tmp, capitals, seven digits.
    // The fifth belongs to another table.
    for (const std::string& name : others) writeBytes(dir() / name, "keep");
    // The name fits, but it is a folder, and folders are left alone.
    fs::create_directory(dir() / "sample.fpt.89abcdef.tmp");
    // A table whose only file is a leftover is missing, and its first write holds only its own record.
    fs::copy_file(p, dir() / "lost.dbf.0123abcd.tmp");
    Table lost = Table::open(dir(), "lost");
    EXPECT_EQ(lost.status(), TableStatus::Missing);
    lost.setLayout({{"n", FieldType::Numeric, 3, 0}});
    ASSERT_TRUE(lost.append(lost.blankRecord())) << lost.error();
    EXPECT_EQ(Table::open(dir(), "lost").count(), 1);

    // Both killed writers left the table as it was, since they had got no further than their
    // temporary files.
    Table t = Table::open(p);
    EXPECT_EQ(dump(t), before);
    ASSERT_TRUE(t.replaceText(1, "name", "written")) << t.error();
    // The leftover .dbf of the second killed writer is not in the list, as the write above removed
    // it; nor is that of the lost table, which went with its own first write.
    std::vector<std::string> expected = others;
    for (const char* name : {"sample.dbf", "sample.fpt", "sample.fpt.89abcdef.tmp", "lost.dbf"})
        expected.push_back(name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folderNames(dir()), expected);
    EXPECT_EQ(dump(Table::open(p)), dump(t));
}

TEST_F(TableTest, RecordsOfAnotherLayoutAreRefused) {
    const fs::path p = writeSample(dir());
    Table t = Table::open(p);
    const std::string before = readBytes(p);
    Table other = Table::create(dir() / "other.dbf", {{"name", FieldType::Character, 11, 0}});
    EXPECT_FALSE(t.append(other.blankRecord()));
    EXPECT_FALSE(t.append(Record()));
    EXPECT_FALSE(t.replace(1, other.blankRecord()));
    EXPECT_EQ(readBytes(p), before);
    EXPECT_EQ(t.count(), 4);

    // The same layout from elsewhere is fine.
    Table twin = Table::create(dir() / "twin.dbf", sampleLayout());
    // Layouts are compared by content: a record made for another table fits, and so does one whose
    // layout spells the names small while the opened table has capitals.
    EXPECT_TRUE(t.append(makeRecord(twin, sampleRows()[3]))) << t.error();
    EXPECT_TRUE(t.append(Record(std::make_shared<Layout>(sampleLayout())))) << t.error();
    EXPECT_EQ(Table::open(p).count(), 6);
}

// A crash between the two renames leaves the old .dbf beside the new .fpt: that pair must still
// read as the table before the write.
TEST_F(TableTest, TheOldTableStaysWholeBesideTheNewMemoFile) {
    const fs::path p = writeSample(dir());
    Table t = Table::open(p);
    using Step = std::function<bool(Table&)>;
    // The steps run in turn on one table, so each meets the memo file as the steps before it left
    // it, free space included.
    const std::vector<std::pair<const char*, Step>> steps = {
        {"append", [](Table& t) { return t.append(makeRecord(t, sampleRows()[0])); }},
        {"replace memo", [](Table& t) { return t.replaceText(2, "notes", longMemo() + "more"); }},
        {"replace record",
         [](Table& t) {
             Record r = t.record(1);
             r.setText("words", "other words");
             r.setText("notes", everyByte());
             return t.replace(1, r);
         }},
        {"shorter memo", [](Table& t) { return t.replaceText(2, "notes", "tiny"); }},
        {"empty", [](Table& t) { return t.empty(); }},
        {"refill",
         [](Table& t) {
             std::vector<Record> rs;
             for (const SampleRow& row : sampleRows()) rs.push_back(makeRecord(t, row));
             return t.appendMany(rs);
         }},
        {"replace again", [](Table& t) { return t.replaceText(3, "words", "again"); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        const std::vector<std::string> before = dump(t);
        // Taken before the step replaces the file. Together with the .fpt after the step it makes
        // up the pair that a crash would leave.
        const std::string oldDbf = readBytes(p);
        ASSERT_TRUE(step(t)) << t.error();
        EXPECT_EQ(dump(Table::open(p)), dump(t));

        QTemporaryDir crash;
        const fs::path c = crash.path().toStdString();
        writeBytes(c / "sample.dbf", oldDbf);
        fs::copy_file(dir() / "sample.fpt", c / "sample.fpt");
        const Table survived = Table::open(c / "sample.dbf");
        ASSERT_TRUE(survived.ok()) << survived.error();
        // Equal only if the step overwrote no block that the old .dbf still points to.
        EXPECT_EQ(dump(survived), before);
    }
}

TEST_F(TableTest, TheMemoFileReusesSpaceTheTableNoLongerNeeds) {
    Table t = Table::create(
        dir() / "smry.dbf",
        {{"no", FieldType::Numeric, 6, 0}, {"right", FieldType::Memo, 10, 0}, {"wrong", FieldType::Memo, 10, 0}});
    const auto fill = [&](int round) {
        std::vector<Record> rs;
        for (int i = 0; i < 50; ++i) {
            Record r = t.blankRecord();
            r.setNumber("no", i + 1);
            r.setText("right", "word" + std::to_string(round) + std::string(40, 'r'));
            r.setText("wrong", "typed" + std::to_string(round) + std::string(100, 'w'));
            rs.push_back(r);
        }
        return t.appendMany(rs);
    };
    // That is 9600 bytes. Thirty rounds without reuse would take 288000, far over the bound of 512
    // + 19200. Two rounds are allowed for, since new memos may have to be written beside the old.
    const std::uint64_t oneRound = 50 * (1 + 2) * 64;  // 48+8 bytes in one block, 106+8 in two
    for (int round = 0; round < 30; ++round) {
        ASSERT_TRUE(t.empty()) << t.error();
        ASSERT_TRUE(fill(round)) << t.error();
        EXPECT_LE(fs::file_size(dir() / "smry.fpt"), 512 + 2 * oneRound) << round;
    }
    for (int round = 0; round < 30; ++round) {
        // 1000 + 8 bytes need 16 blocks, so the bound has room for the present memo and its
        // replacement side by side.
        ASSERT_TRUE(t.replaceText(7, "wrong", std::string(1000, char('a' + round % 26)))) << t.error();
        EXPECT_LE(fs::file_size(dir() / "smry.fpt"), 512 + 2 * oneRound + 2 * 16 * 64) << round;
    }
    const Table again = Table::open(dir() / "smry.dbf");
    EXPECT_EQ(dump(again), dump(t));
}

// Memos that stay are not moved: a write adds only the blocks of its own new memos.
TEST_F(TableTest, MemosThatStayKeepTheirBlocks) {
    const fs::path p = dir() / "result.dbf";
    Table t = Table::create(p, {{"right", FieldType::Memo, 10, 0}});
    // Reads the pointers from the file itself. A record is 11 bytes, the mark and ten characters
    // of pointer; the loop stops before the closing byte. A blank pointer would make stoul throw,
    // so each record here needs a memo.
    const auto pointers = [&] {
        const std::string dbf = readBytes(p);
        std::vector<unsigned> blocks;
        for (std::size_t at = 32 + 32 + 1; at + 11 <= dbf.size(); at += 11)
            blocks.push_back(unsigned(std::stoul(dbf.substr(at + 1, 10))));
        return blocks;
    };
    std::vector<Record> rs;
    for (int i = 0; i < 3; ++i) {
        Record r = t.blankRecord();
        r.setText("right", std::string(100, char('a' + i)));  // 108 bytes: two blocks each
        rs.push_back(r);
    }
    ASSERT_TRUE(t.appendMany(rs)) << t.error();
    EXPECT_EQ(pointers(), (std::vector<unsigned>{8, 10, 12}));

    ASSERT_TRUE(t.append(rs[0])) << t.error();
    // Appending leaves the first three alone; the copy of the first text gets two blocks of its
    // own, 14 and 15, so the file ends at block 16.
    EXPECT_EQ(pointers(), (std::vector<unsigned>{8, 10, 12, 14}));
    EXPECT_EQ(fs::file_size(dir() / "result.fpt"), 16u * 64);

    ASSERT_TRUE(t.replaceText(2, "right", "changed")) << t.error();
    // The new text goes to 16, not into blocks 10 and 11, which the .dbf on disk still needs until
    // it is replaced. After that they are free, and the next write takes them.
    EXPECT_EQ(pointers(), (std::vector<unsigned>{8, 16, 12, 14}));
    ASSERT_TRUE(t.replaceText(4, "right", "again")) << t.error();
    EXPECT_EQ(pointers(), (std::vector<unsigned>{8, 16, 12, 10}));  // into the blocks record 2 left
    EXPECT_EQ(dump(Table::open(p)), dump(t));
}

TEST_F(TableTest, AFailedWriteLeavesTheOldFilesAndTheRecordsInMemory) {
    const fs::path p = writeSample(dir());
    Table t = Table::open(p);
    const std::string dbf = readBytes(p), fpt = readBytes(dir() / "sample.fpt");
    const auto rows = dump(t);

    // Files may not grow past their present size: the rewrite cannot be written.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Ignoring the signal turns a write past the limit into an error return rather than the end of
    // the test process.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, so it can be raised again. The table has 426 bytes, and one
    // more record would bring it to 476.
    small.rlim_cur = dbf.size();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit is lifted, so that the limit can't get in the
    // way of gtest's own output.
    const bool appended = t.append(makeRecord(t, sampleRows()[1]));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(appended);
    EXPECT_EQ(t.status(), TableStatus::WriteFailed);
    EXPECT_FALSE(t.error().empty());
    EXPECT_EQ(dump(t), rows);
    EXPECT_EQ(readBytes(p), dbf);
    EXPECT_EQ(readBytes(dir() / "sample.fpt"), fpt);
    // No temporary file either: a write that fails, unlike one that is killed, cleans up.
    EXPECT_EQ(folderNames(dir()), (std::vector<std::string>{"sample.dbf", "sample.fpt"}));

    // The failure doesn't stick: the same object can write again.
    ASSERT_TRUE(t.append(makeRecord(t, sampleRows()[1]))) << t.error();
    EXPECT_TRUE(t.ok());
    EXPECT_EQ(Table::open(p).count(), 5);
}

// When the .dbf cannot be replaced after the memo file was, the memo file still serves the old
// .dbf, and the next write through the same table goes through whole.
TEST_F(TableTest, AFailedTableRenameLeavesAMemoFileThatServesTheOldTable) {
    const fs::path p = writeSample(dir());
    Table t = Table::open(p);
    const std::vector<std::string> before = dump(t);
    const std::string oldDbf = readBytes(p), oldFpt = readBytes(dir() / "sample.fpt");
    // A folder that isn't empty in the place of sample.dbf makes the rename onto it fail, while
    // the memo file can still be replaced.
    fs::remove(p);
    fs::create_directories(p / "in the way");

    EXPECT_FALSE(t.replaceText(2, "notes", "changed"));
    EXPECT_EQ(t.status(), TableStatus::WriteFailed);
    EXPECT_TRUE(readBytes(dir() / "sample.fpt") != oldFpt);  // the memo file goes in first
    EXPECT_EQ(dump(t), before);
    EXPECT_EQ(folderNames(dir()), (std::vector<std::string>{"sample.dbf", "sample.fpt"}));

    fs::remove_all(p);
    writeBytes(p, oldDbf);
    EXPECT_EQ(dump(Table::open(p)), before);

    // The table was not opened anew, so what it knows of the memo file must match what the failed
    // write left on disk.
    ASSERT_TRUE(t.replaceText(2, "notes", "changed")) << t.error();
    const Table again = Table::open(p);
    EXPECT_EQ(again.record(2).text("notes"), "changed");
    EXPECT_EQ(dump(again), dump(t));
}

TEST_F(TableTest, AWriteIntoAFolderThatIsGoneFails) {
    fs::create_directory(dir() / "program");
    const fs::path p = writeSample(dir() / "program");
    Table t = Table::open(p);
    const std::string dbf = readBytes(p);
    // The table keeps the old path, which now leads nowhere.
    fs::rename(dir() / "program", dir() / "moved");
    EXPECT_FALSE(t.replaceText(1, "name", "x"));
    EXPECT_EQ(t.status(), TableStatus::WriteFailed);
    EXPECT_EQ(readBytes(dir() / "moved" / "sample.dbf"), dbf);
    EXPECT_EQ(folderNames(dir() / "moved"), (std::vector<std::string>{"sample.dbf", "sample.fpt"}));
    EXPECT_EQ(t.record(1).text("name"), padded("first", 12));
}

TEST_F(TableTest, TheHeaderDateIsTodayOrTheSourceDateEpoch) {
    {
        const ScopedEnv env("SOURCE_DATE_EPOCH", "1700000000");  // 2023-11-14 22:13:20 UTC
        writeSample(dir(), "a");
        // The second folder lets both tables have the same file name, so the files can be compared
        // byte for byte.
        fs::create_directory(dir() / "b");
        writeSample(dir() / "b", "a");
    }
    const std::string a = readBytes(dir() / "a.dbf");
    // The year is stored as years since 1900: 2023 - 1900 = 123.
    EXPECT_EQ(byteAt(a, 1), 123);
    EXPECT_EQ(byteAt(a, 2), 11);
    EXPECT_EQ(byteAt(a, 3), 14);
    EXPECT_EQ(readBytes(dir() / "b" / "a.dbf"), a);
    EXPECT_EQ(readBytes(dir() / "b" / "a.fpt"), readBytes(dir() / "a.fpt"));

    // Null takes the variable away, so the date comes from the clock even if the tests run with it
    // set.
    const ScopedEnv env("SOURCE_DATE_EPOCH", nullptr);
    const auto today = [] {
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        return std::string{char(tm.tm_year), char(tm.tm_mon + 1), char(tm.tm_mday)};
    };
    // The date is taken on both sides of the write, as midnight may fall in between.
    const std::string before = today();
    writeSample(dir(), "c");
    const std::string after = today();
    const std::string written = readBytes(dir() / "c.dbf").substr(1, 3);
    EXPECT_TRUE(written == before || written == after);
}

TEST_F(TableTest, MemoPointersAreRightAlignedDigitsAndBlanksForNoMemo) {
    const fs::path p = dir() / "old.dbf";
    Table t = Table::create(p, {{"body", FieldType::Memo, 10, 0}});
    Record r = t.blankRecord();
    r.setText("body", longMemo());
    ASSERT_TRUE(t.append(r)) << t.error();
    ASSERT_TRUE(t.append(t.blankRecord())) << t.error();
    const std::string dbf = readBytes(p);
    // Two records of 11 bytes: a blank mark and an 8 with nine blanks ahead of it, then a record
    // of blanks only.
    EXPECT_EQ(dbf.substr(32 + 32 + 1, 22), "          8" + std::string(11, ' '));
    const Table again = Table::open(p);
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(again.layout()[0].width, 10);
    EXPECT_EQ(again.record(1).text("body"), longMemo());
    EXPECT_EQ(again.record(2).text("body"), "");
}

TEST_F(TableTest, ReplaceManyChangesEveryRecordInOneWriteOrNone) {
    const fs::path p = writeSample(dir());
    Table t = Table::open(p);
    ASSERT_GE(t.count(), 3);
    const std::vector<std::string> before = dump(t);

    // Copies: setting their fields changes nothing in the table until replaceMany takes them.
    Record a = t.record(1), c = t.record(3);
    a.setText("notes", "first");
    c.setText("notes", "third");
    // One record number out of range: nothing changes, in memory or on disk.
    EXPECT_FALSE(t.replaceMany({{1, a}, {99, c}}));
    // Record 1 is valid and named first, so a list applied entry by entry would show here.
    EXPECT_EQ(dump(t), before);
    EXPECT_EQ(dump(Table::open(p)), before);

    ASSERT_TRUE(t.replaceMany({{1, a}, {3, c}})) << t.error();
    const Table reread = Table::open(p);
    EXPECT_EQ(reread.record(1).text("notes"), "first");
    EXPECT_EQ(reread.record(3).text("notes"), "third");
    EXPECT_EQ(dump(reread)[1], before[1]) << "a record not named stays as it was";
    EXPECT_EQ(dump(reread), dump(t));
}
