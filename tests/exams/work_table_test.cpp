/*
 * Checks that rows of an exam evaluation survive being stored as a work table on disk.
 * writeWorkTable replaces the named table and readWorkTable returns its rows, so most tests write,
 * read back and compare whole rows. One test reads the file with a separate DBF reader, so that a
 * mistake shared by writer and reader would still show.
 */
#include "exams/work_table.h"

#include <gtest/gtest.h>

#include "exams/exam_evaluation.h"
#include "platform/table.h"
#include "support/program_folder.h"
#include "tools/dbfread.h"

namespace vandrel::exams {
namespace {

TEST(WorkTable, RowsRoundTripWithoutCuttingAnyWord) {
    test::TempProgramFolder folder(true);
    const std::string longWord(700, 'w');  // wider than any character field
    std::vector<WorkRow> rows = {
        {"a", 1, 0, 1, "a", 0, 1, false, 1, "found at1", "", "", ""},
        {" " + longWord, 2, 2, 701, " " + longWord + "x", 1, 702, false, 0, "", "B", "Skiped", ""},
        {"", 3, 0, 0, "", 0, 0, true, 1234567890, "+Half found at1234567890", "A1", "", "tok"},
    };
    // The rows hold words of 701 and 702 characters, leading blanks, empty texts and a ten-digit
    // position, all of which must come back unchanged.
    ASSERT_TRUE(writeWorkTable(folder.path(), "edit1", rows));
    EXPECT_EQ(readWorkTable(folder.path(), "edit1"), rows);
}

TEST(WorkTable, EachWriteReplacesTheTableWhateverItHeld) {
    test::TempProgramFolder folder(true);
    // An old table of another layout with more rows than the new one.
    Table old = Table::create(folder.path() / "edit1.dbf", {{"word", FieldType::Character, 20, 0}});
    // Fifty blank rows are far more than the next write brings, so any left behind would spoil the
    // comparison.
    std::vector<Record> many(50, old.blankRecord());
    ASSERT_TRUE(old.appendMany(many));
    const ExamResult first = evaluateExam("a b c d e ", "a c d e ", 1);
    ASSERT_TRUE(writeWorkTable(folder.path(), "edit1", first.rows));
    EXPECT_EQ(readWorkTable(folder.path(), "edit1"), first.rows);
    // A shorter passage than before, to show that the second write also removes surplus rows.
    const ExamResult second = evaluateExam("x y ", "y ", 1);
    ASSERT_TRUE(writeWorkTable(folder.path(), "edit1", second.rows));
    EXPECT_EQ(readWorkTable(folder.path(), "edit1"), second.rows);
}

TEST(WorkTable, ATableUnderAnotherSpellingOfTheNameIsReplacedNotAppendedTo) {
    test::TempProgramFolder folder(true);
    const ExamResult first = evaluateExam("a b c d e ", "a c d e ", 1);
    ASSERT_TRUE(writeWorkTable(folder.path(), "edit1", first.rows));
    // Both files are renamed, as the table consists of a .dbf and its .fpt memo file. Where file
    // names are case-sensitive, a plain write to edit1.dbf would leave the old pair beside the new
    // one.
    std::filesystem::rename(folder.path() / "edit1.dbf", folder.path() / "EDIT1.DBF");
    std::filesystem::rename(folder.path() / "edit1.fpt", folder.path() / "EDIT1.FPT");
    const ExamResult second = evaluateExam("x y ", "y ", 1);
    ASSERT_TRUE(writeWorkTable(folder.path(), "edit1", second.rows));
    EXPECT_EQ(readWorkTable(folder.path(), "edit1"), second.rows);
}

TEST(WorkTable, AnIndependentReaderReadsTheRows) {
    test::TempProgramFolder folder(true);
    const ExamResult r = evaluateExam("a b c d e ", "a c d e ", 1);
    ASSERT_TRUE(writeWorkTable(folder.path(), "edit1", r.rows));
    const test::DbfreadTable t = test::readWithDbfread(folder.path() / "edit1.dbf");
    ASSERT_EQ(t.error, "");
    // Five words and the empty piece after the closing blank make six rows.
    ASSERT_EQ(t.records.size(), 6u);
    EXPECT_EQ(t.records[1].at("WORD"), " b");
    EXPECT_EQ(t.records[1].at("MACH"), " c");
    // The untyped " b" was compared with the typed " c", which belongs to passage row 3; hence
    // this text and a POS of 3.
    EXPECT_EQ(t.records[1].at("DES"), "found at3");
    EXPECT_EQ(t.records[1].at("TYPE"), "Skiped");
    EXPECT_EQ(t.records[1].at("REM"), "B");
    EXPECT_EQ(t.records[1].at("POS"), "3");
    // Positions count from 1 and include the blank before the word: "a" is 1, the blank before "b"
    // is 2.
    EXPECT_EQ(t.records[1].at("START"), "2");
    EXPECT_EQ(t.records[1].at("FOUND"), "False");
}

TEST(WorkTable, AFolderThatCannotBeWrittenReportsFailure) {
    // The failure comes back as false, not as an exception, even when there are no rows to write.
    EXPECT_FALSE(writeWorkTable("/nonexistent-folder/for/edit1", "edit1", {}));
}

}  // namespace
}  // namespace vandrel::exams
