#include "work_table.h"

#include <cmath>

#include "platform/table.h"
#include "services/table_layouts.h"

namespace vandrel::exams {

bool writeWorkTable(const std::filesystem::path& folder, std::string_view name, const std::vector<WorkRow>& rows) {
    // A work table holds nothing worth keeping between evaluations: a fresh empty table replaces
    // it without reading it first, whatever layout or state it had.
    Table table = Table::create(folder / (std::string(name) + ".dbf"), layouts::edit1(), true);
    if (!table.ok()) return false;
    std::vector<Record> records;
    records.reserve(rows.size());
    const Record blank = table.blankRecord();
    for (const WorkRow& row : rows) {
        Record& r = records.emplace_back(blank);
        bool ok = r.setText("word", row.word) && r.setNumber("no", row.no) && r.setNumber("start", row.start) &&
                  r.setNumber("slen", row.slen) && r.setText("mach", row.mach) && r.setNumber("start_t", row.start_t) &&
                  r.setNumber("slen_t", row.slen_t) && r.setLogical("found", row.found) &&
                  r.setNumber("pos", row.pos) && r.setText("des", row.des) && r.setText("rem", row.rem) &&
                  r.setText("type", row.type) && r.setText("final", row.final);
        if (!ok) return false;
    }
    return table.appendMany(records);
}

std::vector<WorkRow> readWorkTable(const std::filesystem::path& folder, std::string_view name) {
    std::vector<WorkRow> rows;
    const Table table = Table::open(folder, name);
    const auto trimmed = [](std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    };
    const auto whole = [](double v) { return static_cast<int>(std::lround(v)); };
    table.scan([&](int, const Record& r) {
        rows.push_back({r.text("word"), whole(r.number("no")), whole(r.number("start")), whole(r.number("slen")),
                        r.text("mach"), whole(r.number("start_t")), whole(r.number("slen_t")), r.logical("found"),
                        whole(r.number("pos")), trimmed(r.text("des")), trimmed(r.text("rem")), r.text("type"),
                        r.text("final")});
    });
    return rows;
}

}  // namespace vandrel::exams
