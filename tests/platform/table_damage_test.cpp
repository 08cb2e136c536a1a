// Damaged tables: read as empty without a crash, say why, and are never written over.
#include <functional>
#include <map>

#include "table_fixture.h"

using namespace vandrel;
using namespace vandrel::table_test;

namespace {

// The sample table's geometry: 6 fields, records of 50 bytes.
constexpr std::size_t kHeader = 32 + 6 * 32 + 1;
// The leading 1 is the deletion mark; the widths follow in the order of sampleLayout(), so a
// change there must be made here too.
constexpr std::size_t kRecord = 1 + 12 + 8 + 8 + 1 + 10 + 10;
// Counted from the deletion mark at 0: the name takes bytes 1 to 12, so the score starts at 13;
// the words pointer takes 30 to 39, so notes start at 40.
constexpr std::size_t kScore = 13, kTaken = 21, kPassed = 29, kNotes = 40;

// Record numbers start at 1: at(2, kNotes) is 225 + 50 + 40 = 315.
std::size_t at(int recno, std::size_t field) { return kHeader + std::size_t(recno - 1) * kRecord + field; }

// Overwrites without shifting what follows, so one edit damages one place. The offset must lie
// within the file, or replace() throws.
void patch(const fs::path& p, std::size_t offset, const std::string& bytes) {
    std::string d = readBytes(p);
    d.replace(offset, bytes.size(), bytes);
    writeBytes(p, d);
}

// Low byte first, as the header stores its numbers: le(257, 2) gives the bytes 01 01.
std::string le(unsigned v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(char(v >> (8 * i) & 0xFF));
    return s;
}

// A memo pointer as stored: the block number right-aligned in 10 characters.
std::string pointer(unsigned block) {
    // A 32-bit number has at most 10 digits, so the padding count cannot drop below zero.
    std::string digits = std::to_string(block);
    return std::string(10 - digits.size(), ' ') + digits;
}

// stoul skips the leading blanks of a right-aligned number but throws on a field of blanks alone,
// so this is for records that do store the memo.
unsigned pointerAt(const fs::path& p, std::size_t offset) {
    return unsigned(std::stoul(readBytes(p).substr(offset, 10)));
}

void truncateTo(const fs::path& p, std::size_t n) { writeBytes(p, readBytes(p).substr(0, n)); }

// Keyed by name, so comparing two snapshots shows a changed byte as well as a file added, removed
// or renamed.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
        files[e.path().filename().string()] = e.is_regular_file() ? readBytes(e.path()) : "<folder>";
    return files;
}

// One way to spoil a freshly written sample, with what must still be readable afterwards. Both
// counts default to 0, for damage that leaves no record to read.
struct Damage {
    const char* what;
    std::function<void(const fs::path& dbf, const fs::path& fpt)> apply;
    int salvaged = 0;  // records read all the same
    int lost = 0;      // memos that read as empty
};

const std::vector<Damage>& damages() {
    // The 4 sample rows store 6 memos (1, 1, 2 and 2), so 4 salvaged with 6 lost means whole
    // records without a single memo. The cases that lose one memo aim at the notes of record 2,
    // the only memo it has. A block number times 64 is the memo's place in the memo file: its kind
    // is in the first 4 bytes, its length in the next 4. Cutting at at(3, 10), byte 335, leaves
    // records 1 and 2 whole.
    static const std::vector<Damage> list = {
        {"header cut short", [](auto& d, auto&) { truncateTo(d, 20); }},
        {"empty file", [](auto& d, auto&) { truncateTo(d, 0); }},
        {"header length one field too long", [](auto& d, auto&) { patch(d, 8, le(kHeader + 32, 2)); }},
        {"header length one field too short", [](auto& d, auto&) { patch(d, 8, le(kHeader - 32, 2)); }},
        {"header length off by one", [](auto& d, auto&) { patch(d, 8, le(kHeader + 1, 2)); }},
        {"record length off by one", [](auto& d, auto&) { patch(d, 10, le(kRecord + 1, 2)); }},
        {"a field wider than the record", [](auto& d, auto&) { patch(d, 32 + 16, std::string(1, char(13))); }},
        {"more records counted than stored", [](auto& d, auto&) { patch(d, 4, le(5, 4)); }, 4, 0},
        {"record area cut", [](auto& d, auto&) { truncateTo(d, at(3, 10)); }, 2, 0},
        {"memo pointer past the memo file", [](auto& d, auto&) { patch(d, at(2, kNotes), pointer(100000)); }, 4, 1},
        {"memo pointer into the memo header", [](auto& d, auto&) { patch(d, at(2, kNotes), pointer(3)); }, 4, 1},
        {"letters in a memo pointer", [](auto& d, auto&) { patch(d, at(2, kNotes), "      1x34"); }, 4, 1},
        {"memo pointer of more than 32 bits", [](auto& d, auto&) { patch(d, at(2, kNotes), "9999999999"); }, 4, 1},
        {"memo longer than the memo file",
         [](auto& d, auto& f) { patch(f, pointerAt(d, at(2, kNotes)) * 64 + 4, std::string("\x00\xFF\xFF\xFF", 4)); },
         4, 1},
        {"memo block of an unknown kind",
         [](auto& d, auto& f) { patch(f, pointerAt(d, at(2, kNotes)) * 64, std::string("\x00\x00\x00\x07", 4)); }, 4,
         1},
        {"memo file missing", [](auto&, auto& f) { fs::remove(f); }, 4, 6},
        {"memo file cut short", [](auto&, auto& f) { truncateTo(f, 100); }, 4, 6},
        {"memo block size zero", [](auto&, auto& f) { patch(f, 6, std::string(2, '\0')); }, 4, 6},
        {"text, not a table",
         [](auto& d, auto&) {
             // 20 lines of 28 bytes make 560, more than the 225 of a real header, so the text
             // cannot be turned down for its length alone.
             std::string s;
             for (int i = 0; i < 20; ++i) s += "this is a note, not a table\n";
             writeBytes(d, s);
         }},
        {"noise behind a table's first byte",
         [](auto& d, auto&) {
             std::string s(4000, '\0');
             // A fixed start value gives the same noise on every run, so a failure can be
             // repeated.
             unsigned x = 12345;
             for (char& c : s) c = char((x = x * 1103515245u + 12345u) >> 16);
             // Has to come after the loop, which overwrites every byte.
             s[0] = char(0xF5);
             writeBytes(d, s);
         }},
        {"unknown version byte", [](auto& d, auto&) { patch(d, 0, "\x42"); }},
        {"unknown field type", [](auto& d, auto&) { patch(d, 32 + 11, "X"); }},
        {"field name of punctuation", [](auto& d, auto&) { patch(d, 32, "#"); }},
        {"no deletion mark", [](auto& d, auto&) { patch(d, at(1, 0), "X"); }, 4, 0},
        {"letters in a number", [](auto& d, auto&) { patch(d, at(1, kScore), "  12x.50"); }, 4, 0},
        {"a month 13", [](auto& d, auto&) { patch(d, at(1, kTaken), "20241340"); }, 4, 0},
        {"a logical Q", [](auto& d, auto&) { patch(d, at(1, kPassed), "Q"); }, 4, 0},
        {"a folder in its place",
         [](auto& d, auto&) {
             // The file must go first, as a folder cannot be created under a name already taken.
             fs::remove(d);
             fs::create_directory(d);
         }},
    };
    return list;
}

}  // namespace

// What is readable is read; the table stays Damaged and is never written over.
TEST_F(TableTest, DamagedTablesGiveWhatIsReadableAndRefuseEveryWrite) {
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.what);
        // A new folder for each case keeps one damage from reaching the next and the snapshot free
        // of other files.
        QTemporaryDir folder;
        const fs::path d = folder.path().toStdString();
        const fs::path p = writeSample(d);
        damage.apply(p, d / "sample.fpt");
        // Taken after the damage but before the open, so a change made by merely opening the table
        // would show as well.
        const auto before = snapshot(d);

        Table t = Table::open(d, "SAMPLE");
        EXPECT_EQ(t.status(), TableStatus::Damaged);
        EXPECT_NE(t.error().find("sample.dbf"), std::string::npos) << t.error();
        // Longer than the bare prefix, so a reason follows the file name.
        EXPECT_GT(t.error().size(), std::string("sample.dbf: ").size());
        ASSERT_EQ(t.count(), damage.salvaged) << t.error();
        EXPECT_EQ(t.unreadableMemos(), damage.lost) << t.error();
        // Asking for a record past the last one must give a blank one; the search finds nothing in
        // an empty text or one of spaces.
        EXPECT_EQ(t.record(damage.salvaged + 1).text("name").find_first_not_of(' '), std::string::npos);
        // Every salvaged record keeps its name, and every memo not counted lost reads whole.
        int memosRead = 0, memosStored = 0;
        const auto rows = sampleRows();
        for (int i = 0; i < damage.salvaged; ++i) {
            const Record& r = t.record(i + 1);
            EXPECT_EQ(r.text("name"), padded(rows[std::size_t(i)].name, 12)) << i + 1;
            for (const char* memo : {"words", "notes"}) {
                const std::string& stored =
                    std::string(memo) == "words" ? rows[std::size_t(i)].words : rows[std::size_t(i)].notes;
                // A memo that was empty from the start cannot be lost, so it stays out of both
                // counts.
                if (stored.empty()) continue;
                ++memosStored;
                // An empty read counts as lost, while a wrong text fails the comparison below.
                if (r.text(memo).empty()) continue;
                EXPECT_EQ(r.text(memo), stored) << i + 1 << " " << memo;
                ++memosRead;
            }
        }
        // With one pointer spoiled 6 are stored and 5 read; with the record area cut, the 2
        // salvaged records store 2 and both are read.
        EXPECT_EQ(memosRead, memosStored - damage.lost);

        // Sets the proper layout even where the header gave none, so that the refusals below come
        // from the damage and not from unknown fields.
        t.setLayout(sampleLayout());
        Record r(std::make_shared<Layout>(sampleLayout()));
        r.setText("name", "new");
        EXPECT_FALSE(t.append(r));
        EXPECT_FALSE(t.appendMany({r, r}));
        EXPECT_FALSE(t.replace(1, r));
        EXPECT_FALSE(t.replaceText(1, "name", "x"));
        EXPECT_FALSE(t.replaceNumber(1, "score", 1));
        // Expected false even where count() is 0, so this is one more refused write and not a
        // question about the number of records.
        EXPECT_FALSE(t.empty());
        EXPECT_EQ(t.status(), TableStatus::Damaged);
        // Covers the whole folder, so a refused write may not leave a temporary file behind
        // either.
        EXPECT_EQ(snapshot(d), before);
    }
}

// One memo past the end of its memo file: the other records and memos read as written.
TEST_F(TableTest, AMemoPastTheEndOfTheMemoFileReadsEmptyAndTheRestWhole) {
    const fs::path p = writeSample(dir());
    // Block 100000 would start at byte 6,400,000, far beyond the end of the sample's memo file.
    patch(p, at(2, kNotes), pointer(100000));
    const Table t = Table::open(p);
    EXPECT_EQ(t.status(), TableStatus::Damaged);
    EXPECT_EQ(t.unreadableMemos(), 1);
    // The message counts records from 1 and gives the field name in capitals.
    EXPECT_NE(t.error().find("record 2, field NOTES"), std::string::npos) << t.error();
    EXPECT_NE(t.error().find("1 memo could not be read"), std::string::npos) << t.error();
    auto rows = sampleRows();
    rows[1].notes.clear();
    ASSERT_EQ(t.count(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        expectRow(t.record(i + 1), rows[std::size_t(i)]);
    }
}

TEST_F(TableTest, ATableCutAtAnyLengthIsDamagedOrWhole) {
    const fs::path p = writeSample(dir());
    const fs::path fpt = dir() / "sample.fpt";
    // Read before the first cut, as the reference for every shorter file.
    const std::vector<std::string> whole = dump(Table::open(p));
    const std::string dbf = readBytes(p), memo = readBytes(fpt);

    for (std::size_t n = 0; n < dbf.size(); ++n) {
        writeBytes(p, dbf.substr(0, n));
        const Table t = Table::open(p);
        if (n + 1 == dbf.size()) {  // only the end-of-file mark is gone
            EXPECT_TRUE(t.ok()) << t.error();
            EXPECT_EQ(dump(t), whole);
        } else {
            // The records that are there whole, as they were.
            EXPECT_EQ(t.status(), TableStatus::Damaged) << n;
            // The test on n keeps the unsigned subtraction from wrapping around. A cut at 335
            // gives (335 - 225) / 50 = 2 whole records.
            const std::size_t records = n < kHeader ? 0 : std::min<std::size_t>(4, (n - kHeader) / kRecord);
            EXPECT_EQ(dump(t), std::vector<std::string>(whole.begin(), whole.begin() + std::ptrdiff_t(records))) << n;
        }
    }
    // The table must be whole again, or the memo cuts below would be tried on a damaged one.
    writeBytes(p, dbf);

    int whole_reads = 0;
    for (std::size_t n = 0; n < memo.size(); ++n) {
        writeBytes(fpt, memo.substr(0, n));
        const Table t = Table::open(p);
        if (t.ok()) {  // only padding after the last memo was cut
            ++whole_reads;
            EXPECT_EQ(dump(t), whole) << n;
        } else {
            EXPECT_EQ(t.status(), TableStatus::Damaged) << n;
            EXPECT_EQ(t.count(), 4) << n;
        }
    }
    // Blocks are 64 bytes, so at most 63 bytes of padding follow the last memo, and only cuts
    // within them may go unnoticed.
    EXPECT_LT(whole_reads, 64);
}

TEST_F(TableTest, FlippedBytesNeverCrashAndNeverAddRecords) {
    const fs::path p = writeSample(dir());
    const fs::path fpt = dir() / "sample.fpt";
    const std::string dbf = readBytes(p), memo = readBytes(fpt);
    // Flips all bits, the lowest or the highest. The small flip matters because it can leave a
    // valid value: '3' becomes '2', and the table may still open as sound.
    for (const unsigned char mask : {0xFF, 0x01, 0x80}) {
        for (std::size_t i = 0; i < dbf.size(); ++i) {
            std::string bad = dbf;
            bad[i] = char(bad[i] ^ char(mask));
            writeBytes(p, bad);
            const Table t = Table::open(p);
            // A sound table must have all 4 records, a damaged one may have fewer. Flipping the
            // lowest bit of the count turns 4 into 5, which must not produce a fifth record.
            if (t.ok())
                EXPECT_EQ(t.count(), 4) << i;
            else
                EXPECT_LE(t.count(), 4) << i;
        }
    }
    writeBytes(p, dbf);
    for (std::size_t i = 0; i < memo.size(); ++i) {
        std::string bad = memo;
        bad[i] = char(bad[i] ^ 0xFF);
        writeBytes(fpt, bad);
        const Table t = Table::open(p);
        EXPECT_EQ(t.count(), 4) << i;  // a memo file spoils memos, never records
        // A flip within a memo's text may leave the file readable, so a sound table is accepted
        // here as well.
        if (!t.ok()) {
            EXPECT_EQ(t.status(), TableStatus::Damaged) << i;
        }
    }
}
