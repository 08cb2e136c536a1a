#pragma once
// Parts of the program that pull in large libraries (the sound, the print preview) are shared
// modules in the program folder, loaded the first time they are needed, so that the start maps
// only the libraries the main menu needs.
#include <filesystem>

namespace vandrel {

// The entry `symbol` of module `name` (the file lib<name>.so) in `folder`, loading the module on
// the first call; it then stays loaded. nullptr when the module or the entry is missing.
void* moduleEntry(const std::filesystem::path& folder, const char* name, const char* symbol);

}  // namespace vandrel
