// vandrel_make_tables <program dir>: creates the user's tables that are missing there.
// Tables that exist are never touched, so a user's data survives every build.
#include <cstdio>

#include "services/user_tables.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vandrel_make_tables <program dir>\n");
        return 2;
    }
    const vandrel::UserTablesReport report = vandrel::createMissingUserTables(argv[1]);
    for (const auto& name : report.created) std::printf("created %s\n", name.c_str());
    for (const auto& failure : report.failed) std::fprintf(stderr, "vandrel_make_tables: %s\n", failure.c_str());
    return report.ok() ? 0 : 1;
}
