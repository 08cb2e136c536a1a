#include "ssc_evaluation.h"

#include <algorithm>

#include "exam_evaluation.h"
#include "exam_text.h"
#include "platform/trim.h"
#include "word_alignment.h"

namespace vandrel::exams {

namespace {

// Upper case of one Windows-1252 byte: ASCII letters, the accented letters 0xE0 to 0xFE (but the
// division sign) and the three letters whose capitals sit in 0x80 to 0x9F.
unsigned char upper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    switch (c) {
        case 0x9A:
            return 0x8A;  // s caron
        case 0x9C:
            return 0x8C;  // oe
        case 0x9E:
            return 0x8E;  // z caron
        case 0xFF:
            return 0x9F;  // y diaeresis
        default:
            return c;
    }
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return upper(static_cast<unsigned char>(x)) == upper(static_cast<unsigned char>(y));
           });
}

WordTest caseInsensitiveTest() {
    return {"Approx", 1, [](std::string_view typed, std::span<const std::string_view> passage, size_t j) {
                return equalIgnoringCase(typed, passage[j]);
            }};
}

// "Found", "Approx", "Plus": the classes of the three tests, in the order they are tried.
const std::vector<WordTest>& sscTests() {
    static const std::vector<WordTest> tests = [] {
        std::vector<WordTest> t = {exactTest(), caseInsensitiveTest(), joinedPairTest()};
        t[0].verdict = "Found";
        t[2].verdict = "Plus";
        return t;
    }();
    return tests;
}

bool isEmpty(std::string_view s) { return trimBlanks(s).empty(); }

int trimmedLength(std::string_view s) { return static_cast<int>(trimBlanks(s).size()); }

// The row's token: the trimmed words with the class's decoration. An empty passage piece gives
// no token of its own as "Found", "Plus" or "Skiped": there is no word to show or count.
std::string token(const WorkRow& row) {
    const std::string word(trimBlanks(row.word));
    const std::string typed(trimBlanks(row.type));
    if (row.rem == "Found") return word;
    if (row.rem == "Approx") return word + "(" + typed + "-HF)";
    if (row.rem == "Plus") return word.empty() ? std::string() : word + "(" + word + "-HF)";
    if (row.rem == "Wrong") return word + "(" + typed + ")";
    if (row.rem == "Skiped") return word.empty() ? std::string() : word + "(Skiped)";
    if (row.rem == "Extra") return word + "(Extra)";
    return {};
}

WorkRow emptyRow(int no) {
    WorkRow r;
    r.no = no;
    return r;
}

std::string accuracyFormat(double value) { return std::string(trimBlanks(inWidth(value, 5, 2))); }

}  // namespace

std::optional<typing::Rgb> sscClassColour(std::string_view rem) {
    rem = trimBlanks(rem);
    if (rem == "Found") return kSscFoundColour;
    if (rem == "Approx" || rem == "Plus") return kSscHalfColour;
    if (rem == "Wrong" || rem == "Extra") return kSscWrongColour;
    if (rem == "Skiped") return kSscSkippedColour;
    return std::nullopt;
}

SscResult evaluateSsc(std::string_view passage, std::string_view typedText, int minutes) {
    SscResult res;
    res.minutes = std::max(minutes, 1);

    // The typed text with single blanks; a blank at the start stays (it makes piece 1 empty).
    res.starttext = collapseBlanks(typedText, false);
    const std::vector<Piece> pp = splitPieces(passage, TailPiece::Text);
    const std::vector<Piece> tp = splitPieces(res.starttext, TailPiece::Text);

    std::vector<WorkRow>& rows = res.edit1;
    rows.reserve(std::max(pp.size(), tp.size()) + 1);
    for (size_t i = 0; i < pp.size(); ++i) {
        WorkRow& row = rows.emplace_back(emptyRow(static_cast<int>(i) + 1));
        row.word.assign(pp[i].text);
        row.start = i == 0 ? 1 : pp[i].begin + 1;  // from 1: the blank before the word
        row.slen = pp[i].length();
    }
    std::vector<size_t> typedRows;  // the rows (0-based) of the typed words, in order
    for (size_t k = 0; k < tp.size(); ++k) {
        if (k >= rows.size()) rows.push_back(emptyRow(static_cast<int>(k) + 1));
        WorkRow& row = rows[k];
        row.mach.assign(tp[k].text);
        row.start_t = tp[k].begin;
        row.slen_t = tp[k].length();
        if (!isEmpty(row.mach)) typedRows.push_back(k);
    }

    // The window: 21 rows from the first row not yet taken; a miss leaves it where it was.
    std::vector<std::string> passageWords(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) passageWords[i].assign(trimBlanks(rows[i].word));
    std::vector<std::string_view> passageViews(passageWords.begin(), passageWords.end());
    std::vector<std::string_view> typedWords;
    typedWords.reserve(typedRows.size());
    for (size_t k : typedRows) typedWords.push_back(trimBlanks(rows[k].mach));
    const std::vector<WordMatch> matches = alignWords(typedWords, passageViews, sscTests(), {21, 21, MissRule::Stay});

    std::vector<int> place(typedRows.size(), 0);
    for (size_t w = 0; w < typedRows.size(); ++w) {
        if (!matches[w].matched()) continue;
        const WordTest& test = sscTests()[static_cast<size_t>(matches[w].test)];
        const size_t y = static_cast<size_t>(matches[w].pos) - 1;
        WorkRow& typedRow = rows[typedRows[w]];
        if (test.covers == 2) {
            for (size_t r : {y, y + 1}) {
                rows[r].rem = test.verdict;
                rows[r].type = rows[r].word;
            }
            place[w] = matches[w].pos + 1;
        } else {
            rows[y].rem = test.verdict;
            rows[y].type = typedRow.mach;
            place[w] = matches[w].pos;
        }
        typedRow.found = true;
        typedRow.pos = matches[w].pos;
    }

    // Unmatched words: wrong against the passage row after the word before, unless that row
    // already has a class; then the word is extra.
    std::vector<std::pair<int, std::string>> extras;  // place, typed piece
    for (size_t w = 0; w < typedRows.size(); ++w) {
        if (matches[w].matched()) continue;
        const int p = w == 0 ? 0 : place[w - 1];
        const size_t next = static_cast<size_t>(p);  // row p + 1, 0-based
        if (next >= rows.size()) rows.push_back(emptyRow(p + 1));
        WorkRow& typedRow = rows[typedRows[w]];
        if (rows[next].rem.empty()) {
            rows[next].rem = "Wrong";
            rows[next].type = typedRow.mach;
            typedRow.pos = p + 1;
            place[w] = p + 1;
        } else {
            typedRow.des = "Extra";
            typedRow.pos = p;
            place[w] = p;
            extras.emplace_back(p, typedRow.mach);
        }
    }

    // Skipped: every row without a class up to the last row with one.
    size_t last = 1;
    for (size_t i = rows.size(); i > 0; --i)
        if (!rows[i - 1].rem.empty()) {
            last = i;
            break;
        }
    for (size_t i = 0; i < last && i < rows.size(); ++i)
        if (rows[i].rem.empty()) rows[i].rem = "Skiped";

    // finalfile: the extra words after the row of their place (at the top for place 0).
    std::vector<WorkRow>& fin = res.finalfile;
    fin.reserve(rows.size() + extras.size());
    size_t e = 0;
    const auto insertExtras = [&](int at) {
        for (; e < extras.size() && extras[e].first == at; ++e) {
            WorkRow& x = fin.emplace_back(emptyRow(at));
            x.word = extras[e].second;
            x.pos = at;
            x.rem = "Extra";
        }
    };
    std::stable_sort(extras.begin(), extras.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    insertExtras(0);
    for (const WorkRow& row : rows) {
        fin.push_back(row);
        insertExtras(row.no);
    }

    // Tokens, the summary and its spans.
    size_t lastClass = 0;
    for (size_t i = 0; i < fin.size(); ++i)
        if (!fin[i].rem.empty()) lastClass = i + 1;
    size_t lastToken = 0;
    for (size_t i = 0; i < fin.size(); ++i) {
        fin[i].start_t = 0;
        fin[i].slen_t = 0;
        if (i < lastClass) fin[i].final = token(fin[i]);
        if (!fin[i].final.empty()) lastToken = i + 1;
    }
    for (size_t i = 0; i < lastToken; ++i) {
        const int length = static_cast<int>(fin[i].final.size());
        if (i == 0) {
            fin[i].start_t = 0;
            fin[i].slen_t = length;
        } else {
            fin[i].start_t = static_cast<int>(res.summary.size()) - 1;
            fin[i].slen_t = length + 1;
        }
        res.summary += fin[i].final;
        res.summary += ' ';
    }

    // Colours and counts.
    SscCounts& c = res.counts;
    for (const WorkRow& row : fin) {
        if (row.final.empty()) continue;
        if (const auto colour = sscClassColour(row.rem))
            res.marks.push_back({row.start_t, row.slen_t, *colour, false, std::nullopt});
        if (row.rem == "Found") {
            c.foundChars += trimmedLength(row.type);
        } else if (row.rem == "Approx" || row.rem == "Plus") {
            ++c.halfWords;
            c.halfChars += trimmedLength(row.type);
        } else if (row.rem == "Wrong" || row.rem == "Extra") {
            ++c.wrongWords;
            c.wrongChars += trimmedLength(row.word);
        } else if (row.rem == "Skiped") {
            ++c.skipWords;
            c.skipChars += trimmedLength(row.word);
        }
    }

    c.typedLength = trimmedLength(res.starttext);
    c.grossWords = static_cast<int>(typedRows.size());
    res.netKeys = c.typedLength - c.wrongChars - c.skipChars - c.halfChars / 2.0;
    res.netWords = c.grossWords - c.halfWords / 2.0 - c.wrongWords - c.skipWords;
    if (c.grossWords > 0) res.accuracy = res.netWords / c.grossWords * 100.0;
    return res;
}

SscTexts sscTexts(const SscResult& r) {
    const SscCounts& c = r.counts;
    const double m = r.minutes;
    const auto whole = [](double v) { return std::string(trimBlanks(inWidth(v, 1, 0))); };
    SscTexts t;
    t.totalKeystrokes = numberBox(c.typedLength, 5);
    t.skippedChars = numberBox(c.skipChars, 5);
    t.wrongChars = numberBox(c.wrongChars, 5);
    t.halfChars = numberBox(c.halfChars / 2.0, 5);
    t.netKeys = numberBox(r.netKeys, 5);
    if (r.accuracy) {
        t.errorBox = numberBox(100.0 - *r.accuracy, 3);
        t.accuracy = accuracyFormat(*r.accuracy);
    }
    t.impressions = whole(c.typedLength);
    t.impressionsPerMinute = "[ " + whole(c.typedLength / m) + " Per MNT. ]";
    t.totalWords = whole(c.grossWords);
    t.gross = twoDecimals(c.grossWords / m);
    t.net = twoDecimals(r.netWords / m);
    t.netWords = twoDecimals(r.netWords);
    t.wordCounts = "Wrong: " + whole(c.wrongWords) + " Skipped: " + whole(c.skipWords) +
                   " Half Error: " + twoDecimals(c.halfWords);
    t.wrongCaption = "Wrong (" + whole(c.wrongChars) + ")";
    t.halfCaption = "Half Error (" + whole(c.halfChars) + ")";
    t.correctCaption = "Correct (" + whole(c.foundChars) + ")";
    return t;
}

}  // namespace vandrel::exams
