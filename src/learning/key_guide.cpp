/*
 * Turns a character into the markers, key labels and Shift caption to light, and follows the
 * typist through a passage to pick that character. Key_Guide finds the key through rowFor, whose
 * index is built from keyboardTable. Guide_Cursor works in two phases: start() takes the first two
 * words and m_xlen counts them down by one per key event, then key() walks through m_guideword
 * with m_tmpky. A Space picks the next word from the blanks that setPassage recorded, so the
 * passage must be set before either phase.
 */
#include "key_guide.h"

#include <algorithm>

#include "platform/trim.h"

namespace vandrel::learning {

namespace {

using K = KeyLabel;
using M = Marker;

// clang-format off
constexpr std::array<std::string_view, kKeyLabelCount> kNames = {
    "FXA", "FXB", "FXC", "FXD", "FXE", "FXF", "FXG", "FXH", "FXI", "FXJ", "FXK", "FXL", "FXM",
    "FXN", "FXO", "FXP", "FXQ", "FXR", "FXS", "FXT", "FXU", "FXV", "FXW", "FXX", "FXY", "FXZ",
    "FX0", "FX1", "FX2", "FX3", "FX4", "FX5", "FX6", "FX7", "FX8", "FX9",
    "FXHYP", "FXMINUS", "FXPLUS", "FXBRL", "FXBRR", "FXLSL", "FXSEMI", "FXINV", "FXLESS", "FXGREATER",
    "FXQUESTION", "FXSHIFTL", "FXSHIFTR", "FXSPACE"};

// The captions exactly as the labels carry them; their leading blanks place the text on the key.
constexpr std::array<std::string_view, kKeyLabelCount> kCaptions = {
    "  A", " B", "  C", "  D", " E", "  F", "  G", "  H", "  I", "  J", "  K", "  L", " M",
    " N", "  O", " P", " Q", " R", "  S", " T", " U", " V", " W", "  X", " Y", "  Z",
    " 0 )", "1 !", "2@", " 3#", "4 $", "5 %", "6 ^", "7 &", " 8 *", " 9 (",
    "` ~", " - _", "+ =", " [ {", " ] }", " \\ |", " ; :", " ' \"", " , <", " . >",
    " / ?", "  SHIFT", "   SHIFT", "        SPACE"};
// clang-format on

}  // namespace

// Marker numbers start six below the shape numbers: the marker with value 0 is "Shape6".
std::string markerName(Marker m) { return "Shape" + std::to_string(static_cast<int>(m) + 6); }

// The label's value is the index here and in keyLabelCaption, so both tables must keep the order
// of KeyLabel.
std::string_view keyLabelName(KeyLabel k) { return kNames[static_cast<size_t>(k)]; }
std::string_view keyLabelCaption(KeyLabel k) { return kCaptions[static_cast<size_t>(k)]; }

// One row per key: its label, its finger, and its plain and shifted characters. A shifted 0 means
// the key has no second character, as for the space bar. The Shift keys have no row, since
// Key_Guide adds them itself.
const std::vector<KeyRow>& keyboardTable() {
    // clang-format off
    static const std::vector<KeyRow> rows = {
        {K::FXHYP, M::LeftLittle, '`', '~'},     {K::FX1, M::LeftLittle, '1', '!'},
        {K::FXQ, M::LeftLittle, 'q', 'Q'},       {K::FXA, M::LeftLittle, 'a', 'A'},
        {K::FXZ, M::LeftLittle, 'z', 'Z'},       {K::FX2, M::LeftRing, '2', '@'},
        {K::FXW, M::LeftRing, 'w', 'W'},         {K::FXS, M::LeftRing, 's', 'S'},
        {K::FXX, M::LeftRing, 'x', 'X'},         {K::FX3, M::LeftMiddle, '3', '#'},
        {K::FXE, M::LeftMiddle, 'e', 'E'},       {K::FXD, M::LeftMiddle, 'd', 'D'},
        {K::FXC, M::LeftMiddle, 'c', 'C'},       {K::FX4, M::LeftIndex, '4', '$'},
        {K::FX5, M::LeftIndex, '5', '%'},        {K::FXR, M::LeftIndex, 'r', 'R'},
        {K::FXT, M::LeftIndex, 't', 'T'},        {K::FXF, M::LeftIndex, 'f', 'F'},
        {K::FXG, M::LeftIndex, 'g', 'G'},        {K::FXV, M::LeftIndex, 'v', 'V'},
        {K::FXB, M::LeftIndex, 'b', 'B'},        {K::FX6, M::RightIndex, '6', '^'},
        {K::FX7, M::RightIndex, '7', '&'},       {K::FXY, M::RightIndex, 'y', 'Y'},
        {K::FXU, M::RightIndex, 'u', 'U'},       {K::FXH, M::RightIndex, 'h', 'H'},
        {K::FXJ, M::RightIndex, 'j', 'J'},       {K::FXN, M::RightIndex, 'n', 'N'},
        {K::FXM, M::RightIndex, 'm', 'M'},       {K::FX8, M::RightMiddle, '8', '*'},
        {K::FXI, M::RightMiddle, 'i', 'I'},      {K::FXK, M::RightMiddle, 'k', 'K'},
        {K::FXLESS, M::RightMiddle, ',', '<'},   {K::FX9, M::RightRing, '9', '('},
        {K::FXO, M::RightRing, 'o', 'O'},        {K::FXL, M::RightRing, 'l', 'L'},
        {K::FXGREATER, M::RightRing, '.', '>'},  {K::FX0, M::RightLittle, '0', ')'},
        {K::FXMINUS, M::RightLittle, '-', '_'},  {K::FXPLUS, M::RightLittle, '=', '+'},
        {K::FXP, M::RightLittle, 'p', 'P'},      {K::FXBRL, M::RightLittle, '[', '{'},
        {K::FXBRR, M::RightLittle, ']', '}'},    {K::FXLSL, M::RightLittle, '\\', '|'},
        {K::FXSEMI, M::RightLittle, ';', ':'},   {K::FXINV, M::RightLittle, '\'', '"'},
        {K::FXQUESTION, M::RightLittle, '/', '?'}, {K::FXSPACE, M::RightThumb, ' ', 0},
    };
    // clang-format on
    return rows;
}

// Finds the row that carries c as its plain or shifted character, or null when no key types it.
// The pointers stay valid because the table is static and is not changed after it is built.
const KeyRow* rowFor(char c) {
    // One lookup per byte, built once: the key path stays free of table scans.
    static const std::array<const KeyRow*, 256> index = [] {
        // Value-initialised, so bytes that no row names stay null.
        std::array<const KeyRow*, 256> a{};
        for (const KeyRow& r : keyboardTable()) {
            a[static_cast<unsigned char>(r.plain)] = &r;
            if (r.shifted) a[static_cast<unsigned char>(r.shifted)] = &r;
        }
        return a;
    }();
    if (c == 0) return nullptr;
    // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
    return index[static_cast<unsigned char>(c)];
}

// An empty ykey lights the space bar, which is how the guide asks for a Space once a word is used
// up. A character without a row lights nothing. For '%' the row is FX5 with the left index finger,
// and as '%' is its shifted character the right little finger, FXSHIFTR and caption 1 light too.
Lights Key_Guide(std::optional<char> ykey) {
    Lights lit;
    const char y = ykey.value_or(' ');  // the empty character compares equal to a blank
    const char x = (y >= 'A' && y <= 'Z') ? static_cast<char>(y - 'A' + 'a') : y;
    const KeyRow* row = rowFor(x);
    if (!row) return lit;
    lit.markers.set(static_cast<size_t>(row->finger));
    lit.keys.set(static_cast<size_t>(row->label));
    // Compares y, not the lowered x: 'a' and 'A' share a row, and only the capital needs Shift.
    if (row->shifted != 0 && y == row->shifted) {
        // Shifted characters take the Shift of the other hand, pressed with its little finger.
        if (isLeftHand(row->finger)) {
            lit.markers.set(static_cast<size_t>(Marker::RightLittle));
            lit.keys.set(static_cast<size_t>(KeyLabel::FXSHIFTR));
            lit.captions.set(1);
        } else {
            lit.markers.set(static_cast<size_t>(Marker::LeftLittle));
            lit.keys.set(static_cast<size_t>(KeyLabel::FXSHIFTL));
            lit.captions.set(0);
        }
    }
    return lit;
}

// Holds a reference to the caller's counter, so that int must outlive the cursor, and changes made
// to it elsewhere move the cursor.
Guide_Cursor::Guide_Cursor(int& tmpky) : m_tmpky(tmpky) {}

// Replaces the text and the zero-based places of its blanks, leaving the counters and the current
// word alone, so an edited passage can be followed from the same place. Consecutive blanks are
// recorded one by one.
void Guide_Cursor::setPassage(std::string_view passage) {
    m_passage.assign(passage);
    m_blanks.clear();
    for (size_t i = 0; i < m_passage.size(); ++i)
        if (m_passage[i] == ' ') m_blanks.push_back(i);
}

// Keeps the passage and its blanks; only the position is forgotten. With m_xlen at 0 the cursor is
// in its word phase with no word chosen.
void Guide_Cursor::reset() {
    m_first2.clear();
    m_xlen = 0;
    m_guideword.clear();
    m_tmpky = 1;
}

Lights Guide_Cursor::start() {
    // Cuts just before the second blank, so "ab cd ef" gives "ab cd". With fewer than two blanks
    // the whole passage is taken.
    m_first2 = m_blanks.size() >= 2 ? m_passage.substr(0, m_blanks[1]) : m_passage;
    m_xlen = static_cast<int>(m_first2.size());
    // Shows the first character without using up a count, which is why the first key event asks
    // for position 2.
    return Key_Guide(m_first2.empty() ? std::nullopt : std::optional<char>(m_first2.front()));
}

// Positions count from 1; any outside the passage give the empty character.
std::optional<char> Guide_Cursor::passageAt(long pos) const {
    if (pos < 1 || pos > static_cast<long>(m_passage.size())) return std::nullopt;
    return m_passage[static_cast<size_t>(pos - 1)];
}

std::optional<char> characterOfTrimmed(std::string_view word, int pos) {
    // A guide word starts with the blank before it, so " ef" must be trimmed for position 1 to
    // mean 'e'.
    const std::string_view w = trimBlanks(word);
    if (pos < 1 || static_cast<size_t>(pos) > w.size()) return std::nullopt;
    return w[static_cast<size_t>(pos - 1)];
}

std::optional<char> Guide_Cursor::wordAt(int pos) const { return characterOfTrimmed(m_guideword, pos); }

Lights Guide_Cursor::key(int code, int spc) {
    Lights lit;
    // While the first two words last, every key event shows the passage's next character.
    if (m_xlen > 0) {
        // For "ab cd" the size is 5: the first event has m_xlen 5 and gives position 2, the last
        // has m_xlen 1 and gives position 6, the blank after the second word. The position is
        // computed before the count drops.
        const long pos = static_cast<long>(m_first2.size()) - m_xlen + 2;
        --m_xlen;
        lit |= Key_Guide(passageAt(pos));
    }
    // Tests the count as just lowered, so the event that brings it to 0 can also run a word step;
    // the lights of both steps are then merged. A Space puts m_tmpky back to 1 even when no word
    // is chosen.
    if (code == 32) {
        m_tmpky = 1;
        if (spc > 1 && m_xlen == 0) {
            // The word after the one just finished: from blank spc up to blank spc + 1.
            const auto s = static_cast<size_t>(spc);
            // Past the last blank there is no further word; the cleared word makes wordAt empty,
            // and the space bar lights.
            if (m_blanks.size() < s) {
                m_guideword.clear();
            } else {
                // For "ab cd ef" with spc 2 the blanks are at 2 and 5, so the word runs from 5 to
                // the passage's end at 8 and is " ef". It lights 'e' and leaves m_tmpky at 2 for
                // the next key.
                const size_t from = m_blanks[s - 1];
                const size_t to = m_blanks.size() > s ? m_blanks[s] : m_passage.size();
                m_guideword = m_passage.substr(from, to - from);
            }
            lit |= Key_Guide(wordAt(m_tmpky));
            ++m_tmpky;
        }
    } else if (m_xlen == 0) {
        // Each key other than Space shows the next letter; after the last one wordAt is empty and
        // the space bar lights.
        lit |= Key_Guide(wordAt(m_tmpky));
        ++m_tmpky;
    }
    return lit;
}

}  // namespace vandrel::learning
