#pragma once
// The exam work table `edit1` (and `finalfile`, which has its fields): one row per passage piece,
// typed piece i beside passage piece i. Evaluations build the rows in memory and write them in
// one go at the end.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vandrel::exams {

struct WorkRow {
    std::string word;  // passage piece (from row 2 on with the blank before it)
    int no = 0;        // row number, from 1
    int start = 0;     // where the colouring of the passage word begins
    int slen = 0;      // length of `word`
    std::string mach;  // typed piece (from row 2 on with the blank before it)
    int start_t = 0;   // position of `mach` in the typed text, from 0
    int slen_t = 0;    // length of `mach`
    bool found = false;
    int pos = 0;       // the passage row the typed word matched; 0: none
    std::string des;   // the typed word's verdict: "found at17", ...
    std::string rem;   // the rule (or class) that marked the passage row
    std::string type;  // "Skiped", or what the screen keeps there
    std::string final;
    friend bool operator==(const WorkRow&, const WorkRow&) = default;
};

// Replaces table `name` of `folder` ("edit1" or "finalfile") by `rows`: the old table (whatever
// its layout) gives way to an empty one, and all rows go in with one write. False when the table
// could not be written; the figures of an evaluation do not depend on it.
bool writeWorkTable(const std::filesystem::path& folder, std::string_view name, const std::vector<WorkRow>& rows);

// The rows of table `name` of `folder`, in record order (empty when it is missing or damaged).
std::vector<WorkRow> readWorkTable(const std::filesystem::path& folder, std::string_view name);

}  // namespace vandrel::exams
