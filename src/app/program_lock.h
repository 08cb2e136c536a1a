#pragma once
// One program at a time per program folder: two programs writing the same tables would each
// replace the other's rewrites. A lock file beside the tables is held for the program's life; a
// lock left by a program that ended without releasing it (killed, crashed) is taken over.
#include <QLockFile>
#include <filesystem>

namespace vandrel {

class Dialogs;

inline constexpr const char* kAlreadyRunning = "Vandrel is already running.";
inline constexpr const char* kLockFileName = "vandrel.lock";

class ProgramLock {
public:
    explicit ProgramLock(const std::filesystem::path& folder);
    // True when this program may go on: it holds the folder's lock, or the folder cannot hold a
    // lock file at all (read-only: then nothing can be written to it either). False, after
    // "Vandrel is already running." has been shown, when another live program holds it.
    bool claim(Dialogs& dialogs);

private:
    QLockFile m_lock;
};

}  // namespace vandrel
