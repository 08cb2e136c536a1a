// Prints the converter's byte table as JSON for the font generator: for every byte the
// converter may write, the character a box shows for it, the sign it stands for and its role;
// for a half form that the bar "k" completes ("?" + "k" is घ), that letter as "bar". A key byte
// that no spelling writes ("(", Shift+9) can still be typed: it is listed as its own character.
// usage: vandrel_dump_devlys [OUT.json]   (standard output without OUT)
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "lib/devlys.h"
#include "platform/text_codec.h"

namespace {

std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The letter that the half form `s` makes with the bar after it, or nothing.
std::string barLetter(const vandrel::devlys::ByteSign& s) {
    using namespace vandrel::devlys;
    static const std::string virama = "\xE0\xA5\x8D";
    if (s.role != Role::Half || !s.text.ends_with(virama)) return {};
    const std::string letter = s.text.substr(0, s.text.size() - virama.size());
    const std::string pair{static_cast<char>(s.byte), 'k'};
    return fromUnicode(letter, Mode::WithAltCodes).bytes == pair ? letter : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vandrel;
    std::vector<devlys::ByteSign> signs = devlys::byteSigns();
    for (int b = 0x20; b < 0x7F; ++b)
        if (std::none_of(signs.begin(), signs.end(), [&](const auto& s) { return s.byte == b; }))
            signs.push_back({static_cast<unsigned char>(b), std::string(1, char(b)), devlys::Role::Letter});
    std::sort(signs.begin(), signs.end(), [](const auto& a, const auto& b) { return a.byte < b.byte; });
    std::string out = "[\n";
    for (std::size_t i = 0; i < signs.size(); ++i) {
        const auto& s = signs[i];
        char head[96];
        std::snprintf(head, sizeof head, "  {\"byte\": %u, \"char\": %u, \"role\": ", static_cast<unsigned>(s.byte),
                      static_cast<unsigned>(codec::toUnicode(s.byte)));
        out += head + quoted(devlys::roleName(s.role)) + ", \"text\": " + quoted(s.text);
        if (const std::string bar = barLetter(s); !bar.empty()) out += ", \"bar\": " + quoted(bar);
        out += i + 1 < signs.size() ? "},\n" : "}\n";
    }
    out += "]\n";
    std::FILE* f = argc > 1 ? std::fopen(argv[1], "wb") : stdout;
    if (!f || std::fputs(out.c_str(), f) < 0 || (f != stdout && std::fclose(f) != 0)) {
        std::fprintf(stderr, "vandrel_dump_devlys: cannot write %s\n", argc > 1 ? argv[1] : "the output");
        return 1;
    }
    return 0;
}
