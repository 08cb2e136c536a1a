/*
 * Checks that createMissingUserTables fills an empty folder with the tables listed by
 * userTables(), leaves tables already there unchanged byte for byte, and reports failure when the
 * folder does not exist. Each test has its own temporary folder, calls the function, and compares
 * the lists in the report with allNames() or with the number of known tables. The first two tests
 * then reopen or reread what lies on disk, so the report is not taken at its word.
 */
#include "services/user_tables.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "services/table_layouts.h"

using namespace vandrel;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps line-end translation from hiding a changed byte. A file that cannot be opened
// gives an empty string, so a deleted TARGET.DBF would fail its comparison too.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Passing both end iterators makes layouts of different length unequal instead of reading past the
// shorter one. Field order counts, but names are compared in lower case, so "MOB" matches "mob".
bool sameFields(const Layout& a, const Layout& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const FieldDef& x, const FieldDef& y) {
        std::string xn = x.name, yn = y.name;
        for (auto* s : {&xn, &yn}) std::transform(s->begin(), s->end(), s->begin(), ::tolower);
        return xn == yn && x.type == y.type && x.width == y.width && x.decimals == y.decimals;
    });
}

std::vector<std::string> allNames() {
    std::vector<std::string> names;
    for (const UserTable& t : userTables()) names.push_back(t.name);
    return names;
}

class UserTablesTest : public ::testing::Test {
protected:
    fs::path dir() const { return fs::path(m_dir.path().toStdString()); }
    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(UserTablesTest, CreatesMissingTablesWithTheirLayoutsAndTheTargetRecord) {
    const UserTablesReport report = createMissingUserTables(dir());
    EXPECT_TRUE(report.ok());
    // Comparing vectors also fixes the order: created must list the tables in the order of
    // userTables().
    EXPECT_EQ(report.created, allNames());
    for (const char* name : {"reg", "target", "result", "edit1", "finalfile"})
        EXPECT_NE(std::find(report.created.begin(), report.created.end(), name), report.created.end()) << name;
    for (const UserTable& t : userTables()) {
        const Table table = Table::open(dir(), t.name);
        EXPECT_TRUE(table.ok()) << t.name << ": " << table.error();
        EXPECT_TRUE(sameFields(table.layout(), t.layout())) << t.name;
    }

    const Table reg = Table::open(dir(), "reg");
    ASSERT_TRUE(reg.ok()) << reg.error();
    EXPECT_EQ(reg.count(), 0);
    EXPECT_TRUE(sameFields(reg.layout(), layouts::reg()));

    const Table target = Table::open(dir(), "target");
    ASSERT_TRUE(target.ok()) << target.error();
    // Must stop the test on failure, since record(1) below needs a record; record numbers start at
    // 1.
    ASSERT_EQ(target.count(), 1);
    EXPECT_EQ(target.record(1).number("target"), 0);
    EXPECT_TRUE(sameFields(target.layout(), layouts::target()));
}

TEST_F(UserTablesTest, NeverTouchesATableThatIsThere) {
    // A user's reg with a record, and a target that cannot even be read.
    {
        Table reg = Table::create(dir() / "reg.dbf", layouts::reg());
        Record r = reg.blankRecord();
        r.setText("mob", "9876543210");
        ASSERT_TRUE(reg.append(r)) << reg.error();
        // The upper-case name matters on a case-sensitive file system: the table must still be
        // recognised as "target", the spelling expected in kept.
        std::ofstream(dir() / "TARGET.DBF", std::ios::binary) << "damaged";
    }
    const std::string regBefore = readBytes(dir() / "reg.dbf");

    const UserTablesReport report = createMissingUserTables(dir());
    std::vector<std::string> others;
    for (const std::string& n : allNames())
        if (n != "reg" && n != "target") others.push_back(n);
    EXPECT_EQ(report.created, others) << "only the missing tables are written";
    EXPECT_EQ(report.kept, (std::vector<std::string>{"reg", "target"}));
    EXPECT_EQ(readBytes(dir() / "reg.dbf"), regBefore);
    EXPECT_EQ(readBytes(dir() / "TARGET.DBF"), "damaged");
    EXPECT_FALSE(fs::exists(dir() / "target.dbf")) << "no second target beside the user's";

    // Running again (every build does) changes nothing either.
    EXPECT_TRUE(createMissingUserTables(dir()).created.empty());
    EXPECT_EQ(readBytes(dir() / "reg.dbf"), regBefore);
}

TEST_F(UserTablesTest, ReportsAFolderItCannotWriteInsteadOfClaimingTheTables) {
    // Several levels of this path are missing, and the function is expected to fail for each table
    // rather than create the folders.
    const UserTablesReport report = createMissingUserTables(dir() / "no" / "such" / "folder");
    EXPECT_FALSE(report.ok());
    EXPECT_EQ(report.failed.size(), userTables().size());
    EXPECT_TRUE(report.created.empty());
}
