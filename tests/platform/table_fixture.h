#pragma once
// Shared pieces of the table engine tests: a temporary folder per test, file bytes, and a
// sample table that uses every field type.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/table.h"

namespace vandrel::table_test {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string, not an error.
inline std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file, so no tail of longer old contents stays behind.
inline void writeBytes(const fs::path& p, const std::string& data) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(data.data(), std::streamsize(data.size()));
}

// Sorted, as directory_iterator promises no order; subfolders are listed too.
inline std::vector<std::string> folderNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline Layout sampleLayout() {
    using T = FieldType;
    // A record takes 1 + 12 + 8 + 8 + 1 + 10 + 10 = 50 bytes, the first being the deletion mark.
    return {{"name", T::Character, 12, 0}, {"score", T::Numeric, 8, 2}, {"taken", T::Date, 8, 0},
            {"passed", T::Logical, 1, 0},  {"words", T::Memo, 10, 0},   {"notes", T::Memo, 10, 0}};
}

// Bytes 0..255 twice, so a memo holds NUL and every byte above 127.
inline std::string everyByte() {
    std::string s;
    for (int round = 0; round < 2; ++round)
        for (int b = 0; b < 256; ++b) s.push_back(char(b));
    return s;
}

// A memo far longer than one 64-byte block, with text that shows a misplaced block.
inline std::string longMemo() {
    std::string s;
    for (int i = 0; s.size() < 5000; ++i) s += "line " + std::to_string(i) + " of the long memo; ";
    return s;
}

struct SampleRow {
    std::string name;
    double score;
    Date taken;
    bool passed;
    std::string words, notes;
};

inline std::vector<SampleRow> sampleRows() {
    // The length 14 takes in the literal's closing NUL, so the first memo also ends in NUL.
    // 99999.99 in the last row fills its 8 characters exactly.
    return {{"first", 1.5, {2024, 5, 6}, true, std::string("nul\0inside\xE9\x80\xFF", 14), ""},
            {"second", -3.25, {}, false, "", longMemo()},
            {"third", 0, {1999, 12, 31}, true, everyByte(), "short"},
            {"caf\xE9 \x96", 99999.99, {2000, 2, 29}, false, "x", "y"}};
}

// Starts from the table's own blank record, so the result has a layout the table accepts. Nothing
// is written until the record is appended or used as a replacement.
inline Record makeRecord(const Table& t, const SampleRow& row) {
    Record r = t.blankRecord();
    EXPECT_TRUE(r.setText("name", row.name));
    EXPECT_TRUE(r.setNumber("score", row.score));
    EXPECT_TRUE(r.setDate("taken", row.taken));
    EXPECT_TRUE(r.setLogical("passed", row.passed));
    EXPECT_TRUE(r.setText("words", row.words));
    EXPECT_TRUE(r.setText("notes", row.notes));
    return r;
}

// Character fields read back with blanks up to their width, so expected texts need the same.
inline std::string padded(std::string s, std::size_t width) {
    s.resize(width, ' ');
    return s;
}

// Compares a record with the row it was made from.
inline void expectRow(const Record& r, const SampleRow& row) {
    EXPECT_EQ(r.text("name"), padded(row.name, 12));
    EXPECT_DOUBLE_EQ(r.number("score"), row.score);
    EXPECT_EQ(r.date("taken"), row.taken);
    EXPECT_EQ(r.logical("passed"), row.passed);
    EXPECT_EQ(r.text("words"), row.words);
    EXPECT_EQ(r.text("notes"), row.notes);
}

// Creates `<dir>/<name>.dbf` with the sample rows and returns its path. With `inPlace` the rows
// are appended one by one where the files stand, else in one rewrite.
inline fs::path writeSample(const fs::path& dir, const std::string& name = "sample", bool inPlace = false) {
    const fs::path p = dir / (name + ".dbf");
    Table t = Table::create(p, sampleLayout());
    EXPECT_TRUE(t.ok()) << t.error();
    std::vector<Record> records;
    for (const SampleRow& row : sampleRows()) records.push_back(makeRecord(t, row));
    if (!inPlace) {
        EXPECT_TRUE(t.appendMany(records)) << t.error();
        return p;
    }
    for (const Record& r : records) EXPECT_TRUE(Table::appendInPlace(p, r));
    return p;
}

// Every field of every record as text, to compare whole tables.
inline std::vector<std::string> dump(const Table& t) {
    std::vector<std::string> rows;
    t.scan([&](int, const Record& r) {
        std::string row = r.isDeleted() ? "*" : " ";
        for (const FieldDef& f : t.layout()) {
            switch (f.type) {
                case FieldType::Character:
                case FieldType::Memo:
                    row += r.text(f.name);
                    break;
                case FieldType::Numeric:
                    row += std::to_string(r.number(f.name));
                    break;
                case FieldType::Date: {
                    const Date d = r.date(f.name);
                    row += std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
                    break;
                }
                case FieldType::Logical:
                    row += r.logical(f.name) ? "T" : "F";
                    break;
            }
            row += '|';
        }
        rows.push_back(row);
    });
    return rows;
}

// gtest builds a new object for each test, so each gets its own folder, which QTemporaryDir
// removes at the end.
class TableTest : public ::testing::Test {
protected:
    fs::path dir() const { return fs::path(m_dir.path().toStdString()); }
    QTemporaryDir m_dir;
};

}  // namespace vandrel::table_test
