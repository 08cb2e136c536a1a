#pragma once
// Builds the shipped passage library (the tables tmp and tmpldchindi) from its text sources.
//
// A source folder holds tmp/NNN.txt and tmpldchindi/NNN.txt, NNN being the record number
// (001, 002, ...; consecutive from 1). Each file is UTF-8 with one line per field:
//     name: <title>
//     dataeng: <English text>      (tmp only)
//     data: <Hindi text in Unicode Devanagari>
// Blank lines are ignored; a field may be left out. Titles and English are printable ASCII;
// Hindi is converted to the "DevLys 010" code page: `data` with Alt codes, `datanoalt` (tmp
// only) with the keyboard's bytes alone. The record numbers mean what `passage_ranges`
// (services/passage_library.h) says: the bilingual articles need the keyboard spelling (the Hindi
// exam modes read it), elsewhere a passage that needs an Alt code gets an empty datanoalt; every
// record of the open-ended numeric range must be a numeric passage (figures, no Hindi).
#include <filesystem>
#include <string>
#include <vector>

namespace vandrel::library {

enum class Kind { Tmp, HindiAdvance };  // tmp: name, dataeng, data; tmpldchindi: name, data

struct Source {
    Kind kind = Kind::Tmp;
    int recno = 0;
    std::filesystem::path file;
    std::string name, dataeng, data;  // as written in the file (data in UTF-8)
};

// Reads every NNN.txt of `folder` in record order. Each fault (bad file name, gap in the
// numbering, malformed line, missing title) is added to `problems` as "<file>: <what>".
std::vector<Source> readSources(const std::filesystem::path& folder, Kind kind, std::vector<std::string>& problems);

struct BuildResult {
    std::vector<std::string> problems;  // empty: both tables were written
    std::vector<std::string> notes;     // worth knowing, not wrong
    int tmpRecords = 0;
    int hindiAdvanceRecords = 0;
    bool ok() const { return problems.empty(); }
};

// Checks and converts everything first; only when nothing is wrong it rewrites
// <out>/tmp.dbf+.fpt and <out>/tmpldchindi.dbf+.fpt. Identical sources give identical bytes: the
// header date comes from SOURCE_DATE_EPOCH, which is set to a fixed day when it is not set.
BuildResult build(const std::filesystem::path& passages, const std::filesystem::path& out);

}  // namespace vandrel::library
