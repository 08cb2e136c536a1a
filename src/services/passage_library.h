#pragma once
// The passage library: the table `tmp` (and `tmpldchindi`), read in record order. Titles are
// compared with leading and trailing blanks removed and letters in upper case, as whole texts.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/table.h"

namespace vandrel {

struct RecordRange {
    int first = 1;
    int last = -1;  // -1: to the last record of the table
    constexpr bool contains(int recno) const { return recno >= first && (last < 0 || recno <= last); }
};

// What the record numbers of `tmp` hold. The screens list these ranges and the library builder
// and its tests check the shipped passages against them, so a range is changed here alone.
namespace passage_ranges {
inline constexpr RecordRange kEveryRecord{1, -1};
inline constexpr RecordRange kPracticeSets{1, 18};
inline constexpr RecordRange kBilingualArticles{19, 118};  // the ones with a keyboard-only Hindi text
inline constexpr RecordRange kEnglishArticles{119, 165};
// Open-ended: every record after the articles is a numeric passage, as many as the table holds;
// the library builder refuses one there that is not.
inline constexpr RecordRange kNumeric{kEnglishArticles.last + 1, -1};

inline constexpr RecordRange kHindiPractice{kPracticeSets.first, kBilingualArticles.last};
inline constexpr RecordRange kArticles{kBilingualArticles.first, kEnglishArticles.last};
// The Hindi passage editor at opening: the bilingual articles and the first English-only one.
inline constexpr RecordRange kHindiEditorAtOpening{kBilingualArticles.first, kEnglishArticles.first};
}  // namespace passage_ranges

class PassageLibrary {
public:
    // `table` is "tmp" or "tmpldchindi", opened by name in `folder` at every call.
    PassageLibrary(std::filesystem::path folder, std::string table = "tmp");

    // The stored titles (trailing blanks kept) of the records in `range`, in record order.
    // A missing or damaged table gives an empty list.
    std::vector<std::string> titles(RecordRange range) const;

    // The first record, in record order, whose title equals `title`; nothing when none does.
    std::optional<Record> lookup(std::string_view title) const;
    // `field` of the first matching record with leading and trailing blanks removed.
    std::optional<std::string> text(std::string_view title, std::string_view field) const;

    // Writes `value` into `field` of every record whose title equals `title` (the editors).
    // Returns the number of records changed, or -1 when the table could not be written.
    int writeBack(std::string_view title, std::string_view field, std::string_view value) const;

    // The comparison key of a title: trimmed and upper-cased.
    static std::string titleKey(std::string_view title);

private:
    std::filesystem::path m_folder;
    std::string m_table;
};

}  // namespace vandrel
