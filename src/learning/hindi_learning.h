#pragma once
// What the Hindi learning screen adds to the guide, without widgets: the Alt-code hint of the
// character the guide shows, which character that is after a key event, and the captions of the
// key labels over the Hindi keyboard picture.
#include <optional>
#include <string>
#include <string_view>

#include "key_guide.h"

namespace vandrel::learning {

// Alt_Code_Hint: "Alt + 0" followed by the byte's decimal code ("Alt + 032", "Alt + 0188"). The
// empty character has no code to type, so it gives an empty box rather than "Alt + 00".
std::string Alt_Code_Hint(std::optional<char> character);

// The character that the last guide step of one Guide_Cursor::key event handed to Key_Guide,
// read from the cursor after the event. `xlenBefore` is the cursor's xlen before the event; `code`
// and `spc` are what the event passed. The outer nothing: no guide step ran (a Space while the
// word cursor is on the first word, once the first two words are used up); the inner nothing:
// the step showed the empty character.
std::optional<std::optional<char>> lastGuideStep(const Guide_Cursor& after, int xlenBefore, int code, int spc);

// The caption a lit label shows on the Hindi keyboard: a letter key shows its capital, a blank
// and its small letter ("B b"); the digits, signs, Shift keys and the space bar show the English
// keyboard's captions.
std::string_view hindiKeyCaption(KeyLabel label);

}  // namespace vandrel::learning
