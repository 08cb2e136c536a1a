#pragma once
// Unicode Devanagari (UTF-8) to 8-bit text in the code page of the legacy font "DevLys 010",
// whose bytes follow the Remington typewriter layout: "d" is क, "k" the bar ा, "f" the short i
// sign written before its consonant cluster, "Z" the reph written after its syllable, capitals
// and a few punctuation keys the half forms.
//
// Spelling rules of this converter:
// - A syllable is written in visual order: short i sign, consonant cluster (half forms, then
//   the full last consonant), the other vowel signs, then the reph, then ं ँ ः. So र्म is "eZ",
//   र्मि is "feZ", कार्यों is "dk;ksZa".
// - Inside a cluster every consonant but the last takes its half form; one without a half form
//   (ट ठ ड ढ छ द ह र ...) is written full with the halant "~". A few pairs have a glyph of their
//   own (क्ष "{k", त्र "=", ज्ञ "K", श्र "J", द्ध ")", द्व "}", द्य "|", and with Alt codes त्त, क्त,
//   न्न, क्क, द्द, ट्ट, ट्ठ, ड्ड, ड्ढ, ह्म, ह्य, ह्न, ह्र). A final र is the sign "z" (क्र "dz"), or
//   below a round letter (ट ठ ड ढ छ) the Alt-code caret.
// - Mode::KeyboardOnly writes only the blank and bytes 33..126, the keys of the layout: a glyph
//   that exists only behind an Alt code is spelled with half forms or the halant instead (ह्म is
//   "g~e", त्त is "Rr", ट्र is "V~j"); candrabindu becomes the anusvara, ऊ is उ with the ू sign,
//   Devanagari digits become the digit keys. Parentheses have no key: they are reported.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vandrel::devlys {

enum class Mode {
    WithAltCodes,  // may use the font's bytes above 126 (typed as "Alt + 0nnn")
    KeyboardOnly   // only the blank and bytes 33..126
};

struct Conversion {
    std::string bytes;               // the text in the font's code page
    std::vector<char32_t> unmapped;  // code points that have no spelling in the mode, each once,
                                     // in order of first appearance (U+FFFD: bad UTF-8)
    bool ok() const { return unmapped.empty(); }
};

// Converts UTF-8 text. ASCII that the layout does not move passes through; the blank and line
// breaks stay as they are. A sign without a spelling writes nothing and is reported.
Conversion fromUnicode(std::string_view utf8, Mode mode = Mode::WithAltCodes);

// One byte above 126 that Mode::WithAltCodes writes.
struct AltCode {
    unsigned char byte;
    std::string_view text;     // UTF-8: the Devanagari sign (or punctuation) the byte stands for
    std::string_view example;  // UTF-8: a short text whose spelling uses the byte
};

// Every byte above 126 that Mode::WithAltCodes may write, in ascending byte order.
std::span<const AltCode> altCodes();

// The sign the font draws for a key's byte (33..126), as UTF-8, read from the spellings above:
// "d" is क, "D" the half form क्, "k" the bar ा, "Z" the reph र्, "z" the sign ्र. A byte that no
// spelling writes is the ASCII character itself ("1" is 1, "@" is @), unless that character is
// spelled elsewhere in the layout ("(" has no sign of its own): then the text is empty. It is
// the key's entry of byteSigns() below.
std::string keySign(char key);

// How the glyph of a byte sits among its neighbours when the font draws byte after byte.
enum class Role {
    Letter,     // a glyph of its own: a letter, a conjunct, a digit, punctuation
    Half,       // a half form, joined by the letter after it
    Sign,       // a vowel sign or mark of the letter written before it
    RoundSign,  // a sign of a round letter (ट ठ ड ढ छ ह) written before it
    ShortI,     // the short i sign, written before the letter it belongs to
    Reph        // the reph, written after the syllable it sits on
};

// What one byte of the code page stands for.
struct ByteSign {
    unsigned char byte;
    std::string text;  // UTF-8: the sign (a half form ends in the halant)
    Role role;
};

// Every byte the converter may write (the blank and bytes 33..255, no line breaks), in
// ascending byte order: the meanings its spelling tables give, then ASCII passing through.
const std::vector<ByteSign>& byteSigns();
std::string_view roleName(Role role);

// "Alt + 0nnn", the way the byte is typed.
std::string altCodeLabel(unsigned char byte);

// "U+0915 क": a code point for messages.
std::string describe(char32_t cp);

}  // namespace vandrel::devlys
