#pragma once
// The option controls of the typing screens: MY CONTENTS, SET FONT, the layout button and
// "Line to Line Mode". What they do is read from the screen's Test_Profile; the steps themselves
// are members of Test_Screen, defined in screen_options.cpp on top of these rules.
#include <optional>
#include <string>
#include <string_view>

#include "screen_profile.h"

namespace vandrel::options {

// Ctrl+V in the passage box: it locks MY CONTENTS until the screen is renewed.
inline constexpr int kPasteCode = 22;

// The font dialog's text of a font: "name,size,style".
std::string fontDialogText(const BoxFont& font);

struct FontChoice {
    std::string family;
    int size = 0;
};
// What SET FONT takes from the dialog's answer: the name before the first comma and the size
// between the first and the second; the style is not applied. Nothing for an answer that names
// no font or no positive size.
std::optional<FontChoice> readFontAnswer(std::string_view answer);

}  // namespace vandrel::options
