/*
 * Runs a typing test as plain state changes, with each keystroke, countdown tick and final figure
 * worked out from byte strings and a `TestCount`. A screen first gives the passage and resets the
 * counters, then mirrors the typed text into the session. For each key it calls `keyHandler`
 * before the key alters that text, and applies the returned `KeyEffects`. The word cursor, `spc`
 * and `lastspace1`, lives in the shared `TestCount` beside the figures, so resetting one resets
 * the other. `Countdown` ticks on the same counters, and `resultFigures` turns them into display
 * text.
 */
#include "typing_session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vandrel::typing {

bool isExcludedCode(int code) { return code == 4 || code == 5 || code == 19 || code == 22 || code == 24; }

// "a\r\nb\rc" becomes "a\nb\nc". Only CR followed by LF is joined, so "\n\r" still gives two
// breaks.
std::string oneByteLineBreaks(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            out.push_back('\n');
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

// The counters are held by reference, so `counts` must outlive the session.
TypingSession::TypingSession(TestCount& counts, KeyRules rules) : m_counts(counts), m_rules(rules) {}

// Replaces the passage and its blank index together but leaves `spc` and `lastspace1` alone, so
// the cursor needs `startCounters` for a fresh run.
void TypingSession::setPassage(std::string bytes) {
    m_passage = std::move(bytes);
    m_blanks.clear();
    for (size_t i = 0; i < m_passage.size(); ++i)
        if (m_passage[i] == ' ') m_blanks.push_back(static_cast<int>(i));
}

// Only blanks separate words: "a\nb" is one word, while two blanks in a row enclose an empty word
// that counts too.
int TypingSession::passageWordCount() const { return m_passage.empty() ? 0 : static_cast<int>(m_blanks.size()) + 1; }

void TypingSession::replaceTyped(int position, int removed, std::string_view inserted) {
    const auto size = static_cast<int>(m_typed.size());
    position = std::clamp(position, 0, size);
    // Needs the clamped position: `std::clamp` requires its upper bound, `size - position`, not to
    // be below 0.
    removed = std::clamp(removed, 0, size - position);
    if (removed == 0 && position == size)
        m_typed.append(inserted);  // the usual case: typing at the end
    else
        m_typed.replace(static_cast<size_t>(position), static_cast<size_t>(removed), inserted);
}

int TypingSession::typedTrimmedLength() const {
    // Scans only the blanks at both ends, so typing stays cheap however long the text grows.
    return static_cast<int>(trimBlanks(m_typed).size());
}

KeyEffects TypingSession::keyHandler(int code, const KeyOptions& options) {
    KeyEffects fx;
    if (code == kBackspace) {
        switch (m_rules.backspace) {
            case BackspaceRule::G:
                // An empty box counts as ending in a blank, so a Backspace there is guarded and
                // adds nothing to `fdel`.
                Backspace_Guard(fx, true);
                break;
            case BackspaceRule::GE:
                if (options.backspaceEnabled)
                    Key_Count(fx, code);  // deletes freely, counts as a key stroke
                else
                    Backspace_Guard(fx, true);
                break;
            case BackspaceRule::G0:
                Backspace_Guard(fx, false);
                break;
            case BackspaceRule::F:
                break;
            case BackspaceRule::A:
                if (!typedEndsInBlank()) {
                    ++m_counts.fdel;
                    fx.showDeleted = true;
                }
                // Set whatever the text ends in, so under this rule Backspace takes away just the
                // added blank; the attempt on an unfinished word is still counted in `fdel`.
                fx.appendBlankAndSelect = true;
                break;
            case BackspaceRule::X:
                fx.swallow = true;
                break;
        }
        return fx;
    }
    // The new blank must not be in the typed text yet, or the search for the last blank would find
    // it and cut an empty word.
    if (code == kBlank) Word_Check(fx, options);
    Key_Count(fx, code);
    return fx;
}

void TypingSession::Backspace_Guard(KeyEffects& fx, bool countDeletion) {
    if (typedEndsInBlank()) {
        // The Backspace then removes only the appended blank: a finished word stays finished.
        fx.appendBlankAndSelect = true;
        return;
    }
    if (countDeletion) {
        ++m_counts.fdel;
        fx.showDeleted = true;
    }
}

// Finishes word `spc` and moves the cursor on. With the passage "the cat sat" the blanks sit at
// 1-based 4 and 8. The first blank typed marks "cat" (start 4, length 3) as next and compares
// "the". The second has `lastspace1` = 4, cuts " cat" from both texts and marks "sat" as next. The
// third finds no blank 3, so the word runs to the passage's end.
void TypingSession::Word_Check(KeyEffects& fx, const KeyOptions& options) {
    // Keys typed before the first start of a screen find the cursor at its declared 0.
    if (m_counts.spc < 1) {
        m_counts.spc = 1;
        m_counts.lastspace1 = 1;
    }
    const int s = m_counts.spc;
    const int words = passageWordCount();
    const int plen = static_cast<int>(m_passage.size());
    const int blanks = static_cast<int>(m_blanks.size());
    // 1-based positions of blank s and blank s + 1; 0 where there is none.
    const int b = s <= blanks ? m_blanks[s - 1] + 1 : 0;
    const int b2 = s + 1 <= blanks ? m_blanks[s] + 1 : 0;

    // An empty passage has 0 words, so every blank ends here with `wordChecked` still false.
    if (s > words) {
        // Past the passage's last word there is nothing to mark or compare; the cursor moves on.
        m_counts.lastspace1 = 0;
        ++m_counts.spc;
        return;
    }

    const bool marks = m_rules.marking != LiveMarking::None;
    const bool black = m_rules.marking == LiveMarking::K;

    // The next word: strictly between blank s and blank s + 1 (the passage's end for the last word).
    if (b != 0) {
        const int start = b;
        const int end = b2 != 0 ? b2 - 1 : plen;
        if (marks && end > start) {
            Mark next{start, end - start, black ? kBlack : kBlue, !black, std::nullopt};
            if (m_rules.marking == LiveMarking::Cb) next.bold = true;
            fx.marks.push_back(next);
        }
        fx.keepInView = start;
    }

    // The finished word, from its first character up to and including blank s.
    const int ls = std::clamp(m_counts.lastspace1, 1, plen + 1);
    // A blank's 1-based position is also the 0-based index of the character after it, so `ls`
    // serves directly as the start.
    const int wordStart = s == 1 ? 0 : std::min(ls, plen);
    const int wordEnd = b != 0 ? b : plen;  // exclusive

    // Cut the two words.
    std::string right;
    // The clamp on `ls` keeps `ls - 1` within the passage length; `substr` throws beyond it.
    if (s == 1)
        right = m_passage.substr(0, static_cast<size_t>(b != 0 ? b - 1 : plen));
    else
        right = m_passage.substr(static_cast<size_t>(ls - 1),
                                 static_cast<size_t>(std::max(0, (b != 0 ? b - 1 : plen) - (ls - 1))));
    const auto n = static_cast<size_t>(typedTrimmedLength());
    std::string wrong;
    if (s == 1) {
        wrong = m_typed.substr(0, n);
    } else {
        // From the second word on, both cuts keep their leading blank, hence the trimming before
        // they are compared. A second blank in a row cuts only " ", which matches nothing but an
        // empty passage word.
        const auto last = m_typed.rfind(' ');
        wrong = m_typed.substr(last == std::string::npos ? 0 : last, n);
    }

    const bool differ = trimBlanks(right) != trimBlanks(wrong);
    fx.wordChecked = true;
    fx.wordWrong = differ;
    if (marks && wordEnd > wordStart) {
        Rgb colour = differ ? kRed : kGreen;
        if (black || options.blackMarks) colour = kBlack;
        fx.marks.push_back(Mark{wordStart, wordEnd - wordStart, colour, false, false});
    }
    // Without live marking a wrong word is silent but can still be logged.
    if (differ) {
        if (marks) {
            fx.beep =
                m_rules.sound == ErrorSound::Always || (m_rules.sound == ErrorSound::UnlessMuted && !options.muted);
            fx.flashFrame = m_rules.marking == LiveMarking::Cf;
        }
        if (m_rules.logWrongWords) fx.row = SmryRow{std::move(right), std::move(wrong)};
    }
    m_counts.lastspace1 = b;
    ++m_counts.spc;
}

// Counts from the text before the key: typing "the" leaves `fkey` and `fnet` at 2, and the
// following blank makes both 3 and `fwrd` 1.
void TypingSession::Key_Count(KeyEffects& fx, int code) {
    const int net = typedTrimmedLength();
    if (net == 0) return;  // nothing typed into an empty or blank box counts
    // An excluded code still refreshes `fnet` and the display.
    if (!isExcludedCode(code)) ++m_counts.fkey;
    m_counts.fnet = net;
    if (code == kBlank) ++m_counts.fwrd;
    fx.showKeyStrokes = true;
}

void TypingSession::startCounters(TestCount& c, int minutes) {
    c.fwrd = c.fkey = c.fdel = c.fnet = 0;
    c.spc = 1;
    c.lastspace1 = 1;
    c.fstart = 1;
    c.fm = minutes - 1;
    c.fs = 60;
}

// Two minutes start at `fm` 1, `fs` 60; the first tick shows "1 : 59" and the 120th "0 : 0". The
// caller must stop ticking on `timeOver`, because `fstart` stays 1 and another tick would take
// `fm` to -1.
CountdownStep Countdown(TestCount& c, const TestFlags& flags) {
    CountdownStep step;
    if (c.fstart != 1) return step;
    step.ran = true;
    if (c.fs == 0) {
        c.fs = 60;
        c.fm -= 1;
    }
    if (flags.pauseex != 1) c.fs -= 1;
    step.display = std::to_string(c.fm) + " : " + std::to_string(c.fs);
    step.timeOver = c.fm == 0 && c.fs == 0;
    return step;
}

std::string durationDisplay(int minutes, std::string_view suffix) {
    return std::to_string(minutes) + ".00" + std::string(suffix);
}

std::string wholeNumber(double value) {
    const long long n = std::llround(value);  // halves away from zero
    return std::to_string(n);
}

// At width 6, -150 needs seven characters with two decimals, so it becomes "-150.0".
std::string fixedWidth(double value, int width, int decimals) {
    char buf[64];
    for (int d = decimals; d >= 0; --d) {
        std::snprintf(buf, sizeof buf, "%*.*f", width, d, value);
        if (static_cast<int>(std::char_traits<char>::length(buf)) <= width) return buf;
    }
    return wholeNumber(value);
}

// 3 wrong of 40 words gives 92.5, shown as " 92.50%"; no words at all gives 0.
Accuracy Word_Accuracy(int wrongWords, int words) {
    Accuracy a;
    a.pr = words != 0 ? 100.0 - static_cast<double>(wrongWords) / words * 100.0 : 0.0;
    if (a.pr == -100.0) a.pr = 0.0;
    a.text = fixedWidth(a.pr, 6, 2) + "%";
    return a;
}

Figures resultFigures(const TestCount& c, int wrongWords, int minutes) {
    // A double, so that the divisions below keep their fraction until `wholeNumber` rounds: 251
    // strokes in 2 minutes are 125.5, shown as 126.
    const double m = minutes > 0 ? minutes : 1;  // the duration list never offers 0
    Figures f;
    f.keyStrokes = std::to_string(c.fkey);
    f.deleted = std::to_string(c.fdel);
    f.netStrokes = std::to_string(c.fnet) + " [ " + wholeNumber(c.fnet / m) + " Per MNT. ]";
    f.totalWords = std::to_string(c.fwrd);
    f.gross = wholeNumber(c.fwrd / m);
    f.net = wholeNumber((c.fwrd - wrongWords) / m);
    f.accuracy = Word_Accuracy(wrongWords, c.fwrd);
    return f;
}

double numericValue(std::string_view text) {
    // `strtod` needs a terminated string, which a `string_view` does not promise.
    std::string s(text);
    const char* p = s.c_str();
    while (*p == ' ') ++p;
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    return end == p ? 0.0 : v;
}

// Compares the rounded figure on display: 59 net words in 2 minutes show as 30 and reach a target
// of 30.
bool Check_Target(std::string_view netText, double target) { return numericValue(netText) >= target; }

std::string targetMessage(double target) {
    return "Congratulations !!! You achieved your target of Net words: " + wholeNumber(target) + " per minut.";
}

}  // namespace vandrel::typing
