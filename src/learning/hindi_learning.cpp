#include "hindi_learning.h"

#include <array>

namespace vandrel::learning {

std::string Alt_Code_Hint(std::optional<char> character) {
    if (!character) return {};
    return "Alt + 0" + std::to_string(static_cast<unsigned char>(*character));
}

std::optional<std::optional<char>> lastGuideStep(const Guide_Cursor& after, int xlenBefore, int code, int spc) {
    // A word step advances tmpky past the character it showed; it always runs after the
    // first-two-words step of the same event, so it is the later one when it ran.
    const bool wordStep = code == 32 ? spc > 1 && after.xlen() == 0 : after.xlen() == 0;
    if (wordStep) return characterOfTrimmed(after.guideword(), after.tmpky() - 1);
    if (xlenBefore > 0) {
        const long pos = static_cast<long>(after.first2().size()) - xlenBefore + 2;
        const std::string& p = after.passage();
        if (pos < 1 || pos > static_cast<long>(p.size())) return std::optional<char>();
        return std::optional<char>(p[static_cast<size_t>(pos - 1)]);
    }
    return std::nullopt;
}

std::string_view hindiKeyCaption(KeyLabel label) {
    const int i = static_cast<int>(label);
    if (i > static_cast<int>(KeyLabel::FXZ)) return keyLabelCaption(label);
    static const std::array<std::string, 26> letters = [] {
        std::array<std::string, 26> a;
        for (int k = 0; k < 26; ++k) a[static_cast<size_t>(k)] = {char('A' + k), ' ', char('a' + k)};
        a[0] = " A a";
        a['S' - 'A'] = " S  s";
        a['W' - 'A'] = " W w";
        a['Z' - 'A'] = " Z z";
        return a;
    }();
    return letters[static_cast<size_t>(i)];
}

}  // namespace vandrel::learning
