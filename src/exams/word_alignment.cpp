/*
 * Walks the typed words once, keeping a 1-based window of passage rows that each match moves
 * forward. A typed word without a match keeps the default entry, so the result stays parallel to
 * `typed`.
 */
#include "word_alignment.h"

#include <algorithm>

namespace vandrel::exams {

WordTest exactTest() {
    return {"found at", 1, [](std::string_view typed, std::span<const std::string_view> passage, size_t j) {
                return typed == passage[j];
            }};
}

WordTest joinedPairTest() {
    return {"+Half found at", 2, [](std::string_view typed, std::span<const std::string_view> passage, size_t j) {
                if (j + 1 >= passage.size()) return false;
                const std::string_view first = passage[j], second = passage[j + 1];
                // The length check comes first and keeps both `substr` calls in range; "tobe"
                // passes for "to" and "be".
                return typed.size() == first.size() + second.size() && typed.substr(0, first.size()) == first &&
                       typed.substr(first.size()) == second;
            }};
}

std::vector<WordMatch> alignWords(std::span<const std::string_view> typed, std::span<const std::string_view> passage,
                                  const std::vector<WordTest>& tests, const WindowOptions& options) {
    std::vector<WordMatch> out(typed.size());
    const long long rows = static_cast<long long>(passage.size());
    const int window = std::max(options.window, 1);
    long long lastFoundAt = 1, findTill = options.firstWindow, foundRec = 0;  // 1-based rows
    for (size_t k = 0; k < typed.size(); ++k) {
        bool found = false;
        for (long long j = lastFoundAt; j <= std::min(findTill, rows) && !found; ++j) {
            for (size_t t = 0; t < tests.size(); ++t) {
                if (!tests[t].passes(typed[k], passage, static_cast<size_t>(j - 1))) continue;
                out[k] = {static_cast<int>(j), static_cast<int>(t)};
                foundRec = j;
                // A joined pair found at row 3 covers 3 and 4; with window 6 the next search runs
                // from 5 to 10.
                lastFoundAt = j + std::max(tests[t].covers, 1);
                findTill = lastFoundAt + window - 1;
                found = true;
                break;
            }
        }
        if (!found && options.onMiss == MissRule::AfterLastMatch) {
            // Before any match `foundRec` is 0, so with the default options a first miss widens
            // the window from rows 1 to 5 to rows 1 to 6.
            lastFoundAt = foundRec + 1;
            findTill = foundRec + window;
        }
    }
    return out;
}

}  // namespace vandrel::exams
