#include "soundex.h"

namespace vandrel::exams {

namespace {

// The digit of a letter (upper case); '0' for the vowels and Y, which separate equal digits;
// 'h' for H and W, which do not.
char digitOf(char upper) {
    switch (upper) {
        case 'B':
        case 'F':
        case 'P':
        case 'V':
            return '1';
        case 'C':
        case 'G':
        case 'J':
        case 'K':
        case 'Q':
        case 'S':
        case 'X':
        case 'Z':
            return '2';
        case 'D':
        case 'T':
            return '3';
        case 'L':
            return '4';
        case 'M':
        case 'N':
            return '5';
        case 'R':
            return '6';
        case 'H':
        case 'W':
            return 'h';
        default:
            return '0';
    }
}

// Only the ASCII letters: a byte above 127 is a glyph of the legacy Hindi code page, whatever a
// locale would call it.
char upperLetter(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return c;
    return '\0';
}

}  // namespace

std::string soundex(std::string_view word) {
    std::string code;
    char last = '\0';  // digit of the last letter coded or passed over; H and W keep it
    for (char c : word) {
        const char letter = upperLetter(c);
        if (letter == '\0') continue;
        const char digit = digitOf(letter);
        if (code.empty()) {
            code.push_back(letter);
            last = digit;  // a second letter with the first one's digit is not coded again
            continue;
        }
        if (digit == 'h') continue;
        if (digit != '0' && digit != last) {
            code.push_back(digit);
            if (code.size() == 4) return code;
        }
        last = digit;
    }
    if (!code.empty()) code.resize(4, '0');
    return code;
}

}  // namespace vandrel::exams
