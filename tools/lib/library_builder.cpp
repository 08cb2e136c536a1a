/*
 * Reads numbered text files into Source values, checks them, converts their Hindi text and writes
 * two tables. Faults collect in one problems vector shared by the steps, so a single run reports
 * faults from many files, and build() writes nothing unless that vector is empty. A record's
 * number is not stored in its row: it is the row's position, which is why readSources() sorts by
 * number and treats a gap as a fault. The epoch variable has to be set before write() runs,
 * because the header date comes from it.
 */
#include "library_builder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "lib/devlys.h"
#include "platform/table.h"
#include "platform/trim.h"
#include "services/passage_library.h"
#include "services/table_layouts.h"

namespace vandrel::library {

namespace fs = std::filesystem;

namespace {

// 2024-01-01 00:00 UTC: the header date of the shipped tables when the build names none.
constexpr const char* kFixedEpoch = "1704067200";
constexpr std::size_t kTitleWidth = 60;

// Folder and file name, such as "tmp/007.txt"; the folder is needed because both source folders
// number from 001.
std::string label(const fs::path& file) {
    return file.parent_path().filename().string() + "/" + file.filename().string();
}

std::string recnoName(int recno) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", recno);
    return buf;
}

// A record number from a file stem written with at least three digits and no extra zeros.
int recnoOf(const std::string& stem) {
    // Six digits at most keep std::stoi within int, and the digit test keeps it from throwing; an
    // empty stem fails on its length.
    if (stem.size() < 3 || stem.size() > 6 ||
        !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const int n = std::stoi(stem);
    // Formatting the number again rejects padding: "0012" gives 12, whose name is "012", so the
    // result is 0, while "1000" is accepted. Each number thus has exactly one valid stem, and
    // "000" yields 0, which the caller refuses.
    return recnoName(n) == stem ? n : 0;
}

// The first byte outside 0x20..0x7E as text, or an empty string when there is none. Reading as
// unsigned char makes a UTF-8 lead byte print as "0xC3" rather than as a sign-extended negative
// number.
std::string firstNonPrintable(std::string_view s) {
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7E) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "0x%02X", c);
            return buf;
        }
    return {};
}

// Fills `src` from one file and returns false if anything was wrong. It carries on after a bad
// line so that the other faults of the file are reported too.
bool parse(const fs::path& file, Kind kind, Source& src, std::vector<std::string>& problems) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problems.push_back(label(file) + ": cannot be read");
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    // A byte order mark left in place would become part of the first key, and "name" would not be
    // recognised.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);

    bool good = true;
    std::map<std::string, int> seen;
    std::istringstream lines(text);
    std::string line;
    for (int lineNo = 1; std::getline(lines, line); ++lineNo) {
        // The file is opened in binary, so CRLF endings arrive here; a kept CR would fail the
        // printable check on titles and English text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (trimWhiteSpace(line).empty()) continue;
        // The first ": " splits the line, so "name: Part 1: Trade" has the title "Part 1: Trade".
        // Without a separator the key is empty and matches no field, so `sep` is valid wherever a
        // field was found.
        const auto sep = line.find(": ");
        const std::string key = sep == std::string::npos ? std::string() : line.substr(0, sep);
        std::string* field = key == "name"                           ? &src.name
                             : key == "dataeng" && kind == Kind::Tmp ? &src.dataeng
                             : key == "data"                         ? &src.data
                                                                     : nullptr;
        const std::string where = label(file) + ": line " + std::to_string(lineNo) + ": ";
        if (!field) {
            problems.push_back(where + (kind == Kind::Tmp ? "expected \"name: \", \"dataeng: \" or \"data: \""
                                                          : "expected \"name: \" or \"data: \""));
            good = false;
            continue;
        }
        // The first value stays; a repeated field is reported with the line that set it.
        if (auto it = seen.find(key); it != seen.end()) {
            problems.push_back(where + key + " given again (first on line " + std::to_string(it->second) + ")");
            good = false;
            continue;
        }
        seen[key] = lineNo;
        *field = line.substr(sep + 2);
    }
    if (trimBlanks(src.name).empty()) {
        problems.push_back(label(file) + ": no title (a \"name: \" line)");
        good = false;
    }
    // For the Hindi table dataeng is never filled, so its check passes on the empty string.
    for (auto [field, value] : {std::pair{"name", &src.name}, std::pair{"dataeng", &src.dataeng}}) {
        if (const auto bad = firstNonPrintable(*value); !bad.empty()) {
            problems.push_back(label(file) + ": " + field + " is not printable ASCII (byte " + bad + ")");
            good = false;
        }
    }
    if (src.name.size() > kTitleWidth) {
        problems.push_back(label(file) + ": title longer than " + std::to_string(kTitleWidth) + " characters");
        good = false;
    }
    return good;
}

struct Hindi {
    std::string withAlt, keyboard;
};

// The records whose keyboard-only spelling the screens read (the Hindi exam modes and editor).
bool keyboardSpellingRead(int recno) { return passage_ranges::kBilingualArticles.contains(recno); }

// A negative `last` marks a range that runs to the end of the table.
std::string rangeText(RecordRange r) {
    return "records " + recnoName(r.first) + (r.last < 0 ? " onward" : " to " + recnoName(r.last));
}

// The numeric range runs to the end of the table, so whatever is added after the articles is
// offered as a numeric passage: an article put there would show on the wrong screen. A numeric
// passage has figures in at least one word of ten (the articles have them in fewer than 3 in 100)
// and no Hindi text.
void checkNumeric(const Source& s, std::vector<std::string>& problems) {
    if (s.kind != Kind::Tmp || !passage_ranges::kNumeric.contains(s.recno)) return;
    const std::string where = label(s.file) + ": " + rangeText(passage_ranges::kNumeric) + " are numeric passages: ";
    int words = 0, withFigures = 0;
    std::istringstream in(s.dataeng);
    for (std::string w; in >> w;) {
        ++words;
        if (std::any_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; })) ++withFigures;
    }
    // Compared in whole numbers: 3 words with figures are enough for 30 words (30 < 30 is false)
    // but not for 31. Empty English text has no words and fails as well.
    if (words == 0 || withFigures * 10 < words)
        problems.push_back(where + "dataeng has figures in " + std::to_string(withFigures) + " of " +
                           std::to_string(words) + " words, needs one word in ten");
    if (!s.data.empty()) problems.push_back(where + "no Hindi text (data) belongs here");
}

// The Hindi text in both spellings. A sign the font cannot spell is a problem; one that only an
// Alt code spells is a problem where the keyboard spelling is read, and elsewhere leaves the
// record without one (an empty datanoalt rather than a text with signs left out).
Hindi convert(const Source& s, BuildResult& result) {
    const auto a = devlys::fromUnicode(s.data, devlys::Mode::WithAltCodes);
    const auto k = devlys::fromUnicode(s.data, devlys::Mode::KeyboardOnly);
    for (char32_t cp : a.unmapped)
        result.problems.push_back(label(s.file) + ": data: " + devlys::describe(cp) + " has no spelling in DevLys 010");
    // Signs that fail in both modes were reported above, so only those that Alt codes can supply
    // are gathered here.
    std::string altOnly;
    for (char32_t cp : k.unmapped)
        if (std::find(a.unmapped.begin(), a.unmapped.end(), cp) == a.unmapped.end())
            altOnly += (altOnly.empty() ? "" : ", ") + devlys::describe(cp);
    if (altOnly.empty()) return {a.bytes, k.bytes};
    if (s.kind == Kind::Tmp && keyboardSpellingRead(s.recno))
        result.problems.push_back(label(s.file) + ": data: " + altOnly +
                                  " has no spelling without Alt codes (datanoalt of " +
                                  rangeText(passage_ranges::kBilingualArticles) + " needs one)");
    else if (s.kind == Kind::Tmp)
        result.notes.push_back(label(s.file) + ": no datanoalt: " + altOnly + " needs an Alt code");
    // The keyboard spelling is dropped whole, since its bytes lack the unmapped signs. A record of
    // the Hindi table gets here without a note, as that table has no datanoalt field.
    return {a.bytes, {}};
}

void checkTitlesUnique(const std::vector<Source>& sources, std::vector<std::string>& problems) {
    std::map<std::string, const Source*> byKey;
    for (const auto& s : sources) {
        // emplace keeps the first entry, so a third duplicate also names the first file. Titles
        // are compared by their key, not by their exact text. The stored pointers stay good
        // because `sources` is not changed during the loop.
        const auto [it, fresh] = byKey.emplace(PassageLibrary::titleKey(s.name), &s);
        if (!fresh)
            problems.push_back(label(s.file) + ": title \"" + s.name + "\" is already the title of " +
                               label(it->second->file));
    }
}

using Fields = std::vector<std::pair<const char*, std::string>>;

// Appends the rows in the order given, which fixes their record numbers.
bool write(const fs::path& path, const Layout& layout, const std::vector<Fields>& rows,
           std::vector<std::string>& problems) {
    Table t = Table::create(path, layout, true);
    std::vector<Record> records;
    for (const auto& row : rows) {
        Record r = t.blankRecord();
        for (const auto& [field, value] : row) r.setText(field, value);
        records.push_back(std::move(r));
    }
    if (!t.ok() || !t.appendMany(records)) {
        problems.push_back(path.string() + ": cannot be written: " + t.error());
        return false;
    }
    return true;
}

}  // namespace

std::vector<Source> readSources(const fs::path& folder, Kind kind, std::vector<std::string>& problems) {
    std::vector<Source> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        problems.push_back(folder.string() + ": no such folder");
        return out;
    }
    // Directory order is unspecified; the map puts the files in record order for the gap check and
    // for the output.
    std::map<int, fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
        const int recno = recnoOf(entry.path().stem().string());
        if (recno <= 0)
            problems.push_back(label(entry.path()) + ": not a record file name (expected NNN.txt, from 001)");
        else
            files.emplace(recno, entry.path());
    }
    int expected = 1;
    for (const auto& [recno, path] : files) {
        // With 001, 002 and 005 present, 3 is expected at 005 and the message says records 003 to
        // 004 are missing.
        if (recno != expected) {
            const std::string missing = recno - 1 == expected ? "record " + recnoName(expected) + " is missing"
                                                              : "records " + recnoName(expected) + " to " +
                                                                    recnoName(recno - 1) + " are missing";
            problems.push_back(label(path) + ": " + missing + " before it (records run from 001 without gaps)");
        }
        // Counting resumes from the number found, so one gap is reported once and not again for
        // every later file.
        expected = recno + 1;
        Source s;
        s.kind = kind;
        s.recno = recno;
        s.file = path;
        // A file that fails to parse is left out, so the later checks do not see it; its problems
        // are already recorded and stop the build.
        if (parse(path, kind, s, problems)) out.push_back(std::move(s));
    }
    return out;
}

BuildResult build(const fs::path& passages, const fs::path& out) {
    BuildResult result;
    auto& problems = result.problems;
    const auto tmp = readSources(passages / "tmp", Kind::Tmp, problems);
    const auto hindi = readSources(passages / "tmpldchindi", Kind::HindiAdvance, problems);
    // Titles are checked for each table separately, so both tables may use the same one.
    checkTitlesUnique(tmp, problems);
    for (const auto& s : tmp) checkNumeric(s, problems);
    checkTitlesUnique(hindi, problems);

    std::vector<Fields> tmpRows, hindiRows;
    for (const auto& s : tmp) {
        auto h = convert(s, result);
        tmpRows.push_back({{"name", s.name},
                           {"dataeng", s.dataeng},
                           {"data", std::move(h.withAlt)},
                           {"datanoalt", std::move(h.keyboard)}});
    }
    // Only the Alt-code spelling is kept here.
    for (const auto& s : hindi) hindiRows.push_back({{"name", s.name}, {"data", convert(s, result).withAlt}});
    // Conversion adds problems too, so this test must follow both loops. Past it, no file was
    // dropped and no number skipped: row i holds record i + 1.
    if (!problems.empty()) return result;

    ::setenv("SOURCE_DATE_EPOCH", kFixedEpoch, 0);
    std::error_code ec;
    fs::create_directories(out, ec);
    // The second table is attempted only after the first succeeds, and the counts stay 0 unless
    // both are written.
    if (write(out / "tmp.dbf", layouts::tmp(), tmpRows, problems) &&
        write(out / "tmpldchindi.dbf", layouts::tmpldchindi(), hindiRows, problems)) {
        result.tmpRecords = static_cast<int>(tmpRows.size());
        result.hindiAdvanceRecords = static_cast<int>(hindiRows.size());
    }
    return result;
}

}  // namespace vandrel::library
