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
    int last = -1;   // -1: to the last record of the table
};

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

} // namespace vandrel
