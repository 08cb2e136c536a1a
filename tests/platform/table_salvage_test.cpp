// What other dBase writers leave after the records reads as they read it, and a Damaged table
// has a way on: its files are kept as a copy, then it is rewritten from what could be read.
#include <functional>

#include "support/damaged_tables.h"
#include "support/dbf_readers.h"
#include "table_fixture.h"

using namespace vandrel;
using namespace vandrel::table_test;

namespace {

// The sample table's geometry: 6 fields, records of 50 bytes.
constexpr std::size_t kHeader = 32 + 6 * 32 + 1;
constexpr std::size_t kRecord = 1 + 12 + 8 + 8 + 1 + 10 + 10;

std::size_t at(int recno) { return kHeader + std::size_t(recno - 1) * kRecord; }

bool haveDbfread() { return fs::exists("/usr/bin/python3"); }

// dbfread lists deleted records apart and drops the trailing blanks of texts.
constexpr test::CompareRules kDbfreadRules{.deletedListed = false, .textsRightTrimmed = true};

// dbfread and python3-dbf read `dbf` as the engine does. dbfread lists live records only.
void expectReadersAgree(const fs::path& dbf, bool dbfreadToo = true) {
    const Table t = Table::open(dbf);
    ASSERT_TRUE(t.ok()) << t.error();
    if (dbfreadToo && haveDbfread()) {
        EXPECT_EQ(test::differences(t, test::readWithDbfreadRecords(dbf), kDbfreadRules), std::vector<std::string>{});
    }
    if (test::havePythonDbf()) {
        EXPECT_EQ(test::differences(t, test::readWithPythonDbf(dbf), {}), std::vector<std::string>{});
    }
}

// The file as this engine writes it: the records the header counts, then one 0x1A.
void expectClean(const fs::path& dbf, int records) {
    const std::string b = readBytes(dbf);
    const auto u = [&](std::size_t i) { return std::size_t(static_cast<unsigned char>(b[i])); };
    EXPECT_EQ(u(4) | u(5) << 8 | u(6) << 16 | u(7) << 24, std::size_t(records));
    EXPECT_EQ(b.size(), kHeader + std::size_t(records) * kRecord + 1);
    EXPECT_EQ(b.back(), '\x1A');
}

struct Ending {
    const char* what;
    std::function<void(const fs::path& dbf)> apply;
    int records = 4;  // what is read
    int deleted = 0;  // of them marked deleted
    bool dbfreadAgrees = true;
};

}  // namespace

// Endings other writers leave are no damage: the records read Ok, those a writer added without
// raising the count too, and the next write leaves the file in the standard form.
TEST_F(TableTest, OtherWritersEndingsReadOkAndTheNextWriteIsClean) {
    const std::vector<Ending> endings = {
        {"no end mark", [](auto& d) { test::replaceEnd(d, ""); }},
        {"0x00 in place of the end mark", [](auto& d) { test::replaceEnd(d, std::string(1, '\0')); }},
        {"two end marks", [](auto& d) { test::replaceEnd(d, "\x1A\x1A"); }},
        {"stray bytes after the end mark", [](auto& d) { test::replaceEnd(d, std::string("\x1A\0\x13junk", 8)); }},
        {"stray bytes and no end mark", [](auto& d) { test::replaceEnd(d, std::string("\0\0\x07", 3)); }},
        {"more stray bytes than a record", [](auto& d) { test::replaceEnd(d, "\x1A" + std::string(120, 'q')); }},
        {"one record more than the count", [](auto& d) { test::setRecordCount(d, 3); }},
        {"a count of 0", [](auto& d) { test::setRecordCount(d, 0); }},
        {"a low count and no end mark",
         [](auto& d) {
             test::replaceEnd(d, "");
             test::setRecordCount(d, 2);
         }},
        {"a deleted record after the count",
         [](auto& d) {
             std::string b = readBytes(d);
             b[at(4)] = '*';
             writeBytes(d, b);
             test::setRecordCount(d, 3);
         },
         4, 1},
        // dbfread reads the piece as a fifth record of cut fields; a record must be there whole.
        {"a low count, then a record cut short",
         [](auto& d) {
             test::replaceEnd(d, std::string(" partial", 8));
             test::setRecordCount(d, 3);
         },
         4, 0, false},
        // A record needs its deletion mark: with none, the records end there, as in dbfread.
        {"a low count, then bytes of a record's length without a mark",
         [](auto& d) {
             test::replaceEnd(d, std::string(kRecord, '#') + "\x1A");
             test::setRecordCount(d, 3);
         }},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.what);
        QTemporaryDir folder;
        const fs::path d = folder.path().toStdString();
        const fs::path p = writeSample(d);
        const std::vector<std::string> whole = dump(Table::open(p));
        e.apply(p);

        Table t = Table::open(p);
        ASSERT_TRUE(t.ok()) << t.error();
        ASSERT_EQ(t.count(), e.records);
        std::vector<std::string> want(whole.begin(), whole.begin() + e.records);
        if (e.deleted) want.back()[0] = '*';
        EXPECT_EQ(dump(t), want);
        if (e.dbfreadAgrees && haveDbfread()) {
            EXPECT_EQ(test::differences(t, test::readWithDbfreadRecords(p), kDbfreadRules), std::vector<std::string>{});
        }

        Record r = makeRecord(t, sampleRows()[0]);
        ASSERT_TRUE(t.append(r)) << t.error();
        expectClean(p, e.records + 1);
        expectReadersAgree(p);
        EXPECT_EQ(dump(Table::open(p)), dump(t));
    }
}

// Python's dbf leaves a zero-filled area between the field descriptors and the records of the
// FoxPro tables it writes: they read Ok, memos included, and the next write is standard.
TEST_F(TableTest, AFoxProTableWrittenByPythonDbfReadsOk) {
    if (!test::havePythonDbf()) GTEST_SKIP() << "no python3-dbf (package python3-dbf)";
    const fs::path p = dir() / "other.dbf";
    const test::detail::Run r = test::detail::run("/usr/bin/python3",
                                                  {"-c", R"(
import sys, dbf
t = dbf.Table(sys.argv[1], 'name C(12); score N(8,2); words M', dbf_type='fp', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('first', 1.5, 'received'))
t.append(('second', -3.25, 'x' * 300))
t.close()
)",
                                                   QString::fromStdString(p.string())},
                                                  120000);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string b = readBytes(p);
    ASSERT_GT(std::size_t(static_cast<unsigned char>(b[8]) | static_cast<unsigned char>(b[9]) << 8), 32u + 3 * 32 + 1)
        << "python3-dbf no longer leaves the area: this test shows nothing";

    Table t = Table::open(p);
    ASSERT_TRUE(t.ok()) << t.error();
    ASSERT_EQ(t.count(), 2);
    EXPECT_EQ(t.record(1).text("name"), padded("first", 12));
    EXPECT_EQ(t.record(2).number("score"), -3.25);
    EXPECT_EQ(t.record(1).text("words"), "received");
    EXPECT_EQ(t.record(2).text("words"), std::string(300, 'x'));
    Record more = t.blankRecord();
    more.setText("name", "third");
    ASSERT_TRUE(t.append(more)) << t.error();
    EXPECT_EQ(readBytes(p).size(), 32 + 3 * 32 + 1 + 3 * std::size_t(1 + 12 + 8 + 10) + 1);
    expectReadersAgree(p);
}

// A record after the counted ones whose fields do not all read is no stray byte: the table is
// Damaged, so that the way on keeps a copy before anything is written.
TEST_F(TableTest, ARecordAfterTheCountThatDoesNotReadWholeMakesTheTableDamaged) {
    const fs::path p = writeSample(dir());
    std::string b = readBytes(p);
    b.replace(at(4) + 13, 8, "  12x.50");
    writeBytes(p, b);
    test::setRecordCount(p, 3);
    const Table t = Table::open(p);
    EXPECT_EQ(t.status(), TableStatus::Damaged);
    EXPECT_NE(t.error().find("record 4 (not counted in the header), field SCORE"), std::string::npos) << t.error();
    ASSERT_EQ(t.count(), 4);
    EXPECT_EQ(t.damagedRecords(), std::vector<int>{4});
    EXPECT_EQ(t.unreadRecords(), 0);
}

namespace {

struct Salvage {
    const char* what;
    std::function<void(const fs::path& dbf, const fs::path& fpt)> apply;
    int records;               // salvaged
    std::vector<int> damaged;  // salvaged records with a field that could not be read
    std::int64_t unread = 0;   // records counted but not in the file
};

const std::vector<Salvage>& salvages() {
    static const std::vector<Salvage> list = {
        // The long memo of record 2 runs past the cut; every memo after it is lost with it.
        {"memo file cut short", [](auto&, auto& f) { test::cutFile(f, 2000); }, 4, {2, 3, 4}},
        {"a garbage block in the memo file", [](auto&, auto& f) { test::garbageBlock(f, 512, 64); }, 4, {1}},
        // Record 2's memo pointers, record 3's deletion mark, name and number.
        {"a garbage block in the records", [](auto& d, auto&) { test::garbageBlock(d, at(2) + 30, 41); }, 4, {2, 3}},
        {"a count higher than the records", [](auto& d, auto&) { test::setRecordCount(d, 6); }, 4, {}, 2},
        {"the records cut short", [](auto& d, auto&) { test::cutFile(d, at(3) + 20); }, 2, {}, 2},
        {"memo file missing", [](auto&, auto& f) { fs::remove(f); }, 4, {1, 2, 3, 4}},
        {"the header in ruins", [](auto& d, auto&) { test::garbageBlock(d, 0, 40); }, 0, {}},
    };
    return list;
}

}  // namespace

// The way on: the copy holds the damaged files byte for byte, and the rewritten table holds
// every record and field that could be read, in the standard form, read the same by others.
TEST_F(TableTest, ADamagedTableIsKeptAsACopyAndRewrittenFromWhatCouldBeRead) {
    const std::vector<std::string> original = [&] {
        QTemporaryDir folder;
        return dump(Table::open(writeSample(folder.path().toStdString())));
    }();
    for (const Salvage& s : salvages()) {
        SCOPED_TRACE(s.what);
        QTemporaryDir folder;
        const fs::path d = folder.path().toStdString();
        const fs::path p = writeSample(d), fpt = d / "sample.fpt";
        s.apply(p, fpt);
        const std::string dbfBefore = readBytes(p);
        const bool hadMemo = fs::exists(fpt);
        const std::string fptBefore = hadMemo ? readBytes(fpt) : "";

        Table t = Table::open(p);
        ASSERT_EQ(t.status(), TableStatus::Damaged);
        ASSERT_EQ(t.count(), s.records);
        EXPECT_EQ(t.damagedRecords(), s.damaged);
        EXPECT_EQ(t.unreadRecords(), s.unread);

        std::string error;
        const fs::path copy = t.keepCopy("damaged_20270102_073313", error);
        ASSERT_EQ(copy, d / "sample_damaged_20270102_073313.dbf") << error;
        EXPECT_EQ(readBytes(copy), dbfBefore);
        EXPECT_EQ(fs::exists(d / "sample_damaged_20270102_073313.fpt"), hadMemo);
        if (hadMemo) {
            EXPECT_EQ(readBytes(d / "sample_damaged_20270102_073313.fpt"), fptBefore);
        }
        // A second copy in the same second takes the next name; the first stays as it was.
        ASSERT_EQ(t.keepCopy("damaged_20270102_073313", error), d / "sample_damaged_20270102_073313_2.dbf") << error;
        EXPECT_EQ(readBytes(copy), dbfBefore);

        ASSERT_TRUE(t.rewriteSalvaged(sampleLayout())) << t.error();
        EXPECT_TRUE(t.ok());
        EXPECT_TRUE(t.damagedRecords().empty());
        EXPECT_EQ(t.layout().size(), sampleLayout().size());
        const Table again = Table::open(p);
        ASSERT_TRUE(again.ok()) << again.error();
        EXPECT_EQ(dump(again), dump(t));
        ASSERT_EQ(again.count(), s.records);
        // A record nothing spoilt reads as it was written.
        for (int recno = 1; recno <= s.records; ++recno) {
            if (std::find(s.damaged.begin(), s.damaged.end(), recno) == s.damaged.end()) {
                EXPECT_EQ(dump(again)[std::size_t(recno - 1)], original[std::size_t(recno - 1)]) << recno;
            }
        }
        expectClean(p, s.records);
        expectReadersAgree(p);
        EXPECT_EQ(readBytes(copy), dbfBefore) << "the copy is never touched";

        ASSERT_TRUE(t.append(makeRecord(t, sampleRows()[3]))) << t.error();
        EXPECT_EQ(Table::open(p).count(), s.records + 1);
    }
}

// Garbage in a record's number keeps the record and blanks the number that could not be read.
TEST_F(TableTest, AFieldThatCouldNotBeReadIsWrittenBlank) {
    const fs::path p = writeSample(dir());
    std::string b = readBytes(p);
    b.replace(at(1) + 13, 8, "  12x.50");
    writeBytes(p, b);
    Table t = Table::open(p);
    ASSERT_EQ(t.status(), TableStatus::Damaged);
    ASSERT_TRUE(t.rewriteSalvaged(sampleLayout())) << t.error();
    EXPECT_EQ(readBytes(p).substr(at(1) + 13, 8), std::string(8, ' '));
    const Table again = Table::open(p);
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(again.record(1).text("name"), padded("first", 12));
    EXPECT_EQ(again.record(1).text("words"), sampleRows()[0].words);
}

// Where nothing can be written the way on changes nothing: no copy is left, the table stays.
TEST_F(TableTest, InAReadOnlyFolderTheWayOnLeavesEverythingAsItWas) {
    const fs::path p = writeSample(dir());
    test::cutFile(dir() / "sample.fpt", 2000);
    const std::vector<std::string> before = folderNames(dir());
    const std::string dbf = readBytes(p), fpt = readBytes(dir() / "sample.fpt");
    Table t = Table::open(p);
    ASSERT_EQ(t.status(), TableStatus::Damaged);
    {
        const test::ReadOnlyFolder readOnly(dir());
        std::string error;
        EXPECT_TRUE(t.keepCopy("damaged", error).empty());
        EXPECT_NE(error.find("sample_damaged.dbf"), std::string::npos) << error;
        EXPECT_FALSE(t.rewriteSalvaged(sampleLayout()));
        EXPECT_EQ(t.status(), TableStatus::Damaged);
        EXPECT_NE(t.error().find("sample."), std::string::npos) << t.error();
        Record r = makeRecord(t, sampleRows()[0]);
        EXPECT_FALSE(t.append(r)) << "still refused";
    }
    EXPECT_EQ(folderNames(dir()), before);
    EXPECT_EQ(readBytes(p), dbf);
    EXPECT_EQ(readBytes(dir() / "sample.fpt"), fpt);
}

TEST_F(TableTest, ATableThatIsNotDamagedIsNotRewrittenAsSalvaged) {
    const fs::path p = writeSample(dir());
    const std::string dbf = readBytes(p);
    Table t = Table::open(p);
    EXPECT_FALSE(t.rewriteSalvaged(sampleLayout()));
    EXPECT_TRUE(t.ok());
    EXPECT_EQ(readBytes(p), dbf);
}
