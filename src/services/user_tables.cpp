#include "user_tables.h"

#include "table_layouts.h"

namespace vandrel {

namespace {

// `target` always has its one record: a fresh target of 0.
std::vector<Record> targetSeed(const Table& fresh) {
    Record record = fresh.blankRecord();
    record.setNumber("target", 0);
    return {record};
}

}  // namespace

const std::vector<UserTable>& userTables() {
    static const std::vector<UserTable> tables = {
        {"reg", &layouts::reg, nullptr},
        {"target", &layouts::target, &targetSeed},
        {"result", &layouts::result, nullptr},
        {"per", &layouts::per, nullptr},
        {"perhindi", &layouts::per, nullptr},
        // The exam screens' work tables ship empty with their layout; every evaluation refills them.
        {"edit1", &layouts::edit1, nullptr},
        {"finalfile", &layouts::edit1, nullptr},
    };
    return tables;
}

UserTablesReport createMissingUserTables(const std::filesystem::path& folder) {
    UserTablesReport report;
    for (const UserTable& t : userTables()) {
        // Opening matches the name ignoring case, so "REG.DBF" counts as there.
        if (Table::open(folder, t.name).status() != TableStatus::Missing) {
            report.kept.push_back(t.name);
            continue;
        }
        Table table = Table::create(folder / (t.name + ".dbf"), t.layout());
        bool written = table.ok();
        if (written && t.seed) written = table.appendMany(t.seed(table));
        if (written) {
            report.created.push_back(t.name);
        } else {
            report.failed.push_back(t.name + ": " + (table.error().empty() ? "not written" : table.error()));
        }
    }
    return report;
}

}  // namespace vandrel
