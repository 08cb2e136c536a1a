#include "similarity.h"

#include <utility>
#include <vector>

namespace vandrel {

namespace {

struct Part {
    std::string_view a;
    std::string_view b;
};

// The first strictly longest common run of a and b, in the order of its start in a, then in b.
// Run lengths are found from the ends backwards, one row at a time; walking backwards, a run
// at least as long replaces the best, so the run kept is the one found first going forwards.
struct Run {
    std::size_t length = 0, pos1 = 0, pos2 = 0;
};

Run longestRun(std::string_view a, std::string_view b) {
    Run best;
    std::vector<std::size_t> next(b.size() + 1, 0), row(b.size() + 1, 0);
    for (std::size_t p = a.size(); p-- > 0;) {
        for (std::size_t q = b.size(); q-- > 0;) {
            row[q] = a[p] == b[q] ? next[q + 1] + 1 : 0;
            if (row[q] != 0 && row[q] >= best.length) best = {row[q], p, q};
        }
        std::swap(next, row);
    }
    return best;
}

}  // namespace

std::size_t Similar_Chars(std::string_view str1, std::size_t len1, std::string_view str2, std::size_t len2) {
    std::size_t sum = 0;
    std::vector<Part> parts{{str1.substr(0, len1), str2.substr(0, len2)}};
    while (!parts.empty()) {
        const Part part = parts.back();
        parts.pop_back();
        if (part.a.empty() || part.b.empty()) continue;
        const Run run = longestRun(part.a, part.b);
        if (run.length == 0) continue;
        sum += run.length;
        parts.push_back({part.a.substr(0, run.pos1), part.b.substr(0, run.pos2)});
        parts.push_back({part.a.substr(run.pos1 + run.length), part.b.substr(run.pos2 + run.length)});
    }
    return sum;
}

std::size_t Similar_Text(std::string_view str1, std::string_view str2, double* percent) {
    const std::size_t total = str1.size() + str2.size();
    if (total == 0) {
        if (percent) *percent = 0;
        return 0;
    }
    const std::size_t sim = Similar_Chars(str1, str1.size(), str2, str2.size());
    if (percent) *percent = static_cast<double>(sim) * 2.0 / static_cast<double>(total);
    return sim;
}

namespace {
std::string_view trimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}
double percentOf(std::string_view a, std::string_view b) {
    double fraction = 0;
    Similar_Text(a, b, &fraction);
    return fraction * 100.0;
}
}  // namespace

double Similarity_Accuracy(std::string_view passage, std::string_view typed) {
    constexpr std::size_t kHalf = 3999;
    const std::size_t l = trimBlanks(typed).size();
    std::string_view piece = trimBlanks(passage).substr(0, l);
    if (l < kHalf + 1) return percentOf(piece, typed);
    const auto last = piece.find_last_not_of(' ');
    piece = last == std::string_view::npos ? std::string_view() : piece.substr(0, last + 1);
    const double t1 = percentOf(piece.substr(0, kHalf), typed.substr(0, kHalf));
    const std::string_view trimmed = trimBlanks(typed);
    const double t2 = percentOf(piece.size() > kHalf ? piece.substr(kHalf) : std::string_view(),
                                trimmed.size() > kHalf ? trimmed.substr(kHalf) : std::string_view());
    return (t1 + t2) / 2.0;
}

}  // namespace vandrel
