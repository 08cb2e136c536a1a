#pragma once
// Text is bytes: one byte is one character. Boxes show a byte as its Windows-1252 character
// (the five unassigned bytes map to the C1 controls of the same number), so the mapping
// round-trips and a position in a box equals a byte position.
#include <QString>
#include <string>
#include <string_view>

namespace vandrel::codec {

// The character a byte stands for on screen.
char16_t toUnicode(unsigned char byte);
// The byte a character stands for; nullopt-like: returns false when it has none.
bool fromUnicode(char16_t ch, unsigned char& byte);

QString toDisplay(std::string_view bytes);
// Characters without a byte become '?'.
std::string fromDisplay(const QString& text);

}  // namespace vandrel::codec
