/*
 * Collapses the runs of blanks in a text and cuts a text at its blanks, the two steps that come
 * before words are aligned. The pieces are views, so a collapsed string must stay alive as long as
 * the pieces cut from it.
 */
#include "exam_text.h"

#include "platform/trim.h"

namespace vandrel::exams {

std::string collapseBlanks(std::string_view text, bool dropLeadingBlank) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out.push_back(c);
    }
    // After the loop at most one blank can stand in front, so erasing one character is enough.
    if (dropLeadingBlank && !out.empty() && out.front() == ' ') out.erase(0, 1);
    return out;
}

std::vector<Piece> splitPieces(std::string_view text, TailPiece tail) {
    std::vector<Piece> pieces;
    pieces.reserve(text.size() / 6 + 2);
    size_t begin = 0;
    for (size_t blank = text.find(' '); blank != std::string_view::npos; blank = text.find(' ', blank + 1)) {
        const std::string_view piece = text.substr(begin, blank - begin);
        pieces.push_back({piece, trimBlanks(piece), static_cast<int>(begin)});
        // The next piece starts on the blank itself: "ab cd " gives "ab" at 0 and " cd" at 2.
        begin = blank;
    }
    switch (tail) {
        case TailPiece::Empty:
            pieces.push_back({text.substr(text.size()), {}, static_cast<int>(text.size())});
            break;
        case TailPiece::Text: {
            const std::string_view piece = text.substr(begin);
            pieces.push_back({piece, trimBlanks(piece), static_cast<int>(begin)});
            break;
        }
        case TailPiece::None:
            break;
    }
    return pieces;
}

}  // namespace vandrel::exams
