// The passage library as it ships in the program folder, read by an independent reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "dbfread.h"
#include "services/passage_library.h"
#include "support/dbf_readers.h"
#include "support/program_folder.h"

using namespace vandrel;
namespace fs = std::filesystem;

namespace {

// A word is counted at its first non-blank character, while in is still false, so "a  b" gives 2
// and an empty or all-blank text gives 0. It works on bytes: blank, line feed, carriage return and
// tab are what separates words.
int words(const std::string& s) {
    int n = 0;
    bool in = false;
    for (char c : s) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!blank && !in) ++n;
        in = !blank;
    }
    return n;
}

// Problems grouped by kind, each with the records that have it, so a long list stays readable.
class Findings {
public:
    // The records of a kind must be added in ascending order, as the loops below do, or ranges()
    // can't join neighbours.
    void add(const std::string& what, int recno) { m_byKind[what].push_back(recno); }
    // operator[] enters the kind with an empty list, which is enough for empty() to turn false;
    // text() then leaves out the record part.
    void add(const std::string& what) { m_byKind[what]; }
    bool empty() const { return m_byKind.empty(); }
    std::string text(const std::string& table) const {
        std::string s;
        for (const auto& [what, recnos] : m_byKind) {
            s += "  " + table + ": " + what;
            if (!recnos.empty()) s += " — records " + ranges(recnos);
            s += "\n";
        }
        return s;
    }

private:
    // Joins runs of consecutive numbers: for {3, 4, 5, 9}, j moves from 0 to 2 and gives "3-5",
    // then i continues at 3 and gives "9", together "3-5, 9".
    static std::string ranges(const std::vector<int>& r) {
        std::string s;
        for (std::size_t i = 0; i < r.size();) {
            std::size_t j = i;
            while (j + 1 < r.size() && r[j + 1] == r[j] + 1) ++j;
            if (!s.empty()) s += ", ";
            s += std::to_string(r[i]) + (j > i ? "-" + std::to_string(r[j]) : "");
            i = j + 1;
        }
        return s;
    }
    std::map<std::string, std::vector<int>> m_byKind;
};

// An empty text passes, because whether a text has to be there is decided by need() or the caller.
// The early return also protects front() and back(), which are undefined on an empty string.
void checkText(Findings& f, int recno, const char* field, const std::string& v, bool ascii) {
    if (v.empty()) return;
    if (v.front() == ' ' || v.back() == ' ') f.add(std::string(field) + " has leading or trailing blanks", recno);
    if (v.find("  ") != std::string::npos) f.add(std::string(field) + " has a double blank", recno);
    if (v.find('\t') != std::string::npos) f.add(std::string(field) + " has a tab", recno);
    // Line breaks and tabs fail this too, being below 0x20. Bytes from 0x80 up fail whether char
    // is signed (negative) or unsigned (above 0x7E).
    if (ascii && !std::all_of(v.begin(), v.end(), [](char c) { return c >= 0x20 && c <= 0x7E; }))
        f.add(std::string(field) + " is not printable ASCII", recno);
}

// Titles are compared by their PassageLibrary key, not as they are spelled, so two spellings with
// one key are duplicates.
void checkTitles(Findings& f, const std::vector<std::map<std::string, std::string>>& records) {
    std::map<std::string, int> first;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const int recno = static_cast<int>(i) + 1;
        const std::string& name = records[i].at("NAME");
        if (name.empty()) f.add("no title", recno);
        checkText(f, recno, "name", name, true);
        // emplace leaves an existing entry alone, so the first user of a title stays on record: if
        // records 2, 5 and 9 share a key, both 5 and 9 are reported against record 2.
        const auto [it, fresh] = first.emplace(PassageLibrary::titleKey(name), recno);
        if (!fresh) f.add("title already used by record " + std::to_string(it->second), recno);
    }
}

// A column that isn't in the record counts as zero words, just like one that is blank, so both are
// reported as missing. A text with exactly the minimum passes.
void need(Findings& f, int recno, const std::map<std::string, std::string>& r, const char* field, int minimum) {
    const auto it = r.find(field);
    const int n = it == r.end() ? 0 : words(it->second);
    std::string name = field;
    std::transform(name.begin(), name.end(), name.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
    if (n == 0)
        f.add(name + " missing", recno);
    else if (n < minimum)
        f.add(name + " has fewer than " + std::to_string(minimum) + " words", recno);
}

}  // namespace

// Gathers the problems of the whole table and reports them in one failure, so that a library with
// many gaps is described in a single run. The asserts are kept for what the later steps can't do
// without: the file and a successful read.
TEST(ShippedLibrary, TmpHoldsEveryRangeWithTheTextsItsScreensRead) {
    const test::TempProgramFolder program;
    const fs::path dbf = program.path() / "tmp.dbf";
    ASSERT_TRUE(fs::exists(dbf)) << "tmp.dbf is not in the program folder " << VANDREL_TEST_PROGRAM_DIR
                                 << ": the passage library was not built";
    const auto tmp = test::readWithDbfread(dbf);
    ASSERT_TRUE(tmp.error.empty()) << tmp.error;

    using namespace passage_ranges;
    Findings f;
    const int count = static_cast<int>(tmp.records.size());
    // A table that ends before the numeric range is reported once as a whole; the records it does
    // have are still checked below.
    if (count < kNumeric.first)
        f.add("has " + std::to_string(count) + " records, needs at least " + std::to_string(kNumeric.first) +
              " (records " + std::to_string(count + 1) + " to " + std::to_string(kEnglishArticles.last) +
              " and the numeric ones are missing)");
    checkTitles(f, tmp.records);
    int numeric = 0;
    for (int recno = 1; recno <= count; ++recno) {
        // Record numbers start at 1, the vector at 0.
        const auto& r = tmp.records[recno - 1];
        if (kPracticeSets.contains(recno)) {
            need(f, recno, r, "DATAENG", 250);
            need(f, recno, r, "DATA", 250);
        } else if (kBilingualArticles.contains(recno)) {
            // These records need three texts; the minimum for DATAENG is higher than the one for
            // DATA and DATANOALT.
            need(f, recno, r, "DATAENG", 550);
            need(f, recno, r, "DATA", 420);
            need(f, recno, r, "DATANOALT", 420);
        } else if (kEnglishArticles.contains(recno)) {
            need(f, recno, r, "DATAENG", 550);
        } else {  // the numeric range, to the end of the table
            need(f, recno, r, "DATAENG", 100);
            // A passage under 100 words still counts towards the 20: its length is reported on its
            // own, and the total says how many have any text.
            if (words(r.at("DATAENG")) > 0) ++numeric;
        }
        // The form of the texts is checked in every range, also for fields the range doesn't need,
        // where an empty one passes. DATA alone may hold bytes outside ASCII.
        checkText(f, recno, "dataeng", r.at("DATAENG"), true);
        checkText(f, recno, "data", r.at("DATA"), false);
        checkText(f, recno, "datanoalt", r.at("DATANOALT"), true);
    }
    if (numeric < 20)
        f.add("has " + std::to_string(numeric) + " numeric passages (" + std::to_string(kNumeric.first) +
              " onward), needs at least 20");
    EXPECT_TRUE(f.empty()) << "The shipped passage library is not complete:\n" << f.text("tmp");
}

// More than twenty passages are fine, but one record without data fails the test even when twenty
// others have it. Unlike in tmp, no minimum length is asked for: one word is enough.
TEST(ShippedLibrary, HindiAdvanceTableHoldsTwentyPassages) {
    const test::TempProgramFolder program;
    const fs::path dbf = program.path() / "tmpldchindi.dbf";
    ASSERT_TRUE(fs::exists(dbf)) << "tmpldchindi.dbf is not in the program folder " << VANDREL_TEST_PROGRAM_DIR
                                 << ": the passage library was not built";
    const auto hindi = test::readWithDbfread(dbf);
    ASSERT_TRUE(hindi.error.empty()) << hindi.error;

    Findings f;
    checkTitles(f, hindi.records);
    int withData = 0;
    for (std::size_t i = 0; i < hindi.records.size(); ++i) {
        const std::string& data = hindi.records[i].at("DATA");
        if (words(data) > 0)
            ++withData;
        else
            f.add("data missing", static_cast<int>(i) + 1);
        checkText(f, static_cast<int>(i) + 1, "data", data, false);
    }
    if (withData < 20) f.add("has " + std::to_string(withData) + " passages with data, needs at least 20");
    EXPECT_TRUE(f.empty()) << "The shipped Hindi Advance library is not complete:\n" << f.text("tmpldchindi");
}

// The shipped tables open in the tools people look at dBase files with, memos and all.
TEST(ShippedLibrary, PythonDbfAndCalcReadTheLibraryAsTheProgramDoes) {
    const test::TempProgramFolder program;
    std::vector<fs::path> paths;
    std::vector<Table> tables;
    for (const char* name : {"tmp", "tmpldchindi"}) {
        tables.push_back(Table::open(program.path(), name));
        ASSERT_TRUE(tables.back().ok()) << name << ": " << tables.back().error();
        ASSERT_GT(tables.back().count(), 0) << name;
        // Kept in a list of their own because Calc gets all the files in one call below.
        paths.push_back(tables.back().path());
    }
    const auto joined = [](const std::vector<std::string>& lines) {
        std::string s;
        for (const auto& l : lines) s += "  " + l + "\n";
        return s;
    };
    VANDREL_NEED_READER(test::havePythonDbf(), "python3-dbf");
    for (const Table& t : tables) {
        // Names the table in a failure, since the same expectation runs for both.
        SCOPED_TRACE(t.path().filename().string());
        const auto diffs = test::differences(t, test::readWithPythonDbf(t.path()), {});
        EXPECT_TRUE(diffs.empty()) << joined(diffs);
    }
    // Asked for only after the Python comparison is done, so that those results don't depend on
    // Calc.
    VANDREL_NEED_READER(test::haveCalc(), "libreoffice-calc-nogui");
    // The result is keyed by file name without folder; at() throws if a table is absent from it.
    const auto read = test::readWithCalc(paths);
    for (const Table& t : tables) {
        SCOPED_TRACE(t.path().filename().string());
        // Calc's copy is compared under looser terms than the Python one, which uses the defaults:
        // deleted records, trailing blanks and the kind of line break are set apart.
        const auto diffs =
            test::differences(t, read.at(t.path().filename().string()),
                              {.deletedListed = false, .textsRightTrimmed = true, .lineBreaksAsLf = true});
        EXPECT_TRUE(diffs.empty()) << joined(diffs);
    }
}
