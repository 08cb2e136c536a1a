#pragma once
// The 8-bit Hindi text is drawn in the legacy font "DevLys 010". Where that font is not
// installed, the program's own font of the same code page (built from a free Devanagari font
// and shipped in the program folder) stands in for it under the legacy name.
#include <QString>
#include <filesystem>
#include <string_view>

#include "trim.h"

namespace vandrel {

inline const QString kLegacyHindiFamily = QStringLiteral("DevLys 010");
inline const QString kStandInHindiFamily = QStringLiteral("Vandrel Devanagari");
inline constexpr const char* kStandInHindiFile = "VandrelDevanagari.ttf";

enum class HindiFont {
    Legacy,   // "DevLys 010" is installed: nothing is loaded or substituted
    StandIn,  // our font is loaded and drawn wherever "DevLys 010" is asked for
    Missing   // neither: Qt falls back, and Hindi shows as the Latin letters of its bytes
};

// Call once at start, after the QApplication exists. `legacyInstalled` is whether the font
// database has "DevLys 010" (asked by the default).
HindiFont useHindiFont(const std::filesystem::path& programFolder, bool legacyInstalled);
HindiFont useHindiFont(const std::filesystem::path& programFolder);

// The fixed English texts that the program itself writes where 8-bit Hindi is otherwise stored
// (the Hindi learning screen's "[ Space ]" for an empty typed word). They are stored as they are
// and drawn in a Latin font wherever their field is drawn in the Hindi font.
inline constexpr std::string_view kEnglishSpacePlaceholder = "[ Space ]";
// Whether a stored text, without blanks at both ends, is one of them.
inline bool isLatinText(std::string_view stored) { return trimBlanks(stored) == kEnglishSpacePlaceholder; }

}  // namespace vandrel
