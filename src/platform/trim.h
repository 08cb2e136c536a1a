#pragma once
// Trimming, decided once for each kind of text:
// - the program's own texts (table texts, passages, titles, typed words, formatted figures): only
//   the blank is trimmed; a NUL, a tab or a line break is part of the text;
// - the padding of a stored number, date or memo pointer, as the table engine reads it: blanks and
//   NUL bytes, which other writers fill fields with;
// - text from outside (web replies, lines of our layout files, the word-race word list and its
//   entry box): white space, that is blank, tab, carriage return and line feed.
#include <string_view>

namespace vandrel {

inline constexpr std::string_view kWhiteSpace = " \t\r\n";

namespace trim_detail {
constexpr std::string_view trimmedOf(std::string_view s, std::string_view set) {
    const auto first = s.find_first_not_of(set);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(set) - first + 1);
}
}  // namespace trim_detail

constexpr std::string_view trimBlanks(std::string_view s) { return trim_detail::trimmedOf(s, " "); }

// A fixed-width text without the blanks that fill it up; leading blanks stay.
constexpr std::string_view trimTrailingBlanks(std::string_view s) {
    const auto last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : s.substr(0, last + 1);
}

constexpr std::string_view trimPadding(std::string_view s) {
    return trim_detail::trimmedOf(s, std::string_view(" \0", 2));
}

constexpr std::string_view trimWhiteSpace(std::string_view s) { return trim_detail::trimmedOf(s, kWhiteSpace); }

}  // namespace vandrel
