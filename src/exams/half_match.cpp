/*
 * Supplies the half-match test, the rule set that includes it and the matching text style, as
 * plain values for the evaluation to use.
 */
#include "half_match.h"

#include <algorithm>

#include "soundex.h"

namespace vandrel::exams {

WordTest soundexTest() {
    return {"Half found at", 1, [](std::string_view typed, std::span<const std::string_view> passage, size_t j) {
                const std::string_view word = passage[j];
                const size_t longer = std::max(typed.size(), word.size());
                const size_t shorter = std::min(typed.size(), word.size());
                // The sizes are unsigned, so the smaller is taken from the larger: 4 - 5 would
                // wrap to a huge number. Failing here also saves computing both codes.
                if (longer - shorter > 1) return false;
                const std::string code = soundex(typed);
                return !code.empty() && code == soundex(word);
            }};
}

ExamRules halfMatchRules() {
    ExamRules rules;
    rules.marksRate.reset();
    rules.tests = {exactTest(), joinedPairTest(), soundexTest()};
    return rules;
}

ExamTextStyle halfMatchStyle() {
    ExamTextStyle style;
    style.percentAfterAccuracy = false;
    style.halfErrorsInWordCounts = true;
    return style;
}

}  // namespace vandrel::exams
