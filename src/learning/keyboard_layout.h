#pragma once
// The keyboard the guide draws, without widgets: every key as a cap in key widths from the
// keyboard's top-left corner, with the label the guide lights on it and its English legend.
// The English keyboard view draws these caps; the Hindi keyboard picture "newhindi2.png" is
// drawn at build time over the same caps, so the labels over it fall on its keys.
#include <string_view>
#include <vector>

#include "key_guide.h"

namespace vandrel::learning {

// The keyboard is 15 key widths by 5 rows, inside a body with a margin of kKeyboardPad widths;
// each cap is set in by kKeyGap widths on every side.
inline constexpr double kKeyboardColumns = 15, kKeyboardRows = 5, kKeyboardPad = 0.2, kKeyGap = 0.07;

struct KeyCap {
    double x, y, width;
    int label;           // a KeyLabel, or -1 for a key the guide never lights
    const char* legend;  // what the English keyboard shows: "S\nU" (shifted over unshifted), "Q", "Tab"
};

// Row by row, left to right.
const std::vector<KeyCap>& keyboardCaps();

// The two characters a key types, unshifted and shifted ('q' and 'Q', '1' and '!'); none (0)
// for a key that types no character (Tab, Shift, the space bar).
struct KeyChars {
    char unshifted = 0, shifted = 0;
};
KeyChars keyChars(const KeyCap& cap);

}  // namespace vandrel::learning
