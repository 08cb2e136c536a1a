#pragma once
// Words of the exam evaluations: only the blank (code 32) separates words; every other byte, a
// line break included, belongs to the word it touches. A text is cut into pieces: piece 1 is the
// text before the first blank, piece k > 1 runs from blank k - 1 (included) up to blank k
// (excluded). The exam screens differ in what they make of the text after the last blank and
// of a blank at the very start, hence the options.
#include <string>
#include <string_view>
#include <vector>

namespace vandrel::exams {

// Every run of two or more blanks becomes one blank; with `dropLeadingBlank` a blank at the very
// start goes too. Line breaks stay.
std::string collapseBlanks(std::string_view text, bool dropLeadingBlank);

// What becomes of the text after the last blank.
enum class TailPiece {
    Empty,  // it takes no part: the last piece is an empty one (b blanks give b + 1 pieces)
    Text,   // it is the last piece (b blanks give b + 1 pieces)
    None    // there is no piece after the last blank (b blanks give b pieces)
};

struct Piece {
    std::string_view text;  // as cut: from the second piece on it begins with the blank before it
    std::string_view word;  // `text` with its blanks removed at both ends
    int begin = 0;          // 0-based position of `text` in the whole text (the blank for k > 1)
    int length() const { return static_cast<int>(text.size()); }
};

// The pieces of `text`, in order; they view into `text`, which must outlive them. An empty tail
// piece views the end of the text and has begin = the text's length.
std::vector<Piece> splitPieces(std::string_view text, TailPiece tail);

}  // namespace vandrel::exams
