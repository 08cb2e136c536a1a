#pragma once
// The user's profile (table `reg`: the mobile number and the machine number of the last online
// submission) and the typing target (table `target`). The menu's handlers are built on these;
// nothing here shows a widget.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vandrel::profile {

// True when `reg` holds a record whose mob, trimmed, has at least ten characters: the
// gated items may open their screens.
bool mobileStored(const std::filesystem::path& folder);

// A mobile entry is valid when it is ten characters once trimmed and not "9999999999".
bool validMobile(std::string_view text);

// Stores `mob` in the first record of `reg`, appending one when there is none.
// False when the table could not be written (nothing is stored then).
bool storeMobile(const std::filesystem::path& folder, std::string_view mob);

// The roll-number line for machine number `rol` and mobile number `mob`.
std::string rollLineText(double rol, std::string_view mob);
// The roll-number line as `reg` gives it (the first text when it has no record).
std::string rollLine(const std::filesystem::path& folder);

// The stored target: the first record of `target`, 0 when it has none or cannot be read.
std::int64_t readTarget(const std::filesystem::path& folder);
// Replaces the target of the first record, appending one when the table has none.
// False when the table could not be written.
bool storeTarget(const std::filesystem::path& folder, std::int64_t value);

}  // namespace vandrel::profile
