#include "devlys.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <span>

namespace vandrel::devlys {

namespace {

constexpr char32_t kNukta = 0x093C;
constexpr char32_t kVirama = 0x094D;
constexpr char32_t kRa = 0x0930;
constexpr char32_t kYa = 0x092F;
constexpr char32_t kShortI = 0x093F;
constexpr char32_t kBad = 0xFFFD;

// Bytes the syllable writer uses by themselves, outside the tables below.
constexpr char kShortIByte = 'f';  // ि, before the cluster
constexpr char kRephByte = 'Z';    // र् above the end of the syllable
constexpr char kRaStroke = 'z';    // ्र below a letter with a vertical bar
constexpr char kRoundRa = '\xAA';  // ्र below a round letter
constexpr char kRoundYa = '\xEE';  // ्य after a round letter
constexpr char kHalantByte = '~';  // the visible halant
constexpr char kNuktaByte = '+';   // the nukta dot
constexpr char kBarByte = 'k';     // the bar ा, which also completes the full forms "[k", "?k" ...
constexpr char kRaU = '#';         // रु
constexpr char kRaUu = ':';        // रू

// A spelling per mode: `keys` uses only keyboard bytes, `alt` (when not empty) is preferred
// with Alt codes. An empty `keys` with an `alt` means the form exists only behind an Alt code.
struct Spelling {
    constexpr Spelling() = default;
    constexpr Spelling(std::string_view k, std::string_view a = {}) : keys(k), alt(a) {}
    std::string_view keys;
    std::string_view alt;
    std::optional<std::string_view> in(Mode mode) const {
        if (mode == Mode::WithAltCodes && !alt.empty()) return alt;
        if (!keys.empty()) return keys;
        return std::nullopt;
    }
};

struct Consonant {
    char32_t cp;
    Spelling full;
    Spelling half;       // empty: written full with the halant
    bool round = false;  // no vertical bar: a final र or य below it takes the round-letter sign
};

// clang-format off
const Consonant kConsonants[] = {
    {0x0915, {"d"},  {"D"}},           // क
    {0x0916, {"[k"}, {"["}},           // ख
    {0x0917, {"x"},  {"X"}},           // ग
    {0x0918, {"?k"}, {"?"}},           // घ
    {0x0919, {"", "\xB3"}, {}},        // ङ
    {0x091A, {"p"},  {"P"}},           // च
    {0x091B, {"N"},  {}, true},        // छ
    {0x091C, {"t"},  {"T"}},           // ज
    {0x091D, {">"},  {"", "\xF7"}},    // झ
    {0x091E, {"", "\xA5"}, {}},        // ञ
    {0x091F, {"V"},  {}, true},        // ट
    {0x0920, {"B"},  {}, true},        // ठ
    {0x0921, {"M"},  {}, true},        // ड
    {0x0922, {"<"},  {}, true},        // ढ
    {0x0923, {".k"}, {"."}},           // ण
    {0x0924, {"r"},  {"R"}},           // त
    {0x0925, {"Fk"}, {"F"}},           // थ
    {0x0926, {"n"},  {}},              // द
    {0x0927, {"/k"}, {"/"}},           // ध
    {0x0928, {"u"},  {"U"}},           // न
    {0x092A, {"i"},  {"I"}},           // प
    {0x092B, {"Q"},  {"", "\xB6"}},    // फ
    {0x092C, {"c"},  {"C"}},           // ब
    {0x092D, {"Hk"}, {"H"}},           // भ
    {0x092E, {"e"},  {"E"}},           // म
    {0x092F, {";"},  {"", "\xB8"}},    // य
    {0x0930, {"j"},  {}},              // र
    {0x0932, {"y"},  {"Y"}},           // ल
    {0x0933, {"G"},  {}},              // ळ
    {0x0935, {"o"},  {"O"}},           // व
    {0x0936, {"'k"}, {"'"}},           // श
    {0x0937, {"\"k"}, {"\""}},         // ष
    {0x0938, {"l"},  {"L"}},           // स
    {0x0939, {"g"},  {}, true},        // ह
};

// Two consonants joined by the halant that the font draws as one glyph.
struct Ligature {
    char32_t first, second;
    Spelling full;
    Spelling half;
};

const Ligature kLigatures[] = {
    {0x0915, 0x0937, {"{k"}, {"{"}},              // क्ष
    {0x0924, 0x0930, {"="},  {"", "\xAB"}},       // त्र
    {0x091C, 0x091E, {"K"},  {}},                 // ज्ञ
    {0x0936, 0x0930, {"J"},  {}},                 // श्र
    {0x0926, 0x0927, {")"},  {}},                 // द्ध
    {0x0926, 0x0935, {"}"},  {}},                 // द्व
    {0x0926, 0x092F, {"|"},  {}},                 // द्य
    {0x0924, 0x0924, {"", "\xD9k"}, {"", "\xD9"}}, // त्त
    {0x0915, 0x0924, {"", "\xE4"}, {}},           // क्त
    {0x0928, 0x0928, {"", "\xE9"}, {"", "\x99"}}, // न्न
    {0x0915, 0x0915, {"", "\xF4"}, {}},           // क्क
    {0x0926, 0x0926, {"", "\xED"}, {}},           // द्द
    {0x091F, 0x091F, {"", "\xEA"}, {}},           // ट्ट
    {0x091F, 0x0920, {"", "\xEB"}, {}},           // ट्ठ
    {0x0921, 0x0921, {"", "\xEC"}, {}},           // ड्ड
    {0x0921, 0x0922, {"", "\xEF"}, {}},           // ड्ढ
    {0x0939, 0x092E, {"", "\xE3"}, {}},           // ह्म
    {0x0939, 0x092F, {"", "\xE1"}, {}},           // ह्य
    {0x0939, 0x0928, {"", "\xE0"}, {}},           // ह्न
    {0x0939, 0x0930, {"", "\xBAz"}, {}},          // ह्र
};

struct Sign {
    char32_t cp;
    Spelling spelling;
};

const Sign kIndependentVowels[] = {
    {0x0905, {"v"}},   {0x0906, {"vk"}},  {0x0907, {"b"}},   {0x0908, {"bZ"}},
    {0x0909, {"m"}},   {0x090A, {"mw", "\xC5"}},             {0x090B, {"_"}},
    {0x090F, {","}},   {0x0910, {",s"}},  {0x0911, {"vkW"}}, {0x0913, {"vks"}},
    {0x0914, {"vkS"}},
};

// Vowel signs after the consonant (the short i sign is written before it, see below).
const Sign kVowelSigns[] = {
    {0x093E, {"k"}},  {0x093F, {"f"}},  {0x0940, {"h"}},  {0x0941, {"q"}},
    {0x0942, {"w"}},  {0x0943, {"`"}},  {0x0945, {"W"}},  {0x0947, {"s"}},
    {0x0948, {"S"}},  {0x0949, {"kW"}}, {0x094B, {"ks"}}, {0x094C, {"kS"}},
};

// Signs that stand alone or follow a syllable.
const Sign kOtherSigns[] = {
    {0x0901, {"a", "\xA1"}},   // candrabindu; without Alt codes the anusvara stands in
    {0x0902, {"a"}},           // anusvara
    {0x0903, {"%"}},           // visarga
    {0x093C, {"+"}},           // a nukta on its own
    {0x094D, {"~"}},           // a halant on its own
    {0x0964, {"A"}},           // danda
    {0x0965, {"AA"}},          // double danda
    {0x0966, {"0", "\xE5"}}, {0x0967, {"1", "\x83"}}, {0x0968, {"2", "\x84"}}, {0x0969, {"3", "\x85"}},
    {0x096A, {"4", "\x86"}}, {0x096B, {"5", "\x87"}}, {0x096C, {"6", "\x88"}}, {0x096D, {"7", "\x89"}},
    {0x096E, {"8", "\x8A"}}, {0x096F, {"9", "\x8B"}},
    // Punctuation that sits elsewhere in the layout than on an English keyboard.
    {U',', {"]"}}, {U'?', {"\\"}}, {U'-', {"&"}}, {U'.', {"-"}}, {U'!', {"!"}},
    {U'(', {"", "\xBC"}}, {U')', {"", "\xBD"}},
};

const AltCode kAltCodes[] = {
    {0x83, "१", "१"},   {0x84, "२", "२"},   {0x85, "३", "३"},   {0x86, "४", "४"},
    {0x87, "५", "५"},   {0x88, "६", "६"},   {0x89, "७", "७"},   {0x8A, "८", "८"},
    {0x8B, "९", "९"},   {0x99, "न्न्", "न्न्य"},  {0xA1, "ँ", "हाँ"},     {0xA5, "ञ", "ञ"},
    {0xAA, "्र", "राष्ट्र"},  {0xAB, "त्र्", "त्र्य"},  {0xB3, "ङ", "ङ"},      {0xB6, "फ्", "मुफ्त"},
    {0xB8, "य्", "शय्या"},  {0xBA, "ह्", "ह्रास"},    {0xBC, "(", "("},      {0xBD, ")", ")"},
    {0xC5, "ऊ", "ऊपर"},  {0xD9, "त्त्", "उत्तर"}, {0xE0, "ह्न", "चिह्न"},  {0xE1, "ह्य", "बाह्य"},
    {0xE3, "ह्म", "ब्रह्म"}, {0xE4, "क्त", "शक्ति"}, {0xE5, "०", "०"},      {0xE9, "न्न", "अन्न"},
    {0xEA, "ट्ट", "छुट्टी"}, {0xEB, "ट्ठ", "चिट्ठी"}, {0xEC, "ड्ड", "अड्डा"},  {0xED, "द्द", "गद्दा"},
    {0xEE, "्य", "ट्य"},  {0xEF, "ड्ढ", "गड्ढा"},  {0xF4, "क्क", "पक्का"},  {0xF7, "झ्", "झ्य"},
};
// clang-format on

std::string utf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

template <typename T, std::size_t N>
const T* find(const T (&table)[N], char32_t cp) {
    for (const auto& entry : table)
        if (entry.cp == cp) return &entry;
    return nullptr;
}

const Consonant* consonant(char32_t cp) { return find(kConsonants, cp); }

const Ligature* ligature(char32_t a, char32_t b) {
    for (const auto& l : kLigatures)
        if (l.first == a && l.second == b) return &l;
    return nullptr;
}

// The precomposed nukta letters, as their base letter (the nukta follows).
char32_t nuktaBase(char32_t cp) {
    static constexpr std::array<char32_t, 8> bases = {0x0915, 0x0916, 0x0917, 0x091C, 0x0921, 0x0922, 0x092B, 0x092F};
    return (cp >= 0x0958 && cp <= 0x095F) ? bases[cp - 0x0958] : 0;
}

std::vector<char32_t> decode(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool good = len > 0 && i + len <= s.size();
        for (int k = 1; good && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            good = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!good) {
            out.push_back(kBad);
            ++i;
            continue;
        }
        const char32_t least = len == 2 ? 0x80 : len == 3 ? 0x800 : len == 4 ? 0x10000 : 0;
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kBad;
        // Nukta letters in one form; joiners only steer shaping engines and have no glyph here.
        if (const char32_t base = nuktaBase(cp)) {
            out.push_back(base);
            out.push_back(kNukta);
        } else if (cp != 0x200C && cp != 0x200D) {
            out.push_back(cp);
        }
        i += len;
    }
    return out;
}

class Writer {
public:
    explicit Writer(Mode mode) : m_mode(mode) {}

    Conversion run(const std::vector<char32_t>& cps) {
        m_cps = &cps;
        std::size_t i = 0;
        while (i < cps.size()) i = step(i);
        return std::move(m_out);
    }

private:
    struct Letter {
        const Consonant* info;
        bool nukta;
    };

    void miss(char32_t cp) {
        if (std::find(m_out.unmapped.begin(), m_out.unmapped.end(), cp) == m_out.unmapped.end())
            m_out.unmapped.push_back(cp);
    }

    void emit(const Spelling& s, char32_t cp) {
        if (auto v = s.in(m_mode))
            m_out.bytes += *v;
        else
            miss(cp);
    }

    std::size_t step(std::size_t i) {
        const auto& cps = *m_cps;
        const char32_t cp = cps[i];
        if (consonant(cp)) return syllable(i);
        if (const auto* v = find(kIndependentVowels, cp)) {
            emit(v->spelling, cp);
            return i + 1;
        }
        if (const auto* v = find(kVowelSigns, cp)) {  // a sign with no consonant before it
            emit(v->spelling, cp);
            return i + 1;
        }
        if (const auto* s = find(kOtherSigns, cp)) {
            emit(s->spelling, cp);
            return i + 1;
        }
        if (cp < 0x80)
            m_out.bytes += static_cast<char>(cp);
        else
            miss(cp);
        return i + 1;
    }

    // Spelling of one letter, full or half; a nukta goes under the part that carries the bar
    // ("[+k" for ख़), or after the letter.
    std::optional<std::string> letter(const Letter& l, bool half) {
        const auto form = (half ? l.info->half : l.info->full).in(m_mode);
        if (!form) return std::nullopt;
        std::string s(*form);
        if (l.nukta) {
            if (!half && s.size() == 2 && s[1] == kBarByte)
                s.insert(1, 1, kNuktaByte);
            else
                s += kNuktaByte;
        }
        return s;
    }

    // A letter that has to join the next one: its half form, else full with the halant.
    void joining(const Letter& l) {
        if (auto h = letter(l, true)) {
            m_out.bytes += *h;
        } else if (auto f = letter(l, false)) {
            m_out.bytes += *f + kHalantByte;
        } else {
            miss(l.info->cp);
        }
    }

    void final(const Letter& l, bool halant) {
        if (auto f = letter(l, false))
            m_out.bytes += halant ? *f + kHalantByte : *f;
        else
            miss(l.info->cp);
    }

    // The consonants of one cluster as glyphs, in order.
    void cluster(const std::vector<Letter>& ls, bool finalHalant) {
        for (std::size_t k = 0; k < ls.size();) {
            const bool hasNext = k + 1 < ls.size();
            const bool pairIsLast = k + 2 == ls.size();
            if (hasNext && !ls[k].nukta && !ls[k + 1].nukta) {
                if (const auto* lig = ligature(ls[k].info->cp, ls[k + 1].info->cp)) {
                    const auto full = lig->full.in(m_mode);
                    if (full) {
                        if (pairIsLast) {
                            m_out.bytes += *full;
                            if (finalHalant) m_out.bytes += kHalantByte;
                        } else if (auto half = lig->half.in(m_mode)) {
                            m_out.bytes += *half;
                        } else {
                            m_out.bytes += *full;
                            m_out.bytes += kHalantByte;
                        }
                        k += 2;
                        continue;
                    }
                }
            }
            // A last र or य joins the letter before it as a sign when that letter is round
            // (with Alt codes), and a last र after any other letter is the stroke "z".
            if (hasNext && pairIsLast && !ls[k + 1].nukta) {
                const char32_t next = ls[k + 1].info->cp;
                const bool round = ls[k].info->round;
                if (next == kRa || (next == kYa && round)) {
                    if (auto f = letter(ls[k], false)) {
                        std::string s = *f;
                        if (round && m_mode == Mode::WithAltCodes)
                            s += next == kRa ? kRoundRa : kRoundYa;
                        else if (round)
                            s += next == kRa ? "~j" : "~;";
                        else
                            s += kRaStroke;
                        if (finalHalant) s += kHalantByte;
                        m_out.bytes += s;
                        k += 2;
                        continue;
                    }
                }
            }
            if (hasNext)
                joining(ls[k]);
            else
                final(ls[k], finalHalant);
            ++k;
        }
    }

    std::size_t syllable(std::size_t i) {
        const auto& cps = *m_cps;
        std::vector<Letter> ls;
        bool finalHalant = false;
        for (;;) {
            Letter l{consonant(cps[i]), false};
            ++i;
            if (i < cps.size() && cps[i] == kNukta) {
                l.nukta = true;
                ++i;
            }
            ls.push_back(l);
            if (i < cps.size() && cps[i] == kVirama) {
                if (i + 1 < cps.size() && consonant(cps[i + 1])) {
                    ++i;
                    continue;
                }
                finalHalant = true;
                ++i;
            }
            break;
        }
        const Sign* sign = nullptr;
        if (!finalHalant && i < cps.size()) {
            sign = find(kVowelSigns, cps[i]);
            if (sign) ++i;
        }
        // र् at the head of a cluster is the reph, written after the rest of the syllable.
        const bool reph = ls.size() >= 2 && ls[0].info->cp == kRa && !ls[0].nukta;
        if (reph) ls.erase(ls.begin());

        if (sign && sign->cp == kShortI) m_out.bytes += kShortIByte;
        if (ls.size() == 1 && ls[0].info->cp == kRa && !ls[0].nukta && sign &&
            (sign->cp == 0x0941 || sign->cp == 0x0942)) {
            m_out.bytes += sign->cp == 0x0941 ? kRaU : kRaUu;  // रु and रू have glyphs of their own
        } else {
            cluster(ls, finalHalant);
            if (sign && sign->cp != kShortI) emit(sign->spelling, sign->cp);
        }
        if (reph) m_out.bytes += kRephByte;
        return i;
    }

    Mode m_mode;
    const std::vector<char32_t>* m_cps = nullptr;
    Conversion m_out;
};

}  // namespace

Conversion fromUnicode(std::string_view utf8, Mode mode) { return Writer(mode).run(decode(utf8)); }

std::span<const AltCode> altCodes() { return kAltCodes; }

namespace {

// The one-byte spellings of the tables give the meanings. Where a spelling has both forms, the
// keyboard one stands in for a glyph behind an Alt code ("0" for ०, "a" for ँ) and means
// something else; so it tells nothing about its byte.
class ByteTable {
public:
    ByteTable() {
        const std::string virama = utf8(kVirama);
        for (const auto& c : kConsonants) {
            add(c.full, utf8(c.cp), Role::Letter);
            add(c.half, utf8(c.cp) + virama, Role::Half);
        }
        for (const auto& l : kLigatures) {
            const std::string pair = utf8(l.first) + virama + utf8(l.second);
            add(l.full, pair, Role::Letter);
            add(l.half, pair + virama, Role::Half);
            // "\xBAz": the form of the first letter that takes the stroke of र.
            const auto full = l.full.in(Mode::WithAltCodes);
            if (l.second == kRa && full && full->size() == 2 && (*full)[1] == kRaStroke)
                set(static_cast<unsigned char>((*full)[0]), utf8(l.first) + virama, Role::Half);
        }
        for (const auto& v : kIndependentVowels) add(v.spelling, utf8(v.cp), Role::Letter);
        for (const auto& v : kVowelSigns) add(v.spelling, utf8(v.cp), v.cp == kShortI ? Role::ShortI : Role::Sign);
        for (const auto& o : kOtherSigns) {
            const bool mark = (o.cp >= 0x0901 && o.cp <= 0x0903) || o.cp == kNukta || o.cp == kVirama;
            add(o.spelling, utf8(o.cp), mark ? Role::Sign : Role::Letter);
        }
        set(kRephByte, utf8(kRa) + virama, Role::Reph);
        set(kRaStroke, virama + utf8(kRa), Role::Sign);
        set(kRoundRa, virama + utf8(kRa), Role::RoundSign);
        set(kRoundYa, virama + utf8(kYa), Role::RoundSign);
        set(kRaU, utf8(kRa) + utf8(0x0941), Role::Letter);
        set(kRaUu, utf8(kRa) + utf8(0x0942), Role::Letter);
        // Any other key byte is its own character, unless the layout spells that character
        // elsewhere ("(" is Alt + 0188): then no text is written as that byte.
        for (int b = 0x20; b < 0x7F; ++b)
            if (!find(kOtherSigns, static_cast<char32_t>(b)))
                set(static_cast<unsigned char>(b), std::string(1, char(b)), Role::Letter);
        for (int b = 0; b < 256; ++b)
            if (m_meaning[b]) m_signs.push_back(*m_meaning[b]);
    }
    const std::vector<ByteSign>& signs() const { return m_signs; }

private:
    void add(const Spelling& s, std::string text, Role role) {
        const std::string_view only = s.alt.empty() ? s.keys : s.alt;
        if (only.size() == 1) set(static_cast<unsigned char>(only[0]), std::move(text), role);
    }
    // The first meaning found holds: the tables before the fallbacks.
    void set(unsigned char byte, std::string text, Role role) {
        if (!m_meaning[byte]) m_meaning[byte] = ByteSign{byte, std::move(text), role};
    }

    std::array<std::optional<ByteSign>, 256> m_meaning;
    std::vector<ByteSign> m_signs;
};

}  // namespace

const std::vector<ByteSign>& byteSigns() {
    static const ByteTable table;
    return table.signs();
}

std::string keySign(char key) {
    const auto b = static_cast<unsigned char>(key);
    if (b < 33 || b >= 127) return {};
    for (const auto& s : byteSigns())
        if (s.byte == b) return s.text;
    return {};
}

std::string_view roleName(Role role) {
    switch (role) {
        case Role::Letter:
            return "letter";
        case Role::Half:
            return "half";
        case Role::Sign:
            return "sign";
        case Role::RoundSign:
            return "round-sign";
        case Role::ShortI:
            return "short-i";
        case Role::Reph:
            return "reph";
    }
    return "letter";
}

std::string altCodeLabel(unsigned char byte) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "Alt + 0%03u", static_cast<unsigned>(byte));
    return buf;
}

std::string describe(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    std::string s = buf;
    if (cp == kBad) return s + " (bad UTF-8)";
    if (cp < 0x20 || cp == 0x7F) return s;
    s += " '" + utf8(cp);
    return s + "'";
}

}  // namespace vandrel::devlys
