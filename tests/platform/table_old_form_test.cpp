// Tables written by earlier builds of this program, with 4-byte binary memo pointers: read whole,
// and rewritten in the standard form (10 ASCII digits) at their next write, nothing lost.
#include <functional>

#include "table_fixture.h"

#ifndef VANDREL_TEST_FIXTURES
#error "VANDREL_TEST_FIXTURES must name tests/support/fixtures"
#endif

using namespace vandrel;
using namespace vandrel::table_test;

namespace {

// The fixture old_form.dbf/.fpt as an earlier build wrote it: the sample layout, five records,
// the second marked deleted; the long memo puts the later pointers at blocks 52 to 59, whose first
// byte is an ASCII digit or colon (what misled other readers).
struct OldRow {
    SampleRow row;
    bool deleted;
};

std::string longOldMemo() {
    std::string s;
    for (int i = 0; s.size() < 2700; ++i) s += "line " + std::to_string(i) + " of the long memo; ";
    return s;
}

std::vector<OldRow> oldRows() {
    std::string every;
    for (int b = 0; b < 256; ++b) every.push_back(char(b));
    return {{{"first", 1.5, {2024, 5, 6}, true, "short memo", ""}, false},
            {{"second", -3.25, {}, false, "", longOldMemo()}, true},
            {{"third", 0, {1999, 12, 31}, true, every, "x"}, false},
            {{"caf\xE9 \x96", 99999.99, {2000, 2, 29}, false, "", ""}, false},
            {{"fifth", 12, {2026, 1, 2}, true, "after the long one", "last"}, false}};
}

fs::path copyFixture(const fs::path& dir) {
    const fs::path from = VANDREL_TEST_FIXTURES;
    fs::copy_file(from / "old_form.dbf", dir / "old_form.dbf");
    fs::copy_file(from / "old_form.fpt", dir / "old_form.fpt");
    fs::permissions(dir / "old_form.dbf", fs::perms::owner_write, fs::perm_options::add);
    fs::permissions(dir / "old_form.fpt", fs::perms::owner_write, fs::perm_options::add);
    return dir / "old_form.dbf";
}

unsigned le16(const std::string& s, std::size_t i) {
    return static_cast<unsigned char>(s[i]) | static_cast<unsigned char>(s[i + 1]) << 8;
}

// The memo fields' widths in the header, and each record's pointer slots as stored.
struct MemoSlots {
    std::vector<int> widths;
    std::vector<std::vector<std::string>> pointers;  // per record, per memo field
};

MemoSlots memoSlots(const std::string& dbf) {
    MemoSlots out;
    const std::size_t headerLen = le16(dbf, 8), recLen = le16(dbf, 10);
    std::vector<std::pair<std::size_t, std::size_t>> at;  // offset in the record, width
    std::size_t offset = 1;
    for (std::size_t d = 32; d + 32 < headerLen; d += 32) {
        const std::size_t width = static_cast<unsigned char>(dbf[d + 16]);
        if (dbf[d + 11] == 'M') {
            out.widths.push_back(int(width));
            at.emplace_back(offset, width);
        }
        offset += width;
    }
    for (std::size_t r = headerLen; r + recLen <= dbf.size(); r += recLen) {
        auto& rec = out.pointers.emplace_back();
        for (const auto& [o, w] : at) rec.push_back(dbf.substr(r + o, w));
    }
    return out;
}

void expectOldRows(const Table& t, const std::vector<OldRow>& rows) {
    ASSERT_EQ(t.count(), int(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i + 1));
        expectRow(t.record(int(i) + 1), rows[i].row);
        EXPECT_EQ(t.record(int(i) + 1).isDeleted(), rows[i].deleted);
    }
}

}  // namespace

TEST_F(TableTest, ATableWithFourBytePointersIsReadWhole) {
    const fs::path p = copyFixture(dir());
    ASSERT_EQ(memoSlots(readBytes(p)).widths, (std::vector<int>{4, 4})) << "the fixture is in the old form";

    const Table t = Table::open(p);
    ASSERT_TRUE(t.ok()) << t.error();
    expectOldRows(t, oldRows());
    for (const FieldDef& f : t.layout()) {
        if (f.type == FieldType::Memo) {
            EXPECT_EQ(f.width, 10) << f.name;
        }
    }
    // Reading changes nothing on disk.
    EXPECT_EQ(readBytes(p), readBytes(fs::path(VANDREL_TEST_FIXTURES) / "old_form.dbf"));
}

TEST_F(TableTest, AnOldFormTableIsWrittenInTheStandardFormWithEveryRecordKept) {
    struct Case {
        const char* what;
        std::function<bool(Table&)> write;
        std::function<void(std::vector<OldRow>&)> expect;
    };
    const std::vector<Case> cases = {
        {"one record replaced", [](Table& t) { return t.replaceText(4, "notes", "changed"); },
         [](std::vector<OldRow>& rows) { rows[3].row.notes = "changed"; }},
        {"one record appended",
         [](Table& t) {
             return t.append(makeRecord(t, {"sixth", 6, {2026, 12, 27}, true, "", "new memo"}));
         },
         [](std::vector<OldRow>& rows) {
             rows.push_back({{"sixth", 6, {2026, 12, 27}, true, "", "new memo"}, false});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const fs::path p = copyFixture(folder.path().toStdString());
        Table t = Table::open(p);
        ASSERT_TRUE(t.ok()) << t.error();
        ASSERT_TRUE(c.write(t)) << t.error();

        std::vector<OldRow> expected = oldRows();
        c.expect(expected);
        expectOldRows(t, expected);
        const Table again = Table::open(p);
        ASSERT_TRUE(again.ok()) << again.error();
        expectOldRows(again, expected);

        // On disk: 10-wide memo fields, each holding blanks for no memo or its block number as
        // right-aligned digits.
        const std::string dbf = readBytes(p);
        EXPECT_EQ(le16(dbf, 10), 1u + 12 + 8 + 8 + 1 + 10 + 10);
        const MemoSlots stored = memoSlots(dbf);
        EXPECT_EQ(stored.widths, (std::vector<int>{10, 10}));
        ASSERT_EQ(stored.pointers.size(), expected.size());
        for (std::size_t r = 0; r < expected.size(); ++r) {
            const std::string memos[] = {expected[r].row.words, expected[r].row.notes};
            for (std::size_t m = 0; m < 2; ++m) {
                const std::string& slot = stored.pointers[r][m];
                SCOPED_TRACE("record " + std::to_string(r + 1) + ", memo " + std::to_string(m + 1) + ": [" + slot +
                             "]");
                if (memos[m].empty()) {
                    EXPECT_EQ(slot, std::string(10, ' '));
                } else {
                    const std::size_t first = slot.find_first_not_of(' ');
                    ASSERT_NE(first, std::string::npos);
                    EXPECT_EQ(slot.find_first_not_of("0123456789", first), std::string::npos);
                    EXPECT_GE(std::stoul(slot.substr(first)), 8u);  // past the 512-byte memo header
                }
            }
        }
    }
}

// The memo file goes in first; should the table never follow, the old-form table still reads
// whole beside it.
TEST_F(TableTest, AnOldFormTableStaysWholeWhenItsRewriteStopsHalfWay) {
    const fs::path p = copyFixture(dir());
    Table t = Table::open(p);
    ASSERT_TRUE(t.ok()) << t.error();
    const std::string oldDbf = readBytes(p), oldFpt = readBytes(dir() / "old_form.fpt");
    fs::remove(p);
    fs::create_directories(p / "in the way");
    EXPECT_FALSE(t.replaceText(1, "words", "a memo that needs new blocks"));
    EXPECT_NE(readBytes(dir() / "old_form.fpt"), oldFpt);

    fs::remove_all(p);
    writeBytes(p, oldDbf);
    const Table survived = Table::open(p);
    ASSERT_TRUE(survived.ok()) << survived.error();
    expectOldRows(survived, oldRows());
}
