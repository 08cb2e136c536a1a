/*
 * Checks the conversion of Unicode Hindi into the bytes of an 8-bit font, in two spellings: one
 * that may use bytes above 126, and one held to the printable keys. The conversion tests pass
 * UTF-8 text to fromUnicode and compare the bytes, the list of unmapped signs and ok(). The range
 * and table tests share kCorpus, so a spelling that no corpus word reaches goes unnoticed there.
 * The last tests go the other way, from a key or byte back to the sign it stands for.
 */
#include "lib/devlys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

using namespace vandrel;
using devlys::Mode;

namespace {

// Drops the unmapped list, so a caller sees only the bytes and must check ok() some other way
// where that matters.
std::string alt(std::string_view s) { return devlys::fromUnicode(s, Mode::WithAltCodes).bytes; }

// Keeps failure messages readable: bytes 33 to 126 stay as they are and the rest become hex, so m,
// 0xD9, k, j prints as m<D9>kj and a blank as <20>.
std::string hex(std::string_view s) {
    std::string out;
    char buf[8];
    // The loop variable is unsigned because a plain char may be signed; 0xD9 would then reach %02X
    // as a negative int and print as FFFFFFD9, cut short by the buffer.
    for (unsigned char c : s) {
        if (c >= 33 && c <= 126) {
            out += static_cast<char>(c);
        } else {
            std::snprintf(buf, sizeof buf, "<%02X>", c);
            out += buf;
        }
    }
    return out;
}

struct Case {
    const char* unicode;
    const char* withAlt;
    const char* keyboard;  // nullptr: the same as withAlt
};

// Both spellings must also report ok(), so text with a sign that one mode cannot write does not
// belong in these tables; the parentheses have their own test for that reason.
void expectCases(std::initializer_list<Case> cases) {
    for (const auto& c : cases) {
        const auto a = devlys::fromUnicode(c.unicode, Mode::WithAltCodes);
        const auto k = devlys::fromUnicode(c.unicode, Mode::KeyboardOnly);
        EXPECT_EQ(hex(a.bytes), hex(c.withAlt)) << c.unicode << " with Alt codes";
        EXPECT_EQ(hex(k.bytes), hex(c.keyboard ? c.keyboard : c.withAlt)) << c.unicode << " keyboard only";
        EXPECT_TRUE(a.ok()) << c.unicode;
        EXPECT_TRUE(k.ok()) << c.unicode;
    }
}

// Every sign the converter knows, in words and clusters; used for the byte-range checks.
const char* const kCorpus =
    "क ख ग घ च छ ज झ ट ठ ड ढ ण त थ द ध न प फ ब भ म य र ल ळ व श ष स ह "
    "क्ष त्र ज्ञ श्र द्ध द्व द्य त्त क्त न्न क्क द्द ट्ट ट्ठ ड्ड ड्ढ ह्म ह्य ह्न ह्र "
    "उत्तर महत्त्व न्न्य त्र्य शय्या मुफ्त झ्य ट्र ठ्र ड्र ढ्र छ्र ट्य ठ्य ड्य ढ्य छ्य राष्ट्र ह्रास "
    "कि क्रि स्थि र्म र्मि कार्यों रु रू ड़ ढ़ क़ ख़ ग़ ज़ फ़ य़ ज़्य फ़्त "
    "अ आ इ ई उ ऊ ऋ ए ऐ ऑ ओ औ का कि की कु कू कृ कॅ के कै कॉ को कौ कं कँ कः "
    "। ॥ ० १ २ ३ ४ ५ ६ ७ ८ ९ , ? - . ! वाक् अर्थात् ";

}  // namespace

TEST(Devlys, KnownTitlesConvertByteForByte) {
    expectCases({
        {"क्रम संख्या", "dze la[;k", nullptr},
        {"सही शब्द", "lgh 'kCn", nullptr},
        {"गलत शब्द", "xyr 'kCn", nullptr},
    });
}

// Each row pins which form a cluster takes. In राष्ट्रीय the ra stroke under ट is byte 0xAA with
// Alt codes; the keyboard spelling writes V, the halant ~ and a full र instead, giving V~j. Where
// a conjunct has a key of its own, as त्र has =, both spellings agree.
TEST(Devlys, ConjunctsAndClusters) {
    expectCases({
        {"क्षमा", "{kek", nullptr},      {"लक्ष्मी", "y{eh", nullptr},  // half क्ष before म
        {"पत्र", "i=", nullptr},         {"ज्ञान", "Kku", nullptr},
        {"श्रम", "Je", nullptr},         {"शुद्ध", "'kq)", nullptr},
        {"द्वारा", "}kjk", nullptr},     {"विद्या", "fo|k", nullptr},
        {"क्या", "D;k", nullptr},        {"अच्छा", "vPNk", nullptr},
        {"उद्भव", "mn~Hko", nullptr},                               // द has no half form
        {"उन्होंने", "mUgksaus", nullptr}, {"स्त्री", "L=h", nullptr},  // three consonants
        {"केन्द्र", "dsUnz", nullptr},     {"ग्राम", "xzke", nullptr},
        {"शीघ्र", "'kh?kz", nullptr},    {"राष्ट्रीय", "jk\"V\xAAh;", "jk\"V~jh;"},
        {"उत्तर", "m\xD9kj", "mRrj"},    {"महत्त्व", "eg\xD9o", "egRRo"},
        {"शक्ति", "'kf\xE4", "'kfDr"},   {"अन्न", "v\xE9", "vUu"},
        {"पक्का", "i\xF4k", "iDdk"},     {"गद्दा", "x\xEDk", "xn~nk"},
        {"छुट्टी", "Nq\xEAh", "NqV~Vh"},  {"चिट्ठी", "fp\xEBh", "fpV~Bh"},
        {"गड्ढा", "x\xEFk", "xM~<k"},    {"ब्रह्म", "cz\xE3", "czg~e"},
        {"बाह्य", "ck\xE1", "ckg~;"},    {"ह्रास", "\xBAzkl", "g~jkl"},
        {"मुफ्त", "eq\xB6r", "eqQ~r"},    {"शय्या", "'k\xB8;k", "'k;~;k"},
    });
}

// Unicode stores ि after the consonants, while the font draws f where it stands, so f has to move
// ahead of the whole cluster. स्थिति becomes f, L, Fk for स्थि and then f, r for ति.
TEST(Devlys, ShortISignGoesBeforeItsWholeCluster) {
    // The literal in the last row is broken after \xAA because d is a hex digit and would be read
    // as part of the escape.
    expectCases({
        {"कि", "fd", nullptr},
        {"क्रिया", "fdz;k", nullptr},
        {"स्थिति", "fLFkfr", nullptr},
        {"बुद्धि", "cqf)", nullptr},
        {"स्त्रियाँ", "fL=;k\xA1", "fL=;ka"},
        {"चिह्नित",
         "fpf\xE0"
         "r",
         "fpfg~ur"},  // before a cluster spelled with the halant
        {"राष्ट्रिक",
         "jkf\"V\xAA"
         "d",
         "jkf\"V~jd"},
    });
}

// Unicode puts र् before the consonant it sits on, but its byte Z is written after the cluster and
// its vowel sign. कार्यों shows the full order: dk, then ; for य, ks for the vowel sign, Z, and a
// for the anusvara last.
TEST(Devlys, RephFollowsItsSyllableAndPrecedesNasals) {
    expectCases({
        {"धर्म", "/keZ", nullptr},
        {"कार्य", "dk;Z", nullptr},
        {"अर्थ", "vFkZ", nullptr},
        {"वर्षा", "o\"kkZ", nullptr},  // after the vowel sign
        {"मूर्ति", "ewfrZ", nullptr},   // short i, cluster, then the reph
        {"र्मि", "feZ", nullptr},
        {"कार्यों", "dk;ksZa", nullptr},  // before the anusvara
        {"वर्द्धन", "o)Zu", nullptr},     // over a conjunct
        {"स्वार्थी", "LokFkhZ", nullptr},
        {"निर्भर", "fuHkZj", nullptr},
        {"अर्थात्", "vFkkZr~", nullptr},  // a word-final halant
        {"र्", "j~", nullptr},           // no syllable follows: no reph
    });
}

TEST(Devlys, NuktaLettersInBothEncodings) {
    struct Pair {
        const char* decomposed;
        const char* precomposed;
        const char* bytes;
    };
    // The dot is byte + and follows the first byte of the letter, not the finished letter: ख is
    // [k, so ख़ is [+k. A half form takes it too, as in T+; for ज़्य, and a short i still goes in
    // front, as in fQ+ for फ़ि.
    const Pair pairs[] = {
        {"सड\u093Cक", "स\u095Cक", "lM+d"},
        {"पढ\u093Cाई", "प\u095Dाई", "i<+kbZ"},
        {"क\u093Cलम", "\u0958लम", "d+ye"},
        {"ख\u093Cुद", "\u0959ुद", "[+kqn"},
        {"ग\u093Cज\u093Cल", "\u095A\u095Bल", "x+t+y"},
        {"फ\u093Cिल्म", "\u095Eिल्म", "fQ+Ye"},
        {"ज\u093C्यादा", "\u095B्यादा", "T+;knk"},
    };
    // The two encodings are canonically equivalent in Unicode and look the same on screen, so they
    // must give the same bytes in either mode.
    for (const auto& p : pairs) {
        for (Mode m : {Mode::WithAltCodes, Mode::KeyboardOnly}) {
            const auto a = devlys::fromUnicode(p.decomposed, m);
            const auto b = devlys::fromUnicode(p.precomposed, m);
            EXPECT_EQ(a.bytes, p.bytes) << p.decomposed;
            EXPECT_EQ(b.bytes, p.bytes) << p.precomposed;
            EXPECT_TRUE(a.ok() && b.ok()) << p.decomposed;
        }
    }
}

// Several ASCII marks change bytes because the font uses their codes for letters: the comma's code
// draws ए, so a comma is written as ], a question mark as \, a full stop as - and a hyphen as &.
// The keyboard spelling also loses distinctions: ँ becomes a, the same byte as ं, and Devanagari
// digits become plain ones.
TEST(Devlys, VowelsSignsDigitsAndPunctuation) {
    expectCases({
        {"अ आ इ ई उ ऊ ए ऐ ओ औ", "v vk b bZ m \xC5 , ,s vks vkS", "v vk b bZ m mw , ,s vks vkS"},
        {"ऋषि कृपया", "_f\"k d`i;k", nullptr},
        {"हाँ माँ", "gk\xA1 ek\xA1", "gka eka"},
        {"हैं", "gSa", nullptr},
        {"दुःख", "nq%[k", nullptr},
        {"डॉक्टर ऑफिस", "MkWDVj vkWfQl", nullptr},
        {"रुपया रूप", "#i;k :i", nullptr},
        {"है। ॥", "gSA AA", nullptr},
        {"२०२४", "\x84\xE5\x84\x86", "2024"},
        {"1950 में", "1950 esa", nullptr},
        {"हाँ, क्या? नहीं! साथ-साथ.", "gk\xA1] D;k\\ ugha! lkFk&lkFk-", "gka] D;k\\ ugha! lkFk&lkFk-"},
    });
}

TEST(Devlys, ParenthesesNeedAltCodes) {
    const auto a = devlys::fromUnicode("(एक)", Mode::WithAltCodes);
    EXPECT_EQ(a.bytes, "\xBC,d\xBD");
    EXPECT_TRUE(a.ok());
    const auto k = devlys::fromUnicode("(एक)", Mode::KeyboardOnly);
    // The text between the two signs is still converted; only the signs themselves are left out,
    // and they are listed in reading order.
    EXPECT_EQ(k.bytes, ",d");
    EXPECT_EQ(k.unmapped, (std::vector<char32_t>{U'(', U')'}));
}

TEST(Devlys, UnknownSignsWriteNothingAndAreReportedOnce) {
    const auto c = devlys::fromUnicode("क\u0950ख \u0950 \u0972 x", Mode::WithAltCodes);  // ॐ twice, ॲ
    // The three blanks in a row are the ones around the two dropped signs; blanks are kept even
    // when the sign beside them writes nothing.
    EXPECT_EQ(c.bytes, "d[k   x");
    EXPECT_EQ(c.unmapped, (std::vector<char32_t>{0x0950, 0x0972}));
    // ञ and ङ exist only behind Alt codes; outside ज्ञ they have no keyboard spelling.
    const auto k = devlys::fromUnicode("पञ्च अङ्ग ज्ञ", Mode::KeyboardOnly);
    // The halant after a dropped ञ or ङ goes with it and is not reported on its own; with Alt
    // codes the same words do show it as ~. The list follows first appearance, so U+091E comes
    // before U+0919.
    EXPECT_EQ(k.bytes, "ip vx K");
    EXPECT_EQ(k.unmapped, (std::vector<char32_t>{0x091E, 0x0919}));
    EXPECT_EQ(alt("पञ्च अङ्ग"), "i\xA5~p v\xB3~x");
}

TEST(Devlys, BadUtf8AndStrayMarksDoNotStopTheText) {
    // Two invalid bytes in the middle and a sequence cut off at the end all decode to U+FFFD,
    // which is then reported once.
    const auto c = devlys::fromUnicode("क\xFF\xC0ख\xE0\xA4", Mode::WithAltCodes);
    EXPECT_EQ(c.bytes, "d[k");
    EXPECT_EQ(c.unmapped, (std::vector<char32_t>{0xFFFD}));
    // Signs with no consonant before them keep their glyphs; joiners vanish.
    EXPECT_EQ(alt("\u093F\u094D \u0902 क\u200D्\u200Cष"), "f~ a {k");
    // Latin letters, digits and the line end pass through, but the comma still becomes ], since
    // the converter does not switch by script.
    EXPECT_EQ(alt("Hello, world 42\n"), "Hello] world 42\n");
}

TEST(Devlys, KeyboardOnlyWritesOnlyKeyBytes) {
    const auto k = devlys::fromUnicode(kCorpus, Mode::KeyboardOnly);
    // front() on an empty vector is undefined, hence the 0 when there is nothing to name.
    EXPECT_TRUE(k.ok()) << devlys::describe(k.unmapped.empty() ? 0 : k.unmapped.front());
    for (unsigned char c : k.bytes) EXPECT_TRUE(c == ' ' || (c >= 33 && c <= 126)) << int(c);
    // The same text with Alt codes does use them, so the check above is not vacuous.
    const auto a = devlys::fromUnicode(kCorpus, Mode::WithAltCodes);
    EXPECT_TRUE(a.ok());
    EXPECT_TRUE(std::any_of(a.bytes.begin(), a.bytes.end(), [](char c) { return (unsigned char)c > 126; }));
}

TEST(Devlys, AltCodeTableCoversEveryHighByteWritten) {
    std::set<unsigned char> listed;
    unsigned prev = 0;
    for (const auto& e : devlys::altCodes()) {
        // Being strictly greater than the previous byte proves both the order and the absence of
        // duplicates.
        EXPECT_GT(e.byte, prev) << "ascending and unique";
        prev = e.byte;
        listed.insert(e.byte);
        EXPECT_FALSE(e.text.empty());
        // The example really is spelled with the byte.
        EXPECT_NE(alt(e.example).find(static_cast<char>(e.byte)), std::string::npos) << e.example;
    }
    std::set<unsigned char> written;
    // The parentheses and ङ ञ are added here instead of in kCorpus because the corpus must also
    // convert without unmapped signs in keyboard mode.
    for (unsigned char c : alt(kCorpus) + alt("(") + alt(")") + alt("ङ ञ"))
        if (c > 126) written.insert(c);
    // Equality works both ways: a byte written but not listed fails, and so does a listed byte
    // that this text does not produce. A new Alt-code spelling therefore needs an entry in
    // altCodes and a word in kCorpus.
    EXPECT_EQ(written, listed);
    // The label is the byte in decimal, padded to four digits: 0xAA is 170, so it reads 0170.
    EXPECT_EQ(devlys::altCodeLabel(0xAA), "Alt + 0170");
    EXPECT_EQ(devlys::altCodeLabel(0x83), "Alt + 0131");
}

TEST(Devlys, DescribeNamesTheCodePoint) {
    EXPECT_EQ(devlys::describe(0x0950), "U+0950 'ॐ'");
    EXPECT_EQ(devlys::describe(U'('), "U+0028 '('");
    EXPECT_EQ(devlys::describe(0xFFFD), "U+FFFD (bad UTF-8)");
}

TEST(Devlys, EachKeyShowsTheSignItsByteIsSpelledWith) {
    const std::pair<char, const char*> cases[] = {
        {'d', "क"},  {'D', "क्"}, {'k', "ा"}, {'f', "ि"}, {'Z', "र्"}, {'z', "्र"}, {'=', "त्र"},
        {'{', "क्ष्"}, {'a', "ं"},  {'A', "।"}, {']', ","}, {'-', "."}, {'.', "ण्"}, {'#', "रु"},
        {'1', "1"},  {'@', "@"}, {'(', ""},  {'v', "अ"}, {'~', "्"},
    };
    // A half form shows its halant, as D gives क्, and a key without a sign, such as (, gives an
    // empty string.
    for (const auto& [key, sign] : cases) EXPECT_EQ(devlys::keySign(key), sign) << key;
    EXPECT_EQ(devlys::keySign(' '), "");
    EXPECT_EQ(devlys::keySign('\x7F'), "");
}

TEST(Devlys, AKeysSignConvertsBackToItsKey) {
    // Every sign without a halant is spelled by the converter with exactly its key.
    int checked = 0;
    for (int b = 33; b < 127; ++b) {
        const char key = static_cast<char>(b);
        const std::string sign = devlys::keySign(key);
        // Signs with a halant do not come back to their key: Z shows र्, but र् alone converts to
        // j~ because no syllable follows to carry the reph.
        if (sign.empty() || sign.find("\xE0\xA5\x8D") != std::string::npos) continue;  // U+094D, the halant
        EXPECT_EQ(hex(devlys::fromUnicode(sign, Mode::KeyboardOnly).bytes), hex(std::string(1, key))) << sign;
        ++checked;
    }
    // Guards against a pass with nothing compared, which would happen if keySign returned empty
    // strings throughout.
    EXPECT_GT(checked, 60);
}

TEST(Devlys, ByteTableHoldsEveryByteWritten) {
    std::set<unsigned char> table;
    unsigned prev = 0;
    for (const auto& s : devlys::byteSigns()) {
        // The first entry has no predecessor, so it is accepted whatever its byte.
        EXPECT_TRUE(table.empty() || s.byte > prev) << "ascending and unique";
        prev = s.byte;
        table.insert(s.byte);
        EXPECT_FALSE(s.text.empty()) << int(s.byte);
    }
    // This is one-way: the table may hold bytes that this text never produces, but not the
    // reverse. In keyboard mode the added signs write nothing.
    for (const auto mode : {Mode::WithAltCodes, Mode::KeyboardOnly})
        for (unsigned char c : devlys::fromUnicode(std::string(kCorpus) + "( ) ङ ञ", mode).bytes)
            EXPECT_TRUE(table.count(c)) << "byte " << int(c) << " is written but has no meaning";
    // The Alt-code list and the table agree on what each high byte stands for.
    for (const auto& e : devlys::altCodes()) {
        const auto& signs = devlys::byteSigns();
        const auto it = std::find_if(signs.begin(), signs.end(), [&](const auto& s) { return s.byte == e.byte; });
        // An assert, because the lines below dereference the iterator.
        ASSERT_NE(it, signs.end()) << int(e.byte);
        EXPECT_EQ(it->text, e.text) << int(e.byte);
    }
}

TEST(Devlys, ByteTableGivesEachByteItsSignAndRole) {
    struct Row {
        unsigned char byte;
        const char* text;
        devlys::Role role;
    };
    using R = devlys::Role;
    // Text alone does not identify a byte: z and 0xAA both stand for ्र and differ only in role,
    // Sign against RoundSign.
    const Row rows[] = {
        {'d', "क", R::Letter},  {'D', "क्", R::Half},   {'[', "ख्", R::Half},       {'{', "क्ष्", R::Half},
        {'K', "ज्ञ", R::Letter}, {'k', "ा", R::Sign},   {'f', "ि", R::ShortI},     {'s', "े", R::Sign},
        {'Z', "र्", R::Reph},    {'z', "्र", R::Sign},   {0xAA, "्र", R::RoundSign}, {0xEE, "्य", R::RoundSign},
        {'+', "़", R::Sign},     {'~', "्", R::Sign},    {'a', "ं", R::Sign},        {0xA1, "ँ", R::Sign},
        {'#', "रु", R::Letter},  {'A', "।", R::Letter}, {0xBA, "ह्", R::Half},      {0x83, "१", R::Letter},
        {']', ",", R::Letter},  {'0', "0", R::Letter}, {'@', "@", R::Letter},     {' ', " ", R::Letter},
    };
    for (const auto& r : rows) {
        const auto& signs = devlys::byteSigns();
        const auto it = std::find_if(signs.begin(), signs.end(), [&](const auto& s) { return s.byte == r.byte; });
        ASSERT_NE(it, signs.end()) << int(r.byte);
        EXPECT_EQ(it->text, r.text) << "byte " << int(r.byte);
        EXPECT_EQ(it->role, r.role) << "byte " << int(r.byte);
    }
}
