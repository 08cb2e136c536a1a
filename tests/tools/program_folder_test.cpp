// The program folder as the build assembles it: the pictures in their folders, the empty work
// tables, and tables in the standard FoxPro 2 form.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/program_files.h"
#include "platform/table.h"
#include "services/table_layouts.h"
#include "services/user_tables.h"

using namespace vandrel;
namespace fs = std::filesystem;

namespace {

const fs::path kProgram = VANDREL_TEST_PROGRAM_DIR;

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(ProgramFolder, TheSiteBackPicturesLieInAFolderOfThatName) {
    EXPECT_EQ(programFile("/p", "site back\\submitpng.png"), fs::path("/p/site back/submitpng.png"));
    EXPECT_EQ(programFile("/p", "start1.png"), fs::path("/p/start1.png"));
    ASSERT_TRUE(fs::is_directory(kProgram / "site back"));
    for (const char* name : {"submitpng.png", "learnmore.png"}) {
        const QImage image(QString::fromStdString((kProgram / "site back" / name).string()));
        EXPECT_FALSE(image.isNull()) << name;
    }
    for (const auto& e : fs::recursive_directory_iterator(kProgram))
        EXPECT_EQ(e.path().filename().string().find('\\'), std::string::npos) << e.path();
}

TEST(ProgramFolder, TheExamWorkTablesShipEmptyWithTheirLayout) {
    for (const char* name : {"edit1", "finalfile"}) {
        const Table t = Table::open(kProgram, name);
        ASSERT_TRUE(t.ok()) << name << ": " << t.error();
        EXPECT_EQ(t.count(), 0) << name;
        ASSERT_EQ(t.layout().size(), layouts::edit1().size()) << name;
        for (std::size_t i = 0; i < t.layout().size(); ++i) {
            EXPECT_EQ(t.layout()[i].type, layouts::edit1()[i].type) << name << " " << t.layout()[i].name;
            EXPECT_EQ(t.layout()[i].width, layouts::edit1()[i].width) << name << " " << t.layout()[i].name;
        }
    }
}

// Every memo field of every table the build writes is 10 wide, as FoxPro 2 readers expect: the
// passage library, and the tables created when they are missing (made here in a fresh folder, as
// a build folder keeps the ones an earlier build made).
TEST(ProgramFolder, EveryTableTheBuildWritesStoresItsMemoPointersInTheStandardForm) {
    QTemporaryDir fresh;
    ASSERT_TRUE(createMissingUserTables(fresh.path().toStdString()).ok());
    std::vector<fs::path> tables = {kProgram / "tmp.dbf", kProgram / "tmpldchindi.dbf"};
    for (const UserTable& t : userTables()) tables.push_back(fs::path(fresh.path().toStdString()) / (t.name + ".dbf"));
    int memoFields = 0;
    for (const fs::path& p : tables) {
        const std::string dbf = readBytes(p);
        ASSERT_GE(dbf.size(), 32u) << p;
        const std::size_t headerLen = static_cast<unsigned char>(dbf[8]) | static_cast<unsigned char>(dbf[9]) << 8;
        for (std::size_t d = 32; d + 32 < headerLen && d + 32 <= dbf.size(); d += 32) {
            if (dbf[d + 11] != 'M') continue;
            ++memoFields;
            EXPECT_EQ(static_cast<unsigned char>(dbf[d + 16]), 10) << p.filename() << " " << dbf.substr(d, 10);
        }
    }
    EXPECT_EQ(memoFields, 3 + 1 + 2 + 4 + 4);  // tmp, tmpldchindi, result, edit1, finalfile
}
