#pragma once
// The standard four-character Soundex code: the word's first letter in upper case and three
// digits, padded with zeros. Letters A to Z count alike in both cases; every other byte of the
// 8-bit text (digits, punctuation, bytes above 127, blanks) is passed over as if it were not
// there, so the code depends on the word's letters alone. A word without a letter has no code.
#include <string>
#include <string_view>

namespace vandrel::exams {

// "R163" for "Robert" and "Rupert"; empty for a word without any letter A to Z.
std::string soundex(std::string_view word);

}  // namespace vandrel::exams
