// Tables we write are read the same by independent readers: Python's dbfread and dbf, pgdbf and
// LibreOffice Calc.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include "support/dbf_readers.h"
#include "table_fixture.h"

using namespace vandrel;
using namespace vandrel::table_test;

namespace {

// The exit code starts at -1, so a program that never started, ran out of time or crashed cannot
// pass for one that ended with 0.
struct ProcessResult {
    int exitCode = -1;
    std::string out, err;
};

// Runs a program without a shell, so paths with blanks need no quoting, and waits up to 60 seconds
// for its end. Its output is read after that, from what QProcess has buffered meanwhile.
ProcessResult run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    ProcessResult r;
    // Leaving here keeps exitCode at -1 and both texts empty; a process still running is killed
    // when p is destroyed.
    if (!p.waitForStarted() || !p.waitForFinished(60000)) return r;
    // After a crash QProcess::exitCode() means nothing, so the exit status is asked first.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

// Dumps a table as JSON; texts as the hex of their Windows-1252 bytes, so every byte is compared.
const char* kDbfread = R"(
import sys, json, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='surrogateescape', load=True)
def enc(v):
    if isinstance(v, str): return {'hex': v.encode('cp1252', 'surrogateescape').hex()}
    if isinstance(v, bytes): return {'hex': v.hex()}
    if hasattr(v, 'isoformat'): return v.isoformat()
    return v
print(json.dumps({
    'version': t.header.dbversion,
    'date': [t.header.year, t.header.month, t.header.day],
    'fields': [[f.name, f.type, f.length, f.decimal_count] for f in t.fields],
    'records': [[enc(v) for v in r.values()] for r in t.records],
    'deleted': [[enc(v) for v in r.values()] for r in t.deleted],
}))
)";

// Python puts the argument after the -c script in sys.argv[1], which is where the script looks for
// the table. A failed run is reported here but does not stop the caller: output that is no JSON
// gives an empty object, whose missing arrays then fail the size checks in the tests.
QJsonObject dbfread(const fs::path& dbf) {
    const ProcessResult r = run("/usr/bin/python3", {"-c", kDbfread, QString::fromStdString(dbf.string())});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
}

// Lower-case hex, as Python's hex() gives it: "me" becomes "6d65". Comparing in this form keeps
// NULs and bytes above 0x7F out of the JSON text.
std::string hexOf(const std::string& bytes) { return QByteArray::fromStdString(bytes).toHex().toStdString(); }

// Applied to the expected side, since a character field is padded to its width on disk and the
// readers give it back without that padding. Blanks and NULs go from the end alone: "  a \0 "
// becomes "  a".
std::string rightTrimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

// A memo as dbfread gives it: null when empty (no block), else its bytes.
void expectMemo(const QJsonValue& v, const std::string& memo) {
    // isNull() is false for a value missing from the array, so a record with too few fields fails
    // here too and does not count as an empty memo.
    if (memo.empty())
        EXPECT_TRUE(v.isNull());
    else
        EXPECT_EQ(v.toObject()["hex"].toString().toStdString(), hexOf(memo));
}

}  // namespace

// The fields and records come back as JSON and are compared with the layout and sampleRows(), once
// for each way of writing the table. Both passes write to the same folder, hence the two file
// names.
TEST_F(TableTest, DbfreadReadsEveryFieldAndMemoByteForByte) {
    VANDREL_NEED_READER(test::haveDbfread(), "python3-dbfread");
    // Written in one rewrite, and appended record by record where the files stand.
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "appended in place" : "rewritten");
        const fs::path p = writeSample(dir(), inPlace ? "inplace" : "sample", inPlace);
        // Record 3 marked deleted: dbfread lists it apart.
        std::string bytes = readBytes(p);
        // The offset of record 3's deletion mark: a 32-byte header start, six 32-byte field
        // descriptors and one terminator byte make 225, and two records of 50 bytes (1 + 12 + 8 +
        // 8 + 1 + 10 + 10) bring it to 325. An asterisk there means deleted, a blank means live.
        bytes[32 + 6 * 32 + 1 + 2 * 50] = '*';
        writeBytes(p, bytes);

        const QJsonObject out = dbfread(p);
        // The type byte that tells readers this is a FoxPro table with a memo file; a table
        // without memo fields has 0x03.
        EXPECT_EQ(out["version"].toInt(), 0xF5);
        const QJsonArray fields = out["fields"].toArray();
        ASSERT_EQ(fields.size(), 6);
        // Names are expected in upper case, as the header stores them. Lengths and decimals are
        // kept as text so that one array holds all four columns, and are converted at the
        // comparison.
        const char* expectedFields[][4] = {{"NAME", "C", "12", "0"},  {"SCORE", "N", "8", "2"},
                                           {"TAKEN", "D", "8", "0"},  {"PASSED", "L", "1", "0"},
                                           {"WORDS", "M", "10", "0"}, {"NOTES", "M", "10", "0"}};
        for (int i = 0; i < 6; ++i) {
            const QJsonArray f = fields[i].toArray();
            EXPECT_EQ(f[0].toString().toStdString(), expectedFields[i][0]);
            EXPECT_EQ(f[1].toString().toStdString(), expectedFields[i][1]);
            EXPECT_EQ(f[2].toInt(), std::stoi(expectedFields[i][2]));
            EXPECT_EQ(f[3].toInt(), std::stoi(expectedFields[i][3]));
        }

        const auto rows = sampleRows();
        const QJsonArray records = out["records"].toArray(), deleted = out["deleted"].toArray();
        ASSERT_EQ(records.size(), 3);
        ASSERT_EQ(deleted.size(), 1);
        // Puts the records back in file order, so that seen[i] belongs to rows[i]. With record 3
        // listed apart, records[2] is the table's record 4.
        const QJsonArray seen[] = {records[0].toArray(), records[1].toArray(), deleted[0].toArray(),
                                   records[2].toArray()};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].name);
            const QJsonArray& r = seen[i];
            ASSERT_EQ(r.size(), 6);
            EXPECT_EQ(r[0].toObject()["hex"].toString().toStdString(), hexOf(rightTrimmed(rows[i].name)));
            EXPECT_DOUBLE_EQ(r[1].toDouble(), rows[i].score);
            // A blank date comes from dbfread as None, which JSON writes as null; any other date
            // is in the form of Python's isoformat().
            if (rows[i].taken.isEmpty()) {
                EXPECT_TRUE(r[2].isNull());
            } else {
                // Ten characters such as 2024-05-06 and the closing NUL.
                char iso[11];
                std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", rows[i].taken.year, rows[i].taken.month,
                              rows[i].taken.day);
                EXPECT_EQ(r[2].toString().toStdString(), iso);
            }
            EXPECT_EQ(r[3].toBool(), rows[i].passed);
            expectMemo(r[4], rows[i].words);
            expectMemo(r[5], rows[i].notes);
        }
    }
}

// A program killed after it appended a record in place but before the header counted it: dbfread
// reads up to the end mark, the uncounted record too, and every record whole.
TEST_F(TableTest, DbfreadReadsATableWhoseAppendStoppedBeforeTheCount) {
    VANDREL_NEED_READER(test::haveDbfread(), "python3-dbfread");
    const fs::path p = writeSample(dir());
    const std::string before = readBytes(p);
    const SampleRow added = {"added", 2.5, {2026, 12, 27}, true, longMemo(), ""};
    // The table is opened just to give makeRecord its layout; the append itself goes by path to
    // the files on disk.
    ASSERT_TRUE(Table::appendInPlace(p, makeRecord(Table::open(p), added)));
    std::string bytes = readBytes(p);
    // Bytes 4 to 7 of the header hold the record count, low byte first. Putting back these four
    // alone leaves the new record, its memo blocks and the end mark in place: the header says 4
    // while five records stand in the file.
    bytes.replace(4, 4, before, 4, 4);  // the count as before
    writeBytes(p, bytes);

    const QJsonArray records = dbfread(p)["records"].toArray();
    std::vector<SampleRow> rows = sampleRows();
    rows.push_back(added);
    // Five records are expected, which shows that dbfread went by the end mark and not by the
    // count. The size must match before the loop takes records by index.
    ASSERT_EQ(records.size(), qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        const QJsonArray r = records[qsizetype(i)].toArray();
        EXPECT_EQ(r[0].toObject()["hex"].toString().toStdString(), hexOf(rightTrimmed(rows[i].name)));
        EXPECT_DOUBLE_EQ(r[1].toDouble(), rows[i].score);
        expectMemo(r[4], rows[i].words);
        expectMemo(r[5], rows[i].notes);
    }
}

TEST_F(TableTest, DbfreadReadsATableWithoutMemosAndWithoutAMemoFile) {
    VANDREL_NEED_READER(test::haveDbfread(), "python3-dbfread");
    using T = FieldType;
    // With no memo field in the layout the engine makes no .fpt file, which the folder listing
    // below confirms, and the type byte is the plain 0x03.
    Table t = Table::create(dir() / "target.dbf", {{"target", T::Numeric, 5, 0}, {"who", T::Character, 4, 0}});
    Record r = t.blankRecord();
    r.setNumber("target", 35);
    r.setText("who", "me");
    ASSERT_TRUE(t.append(r)) << t.error();
    ASSERT_TRUE(t.append(t.blankRecord())) << t.error();
    EXPECT_EQ(folderNames(dir()), (std::vector<std::string>{"target.dbf"}));

    const QJsonObject out = dbfread(dir() / "target.dbf");
    EXPECT_EQ(out["version"].toInt(), 0x03);
    const QJsonArray records = out["records"].toArray();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].toArray()[0].toInt(), 35);
    // The hex of "me": the field is 4 wide, and its two padding blanks are dropped by dbfread.
    EXPECT_EQ(records[0].toArray()[1].toObject()["hex"].toString(), "6d65");
    EXPECT_TRUE(records[1].toArray()[0].isNull());  // a blank number
}

TEST_F(TableTest, PgdbfReadsOurTablesMemosIncluded) {
    VANDREL_NEED_READER(test::havePgdbf(), "pgdbf");
    using T = FieldType;
    // The file's name matters: pgdbf names the SQL table after it, and the expected CREATE TABLE
    // line says "result".
    const fs::path p = dir() / "result.dbf";
    Table t = Table::create(p, {{"name", T::Character, 17, 0},
                                {"gwpm", T::Numeric, 7, 2},
                                {"taken", T::Date, 8, 0},
                                {"passed", T::Logical, 1, 0},
                                {"right", T::Memo, 10, 0},
                                {"wrong", T::Memo, 10, 0}});
    struct Row {
        const char* name;
        double gwpm;
        Date taken;
        bool passed;
        std::string right, wrong;
    };
    // pgdbf prints memos as C strings through iconv: no NUL and no byte Windows-1252 leaves unassigned.
    const std::string longText = longMemo();
    const std::vector<Row> rows = {
        {"06/05/24 10:11:12", 41.5, {2024, 5, 6}, true, "caf\xE9 \x96 na\xEFve \x80", "typed"},
        {"second", -3.25, {}, false, longText, ""}};
    for (const Row& row : rows) {
        Record r = t.blankRecord();
        r.setText("name", row.name);
        r.setNumber("gwpm", row.gwpm);
        r.setDate("taken", row.taken);
        r.setLogical("passed", row.passed);
        r.setText("right", row.right);
        r.setText("wrong", row.wrong);
        ASSERT_TRUE(t.append(r)) << t.error();
    }
    // The same table appended record by record where its files stand.
    const fs::path inPlace = dir() / "in place" / "result.dbf";
    // The second table has its own folder so that it can have the same file name. Under another
    // name pgdbf would print another table name, and the two outputs could not be compared as a
    // whole.
    fs::create_directory(inPlace.parent_path());
    ASSERT_TRUE(Table::create(inPlace, t.layout()).ok());
    // Copies the records one at a time from the first table, so both tables hold the same data and
    // differ just in how they were written.
    t.scan([&](int, const Record& r) { EXPECT_TRUE(Table::appendInPlace(inPlace, r)); });
    const auto pgdbf = [](const fs::path& dbf) {
        fs::path memo = dbf;
        memo.replace_extension(".fpt");
        // The memo file is named explicitly with -m, and -s gives the character set that pgdbf
        // converts from.
        return run("/usr/bin/pgdbf",
                   {"-s", "cp1252", "-m", QString::fromStdString(memo.string()), QString::fromStdString(dbf.string())});
    };

    const ProcessResult r = pgdbf(p);
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    // Widths and decimals must come through from the field descriptors, as in NUMERIC(7, 2) for
    // gwpm; memo fields become TEXT.
    EXPECT_NE(r.out.find("CREATE TABLE result (name VARCHAR(17), gwpm NUMERIC(7, 2), taken DATE, passed BOOLEAN, "
                         "right TEXT, wrong TEXT);"),
              std::string::npos)
        << r.out;
    // Rows are tab-separated, with t or f for logicals and \N for a blank date. The memo is now
    // UTF-8: 0xE9 has become C3 A9, 0x96 E2 80 93, 0xEF C3 AF and 0x80 E2 82 AC. The number 41.5
    // shows both its stored decimals, 41.50. The line break in front ties the match to the start
    // of a row.
    EXPECT_NE(
        r.out.find(
            "\n06/05/24 10:11:12\t41.50\t2024-05-06\tt\tcaf\xC3\xA9 \xE2\x80\x93 na\xC3\xAFve \xE2\x82\xAC\ttyped\n"),
        std::string::npos)
        << r.out;
    // pgdbf drops the trailing blanks of texts.
    EXPECT_NE(r.out.find("\nsecond\t-3.25\t\\N\tf\t" + rightTrimmed(longText) + "\t\n"), std::string::npos) << r.out;
    const ProcessResult appended = pgdbf(inPlace);
    EXPECT_EQ(appended.exitCode, 0) << appended.err;
    EXPECT_EQ(appended.out, r.out);

    // Without memos there is no memo file to name.
    Table plain = Table::create(dir() / "reg.dbf", {{"mob", T::Character, 10, 0}, {"rol", T::Numeric, 12, 0}});
    Record reg = plain.blankRecord();
    reg.setText("mob", "9876543210");
    // A negative number of nine digits takes 10 of the field's 12 places, and with no decimals it
    // is printed without a point.
    reg.setNumber("rol", -123456789);
    ASSERT_TRUE(plain.append(reg)) << plain.error();
    const ProcessResult r2 = run("/usr/bin/pgdbf", {QString::fromStdString((dir() / "reg.dbf").string())});
    ASSERT_EQ(r2.exitCode, 0) << r2.err << r2.out;
    EXPECT_NE(r2.out.find("\n9876543210\t-123456789\n"), std::string::npos) << r2.out;
}

namespace {

// Marks records deleted in the file (the engine never deletes one itself).
void markDeleted(const fs::path& dbf, const std::vector<int>& recnos) {
    std::string bytes = readBytes(dbf);
    // Reads a two-byte number, low byte first. The header keeps its own length at offset 8 and the
    // length of a record at offset 10, so the marking works for any layout.
    const auto le16 = [&](std::size_t i) {
        return std::size_t(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    };
    // Record numbers start at 1, and the deletion mark is a record's first byte. With a header of
    // 257 bytes and records of 60, record 5 is marked at 257 + 4 * 60 = 497.
    for (int recno : recnos) bytes[le16(8) + std::size_t(recno - 1) * le16(10)] = '*';
    writeBytes(dbf, bytes);
}

// A table of every field type whose memos are empty, short, long (past 64 KB, with line breaks)
// and full of Windows-1252 bytes, two records deleted.
fs::path writeMixedTable(const fs::path& dir, bool inPlace = false) {
    using T = FieldType;
    // The two forms have different names because the reader test writes both to one folder and
    // looks up Calc's results by file name.
    const fs::path p = dir / (inPlace ? "mixed_in_place.dbf" : "mixed.dbf");
    Table t = Table::create(p, {{"name", T::Character, 17, 0},
                                {"gwpm", T::Numeric, 7, 2},
                                {"no", T::Numeric, 6, 0},
                                {"taken", T::Date, 8, 0},
                                {"passed", T::Logical, 1, 0},
                                {"right", T::Memo, 10, 0},
                                {"wrong", T::Memo, 10, 0}});
    std::string bytes;  // every byte, NUL too
    for (int b = 0; b < 256; ++b) bytes.push_back(char(b));
    std::string huge;
    // Each twelfth word (word11, word23 and so on) ends a line with CR LF, the others end with a
    // blank. The length is tested before a word is added, so the text ends at 70 * 1024 = 71680
    // bytes or a few more, past the 65536 that a 16-bit length could hold.
    for (int i = 0; huge.size() < 70 * 1024; ++i) huge += "word" + std::to_string(i) + (i % 12 == 11 ? "\r\n" : " ");
    struct Row {
        std::string name;
        double gwpm, no;
        Date taken;
        bool passed;
        std::string right, wrong;
    };
    // The order counts: the fifth and the eighth row are the ones marked deleted below, and both
    // have a memo, so the readers' handling of deleted records with memos is covered too.
    const std::vector<Row> rows = {
        {"06/05/24 10:11:12", 41.25, 1, {2024, 5, 6}, true, "government", ""},
        {"no memo at all", -3.5, 0, {}, false, "", ""},
        {"the long one", 0, 123456, {1999, 12, 31}, true, huge, "x"},
        {"caf\xE9 \x96 na\xEFve \x80", 99.99, 7, {2000, 2, 29}, false, "dze la[;k", bytes},
        {"deleted", 1, 2, {2026, 1, 1}, true, "kept though deleted", "line one\r\nline \"two\", three"},
        {"  leading blanks", 12.5, 40, {2026, 12, 27}, false, "  padded memo  ", "\t\ttabs"},
        {"last", 100, 99, {2023, 11, 14}, true, std::string(300, 'r'), "goverment"},
        {"deleted too", 2, 3, {}, false, "", huge},
    };
    for (const Row& row : rows) {
        Record r = t.blankRecord();
        r.setText("name", row.name);
        r.setNumber("gwpm", row.gwpm);
        r.setNumber("no", row.no);
        r.setDate("taken", row.taken);
        r.setLogical("passed", row.passed);
        r.setText("right", row.right);
        r.setText("wrong", row.wrong);
        // When appending in place, t just supplies blank records of the right layout; the records
        // go to the file by path and are not added through t.
        if (inPlace)
            EXPECT_TRUE(Table::appendInPlace(p, r));
        else
            EXPECT_TRUE(t.append(r)) << t.error();
    }
    // Done last, as it changes the file's bytes behind the back of t. Callers get the path and
    // open the table anew, and so see the marks.
    markDeleted(p, {5, 8});
    return p;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += "  " + l + "\n";
    return s;
}

}  // namespace

// python3-dbf refused the 4-byte memo pointers outright and Calc read them as text: here both
// read every record and memo as the engine wrote it, an old-form table after its rewrite too, and
// a table appended record by record in place.
TEST_F(TableTest, PythonDbfAndCalcReadEveryRecordAndMemoAsWritten) {
    const fs::path mixed = writeMixedTable(dir());
    const fs::path appended = writeMixedTable(dir(), true);
    fs::copy_file(fs::path(VANDREL_TEST_FIXTURES) / "old_form.dbf", dir() / "old_form.dbf");
    fs::copy_file(fs::path(VANDREL_TEST_FIXTURES) / "old_form.fpt", dir() / "old_form.fpt");
    // A copy can take over the read-only permission of its source, and the write below needs both
    // files writable.
    for (const char* f : {"old_form.dbf", "old_form.fpt"})
        fs::permissions(dir() / f, fs::perms::owner_write, fs::perm_options::add);
    {
        // One changed memo is enough to have the whole table rewritten with 10-digit pointers. The
        // block ends the life of this Table, and the file is opened again below, so the readers
        // are compared with what is on disk.
        Table old = Table::open(dir() / "old_form.dbf");
        ASSERT_TRUE(old.replaceText(1, "notes", "written once")) << old.error();
    }
    // The order is relied on below: 0 is the mixed table, 1 the old-form table after its rewrite,
    // 2 the mixed table appended in place.
    const Table tables[] = {Table::open(mixed), Table::open(dir() / "old_form.dbf"), Table::open(appended)};
    for (const Table& t : tables) ASSERT_TRUE(t.ok()) << t.error();
    ASSERT_EQ(tables[0].count(), 8);
    ASSERT_TRUE(tables[0].record(5).isDeleted());
    // Both ways of writing must give the same records before any outside reader is asked; a
    // difference found later is then not one between the two ways.
    EXPECT_EQ(dump(tables[2]), dump(tables[0]));

    VANDREL_NEED_READER(test::havePythonDbf(), "python3-dbf");
    for (const Table& t : tables) {
        SCOPED_TRACE(t.path().filename().string());
        // No allowances are passed for python3-dbf, unlike for Calc below.
        const auto diffs = test::differences(t, test::readWithPythonDbf(t.path()), {});
        EXPECT_TRUE(diffs.empty()) << joined(diffs);
    }

    VANDREL_NEED_READER(test::haveCalc(), "libreoffice-calc-nogui");
    // Calc gets all three tables in one call, and the results are then found by file name.
    const auto read = test::readWithCalc({tables[0].path(), tables[1].path(), tables[2].path()});
    for (const Table& t : tables) {
        SCOPED_TRACE(t.path().filename().string());
        // Calc is compared with three allowances: deleted records are not listed, texts lose their
        // trailing blanks, and line breaks come back as LF, which matters for memos written with
        // CR LF.
        const auto diffs =
            test::differences(t, read.at(t.path().filename().string()),
                              {.deletedListed = false, .textsRightTrimmed = true, .lineBreaksAsLf = true});
        EXPECT_TRUE(diffs.empty()) << joined(diffs);
    }
}
