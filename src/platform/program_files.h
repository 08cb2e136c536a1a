#pragma once
// Files the program names relative to its folder. A name may hold the Windows separator '\'
// ("site back\submitpng.png"): each part before one is a folder inside the program folder.
#include <filesystem>
#include <string>
#include <string_view>

namespace vandrel {

inline std::filesystem::path programFile(const std::filesystem::path& folder, std::string_view name) {
    std::filesystem::path path = folder;
    while (!name.empty()) {
        const std::size_t cut = name.find('\\');
        const std::string_view part = name.substr(0, cut);
        if (!part.empty()) path /= std::string(part);
        if (cut == std::string_view::npos) break;
        name.remove_prefix(cut + 1);
    }
    return path;
}

}  // namespace vandrel
