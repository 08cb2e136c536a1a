#pragma once
// The end-of-test evaluation of the SSC English exam screen, without widgets.
//
// The typed text has its runs of blanks collapsed (that is `starttext`); passage and typed text
// are cut into pieces side by side in the work table `edit1`; every typed word is looked for in
// the 21 passage rows from the first row not yet taken, exactly, then ignoring letter case, then
// as two passage words run together; words found nowhere are wrong against the next passage word
// or extra; passage words left out before the last classified row are skipped. `finalfile` is
// `edit1` with a row for every extra word, a token per row, and the span of each token in the
// error summary that replaces the typed text. The screen applies the colours and writes the tables.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "typing_tests/typing_session.h"
#include "work_table.h"

namespace vandrel::exams {

// The colours of the classes, in the summary and in the detailed error view.
inline constexpr typing::Rgb kSscFoundColour{0, 0, 0};
inline constexpr typing::Rgb kSscHalfColour{255, 128, 255};
inline constexpr typing::Rgb kSscWrongColour{255, 0, 0};
inline constexpr typing::Rgb kSscSkippedColour{0, 139, 199};

// The colour of a class (`rem`: "Found", "Approx", "Plus", "Wrong", "Extra", "Skiped"); none for
// any other text.
std::optional<typing::Rgb> sscClassColour(std::string_view rem);

struct SscCounts {
    int foundChars = 0;
    int halfWords = 0, halfChars = 0;
    int wrongWords = 0, wrongChars = 0;  // extra words included
    int skipWords = 0, skipChars = 0;
    int typedLength = 0;  // ed2len: `starttext` trimmed
    int grossWords = 0;   // gwrd: the typed words
};

struct SscResult {
    std::string starttext;            // the typed text with every run of blanks made one
    std::vector<WorkRow> edit1;       // the work table after the classification
    std::vector<WorkRow> finalfile;   // edit1 with the extra words, tokens and summary spans
    std::string summary;              // the error summary for the typing box
    std::vector<typing::Mark> marks;  // its colours, one per non-empty token, in row order
    SscCounts counts;
    int minutes = 1;
    double netKeys = 0;   // ed2len - wrongchr - skipchar - halfchr / 2
    double netWords = 0;  // gwrd - halfword / 2 - wrongword - skipword; may fall below zero
    // nwrd / gwrd x 100; none without a typed word (nothing to divide by).
    std::optional<double> accuracy;
};

// `passage` and `typed` as the two boxes hold them; `minutes` the chosen duration (1 or more).
SscResult evaluateSsc(std::string_view passage, std::string_view typed, int minutes);

// Every value and caption the evaluation sets on the result panel.
struct SscTexts {
    // Number boxes, two decimals.
    std::string totalKeystrokes;          // Text2: ed2len
    std::string skippedChars;             // Text1
    std::string wrongChars;               // Text3
    std::string halfChars;                // Text4: halfchr / 2
    std::string netKeys;                  // Text5
    std::optional<std::string> errorBox;  // Text7; none without a typed word
    // Labels.
    std::string impressions;           // "Total Impressions:"
    std::string impressionsPerMinute;  // "[ 29 Per MNT. ]"
    std::string totalWords;
    std::string gross;                    // two decimals
    std::string net;                      // two decimals
    std::string netWords;                 // "Total Correct Words (Net):", two decimals
    std::optional<std::string> accuracy;  // at most five characters, no "%"; none without a typed word
    std::string wordCounts;               // "Wrong: 2 Skipped: 1 Half Error: 3.00"
    std::string wrongCaption;             // "Wrong (6)"
    std::string halfCaption;              // "Half Error (8)"
    std::string correctCaption;           // "Correct (9)"
    friend bool operator==(const SscTexts&, const SscTexts&) = default;
};

SscTexts sscTexts(const SscResult& result);

}  // namespace vandrel::exams
