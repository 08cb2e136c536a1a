#pragma once
// The end-of-test evaluation of the older exam screens `ia2023eng` and `ia2023hindi`, without
// widgets: the typed words (each followed by a blank) are looked for in a short window of passage
// words by the found-at alignment (word_alignment.h, its defaults), the typing box is rewritten
// with every found word green and every other red, and the word figures follow. There are no
// half errors, no skipped words and no character figures; Hindi bytes compare like English ones.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "typing_tests/typing_session.h"
#include "work_table.h"

namespace vandrel::exams {

struct FoundAtResult {
    std::string typed;                     // the rewritten typing box: the typed words, single blanks
    std::vector<typing::Mark> typedMarks;  // one per typed word, in `typed`
    std::vector<WorkRow> rows;             // the work table `edit1`
    int typedWords = 0;                    // gwrd
    int foundWords = 0;                    // nwrd
    int minutes = 1;
    bool qualified = false;  // found words per minute strictly above 20
};

// `passage` and `typed` as the boxes hold them; `minutes` the chosen duration (1 or more).
FoundAtResult evaluateFoundAt(std::string_view passage, std::string_view typed, int minutes);

// The panel's texts, without leading or trailing blanks.
struct FoundAtTexts {
    std::string totalWords;    // "Total Words:"
    std::string gross;         // "Words /Minute (Gross):", whole
    std::string net;           // "Words /Minute (Net):", whole
    std::string correctWords;  // "Total Correct Words (Net):"
    // "Accuracy:", two decimals in at most five characters ("100.0"); none without a typed
    // word: the field then keeps what the typing screen gave it.
    std::optional<std::string> accuracy;
    std::string verdict;  // "Qualified" or "Not Qualified"
    friend bool operator==(const FoundAtTexts&, const FoundAtTexts&) = default;
};

FoundAtTexts foundAtTexts(const FoundAtResult& result);

}  // namespace vandrel::exams
