/*
 * Converts between Windows-1252 bytes and Qt's UTF-16 strings, one byte per code unit, so lengths
 * and positions agree on both sides; both directions share one table, so every byte survives the
 * round trip.
 */
#include "text_codec.h"

#include <array>

namespace vandrel::codec {
namespace {
// 0x80..0x9F of Windows-1252; the unassigned bytes keep their own number.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

char16_t toUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
    return byte;
}

bool fromUnicode(char16_t ch, unsigned char& byte) {
    // U+0080..U+009F must go through the table: U+0081 is found there, but U+0080 is refused,
    // since byte 0x80 means U+20AC.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) {
        byte = static_cast<unsigned char>(ch);
        return true;
    }
    for (size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == ch) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    // `byte` stays unset here, so callers must check the result before reading it.
    return false;
}

QString toDisplay(std::string_view bytes) {
    QString out;
    out.resize(static_cast<qsizetype>(bytes.size()));
    QChar* d = out.data();
    for (size_t i = 0; i < bytes.size(); ++i) d[i] = QChar(toUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

std::string fromDisplay(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        unsigned char b;
        out.push_back(fromUnicode(c.unicode(), b) ? static_cast<char>(b) : '?');
    }
    return out;
}

}  // namespace vandrel::codec
