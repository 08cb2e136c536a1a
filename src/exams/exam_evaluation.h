#pragma once
// The end-of-test evaluation of the LDC, NTPC and Hindi SSC exam screens, without widgets.
//
// The typed text has its runs of blanks collapsed; passage and typed text are cut into pieces;
// the typed words (each followed by a blank) are aligned with the passage words by the found-at
// window (word_alignment.h); the typed words are rebuilt into one text and coloured by verdict;
// passage words left out are marked skipped by three passes; and the figures follow. The result
// holds everything the screen shows and the rows of the work table `edit1`; the screen applies
// the colours and writes the table.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "typing_tests/typing_session.h"
#include "word_alignment.h"
#include "work_table.h"

namespace vandrel::exams {

inline constexpr typing::Rgb kFoundColour{0, 239, 34};
inline constexpr typing::Rgb kHalfColour{255, 128, 255};
inline constexpr typing::Rgb kWrongColour{255, 0, 0};
inline constexpr typing::Rgb kSkippedColour{128, 128, 255};
inline constexpr typing::Rgb kUnskippedColour{0, 0, 0};

// What the screens that run the evaluation choose.
struct ExamRules {
    std::optional<double> marksRate = 0.05;       // marks per net word; none on the half-match screen
    std::vector<WordTest> tests = {exactTest()};  // the half-match screen adds its own two
    WindowOptions window;
};

struct ExamCounts {
    int typedWords = 0;    // T = gwrd: typed words followed by a blank, at most one per passage row
    int matchedWords = 0;  // nwrd: typed words with a verdict (half matches included)
    int foundChars = 0, halfChars = 0, wrongChars = 0, skipChars = 0;
    int halfWords = 0, wrongWords = 0, skipWords = 0;
    int typedLength = 0;  // ed2len: the length of the rebuilt typed text
};

struct ExamResult {
    std::string typed;                       // the rebuilt typed text for the typing box
    std::vector<typing::Mark> typedMarks;    // its colours, word by word
    std::vector<typing::Mark> passageMarks;  // the skip colours of the passage box, in order
    std::vector<WorkRow> rows;               // the work table `edit1`
    ExamCounts counts;
    int minutes = 1;
    double netKeys = 0;   // ed2len - wrongchr - skipchar - halfchr / 2
    double accuracy = 0;  // net keys / ed2len x 100; 0 without typed text
    double error = 100;
    double netWords = 0;    // gwrd - (wrongword + skipword + halfword / 2); may fall below zero
    bool hasMarks = false;  // the screen has a marks rate
    double marks = 0, marksIn10 = 0;
    bool qualified = false;  // matched words per minute strictly above 20
};

// `passage` and `typed` as the boxes hold them; `minutes` the chosen duration (1 or more).
ExamResult evaluateExam(std::string_view passage, std::string_view typed, int minutes, const ExamRules& rules = {});

// How a screen shows the figures.
struct ExamTextStyle {
    bool percentAfterAccuracy = true;     // "Accuracy:" ' 85.71%' (the half-match screen has no "%")
    bool halfErrorsInWordCounts = false;  // "Wrong: 1 Skipped: 0 Half Error: 0.50"
};

// Every value and caption the evaluation sets on the result panel.
struct ExamTexts {
    // Number boxes, two decimals.
    std::string totalKeystrokes;  // Text2: ed2len
    std::string skippedChars;     // Text1
    std::string wrongChars;       // Text3
    std::string halfChars;        // Text4: halfchr / 2
    std::string marks;            // Text5 (empty without a marks rate)
    std::string netKeys;          // the half-match screen's Text5
    std::string accuracyBox;      // Text6
    std::string errorBox;         // Text7
    std::string marksIn10;        // Text8 (empty without a marks rate)
    // Labels.
    std::string accuracy;              // Label9: width 6, two decimals (and "%")
    std::string impressions;           // Label11: ed2len
    std::string impressionsPerMinute;  // Label10: "[ 7 Per MNT. ]"
    std::string totalWords;            // Label13
    std::string gross;                 // Label16
    std::string netWords;              // Label29: two decimals
    std::string net;                   // Label26: net words per minute, two decimals
    std::string verdict;               // Label30
    std::string wordCounts;            // Label20
    // Class captions.
    std::string skippedCaption;  // "Skipped (1)"
    std::string wrongCaption;    // "Wrong (0)"
    std::string correctCaption;  // "Correct (4)"
    std::string halfCaption;     // "Half Error (0)"
    friend bool operator==(const ExamTexts&, const ExamTexts&) = default;
};

ExamTexts examTexts(const ExamResult& result, const ExamTextStyle& style = {});

// Number formats of the exam figures; rounding is always to the nearest, halves away from zero.
// A number that needs more room than its width drops decimals, then shows whole and wider.
std::string twoDecimals(double value);                       // "3.00", "-1.00"
std::string inWidth(double value, int width, int decimals);  // right-aligned: ' 85.71'
std::string numberBox(double value, int digitsBeforePoint);  // "7.00"; no leading blanks

}  // namespace vandrel::exams
