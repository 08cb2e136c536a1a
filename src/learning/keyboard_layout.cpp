/*
 * Lays out the drawn keyboard as a flat list of caps and reads typed characters back from a cap's
 * legend. The list is built on the first call and shared afterwards, so references to it stay
 * valid. keyChars depends on the legend format used in the list: shifted sign, line break,
 * unshifted sign.
 */
#include "keyboard_layout.h"

#include <cstring>

namespace vandrel::learning {

const std::vector<KeyCap>& keyboardCaps() {
    static const std::vector<KeyCap> list = [] {
        std::vector<KeyCap> v;
        double x = 0;
        double y = 0;
        // A cap starts where the one before it ended, so the calls must stay in left-to-right
        // order. The widths of every row add up to 15, such as 1.5 + 10 + 1 + 1 + 1.5 for the Tab
        // row.
        const auto add = [&](double w, int label, const char* legend) {
            v.push_back({x, y, w, label, legend});
            x += w;
        };
        const auto K = [](KeyLabel k) { return static_cast<int>(k); };
        using L = KeyLabel;
        add(1, K(L::FXHYP), "~\n`");
        add(1, K(L::FX1), "!\n1");
        add(1, K(L::FX2), "@\n2");
        add(1, K(L::FX3), "#\n3");
        add(1, K(L::FX4), "$\n4");
        add(1, K(L::FX5), "%\n5");
        add(1, K(L::FX6), "^\n6");
        add(1, K(L::FX7), "&\n7");
        add(1, K(L::FX8), "*\n8");
        add(1, K(L::FX9), "(\n9");
        add(1, K(L::FX0), ")\n0");
        add(1, K(L::FXMINUS), "_\n-");
        add(1, K(L::FXPLUS), "+\n=");
        add(2, -1, "Backspace");
        x = 0, y = 1;
        add(1.5, -1, "Tab");
        // Skipping two bytes of "FXQ" leaves the legend "Q". The cap keeps this pointer, so the
        // names must be zero-terminated and outlive the list.
        for (L k : {L::FXQ, L::FXW, L::FXE, L::FXR, L::FXT, L::FXY, L::FXU, L::FXI, L::FXO, L::FXP})
            add(1, K(k), keyLabelName(k).data() + 2);
        add(1, K(L::FXBRL), "{\n[");
        add(1, K(L::FXBRR), "}\n]");
        add(1.5, K(L::FXLSL), "|\n\\");
        x = 0, y = 2;
        add(1.75, -1, "Caps");
        for (L k : {L::FXA, L::FXS, L::FXD, L::FXF, L::FXG, L::FXH, L::FXJ, L::FXK, L::FXL})
            add(1, K(k), keyLabelName(k).data() + 2);
        add(1, K(L::FXSEMI), ":\n;");
        add(1, K(L::FXINV), "\"\n'");
        add(2.25, -1, "Enter");
        x = 0, y = 3;
        add(2.25, K(L::FXSHIFTL), "Shift");
        for (L k : {L::FXZ, L::FXX, L::FXC, L::FXV, L::FXB, L::FXN, L::FXM}) add(1, K(k), keyLabelName(k).data() + 2);
        add(1, K(L::FXLESS), "<\n,");
        add(1, K(L::FXGREATER), ">\n.");
        add(1, K(L::FXQUESTION), "?\n/");
        add(2.75, K(L::FXSHIFTR), "Shift");
        x = 0, y = 4;
        add(1.25, -1, "Ctrl");
        add(1.25, -1, "Win");
        add(1.25, -1, "Alt");
        add(6.25, K(L::FXSPACE), "");
        add(1.25, -1, "Alt");
        add(1.25, -1, "Win");
        add(1.25, -1, "Menu");
        add(1.25, -1, "Ctrl");
        return v;
    }();
    return list;
}

KeyChars keyChars(const KeyCap& cap) {
    const char* legend = cap.legend;
    const size_t length = std::strlen(legend);
    // The line break in the middle tells a sign key from "Tab", which also has three bytes. The
    // key of digit 1 gives '1' unshifted and '!' shifted.
    if (length == 3 && legend[1] == '\n') return {legend[2], legend[0]};
    if (length == 1 && legend[0] >= 'A' && legend[0] <= 'Z')
        return {static_cast<char>(legend[0] - 'A' + 'a'), legend[0]};
    return {};
}

}  // namespace vandrel::learning
