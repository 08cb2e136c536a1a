/*
 * Checks the codec between raw bytes and displayed text: all 256 byte values survive the round
 * trip, and characters that have no byte turn into question marks.
 */
#include <gtest/gtest.h>

#include "platform/text_codec.h"

using namespace vandrel;

TEST(TextCodec, EveryByteRoundTripsAsOneCharacter) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const QString shown = codec::toDisplay(all);
    ASSERT_EQ(shown.size(), 256);
    EXPECT_EQ(codec::fromDisplay(shown), all);
}

TEST(TextCodec, HighBytesShowAsWindows1252) {
    struct Case {
        unsigned char byte;
        char16_t ch;
    };
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no Windows-1252 character, so each maps to the code
    // point of equal value.
    const Case cases[] = {{0x80, 0x20AC}, {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090},
                          {0x9D, 0x009D}, {0x91, 0x2018}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xFF, 0x00FF}};
    for (const auto& c : cases) {
        EXPECT_EQ(codec::toUnicode(c.byte), c.ch) << int(c.byte);
        unsigned char back = 0;
        ASSERT_TRUE(codec::fromUnicode(c.ch, back));
        EXPECT_EQ(back, c.byte);
    }
}

TEST(TextCodec, CharactersWithoutAByteBecomeQuestionMarks) {
    EXPECT_EQ(codec::fromDisplay(QString::fromUtf8("a\u0915b\u20AC")), std::string("a?b\x80"));
}
