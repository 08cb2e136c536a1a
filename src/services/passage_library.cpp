#include "passage_library.h"

#include <algorithm>

#include "platform/trim.h"

namespace vandrel {

PassageLibrary::PassageLibrary(std::filesystem::path folder, std::string table)
    : m_folder(std::move(folder)), m_table(std::move(table)) {}

std::string PassageLibrary::titleKey(std::string_view title) {
    std::string key(trimBlanks(title));
    // Letters only: the bytes above 127 are Hindi glyphs in the legacy font, not accented letters.
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

std::vector<std::string> PassageLibrary::titles(RecordRange range) const {
    const Table t = Table::open(m_folder, m_table);
    std::vector<std::string> out;
    if (!t.ok()) return out;
    const int first = std::max(range.first, 1);
    // A negative last means the end of the table, and a larger one is cut to the record count:
    // {19, 119} on 50 records gives records 19 to 50. When first lies beyond the end, the loop
    // does not run and the list is empty.
    const int last = range.last < 0 ? t.count() : std::min(range.last, t.count());
    for (int recno = first; recno <= last; ++recno) out.push_back(t.record(recno).text("name"));
    return out;
}

std::optional<Record> PassageLibrary::lookup(std::string_view title) const {
    const Table t = Table::open(m_folder, m_table);
    if (!t.ok()) return std::nullopt;
    const std::string key = titleKey(title);
    // Both sides go through titleKey, so " Lesson one" finds a record stored as "LESSON ONE   ".
    const auto recno = t.locate([&](const Record& r) { return titleKey(r.text("name")) == key; });
    if (!recno) return std::nullopt;
    return t.record(*recno);
}

std::optional<std::string> PassageLibrary::text(std::string_view title, std::string_view field) const {
    const auto r = lookup(title);
    if (!r) return std::nullopt;
    return std::string(trimBlanks(r->text(field)));
}

int PassageLibrary::writeBack(std::string_view title, std::string_view field, std::string_view value) const {
    Table t = Table::open(m_folder, m_table);
    // A missing table holds nothing to change and counts as 0 records; any other failed opening is
    // reported as -1.
    if (!t.ok()) return t.status() == TableStatus::Missing ? 0 : -1;
    const std::string key = titleKey(title);
    std::vector<int> matches;
    t.scan([&](int recno, const Record& r) {
        if (titleKey(r.text("name")) == key) matches.push_back(recno);
    });
    if (matches.empty()) return 0;
    // Every value is checked before the first write, so a field the layout lacks changes nothing.
    std::vector<std::pair<int, Record>> changed;
    for (int recno : matches) {
        // This is a copy, so the table keeps its old record until replaceMany.
        Record r = t.record(recno);
        if (!r.setText(field, value)) return -1;
        changed.emplace_back(recno, std::move(r));
    }
    // All matching records in one write: either every one changes or none does.
    if (!t.replaceMany(changed)) return -1;
    return static_cast<int>(matches.size());
}

}  // namespace vandrel
