/*
 * Saves, lists, finds and removes the tests kept in the table `result`. A test has no record of
 * its own: saveTest stamps each of its rows with the same name, figures and language, and
 * savedTests and recordsOfTest group the rows by that name again. The functions that write open
 * the table themselves, while the readers work on a table the caller holds, which has to be opened
 * again to show a change.
 */
#include "result_table.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "platform/trim.h"
#include "table_layouts.h"

namespace vandrel::history {

namespace {

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// unsigned char parameters matter: std::toupper is undefined for negative values, which 8-bit text
// can give.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::toupper(x) == std::toupper(y);
           });
}

std::string upperTrimmed(std::string_view s) {
    std::string out(trimBlanks(s));
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return out;
}

}  // namespace

// Every record is built in memory before the single appendMany, so a value refused in the last row
// leaves the table as it was. No rows at all count as a success, with the table not even opened.
SaveOutcome saveTest(const std::filesystem::path& folder, const std::vector<Record>& rows, const TestStamp& stamp) {
    SaveOutcome outcome;
    if (rows.empty()) {
        outcome.ok = true;
        return outcome;
    }
    Table result = Table::open(folder, "result");
    // A table without a file has no layout yet, and blankRecord below needs one for its fields.
    if (result.status() == TableStatus::Missing) result.setLayout(layouts::result());
    if (result.status() == TableStatus::Damaged) {
        outcome.error = result.error();
        return outcome;
    }
    // A value the table cannot take (a table of another layout, a number too wide for its field)
    // fails the save: a saved test is never missing a part of it.
    const std::string file = result.path().filename().string();
    // Tells the two causes apart by looking the field up in the layout: a table without `per`
    // gives "has no field PER", one that has it gives "field PER cannot hold the value of this
    // test".
    const auto refused = [&](const char* field) {
        const FieldDef* f = nullptr;
        for (const FieldDef& d : result.layout())
            if (equalsIgnoringCase(d.name, field)) f = &d;
        std::string name(field);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        outcome.error = f == nullptr ? file + " has no field " + name
                                     : file + ": field " + name + " cannot hold the value of this test";
    };
    std::vector<Record> appended;
    appended.reserve(rows.size());
    for (const Record& row : rows) {
        Record r = result.blankRecord();
        // In the returns below, the comma runs refused for its message first, then returns the
        // outcome that holds it.
        for (const char* field : {"no", "per"})
            if (!r.setNumber(field, row.number(field))) return refused(field), outcome;
        for (const char* field : {"right", "wrong"})
            if (!r.setText(field, row.text(field))) return refused(field), outcome;
        const std::pair<const char*, const std::string*> stamped[] = {
            {"name", &stamp.name},  {"psname", &stamp.psname}, {"accureacy", &stamp.accuracy},
            {"gwpm", &stamp.gross}, {"nwpm", &stamp.net},      {"language", &stamp.language}};
        for (const auto& [field, value] : stamped)
            if (!r.setText(field, *value)) return refused(field), outcome;
        appended.push_back(std::move(r));
    }
    outcome.ok = result.appendMany(appended);
    if (outcome.ok)
        outcome.appended = static_cast<int>(appended.size());
    else
        outcome.error = result.error().empty() ? "result was not written" : result.error();
    return outcome;
}

// Names come in the order of their first records, and that first record decides the language: a
// name seen first under HINDI is not listed for ENGLISH, even if later records carry it.
std::vector<std::string> savedTests(const Table& result, std::string_view language) {
    const std::string wanted = upperTrimmed(language);
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    result.scan([&](int, const Record& r) {
        std::string name(trimBlanks(r.text("name")));
        // Marked as seen before the language is looked at; the set keeps a copy, so the name can
        // be moved out below.
        if (!seen.insert(name).second) return;
        if (upperTrimmed(r.text("language")) == wanted) names.push_back(std::move(name));
    });
    return names;
}

// Looks at no language, and compares names trimmed but with their case. A blank name matches
// records whose name is blank, so a caller with nothing chosen should not ask.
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
    // Here empty() is the act of emptying, not a question: false means that the records could not
    // be removed. The reason goes to `error`, which may be null.
    if (result.empty()) return true;
    if (error) *error = result.error().empty() ? std::string("result.dbf could not be emptied") : result.error();
    return false;
}

}  // namespace vandrel::history
