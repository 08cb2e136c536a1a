#pragma once
// SUMMARY of the typing screens: hands the test on to a summary screen. It fills `smryhead`,
// tidies table `smry` (rows numbered, words trimmed, an empty typed word shown by a placeholder)
// and opens `smryeng` (English) or `smry` (Hindi).
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/hindi_font.h"
#include "services/screen.h"
#include "screen_profile.h"

namespace vandrel {

// What the typing screen shows when SUMMARY is pressed, exactly as shown.
struct SummaryPanel {
    std::string title;     // the title selected in the passage list
    std::string accuracy;  // the Accuracy value
    std::string gross;     // Words /Minute (Gross)
    std::string net;       // Words /Minute (Net)
};

// The placeholders of an empty typed word: kEnglishSpacePlaceholder (platform/hindi_font.h, a Latin
// text wherever it is shown) and the Hindi one, 8-bit text of the "DevLys 010" code page.
inline constexpr std::string_view kHindiSpacePlaceholder = "\xBC Lisl \xBD";

// SUMMARY with the typing screen's summary target (English, Hindi; None does nothing). The name
// of the test is the date and time of the press from the context's clock. When smry cannot be
// read or written the hand-over is still made and the screen still opens.
void Show_Summary(Context& context, SummaryTarget target, const SummaryPanel& panel);

// How SUMMARY tidies the rows of `smry`: the placeholder of an empty typed word and whether the
// rows are numbered. The Hindi learning screen leaves `no` as stored and shows "[ Space ]".
struct SummaryRows {
    std::string_view placeholder;
    bool numbered = true;
};
void Show_Summary(Context& context, SummaryTarget target, const SummaryPanel& panel, const SummaryRows& rows);

// The tidying alone: `no` of every record set to its record number (when `numbered`), `wrong` set to `placeholder`
// where it is empty or only blanks, then both words trimmed of blanks at both ends. Running it
// again changes nothing. Only records that change are rewritten. False when smry could not be
// read or a record could not be written.
bool tidySmry(const std::filesystem::path& folder, std::string_view placeholder, bool numbered = true);

}  // namespace vandrel
