/*
 * Checks the profile functions that keep the user's mobile number, roll number and typing target
 * in the tables reg and target. Each test works in a temporary folder of its own, writes a table
 * in a chosen state, calls a function with the folder and reads the table back from disk. The same
 * states recur: no file, a table without records, a filled table and a file that is no table. The
 * first record is the one that counts, and a damaged file has to survive a refused save byte for
 * byte.
 */
#include "services/profile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/table.h"
#include "platform/trim.h"
#include "services/table_layouts.h"

using namespace vandrel;
namespace fs = std::filesystem;

namespace {

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct RegRow {
    std::string mob;
    double rol = 0;
    std::string name = "";
};

class ProfileTest : public ::testing::Test {
protected:
    fs::path dir() const { return fs::path(m_dir.path().toStdString()); }

    // reg with the given records (none: an empty table).
    void writeReg(const std::vector<RegRow>& rows) {
        // Several tests call this more than once on the same folder, and their expectations hold
        // only if the new table replaces the one left by the call before.
        Table reg = Table::create(dir() / "reg.dbf", layouts::reg(), true);
        ASSERT_TRUE(reg.ok()) << reg.error();
        for (const RegRow& row : rows) {
            Record r = reg.blankRecord();
            r.setText("mob", row.mob);
            r.setNumber("rol", row.rol);
            r.setText("name", row.name);
            ASSERT_TRUE(reg.append(r)) << reg.error();
        }
    }
    // No value leaves a table without any record, which is a different state from a record holding
    // 0: a save must then append instead of rewriting.
    void writeTarget(std::optional<double> value) {
        Table target = Table::create(dir() / "target.dbf", layouts::target(), true);
        ASSERT_TRUE(target.ok()) << target.error();
        if (!value) return;
        Record r = target.blankRecord();
        r.setNumber("target", *value);
        ASSERT_TRUE(target.append(r)) << target.error();
    }
    void writeGarbage(const std::string& file) {
        std::ofstream out(dir() / file, std::ios::binary);
        out << "this is no table";
    }
    // Opened anew on each call, so a test sees what a store function left in the file.
    Table reg() const { return Table::open(dir(), "reg"); }
    Table target() const { return Table::open(dir(), "target"); }

    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(ProfileTest, GatePassesOnlyOnATenCharacterMobile) {
    EXPECT_FALSE(profile::mobileStored(dir())) << "no reg at all";
    struct Case {
        std::vector<RegRow> rows;
        bool stored;
    };
    // The last two rows show that later records are ignored: a full number first passes whatever
    // follows, and "12" first fails although the second record holds a full number.
    const Case cases[] = {
        {{}, false},
        {{{""}}, false},
        {{{"987654321"}}, false},
        {{{" 98765432"}}, false},
        {{{"9876543210"}}, true},
        {{{"9876543210"}, {"1"}}, true},  // the first record decides
        {{{"12"}, {"9876543210"}}, false},
    };
    for (const Case& c : cases) {
        writeReg(c.rows);
        EXPECT_EQ(profile::mobileStored(dir()), c.stored) << (c.rows.empty() ? "(no record)" : c.rows[0].mob);
    }
}

TEST_F(ProfileTest, EntryIsValidWhenTenCharactersOnceTrimmedAndNotAllNines) {
    // Trimming comes before counting. " 987654321" has ten characters but only nine once trimmed,
    // so it fails, while " 9876543210 " has twelve and passes. A leading zero is allowed.
    const std::pair<const char*, bool> cases[] = {
        {"9876543210", true},  {"0123456789", true},  {" 9876543210 ", true},
        {"9999999999", false}, {"987654321", false},  {"98765432101", false},
        {"", false},           {" 987654321", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(profile::validMobile(text), valid) << '"' << text << '"';
}

TEST_F(ProfileTest, StoringTheMobileChangesTheFirstRecordAndKeepsItsOtherFields) {
    writeReg({{"12345", 4711, "Asha"}});
    ASSERT_TRUE(profile::storeMobile(dir(), "9876543210"));
    const Table t = reg();
    ASSERT_EQ(t.count(), 1);
    // The number fills its field, so it can be compared without trimming. The name is padded and
    // needs it.
    EXPECT_EQ(t.record(1).text("mob"), "9876543210");
    EXPECT_EQ(t.record(1).number("rol"), 4711);
    EXPECT_EQ(trimBlanks(t.record(1).text("name")), "Asha");
}

TEST_F(ProfileTest, StoringTheMobileAppendsTheOneRecordWhenThereIsNone) {
    for (const bool tableExists : {true, false}) {
        SCOPED_TRACE(tableExists ? "empty reg" : "no reg file");
        // Clears what the previous pass stored, so the second one really starts without a file.
        // Removing a file that does not exist is no error.
        fs::remove(dir() / "reg.dbf");
        if (tableExists) writeReg({});
        ASSERT_TRUE(profile::storeMobile(dir(), "0123456789"));
        const Table t = reg();
        ASSERT_EQ(t.count(), 1);
        EXPECT_EQ(t.record(1).text("mob"), "0123456789");
        EXPECT_EQ(t.record(1).number("rol"), 0);
    }
}

TEST_F(ProfileTest, ADamagedRegIsNeitherOverwrittenNorReportedAsStored) {
    writeGarbage("reg.dbf");
    EXPECT_FALSE(profile::mobileStored(dir()));
    // Saving has to fail here, unlike for a missing reg, which is created: replacing the damaged
    // file would destroy whatever might still be read from it.
    EXPECT_FALSE(profile::storeMobile(dir(), "9876543210"));
    EXPECT_EQ(readBytes(dir() / "reg.dbf"), "this is no table");
}

TEST_F(ProfileTest, RollLineTexts) {
    const std::string noRoll = "Your Roll Number for Online Exam : Generated after next online submission.";
    const std::string roll = "Your Roll Number For Online Exam : ";
    struct Case {
        double rol;
        const char* mob;
        std::string line;
    };
    // The number shown is rol plus the first four digits of the trimmed mobile number, set right
    // in ten places: 5000 + 9876 = 14876, with five blanks in front. An empty mobile number adds
    // nothing, so 7 stays 7. A rol of 0 means that no number exists yet, whatever the mobile
    // number is.
    const Case cases[] = {
        {0, "9876543210", noRoll},
        {0, "", noRoll},
        {1000000, "0123456789", roll + "   1000123"},  // a leading zero: 0123 adds 123
        {5000, "9876543210", roll + "     14876"},
        {5000, "  98765432", roll + "     14876"},  // digits of the trimmed number
        {7, "", roll + "         7"},
        {1234567890, "9876543210", roll + "1234577766"},
        {123456789012, "9876543210", roll + "123456798888"},  // wider than ten: never cut
    };
    for (const Case& c : cases) EXPECT_EQ(profile::rollLineText(c.rol, c.mob), c.line) << c.rol << " " << c.mob;
}

TEST_F(ProfileTest, RollLineReadsTheFirstRecordOfReg) {
    // A missing reg gives the same line as a record whose rol is still 0, so the caller needs no
    // case of its own for it.
    EXPECT_EQ(profile::rollLine(dir()), "Your Roll Number for Online Exam : Generated after next online submission.");
    writeReg({{"9876543210", 0}});
    EXPECT_EQ(profile::rollLine(dir()), "Your Roll Number for Online Exam : Generated after next online submission.")
        << "a stored mobile alone gives no roll number";
    writeReg({{"0123456789", 1000000}});
    EXPECT_EQ(profile::rollLine(dir()), "Your Roll Number For Online Exam :    1000123");
}

TEST_F(ProfileTest, TargetIsStoredInTheOneRecordAndReadBack) {
    writeTarget(0.0);
    EXPECT_EQ(profile::readTarget(dir()), 0);
    ASSERT_TRUE(profile::storeTarget(dir(), 42));
    // The second save must replace the 42. Were it appended, the count below would be 2.
    ASSERT_TRUE(profile::storeTarget(dir(), 35));
    EXPECT_EQ(profile::readTarget(dir()), 35);
    EXPECT_EQ(target().count(), 1);
    // Zero is stored like any other value and must overwrite the 35, not be taken as nothing to
    // save.
    ASSERT_TRUE(profile::storeTarget(dir(), 0));
    EXPECT_EQ(profile::readTarget(dir()), 0);
}

TEST_F(ProfileTest, TargetWithoutRecordReadsZeroAndSavingAddsTheRecord) {
    EXPECT_EQ(profile::readTarget(dir()), 0) << "no target file";
    writeTarget(std::nullopt);
    // An empty table reads as 0 just like a missing file, so a result of 0 does not tell whether a
    // target was ever saved.
    EXPECT_EQ(profile::readTarget(dir()), 0);
    ASSERT_TRUE(profile::storeTarget(dir(), 28));
    ASSERT_EQ(target().count(), 1);
    EXPECT_EQ(target().record(1).number("target"), 28);
}

TEST_F(ProfileTest, ADamagedTargetReadsZeroAndRefusesTheSave) {
    writeGarbage("target.dbf");
    // Reading hides the damage behind a 0, so the refused save is where a caller learns that
    // something is wrong.
    EXPECT_EQ(profile::readTarget(dir()), 0);
    EXPECT_FALSE(profile::storeTarget(dir(), 40));
    EXPECT_EQ(readBytes(dir() / "target.dbf"), "this is no table");
}
