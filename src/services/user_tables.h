#pragma once
// The tables that ship empty: the user's own tables and the exam work tables. They live in the
// program folder, start empty (or with their first record) and are never overwritten by the build
// once they exist.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/table.h"

namespace vandrel {

struct UserTable {
    std::string name;                                           // table name, without extension
    const Layout& (*layout)();                                  // its layout (services/table_layouts.h)
    std::vector<Record> (*seed)(const Table& fresh) = nullptr;  // the records a new table starts with
};

// Every user table, in the order they are created.
const std::vector<UserTable>& userTables();

struct UserTablesReport {
    std::vector<std::string> created;  // tables that were missing and are now written
    std::vector<std::string> kept;     // tables that were there already (also damaged ones)
    std::vector<std::string> failed;   // "name: reason" for every table that could not be written
    bool ok() const { return failed.empty(); }
};

// Creates, in `folder`, every user table that is missing. A table that exists in any form
// (a damaged one too) is left exactly as it is.
UserTablesReport createMissingUserTables(const std::filesystem::path& folder);

}  // namespace vandrel
