#include "work_table.h"

#include <cmath>

#include "platform/table.h"
#include "platform/trim.h"
#include "services/table_layouts.h"

namespace vandrel::exams {

bool writeWorkTable(const std::filesystem::path& folder, std::string_view name, const std::vector<WorkRow>& rows) {
    // A work table holds nothing worth keeping between evaluations, and every evaluation empties
    // it first. So the old files go, and the new table is written whole in one atomic write:
    // meanwhile the table is missing, which reads as empty, never half-written.
    namespace fs = std::filesystem;
    const fs::path dbf = folder / (std::string(name) + ".dbf");
    std::error_code ec;
    fs::remove(dbf, ec);
    fs::remove(fs::path(dbf).replace_extension(".fpt"), ec);
    Table table = Table::open(dbf);
    if (table.status() == TableStatus::Missing)
        table.setLayout(layouts::edit1());
    else  // a file under another spelling of the name, or one that could not be removed
        table = Table::create(table.path(), layouts::edit1(), true);
    if (table.layout().empty()) return false;

    // Only what differs from a fresh row is set: zeros, false and empty texts are the template's.
    Record fresh = table.blankRecord();
    for (const char* field : {"no", "start", "slen", "start_t", "slen_t", "pos"}) fresh.setNumber(field, 0);
    fresh.setLogical("found", false);
    std::vector<Record> records;
    records.reserve(rows.size());
    for (const WorkRow& row : rows) {
        Record& r = records.emplace_back(fresh);
        bool ok = r.setNumber("no", row.no);
        const auto text = [&](const char* field, const std::string& value) {
            if (!value.empty()) ok = r.setText(field, value) && ok;
        };
        const auto number = [&](const char* field, int value) {
            if (value != 0) ok = r.setNumber(field, value) && ok;
        };
        text("word", row.word);
        number("start", row.start);
        number("slen", row.slen);
        text("mach", row.mach);
        number("start_t", row.start_t);
        number("slen_t", row.slen_t);
        if (row.found) ok = r.setLogical("found", true) && ok;
        number("pos", row.pos);
        text("des", row.des);
        text("rem", row.rem);
        text("type", row.type);
        text("final", row.final);
        if (!ok) return false;
    }
    return table.appendMany(records);
}

std::vector<WorkRow> readWorkTable(const std::filesystem::path& folder, std::string_view name) {
    std::vector<WorkRow> rows;
    const Table table = Table::open(folder, name);
    const auto trimmed = [](std::string_view s) { return std::string(trimTrailingBlanks(s)); };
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
