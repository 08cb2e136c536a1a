/*
 * Scores a typed text against its passage and turns the figures into display texts. evaluateExam
 * splits both into words, aligns them and keeps the outcome in one table of rows; the verdicts
 * there give colours and character counts, three passes over the matched positions settle which
 * passage words were skipped, and the totals come last. Each step reads what earlier ones stored,
 * so their order matters. examTexts only formats a finished result, through helpers that share one
 * rounding rule.
 */
#include "exam_evaluation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "exam_text.h"
#include "platform/trim.h"

namespace vandrel::exams {

namespace {

// Rounds to `decimals` places, halves away from zero; a half that lands a few units of the last
// place below .5 through binary fractions (2.675 x 100 = 267.49999999999997) still rounds away.
double roundHalfAway(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::fabs(value) * scale;
    double whole = std::floor(scaled);
    if (scaled - whole >= 0.5 - 8 * DBL_EPSILON * std::max(1.0, scaled)) whole += 1;
    const double r = whole / scale;
    return value < 0 && r != 0 ? -r : r;  // never "-0.00"
}

std::string fixed(double value, int decimals, int width = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, roundHalfAway(value, decimals));
    return buf;
}

std::string whole(double value) { return fixed(value, 0); }

// Works on the verdict's opening letters, so rewording a verdict in the rules can move its words
// into the wrong count.
bool isHalf(const std::string& des) { return des.starts_with("Half") || des.starts_with("+Hal"); }

}  // namespace

std::string twoDecimals(double value) { return fixed(value, 2); }

// Gives up decimals until the text fits: 12345.67 in width 6 fails as 12345.67 and 12345.7, then
// becomes 12346 with one blank in front. A number too long even without decimals is returned
// whole, wider than asked, rather than cut.
std::string inWidth(double value, int width, int decimals) {
    for (int d = decimals; d >= 0; --d) {
        std::string s = fixed(value, d, width);
        if (static_cast<int>(s.size()) <= width) return s;
    }
    return whole(value);
}

// The 3 is room for the point and two decimals. A minus sign takes a place too: with 3 digits, 100
// gives "100.00" but -100 gives "-100.0".
std::string numberBox(double value, int digitsBeforePoint) {
    std::string s = inWidth(value, digitsBeforePoint + 3, 2);
    return std::string(trimBlanks(s));
}

ExamResult evaluateExam(std::string_view passage, std::string_view typedText, int minutes, const ExamRules& rules) {
    ExamResult res;
    res.minutes = std::max(minutes, 1);  // the duration list offers 1 at least

    // Collapse_Blanks, Split_Passage, Split_Typed.
    const std::string collapsed = collapseBlanks(typedText, true);
    const std::vector<Piece> pp = splitPieces(passage, TailPiece::Empty);
    std::vector<Piece> tp = splitPieces(collapsed, TailPiece::None);
    // A typed word counts only when a blank follows it, and only while there is a row for it.
    if (tp.size() > pp.size()) tp.resize(pp.size());
    const size_t P = pp.size(), T = tp.size();

    res.rows.resize(P);
    for (size_t i = 0; i < P; ++i) {
        WorkRow& row = res.rows[i];
        const Piece& p = pp[i];
        row.no = static_cast<int>(i) + 1;
        row.word.assign(p.text);
        row.slen = p.length();
        // The stretch to colour starts at the word's first character (the piece's blank excluded).
        row.start = i == 0 || p.text.empty() ? 0 : p.begin + 1;
    }
    // Typed word k shares row k with passage word k by position only; which passage word it
    // matched is told by pos. T is never above P here, so the row exists.
    for (size_t k = 0; k < T; ++k) {
        WorkRow& row = res.rows[k];
        row.mach.assign(tp[k].text);
        row.start_t = tp[k].begin;
        row.slen_t = tp[k].length();
    }

    // Align_Words.
    std::vector<std::string_view> passageWords(P), typedWords(T);
    for (size_t i = 0; i < P; ++i) passageWords[i] = pp[i].word;
    for (size_t k = 0; k < T; ++k) typedWords[k] = tp[k].word;
    const std::vector<WordMatch> matches = alignWords(typedWords, passageWords, rules.tests, rules.window);
    // pos counts passage rows from 1, and 0 means no match. An unmatched word keeps an empty des,
    // which the steps below rely on.
    for (size_t k = 0; k < T; ++k) {
        if (!matches[k].matched()) continue;
        res.rows[k].pos = matches[k].pos;
        res.rows[k].des = rules.tests[static_cast<size_t>(matches[k].test)].verdict + std::to_string(matches[k].pos);
    }

    // Colour_Typed: the words joined by single blanks, which keeps every start_t in place.
    ExamCounts& c = res.counts;
    res.typed.reserve(collapsed.size());
    for (size_t k = 0; k < T; ++k) {
        if (k > 0) res.typed.push_back(' ');
        res.typed.append(typedWords[k]);
        const WorkRow& row = res.rows[k];
        const int chars = static_cast<int>(typedWords[k].size());
        // Wrong is the starting assumption: a word without a verdict, or with one that neither
        // branch knows, stays in this colour and is counted below.
        typing::Rgb colour = kWrongColour;
        if (row.des.starts_with("found")) {
            c.foundChars += chars;
            colour = kFoundColour;
        } else if (isHalf(row.des)) {
            c.halfChars += chars;
            ++c.halfWords;
            colour = kHalfColour;
        } else {
            c.wrongChars += chars;
            ++c.wrongWords;
        }
        res.typedMarks.push_back({row.start_t, row.slen_t, colour, false, std::nullopt});
    }

    // Mark_Skips.
    const auto firstOfDes = [&](size_t k) -> char { return res.rows[k].des.empty() ? '\0' : res.rows[k].des[0]; };
    // Takes a row number from 1 and ignores one outside the passage, such as the 0 that p - 1
    // gives for the first word. A word marked twice is coloured once, but rem keeps the last rule.
    const auto mark = [&](long long n, const char* rule) {
        if (n < 1 || n > static_cast<long long>(P)) return;
        WorkRow& row = res.rows[static_cast<size_t>(n - 1)];
        if (row.type != "Skiped") {
            row.type = "Skiped";
            res.passageMarks.push_back({row.start, row.slen, kSkippedColour, false, std::nullopt});
        }
        row.rem = rule;
    };
    // Pass A: a match away from the expected row marks the word just before it.
    {
        long long expected = 1, lastVal = 0;
        for (size_t k = 0; k < T; ++k) {
            const long long p = res.rows[k].pos;
            // Typed words matching rows 1, 2, 4: the third was expected at 3, so row 3 is marked.
            // With 1, none, 2 the expected row is also off, but lastVal is already p - 1, so
            // nothing was skipped.
            if (p != 0 && p != expected) {
                const char before = k == 0 ? '\0' : firstOfDes(k - 1);
                if (before != '+' && lastVal != p - 1)
                    mark(p - 1, "A");
                else if (p - lastVal > 1)
                    mark(p - 1, "A1");
                expected = p;
            }
            ++expected;
            if (p != 0) lastVal = p;
        }
    }
    // Pass B: an unmatched word right after a match, when the next typed word matched further on.
    {
        // Indexed by row number from 1, hence the extra element.
        std::vector<int> typedRowOf(P + 1, -1);  // passage row -> typed row (0-based) that matched it
        size_t last = 0;
        for (size_t k = 0; k < T; ++k)
            if (res.rows[k].pos != 0) {
                typedRowOf[static_cast<size_t>(res.rows[k].pos)] = static_cast<int>(k);
                last = static_cast<size_t>(res.rows[k].pos);
            }
        // Starts at 2 because a word needs a predecessor. For matches 1 and 4, pass A marks only
        // row 3; row 2 is marked here, since row 1 was matched and the next typed word matched as
        // well.
        for (size_t x = 2; x <= last; ++x) {
            if (typedRowOf[x] >= 0) continue;
            const int r = typedRowOf[x - 1];
            if (r < 0) continue;
            const auto rk = static_cast<size_t>(r);
            if (firstOfDes(rk) != '+' && rk + 1 < T && res.rows[rk + 1].pos != 0) mark(static_cast<long long>(x), "B");
        }
    }
    // Pass C: the second word of a joined pair is no skipped word.
    for (size_t k = 0; k < T; ++k) {
        if (firstOfDes(k) != '+') continue;
        // A joined word at row 3 followed by a match at row 5 makes pass A mark row 4 as A1; this
        // takes it back. The earlier colour mark stays in the list, with the new one after it.
        const size_t n = static_cast<size_t>(res.rows[k].pos) + 1;
        if (n > P || res.rows[n - 1].type != "Skiped") continue;
        WorkRow& row = res.rows[n - 1];
        row.type.clear();
        res.passageMarks.push_back({row.start, row.slen, kUnskippedColour, false, std::nullopt});
    }
    // Counted only now, after pass C has withdrawn its rows.
    for (size_t i = 0; i < P; ++i) {
        if (res.rows[i].type != "Skiped") continue;
        ++c.skipWords;
        c.skipChars += static_cast<int>(passageWords[i].size());
    }

    // Exam_Figures.
    c.typedWords = static_cast<int>(T);
    c.typedLength = static_cast<int>(res.typed.size());
    // Half matches count here as well, and this count, not netWords, decides qualification.
    for (size_t k = 0; k < T; ++k) c.matchedWords += res.rows[k].des.empty() ? 0 : 1;
    // Half errors cost half their characters: 100 typed, 5 wrong, 4 skipped and 6 half leave 88,
    // so accuracy 88 and error 12. The typed length includes the joining blanks. With nothing
    // typed, accuracy is 0 and error 100.
    res.netKeys = c.typedLength - c.wrongChars - c.skipChars - c.halfChars / 2.0;
    res.accuracy = c.typedLength != 0 ? res.netKeys / c.typedLength * 100.0 : 0.0;
    res.error = 100.0 - res.accuracy;
    res.netWords = c.typedWords - (c.wrongWords + c.skipWords + c.halfWords / 2.0);
    if (rules.marksRate) {
        res.hasMarks = true;
        res.marks = res.netWords * *rules.marksRate;
        res.marksIn10 = res.marks / res.minutes * 10.0;
    }
    // nwrd / M > 20, unrounded: compared in whole numbers, so 201 in 10 minutes passes and 200 fails.
    res.qualified = static_cast<long long>(c.matchedWords) > 20LL * res.minutes;
    return res;
}

ExamTexts examTexts(const ExamResult& r, const ExamTextStyle& style) {
    const ExamCounts& c = r.counts;
    // A double, so that per-minute figures are divided with fractions and rounded afterwards: 45
    // in 2 minutes shows as 23, not 22.
    const double m = r.minutes;
    ExamTexts t;
    t.totalKeystrokes = numberBox(c.typedLength, 5);
    t.skippedChars = numberBox(c.skipChars, 5);
    t.wrongChars = numberBox(c.wrongChars, 5);
    // Shows the characters deducted, while the caption further down shows all of them: 7 give 3.50
    // here and 7 there.
    t.halfChars = numberBox(c.halfChars / 2.0, 5);
    t.netKeys = numberBox(r.netKeys, 5);
    t.accuracyBox = numberBox(r.accuracy, 3);
    t.errorBox = numberBox(r.error, 3);
    if (r.hasMarks) {
        t.marks = numberBox(r.marks, 5);
        t.marksIn10 = numberBox(r.marksIn10, 5);
    }
    // Not trimmed, unlike the boxes: 95.5 keeps a leading blank to fill six places.
    t.accuracy = inWidth(r.accuracy, 6, 2) + (style.percentAfterAccuracy ? "%" : "");
    t.impressions = whole(c.typedLength);
    t.impressionsPerMinute = "[ " + whole(c.typedLength / m) + " Per MNT. ]";
    t.totalWords = whole(c.typedWords);
    t.gross = whole(c.typedWords / m);
    t.netWords = twoDecimals(r.netWords);
    t.net = twoDecimals(r.netWords / m);
    t.verdict = r.qualified ? "Qualified" : "Not Qualified";
    t.wordCounts = "Wrong: " + whole(c.wrongWords) + " Skipped: " + whole(c.skipWords);
    if (style.halfErrorsInWordCounts) t.wordCounts += " Half Error: " + twoDecimals(c.halfWords / 2.0);
    t.skippedCaption = "Skipped (" + whole(c.skipChars) + ")";
    t.wrongCaption = "Wrong (" + whole(c.wrongChars) + ")";
    t.correctCaption = "Correct (" + whole(c.foundChars) + ")";
    t.halfCaption = "Half Error (" + whole(c.halfChars) + ")";
    return t;
}

}  // namespace vandrel::exams
