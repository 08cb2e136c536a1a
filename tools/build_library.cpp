// vandrel_build_library <passages dir> <out dir>: writes the shipped passage library (tmp and
// tmpldchindi) from its text sources, or names every fault and writes nothing.
#include <cstdio>

#include "lib/library_builder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <passages dir> <out dir>\n", argv[0]);
        return 2;
    }
    const auto result = vandrel::library::build(argv[1], argv[2]);
    for (const auto& p : result.problems) std::fprintf(stderr, "vandrel_build_library: %s\n", p.c_str());
    if (!result.ok()) {
        std::fprintf(stderr, "vandrel_build_library: %zu problem(s); the passage library was not written\n",
                     result.problems.size());
        return 1;
    }
    for (const auto& n : result.notes) std::printf("vandrel_build_library: note: %s\n", n.c_str());
    std::printf("vandrel_build_library: tmp %d records, tmpldchindi %d records\n", result.tmpRecords,
                result.hindiAdvanceRecords);
    return 0;
}
