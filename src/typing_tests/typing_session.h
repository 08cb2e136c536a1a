#pragma once
// The typing-session core: the countdown, the key handler of the typing box (Backspace_Guard,
// Word_Check, Key_Count), Word_Accuracy, the result figures and the target check. It works on
// bytes and key codes and returns effects for the screen to apply; it never touches a widget,
// reads the clock or sleeps. Positions in effects count bytes from 0.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/trim.h"
#include "services/program_state.h"
#include "screen_profile.h"

namespace vandrel::typing {

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline constexpr Rgb kGreen{0, 239, 34};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kBlack{0, 0, 0};

// Character formatting of a range of the passage.
struct Mark {
    int start = 0;
    int length = 0;
    Rgb colour;
    bool underline = false;
    std::optional<bool> bold;  // nullopt: leave the weight as it is
    friend bool operator==(const Mark&, const Mark&) = default;
};

// One wrong word for table `smry`: the words as cut, untrimmed.
struct SmryRow {
    std::string right;
    std::string wrong;
    friend bool operator==(const SmryRow&, const SmryRow&) = default;
};

// The state of the screen's check boxes that the key handler reads.
struct KeyOptions {
    bool muted = false;             // "Mute Error Sound"
    bool blackMarks = false;        // "Line to Line" (Check3): finished words black
    bool backspaceEnabled = false;  // "Enable Backspace" (rule GE)
};

struct KeyEffects {
    bool swallow = false;               // the key must not reach the box
    bool appendBlankAndSelect = false;  // append a blank and select it; the Backspace then removes it
    bool showDeleted = false;           // fdel changed
    bool showKeyStrokes = false;        // fkey shown again
    std::vector<Mark> marks;            // in the order to apply
    std::optional<SmryRow> row;
    bool beep = false;
    bool flashFrame = false;
    bool wordChecked = false;  // a blank ran Word_Check on a word of the passage
    bool wordWrong = false;
    std::optional<int> keepInView;  // a passage position to scroll to
};

struct KeyRules {
    BackspaceRule backspace = BackspaceRule::G;
    LiveMarking marking = LiveMarking::C;
    ErrorSound sound = ErrorSound::UnlessMuted;
    bool logWrongWords = true;

    static KeyRules of(const Test_Profile& p) { return {p.backspace, p.marking, p.errorSound.when, p.logWrongWords}; }
};

inline constexpr int kBackspace = 8;
inline constexpr int kBlank = 32;
// Codes that are never key strokes: the arrow keys and Ctrl+D/E/S/X; 22 is Ctrl+V.
bool isExcludedCode(int code);

// Text helpers over blanks (code 32) only.
// Every run of line-break bytes that makes one line break (CR LF, CR, LF) becomes one LF, so a
// line break is one character in the box and in the text.
std::string oneByteLineBreaks(std::string_view s);

// The key handler over the passage P and the typed text T, keeping `testcount`.
class TypingSession {
public:
    TypingSession(TestCount& counts, KeyRules rules);

    // The passage; its blanks are found once here.
    void setPassage(std::string bytes);
    const std::string& passage() const { return m_passage; }
    int passageWordCount() const;

    // The typed text, mirrored from the typing box as it changes.
    void setTyped(std::string bytes) { m_typed = std::move(bytes); }
    void replaceTyped(int position, int removed, std::string_view inserted);
    const std::string& typed() const { return m_typed; }

    // The handler for key code `code`, run before the key acts on the typed text.
    KeyEffects keyHandler(int code, const KeyOptions& options);

    // Its steps, for screens that add their own around them.
    void Backspace_Guard(KeyEffects& fx, bool countDeletion);
    void Word_Check(KeyEffects& fx, const KeyOptions& options);
    void Key_Count(KeyEffects& fx, int code);

    // Start_Test's reset of the counters and the word cursor.
    static void startCounters(TestCount& c, int minutes);

    const KeyRules& rules() const { return m_rules; }
    TestCount& counts() { return m_counts; }

private:
    bool typedEndsInBlank() const { return m_typed.empty() || m_typed.back() == ' '; }
    int typedTrimmedLength() const;
    TestCount& m_counts;
    KeyRules m_rules;
    std::string m_passage;
    std::vector<int> m_blanks;  // 0-based positions of the blanks of the passage
    std::string m_typed;
};

// One tick of the one-second countdown.
struct CountdownStep {
    bool ran = false;       // the countdown is running (fstart = 1)
    std::string display;    // "m : s"
    bool timeOver = false;  // reached 0 : 0
};
CountdownStep Countdown(TestCount& c, const TestFlags& flags);

// The idle countdown display of a chosen duration: "2.00 Minutes".
std::string durationDisplay(int minutes, std::string_view suffix);

// A whole number rounded halves away from zero, without leading blanks.
std::string wholeNumber(double value);
// A figure with two decimals right-aligned in `width` characters; a figure that needs more room
// drops decimals, and a whole number wider than the field is shown whole.
std::string fixedWidth(double value, int width, int decimals);

struct Accuracy {
    double pr = 0;
    std::string text;  // six characters right-aligned with two decimals, then "%"
};
Accuracy Word_Accuracy(int wrongWords, int words);

// The figures of the result panel at the end of a test.
struct Figures {
    std::string keyStrokes;
    std::string deleted;
    std::string netStrokes;  // "251 [ 126 Per MNT. ]"
    std::string totalWords;
    std::string gross;
    std::string net;
    Accuracy accuracy;
};
Figures resultFigures(const TestCount& c, int wrongWords, int minutes);

// The numeric value of a text as the program reads numbers: leading blanks skipped, then the
// longest number; 0 when none.
double numericValue(std::string_view text);
// Whether the net figure as shown reaches the target.
bool Check_Target(std::string_view netText, double target);
std::string targetMessage(double target);

}  // namespace vandrel::typing
