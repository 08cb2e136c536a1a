#pragma once
// The character-similarity measure: the longest run of characters that both texts hold counts,
// then the same search on the parts to its left and to its right, recursively; the fraction is
// 2 x common characters / (length 1 + length 2). Texts are bytes; nothing is trimmed or folded.
// The order matters: among equally long runs the first in text 1, then in text 2, is taken.
#include <cstddef>
#include <functional>
#include <string_view>

namespace vandrel {

// One run both texts hold: `length` characters from pos1 in text 1 and from pos2 in text 2.
struct CommonRun {
    std::size_t pos1 = 0, pos2 = 0, length = 0;
    bool operator==(const CommonRun&) const = default;
};

// Every run the measure counts, each handed to `visit` once (in no set order). Each part's first
// longest run is found in time linear in the part's two lengths.
void forEachCommonRun(std::string_view str1, std::string_view str2, const std::function<void(const CommonRun&)>& visit);

// The count of common characters of the first len1 bytes of str1 and the first len2 of str2.
// Works through an explicit list of parts, so any depth of nesting is counted in full.
std::size_t Similar_Chars(std::string_view str1, std::size_t len1, std::string_view str2, std::size_t len2);

// The count of common characters; `percent`, when given, receives the fraction from 0 to 1.
std::size_t Similar_Text(std::string_view str1, std::string_view str2, double* percent = nullptr);

// The accuracy in percent of the screens that measure by similarity: the typed text against as
// many characters of the passage (trimmed) as the typed text has when trimmed. `typed` is taken
// as given (the caller trims it or not). From 4000 typed characters on, the two halves (the
// first 3999 characters and the rest) are measured apart and their percentages averaged: the
// screens' results have always been worked out that way.
double Similarity_Accuracy(std::string_view passage, std::string_view typed);

}  // namespace vandrel
