#pragma once
// The colouring of the detailed error view, without widgets: every `finalfile` row with a token
// colours its span of the error summary by its class.
#include <cstddef>
#include <vector>

#include "typing_tests/typing_session.h"
#include "work_table.h"

namespace vandrel::exams {

// The marks for a summary of `textLength` characters, in row order. Rows without a token or
// with an unknown class give none; a span is cut at the end of the text, and one that begins
// at or beyond it gives none. The rows need not belong to this summary: the places are taken
// as stored.
std::vector<typing::Mark> detailMarks(const std::vector<WorkRow>& finalfile, std::size_t textLength);

}  // namespace vandrel::exams
