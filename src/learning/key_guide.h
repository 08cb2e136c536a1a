#pragma once
// The keyboard and finger guide without widgets: the keyboard table (every character with its
// finger, its key and, for capitals and shifted signs, the Shift of the other hand), Key_Guide
// (what one character lights) and Guide_Cursor (which character the guide shows next).
// Everything here works on bytes and key codes; the screen paints what it returns.
#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vandrel::learning {

// The finger markers of the two hand pictures, named after their shapes (Shape6 to Shape15).
enum class Marker : int {
    LeftLittle,   // Shape6, also the finger of the left Shift
    LeftRing,     // Shape7
    LeftMiddle,   // Shape8
    LeftIndex,    // Shape9
    LeftThumb,    // Shape10: hidden and never lit
    RightLittle,  // Shape11, also the finger of the right Shift
    RightRing,    // Shape12
    RightMiddle,  // Shape13
    RightIndex,   // Shape14
    RightThumb,   // Shape15, the finger of the space bar
};
inline constexpr int kMarkerCount = 10;
// "Shape6" .. "Shape15".
std::string markerName(Marker m);
inline bool isLeftHand(Marker m) { return static_cast<int>(m) <= static_cast<int>(Marker::LeftThumb); }

// The highlight labels over the keys of the keyboard picture.
// clang-format off
enum class KeyLabel : int {
    FXA, FXB, FXC, FXD, FXE, FXF, FXG, FXH, FXI, FXJ, FXK, FXL, FXM,
    FXN, FXO, FXP, FXQ, FXR, FXS, FXT, FXU, FXV, FXW, FXX, FXY, FXZ,
    FX0, FX1, FX2, FX3, FX4, FX5, FX6, FX7, FX8, FX9,
    FXHYP, FXMINUS, FXPLUS, FXBRL, FXBRR, FXLSL, FXSEMI, FXINV, FXLESS, FXGREATER, FXQUESTION,
    FXSHIFTL, FXSHIFTR, FXSPACE,
};
// clang-format on
inline constexpr int kKeyLabelCount = 50;
// "FXA", "FXSHIFTL", ...
std::string_view keyLabelName(KeyLabel k);
// The caption the lit label shows, with its leading blanks ("  A", "        SPACE").
std::string_view keyLabelCaption(KeyLabel k);

enum class Side { Left, Right };

// One row of the keyboard table: one key, its finger and the characters typed on it.
struct KeyRow {
    KeyLabel label;
    Marker finger;
    char plain;    // typed without Shift
    char shifted;  // typed with the Shift of the other hand; 0 for the space bar
};
// Every row in the order of the keyboard table (left little finger first, the space bar last).
const std::vector<KeyRow>& keyboardTable();
// The row whose key types `c` (with or without Shift); nothing for a character on no key.
const KeyRow* rowFor(char c);

// What is lit: at most two markers, two key labels and one Shift caption per character; the
// union of two characters when two guide steps run in one key event.
struct Lights {
    std::bitset<kMarkerCount> markers;
    std::bitset<kKeyLabelCount> keys;
    std::bitset<2> captions;  // Label29 (left "Shift"), Label30 (right "Shift")

    bool marker(Marker m) const { return markers.test(static_cast<size_t>(m)); }
    bool key(KeyLabel k) const { return keys.test(static_cast<size_t>(k)); }
    bool caption(Side s) const { return captions.test(s == Side::Left ? 0 : 1); }
    bool none() const { return markers.none() && keys.none() && captions.none(); }
    Lights& operator|=(const Lights& o) {
        markers |= o.markers;
        keys |= o.keys;
        captions |= o.captions;
        return *this;
    }
    friend bool operator==(const Lights&, const Lights&) = default;
};

// Key_Guide: what character `ykey` needs lit. The empty character (nullopt) lights the space bar,
// as a blank does; a character without a row (a line break, a tab, a byte above 126) lights nothing.
Lights Key_Guide(std::optional<char> ykey);

// The character at 1-based position `pos` of `word` trimmed of blanks; nothing at 0 or past its end.
std::optional<char> characterOfTrimmed(std::string_view word, int pos);

// Guide_Cursor: which character the guide shows next. It counts key events and never compares
// the key pressed with the character shown; it comes back into step at a Space once the first
// two words are used up, with the first character of the word after the word just finished.
//
// `tmpky` is the program-wide value (ProgramState::tmpky); first2, xlen and guideword belong to
// the screen that shows the guide, so a fresh screen starts them afresh.
class Guide_Cursor {
public:
    explicit Guide_Cursor(int& tmpky);

    // The passage box's text, whenever it changes; its blanks are found once here.
    void setPassage(std::string_view passage);
    const std::string& passage() const { return m_passage; }

    // The screen loads: nothing followed yet, tmpky 1.
    void reset();
    // START: first2 and xlen from the passage; lights its first character.
    Lights start();
    // The typing box receives the focus.
    void focus() { m_tmpky = 0; }
    // One key event of the typing box (code 32 is Space), before Word_Check moves the word
    // cursor: `spc` is the ordinal of the passage word being typed. What to light; the caller has
    // put out everything first.
    Lights key(int code, int spc);

    const std::string& first2() const { return m_first2; }
    int xlen() const { return m_xlen; }
    const std::string& guideword() const { return m_guideword; }
    int tmpky() const { return m_tmpky; }

private:
    // The character at 1-based position `pos` of the passage; nothing past its end.
    std::optional<char> passageAt(long pos) const;
    // The tmpky-th character of guideword trimmed; nothing at 0 or past its end.
    std::optional<char> wordAt(int pos) const;

    int& m_tmpky;
    std::string m_passage;
    std::vector<size_t> m_blanks;  // 0-based positions of the passage's blanks
    std::string m_first2;
    int m_xlen = 0;
    std::string m_guideword;
};

}  // namespace vandrel::learning
