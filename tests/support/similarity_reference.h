// The similarity measure written the plain way, as the reference the program's routine is checked
// and timed against: every pair of start places is tried, text 1's in the outer loop, and only a
// strictly longer run replaces the best, so the first longest run wins. Its time grows with the
// product of the two lengths at every level of parts.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "services/similarity.h"

namespace vandrel::reference {

// The first longest common run of a and b (length 0 when they share no byte). Run lengths are
// found from the ends backwards, one row at a time; walking backwards, a run at least as long
// replaces the best, so the run kept is the one found first going forwards.
inline CommonRun firstLongestRun(std::string_view a, std::string_view b) {
    CommonRun best;
    std::vector<std::size_t> next(b.size() + 1, 0), row(b.size() + 1, 0);
    for (std::size_t p = a.size(); p-- > 0;) {
        for (std::size_t q = b.size(); q-- > 0;) {
            row[q] = a[p] == b[q] ? next[q + 1] + 1 : 0;
            if (row[q] != 0 && row[q] >= best.length) best = {p, q, row[q]};
        }
        std::swap(next, row);
    }
    return best;
}

// Every run counted, as places in the whole texts: the run of each part, then its left and its
// right parts, through a list of parts so that any depth is followed.
inline std::vector<CommonRun> commonRuns(std::string_view a, std::string_view b) {
    struct Part {
        std::size_t at1, at2;
        std::string_view a, b;
    };
    std::vector<CommonRun> runs;
    std::vector<Part> parts{{0, 0, a, b}};
    while (!parts.empty()) {
        const Part part = parts.back();
        parts.pop_back();
        if (part.a.empty() || part.b.empty()) continue;
        const CommonRun r = firstLongestRun(part.a, part.b);
        if (r.length == 0) continue;
        runs.push_back({part.at1 + r.pos1, part.at2 + r.pos2, r.length});
        parts.push_back({part.at1, part.at2, part.a.substr(0, r.pos1), part.b.substr(0, r.pos2)});
        const std::size_t end1 = r.pos1 + r.length, end2 = r.pos2 + r.length;
        parts.push_back({part.at1 + end1, part.at2 + end2, part.a.substr(end1), part.b.substr(end2)});
    }
    return runs;
}

inline std::size_t similarChars(std::string_view a, std::string_view b) {
    std::size_t sum = 0;
    for (const CommonRun& r : commonRuns(a, b)) sum += r.length;
    return sum;
}

}  // namespace vandrel::reference
