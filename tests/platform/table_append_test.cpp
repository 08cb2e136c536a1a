// Appending a record where a table's files stand, without rewriting them.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "support/damaged_tables.h"
#include "table_fixture.h"

using namespace vandrel;
using namespace vandrel::table_test;

namespace {

// A row whose memos are both empty: no memo block is written for it.
SampleRow noMemos() { return {"plain", 7, {2026, 1, 2}, false, "", ""}; }

std::uint32_t headerCount(const std::string& dbf) {
    const auto* b = reinterpret_cast<const unsigned char*>(dbf.data());
    return std::uint32_t(b[4] | b[5] << 8 | b[6] << 16 | b[7] << 24);
}

}  // namespace

// Record by record, a table appended in place reads as its twin appended through the rewrite,
// and the rewrite that follows (any other write) keeps every record.
TEST_F(TableTest, AppendInPlaceGivesTheTableTheRewriteGives) {
    const fs::path inPlace = dir() / "inplace.dbf";
    Table twin = Table::create(dir() / "twin.dbf", sampleLayout());
    ASSERT_TRUE(Table::create(inPlace, sampleLayout()).ok());
    std::vector<SampleRow> rows = sampleRows();
    rows.insert(rows.begin() + 1, noMemos());
    for (const SampleRow& row : rows) {
        SCOPED_TRACE(row.name);
        const Record r = makeRecord(twin, row);
        ASSERT_TRUE(twin.append(r)) << twin.error();
        ASSERT_TRUE(Table::appendInPlace(inPlace, r));
        const Table t = Table::open(inPlace);
        ASSERT_TRUE(t.ok()) << t.error();
        EXPECT_EQ(dump(t), dump(Table::open(twin.path())));
    }
    {
        Table t = Table::open(inPlace);
        ASSERT_TRUE(t.replaceText(3, "notes", "rewritten")) << t.error();
        ASSERT_TRUE(twin.replaceText(3, "notes", "rewritten")) << twin.error();
    }
    // And in place again over the memo file that rewrite left (old blocks kept beside new ones).
    const Record last = makeRecord(twin, rows.back());
    ASSERT_TRUE(twin.append(last));
    ASSERT_TRUE(Table::appendInPlace(dir() / "INPLACE", last)) << "the name is matched ignoring case";
    const Table t = Table::open(inPlace);
    ASSERT_TRUE(t.ok()) << t.error();
    EXPECT_EQ(dump(t), dump(Table::open(twin.path())));
    EXPECT_EQ(folderNames(dir()), (std::vector<std::string>{"inplace.dbf", "inplace.fpt", "twin.dbf", "twin.fpt"}));

    // A layout without memos has no memo file, before or after.
    using T = FieldType;
    const Layout plain = {{"target", T::Numeric, 5, 0}, {"who", T::Character, 4, 0}};
    ASSERT_TRUE(Table::create(dir() / "target.dbf", plain).ok());
    Record r(std::make_shared<const Layout>(plain));
    r.setNumber("target", 35);
    r.setText("who", "me");
    ASSERT_TRUE(Table::appendInPlace(dir() / "target.dbf", r));
    ASSERT_TRUE(Table::appendInPlace(dir() / "target.dbf", r));
    const Table target = Table::open(dir() / "target.dbf");
    ASSERT_TRUE(target.ok()) << target.error();
    ASSERT_EQ(target.count(), 2);
    EXPECT_EQ(target.record(2).number("target"), 35);
    EXPECT_FALSE(fs::exists(dir() / "target.fpt"));
}

// Whatever this engine did not write exactly so is left alone, byte for byte, for the rewrite to
// deal with.
TEST_F(TableTest, AppendInPlaceLeavesEveryOtherTableAsItIs) {
    using Edit = std::function<void(const fs::path& dbf, const fs::path& fpt)>;
    const auto bytesEdit = [](bool memo, std::function<void(std::string&)> edit) {
        return Edit([memo, edit](const fs::path& dbf, const fs::path& fpt) {
            std::string b = readBytes(memo ? fpt : dbf);
            edit(b);
            writeBytes(memo ? fpt : dbf, b);
        });
    };
    const struct Case {
        const char* what;
        Edit edit;
        bool otherLayout = false;
    } cases[] = {
        {"no table", [](const fs::path& dbf, const fs::path& fpt) { fs::remove(dbf), fs::remove(fpt); }},
        {"no memo file", [](const fs::path&, const fs::path& fpt) { fs::remove(fpt); }},
        {"another layout", [](const fs::path&, const fs::path&) {}, true},
        {"the old memo form",
         [](const fs::path& dbf, const fs::path& fpt) {
             fs::copy_file(fs::path(VANDREL_TEST_FIXTURES) / "old_form.dbf", dbf, fs::copy_options::overwrite_existing);
             fs::copy_file(fs::path(VANDREL_TEST_FIXTURES) / "old_form.fpt", fpt, fs::copy_options::overwrite_existing);
             fs::permissions(dbf, fs::perms::owner_write, fs::perm_options::add);
             fs::permissions(fpt, fs::perms::owner_write, fs::perm_options::add);
         }},
        {"no end mark", bytesEdit(false, [](std::string& b) { b.pop_back(); })},
        {"two end marks", bytesEdit(false, [](std::string& b) { b += '\x1A'; })},
        {"bytes after the end mark", bytesEdit(false, [](std::string& b) { b += "abc"; })},
        {"a count the file does not hold", bytesEdit(false, [](std::string& b) { b[4] = char(b[4] + 1); })},
        {"a record past the count", bytesEdit(false, [](std::string& b) { b[4] = char(b[4] - 1); })},
        {"another code page", bytesEdit(false, [](std::string& b) { b[29] = 0x01; })},
        {"a memo file longer than its header says", bytesEdit(true, [](std::string& b) { b += std::string(64, 'x'); })},
        {"a memo file shorter than its header says", bytesEdit(true, [](std::string& b) { b.resize(b.size() - 64); })},
        {"a memo block size of 0", bytesEdit(true, [](std::string& b) { b[6] = b[7] = 0; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dbf = writeSample(dir(), "t"), fpt = dir() / "t.fpt";
        c.edit(dbf, fpt);
        const std::string dbfBefore = readBytes(dbf), fptBefore = readBytes(fpt);
        Layout layout = sampleLayout();
        if (c.otherLayout) layout[1].width = 9;
        Record r(std::make_shared<const Layout>(layout));
        r.setText("words", "a memo to write");
        EXPECT_FALSE(Table::appendInPlace(dbf, r));
        EXPECT_EQ(readBytes(dbf), dbfBefore);
        EXPECT_EQ(readBytes(fpt), fptBefore);
        EXPECT_EQ(fs::exists(dbf), !dbfBefore.empty());
        fs::remove(dbf), fs::remove(fpt);
    }
    // The same record goes in where the table is as written.
    const fs::path dbf = writeSample(dir(), "t");
    Record r(std::make_shared<const Layout>(sampleLayout()));
    r.setText("words", "a memo to write");
    EXPECT_TRUE(Table::appendInPlace(dbf, r));
    // A table that cannot be written: nothing is written and the rewrite says why.
    {
        const std::string before = readBytes(dbf);
        const test::ReadOnlyFolder readOnly(dir());
        EXPECT_FALSE(Table::appendInPlace(dbf, r));
        EXPECT_EQ(readBytes(dbf), before);
    }
}

// A program killed during an append stops between two of its writes (or in one): every state
// the files pass through is a sound table of the records it held before, and of the new one once
// that is whole. A table whose end is cut off after an append (a disk that lost its last writes)
// still reads every record that is whole.
TEST_F(TableTest, AnAppendInPlaceCutShortAnywhereLeavesASoundTable) {
    const fs::path dbf = writeSample(dir()), fpt = dir() / "sample.fpt";
    const std::vector<SampleRow> rows = sampleRows();
    const SampleRow added = {"added", 2.5, {2026, 12, 27}, true, longMemo(), "and a short one"};
    const std::string dbfBefore = readBytes(dbf), fptBefore = readBytes(fpt);
    ASSERT_TRUE(Table::appendInPlace(dbf, makeRecord(Table::open(dbf), added)));
    const std::string dbfAfter = readBytes(dbf), fptAfter = readBytes(fpt);
    ASSERT_EQ(headerCount(dbfAfter), rows.size() + 1);
    const std::size_t end = dbfBefore.size() - 1;  // where the end mark stood

    // `sound`: the table reads without fault, so its next write goes ahead.
    const auto expectReadable = [&](const std::string& dbfBytes, const std::string& fptBytes, bool countedAdded,
                                    bool sound = true) {
        writeBytes(dbf, dbfBytes);
        writeBytes(fpt, fptBytes);
        const Table t = Table::open(dbf);
        if (sound) {
            EXPECT_TRUE(t.ok()) << t.error();
        }
        ASSERT_GE(t.count(), int(rows.size()));
        ASSERT_LE(t.count(), int(rows.size()) + 1);
        for (std::size_t i = 0; i < rows.size(); ++i) expectRow(t.record(int(i) + 1), rows[i]);
        if (t.count() > int(rows.size())) expectRow(t.record(t.count()), added);
        if (countedAdded) {
            EXPECT_EQ(t.count(), int(rows.size()) + 1);
        }
    };
    // The memos go first: the memo file at every length it passes through, its header as before
    // and as after.
    for (std::size_t cut = fptBefore.size(); cut <= fptAfter.size(); cut += 13) {
        SCOPED_TRACE("memo file cut at " + std::to_string(cut));
        std::string memo = fptAfter.substr(0, cut);
        expectReadable(dbfBefore, memo, false);
        memo.replace(0, 4, fptBefore, 0, 4);
        expectReadable(dbfBefore, memo, false);
    }
    expectReadable(dbfBefore, fptAfter, false);
    // Then the record over the end mark, byte by byte, with the count as before.
    for (std::size_t written = 0; written <= dbfAfter.size() - end; ++written) {
        SCOPED_TRACE("record written up to byte " + std::to_string(written));
        std::string b = dbfBefore;
        b.resize(std::max(b.size(), end + written));
        b.replace(end, written, dbfAfter, end, written);
        // A whole record past the count is read and kept.
        expectReadable(b, fptAfter, written >= dbfAfter.size() - 1 - end);
    }
    // Then the count.
    expectReadable(dbfAfter, fptAfter, true);
    {
        const Table t = Table::open(dbf);
        EXPECT_TRUE(t.ok()) << t.error();
    }
    // Cut off after the append: the counted records that are still whole read whole.
    for (std::size_t cut = end; cut < dbfAfter.size(); ++cut) {
        SCOPED_TRACE("table cut at " + std::to_string(cut));
        expectReadable(dbfAfter.substr(0, cut), fptAfter, false, false);
        EXPECT_EQ(Table::open(dbf).count(), int(rows.size()) + (cut >= dbfAfter.size() - 1 ? 1 : 0));
    }
    writeBytes(dbf, dbfAfter);
    for (std::size_t cut : {fptBefore.size(), fptBefore.size() + 100, fptAfter.size() - 1}) {
        SCOPED_TRACE("memo file cut at " + std::to_string(cut));
        writeBytes(fpt, fptAfter.substr(0, cut));
        const Table t = Table::open(dbf);
        ASSERT_EQ(t.count(), int(rows.size()) + 1);
        for (std::size_t i = 0; i < rows.size(); ++i) expectRow(t.record(int(i) + 1), rows[i]);
        EXPECT_EQ(t.record(t.count()).text("name"), padded(added.name, 12));
    }
}

// Real kills: a process appending one record after another is killed at a random moment, many
// times; what it leaves always reads as the records it had appended, each whole, in order.
TEST_F(TableTest, AProcessKilledWhileItAppendsInPlaceLeavesWholeRecords) {
    const auto row = [](int i) {
        return SampleRow{"row " + std::to_string(i),
                         double(i),
                         {2026, 1, 1 + i % 28},
                         i % 2 == 0,
                         std::string(std::size_t(i % 150), char('a' + i % 26)),
                         i % 3 ? "n" + std::to_string(i) : ""};
    };
    std::mt19937 random(20270102);
    int appendedInAll = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path dbf = dir() / "killed.dbf";
        fs::remove(dbf), fs::remove(dir() / "killed.fpt");
        const Table created = Table::create(dbf, sampleLayout());
        ASSERT_TRUE(created.ok()) << created.error();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 1;; ++i)
                if (!Table::appendInPlace(dbf, makeRecord(created, row(i)))) ::_exit(1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the appending process stopped by itself";
        const Table t = Table::open(dbf);
        EXPECT_TRUE(t.ok()) << t.error();
        for (int i = 1; i <= t.count(); ++i) expectRow(t.record(i), row(i));
        appendedInAll += t.count();
    }
    EXPECT_GT(appendedInAll, 40) << "the kills came before any append";
}
