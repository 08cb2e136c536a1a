#include "found_at.h"

#include <algorithm>

#include "exam_evaluation.h"
#include "exam_text.h"
#include "platform/trim.h"
#include "word_alignment.h"

namespace vandrel::exams {

namespace {

// Holding nothing but blanks, tabs, carriage returns and line feeds: no typed word.
bool isEmptyPiece(std::string_view s) { return trimWhiteSpace(s).empty(); }

// Rounded to the nearest whole number, halves away from zero, no leading blanks.
std::string whole(double value) { return std::string(trimBlanks(inWidth(value, 1, 0))); }

}  // namespace

FoundAtResult evaluateFoundAt(std::string_view passage, std::string_view typedText, int minutes) {
    FoundAtResult res;
    res.minutes = std::max(minutes, 1);  // the duration list offers 1 at least

    // A blank at the very start stays: it makes the first typed piece an empty one.
    const std::string collapsed = collapseBlanks(typedText, false);
    // The passage is not collapsed; the text after its last blank is its last word. The typed
    // text after the last blank is an unfinished word and takes no part.
    const std::vector<Piece> pp = splitPieces(passage, TailPiece::Text);
    const std::vector<Piece> tp = splitPieces(collapsed, TailPiece::None);

    // Typed pieces beyond the passage get rows of their own with empty passage fields.
    res.rows.resize(std::max(pp.size(), tp.size()));
    for (size_t i = 0; i < res.rows.size(); ++i) res.rows[i].no = static_cast<int>(i) + 1;
    for (size_t i = 0; i < pp.size(); ++i) {
        WorkRow& row = res.rows[i];
        row.word.assign(pp[i].text);
        row.start = pp[i].begin + 1;  // from 1: the word's first character, or the blank before it
        row.slen = pp[i].length();
    }
    std::vector<size_t> typedRows;  // the rows whose typed piece is a typed word
    std::vector<std::string_view> typedWords;
    for (size_t k = 0; k < tp.size(); ++k) {
        WorkRow& row = res.rows[k];
        row.mach.assign(tp[k].text);
        row.start_t = tp[k].begin;
        row.slen_t = tp[k].length();
        if (isEmptyPiece(tp[k].text)) continue;
        typedRows.push_back(k);
        typedWords.push_back(tp[k].word);
    }

    std::vector<std::string_view> passageWords(pp.size());
    for (size_t i = 0; i < pp.size(); ++i) passageWords[i] = pp[i].word;
    const std::vector<WordTest> tests = {exactTest()};
    const std::vector<WordMatch> matches = alignWords(typedWords, passageWords, tests);

    // The rewritten box. Each word's colour covers it with the blank before it, as its typed piece
    // does in the collapsed text; placed in the rewritten text, so that an empty piece dropped
    // from between two words (a lone line break) shifts no colour.
    res.typed.reserve(collapsed.size());
    for (size_t n = 0; n < typedRows.size(); ++n) {
        WorkRow& row = res.rows[typedRows[n]];
        if (matches[n].matched()) {
            row.des = tests[static_cast<size_t>(matches[n].test)].verdict + std::to_string(matches[n].pos);
            ++res.foundWords;
        }
        const int begin = static_cast<int>(res.typed.size());
        if (n > 0) res.typed.push_back(' ');
        res.typed.append(typedWords[n]);
        const int end = static_cast<int>(res.typed.size());
        res.typedMarks.push_back(
            {begin, end - begin, matches[n].matched() ? kFoundColour : kWrongColour, false, std::nullopt});
    }
    res.typedWords = static_cast<int>(typedRows.size());
    // nwrd / M > 20, unrounded: compared in whole numbers, so 201 in 10 minutes passes and 200 fails.
    res.qualified = static_cast<long long>(res.foundWords) > 20LL * res.minutes;
    return res;
}

FoundAtTexts foundAtTexts(const FoundAtResult& r) {
    const double m = r.minutes;
    FoundAtTexts t;
    t.totalWords = whole(r.typedWords);
    t.gross = whole(r.typedWords / m);
    t.net = whole(r.foundWords / m);
    t.correctWords = whole(r.foundWords);
    if (r.typedWords > 0) t.accuracy = std::string(trimBlanks(inWidth(100.0 * r.foundWords / r.typedWords, 5, 2)));
    t.verdict = r.qualified ? "Qualified" : "Not Qualified";
    return t;
}

}  // namespace vandrel::exams
