#pragma once
// The result history `result` without its screen: saving a summary into it, the saved tests of
// one language, the records of one test, emptying it. One saved test is the group of records
// that share its `name`.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table.h"

namespace vandrel::history {

// What a save stamps on each record it appends.
struct TestStamp {
    std::string name;      // fname: dd/mm/yy hh:mm:ss
    std::string psname;    // fpsname
    std::string accuracy;  // facc, as shown
    std::string gross;     // fgwpm
    std::string net;       // fnwpm
    std::string language;  // "HINDI" or "ENGLISH"
};

struct SaveOutcome {
    bool ok = false;  // the records are in result (or there were none to save)
    int appended = 0;
    std::string error;  // why not, when !ok
};

// Appends the records of smry `rows` (no, right, wrong, per) to `result` in `folder`, in order,
// each stamped with `stamp`, in one atomic write; records saved before are left as they are.
// No rows: nothing is written and the save counts as done. A missing result is created; a
// damaged one is refused, never overwritten.
SaveOutcome saveTest(const std::filesystem::path& folder, const std::vector<Record>& rows, const TestStamp& stamp);

// The saved tests of `language` (compared trimmed and upper-cased), each name once, in the order
// the tests were saved: a test is placed where its name first appears in record order, and
// belongs to the language of that first record. This is the order of the list, `nameun`.
std::vector<std::string> savedTests(const Table& result, std::string_view language);

// The record numbers, in record order, of the test whose trimmed name is `name` trimmed.
std::vector<int> recordsOfTest(const Table& result, std::string_view name);

// Removes every record of `result` (both languages) in one atomic write. A missing table has
// nothing to remove; a damaged one cannot be emptied (false, and it stays as it is). On false,
// `error` (when given) says why, naming the file.
bool removeAllTests(const std::filesystem::path& folder, std::string* error = nullptr);

}  // namespace vandrel::history
