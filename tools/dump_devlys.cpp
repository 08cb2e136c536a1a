// Prints the converter's byte table as JSON for the font generator: for every byte the
// converter may write, the character a box shows for it, the sign it stands for and its role.
// usage: vandrel_dump_devlys [OUT.json]   (standard output without OUT)
#include <cstdio>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
    using namespace vandrel;
    std::string out = "[\n";
    const auto& signs = devlys::byteSigns();
    for (std::size_t i = 0; i < signs.size(); ++i) {
        const auto& s = signs[i];
        char head[96];
        std::snprintf(head, sizeof head, "  {\"byte\": %u, \"char\": %u, \"role\": ", static_cast<unsigned>(s.byte),
                      static_cast<unsigned>(codec::toUnicode(s.byte)));
        out += head + quoted(devlys::roleName(s.role)) + ", \"text\": " + quoted(s.text) + "}";
        out += i + 1 < signs.size() ? ",\n" : "\n";
    }
    out += "]\n";
    std::FILE* f = argc > 1 ? std::fopen(argv[1], "wb") : stdout;
    if (!f || std::fputs(out.c_str(), f) < 0 || (f != stdout && std::fclose(f) != 0)) {
        std::fprintf(stderr, "vandrel_dump_devlys: cannot write %s\n", argc > 1 ? argv[1] : "the output");
        return 1;
    }
    return 0;
}
