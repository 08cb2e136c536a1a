/*
 * Saves test results into table `result` and finds them again by test. A test has no record of its
 * own: saveTest stamps one name on each row it appends, and savedTests and recordsOfTest rebuild
 * the group from that name. Names are compared without outer blanks, languages also without regard
 * to case.
 */
#include "result_table.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "table_layouts.h"

namespace vandrel::history {

namespace {

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char above 127 may have.
std::string upperTrimmed(std::string_view s) {
    std::string out(trimBlanks(s));
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return out;
}

}  // namespace

// The result is a view into `text` and must not outlive it. For "  ab " the first non-blank is at
// 2 and the last at 3, giving length 2. Tabs are kept.
std::string_view trimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

SaveOutcome saveTest(const std::filesystem::path& folder, const std::vector<Record>& rows, const TestStamp& stamp) {
    SaveOutcome outcome;
    if (rows.empty()) {
        outcome.ok = true;
        return outcome;
    }
    Table result = Table::open(folder, "result");
    // The layout must be in place before blankRecord() is called below.
    if (result.status() == TableStatus::Missing) result.setLayout(layouts::result());
    if (result.status() == TableStatus::Damaged) {
        outcome.error = result.error();
        return outcome;
    }
    // The rows are gathered first so that a single appendMany call writes them together.
    std::vector<Record> appended;
    appended.reserve(rows.size());
    for (const Record& row : rows) {
        Record r = result.blankRecord();
        r.setNumber("no", row.number("no"));
        r.setText("right", row.text("right"));
        r.setText("wrong", row.text("wrong"));
        r.setNumber("per", row.number("per"));
        r.setText("name", stamp.name);
        r.setText("psname", stamp.psname);
        r.setText("accureacy", stamp.accuracy);
        r.setText("gwpm", stamp.gross);
        r.setText("nwpm", stamp.net);
        r.setText("language", stamp.language);
        appended.push_back(std::move(r));
    }
    outcome.ok = result.appendMany(appended);
    // On failure `appended` stays 0, and a fallback text keeps `error` from being empty.
    if (outcome.ok)
        outcome.appended = static_cast<int>(appended.size());
    else
        outcome.error = result.error().empty() ? "result was not written" : result.error();
    return outcome;
}

std::vector<std::string> savedTests(const Table& result, std::string_view language) {
    const std::string wanted = upperTrimmed(language);
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    result.scan([&](int, const Record& r) {
        std::string name(trimBlanks(r.text("name")));
        // The name is marked as seen before the language is tested, so its first record alone
        // decides. With records A/ENGLISH, B/HINDI, A/HINDI, asking for HINDI gives only B.
        if (!seen.insert(name).second) return;
        if (upperTrimmed(r.text("language")) == wanted) names.push_back(std::move(name));
    });
    return names;
}

// Names must match in case, and the language is not looked at.
std::vector<int> recordsOfTest(const Table& result, std::string_view name) {
    const std::string_view wanted = trimBlanks(name);
    std::vector<int> recnos;
    result.scan([&](int recno, const Record& r) {
        if (trimBlanks(r.text("name")) == wanted) recnos.push_back(recno);
    });
    return recnos;
}

bool removeAllTests(const std::filesystem::path& folder, std::string* error) {
    Table result = Table::open(folder, "result");
    if (result.status() == TableStatus::Missing) return true;
    if (result.empty()) return true;
    if (error) *error = result.error().empty() ? std::string("result.dbf could not be emptied") : result.error();
    return false;
}

}  // namespace vandrel::history
