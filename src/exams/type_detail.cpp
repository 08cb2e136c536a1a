/*
 * Turns stored evaluation rows into colour marks over the error summary, passing over rows with no
 * token, no class colour or no visible span.
 */
#include "type_detail.h"

#include <algorithm>

#include "exam_text.h"
#include "platform/trim.h"
#include "ssc_evaluation.h"

namespace vandrel::exams {

std::vector<typing::Mark> detailMarks(const std::vector<WorkRow>& finalfile, std::size_t textLength) {
    std::vector<typing::Mark> marks;
    const long long length = static_cast<long long>(textLength);
    for (const WorkRow& row : finalfile) {
        if (trimBlanks(row.final).empty()) continue;
        const auto colour = sscClassColour(row.rem);
        if (!colour) continue;
        // The end counts from the stored start, so a negative start loses its front: start_t -3
        // with slen_t 5 marks two characters from 0.
        const long long start = std::max(0, row.start_t);
        // Widened before adding, so large stored values cannot overflow.
        const long long end = std::min(length, static_cast<long long>(row.start_t) + row.slen_t);
        if (start >= length || end <= start) continue;
        marks.push_back({static_cast<int>(start), static_cast<int>(end - start), *colour, false, std::nullopt});
    }
    return marks;
}

}  // namespace vandrel::exams
