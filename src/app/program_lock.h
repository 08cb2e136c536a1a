#pragma once
// One program at a time per program folder: two programs writing the same tables would each
// replace the other's rewrites. A lock file beside the tables is held for the program's life; a
// live holder also keeps an flock on it, which the system drops when the holder ends in any way.
// So a lock whose flock is free is left by a program that ended without releasing it (killed,
// crashed, killed while it was still writing the file) and is taken over.
#include <QLockFile>
#include <filesystem>

namespace vandrel {

class Dialogs;

inline constexpr const char* kAlreadyRunning = "Vandrel is already running.";
inline constexpr const char* kLockFileName = "vandrel.lock";
// A lock file that does not yet say who holds it belongs to a program starting this very moment
// until it is this old; after that it was left by a start that was killed before it wrote it.
inline constexpr int kUnwrittenLockMs = 3000;

class ProgramLock {
public:
    explicit ProgramLock(const std::filesystem::path& folder);
    ~ProgramLock();
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    // True when this program may go on: it holds the folder's lock, or the folder cannot hold a
    // lock file of its own (read-only, immutable: then nothing can be written to it either; a
    // dead program's lock file there is held in place). False, after "Vandrel is already
    // running." has been shown, only when a live program holds the lock.
    bool claim(Dialogs& dialogs);

private:
    enum class Holder { Live, Gone, Starting };
    Holder holder() const;
    bool holdInPlace();
    bool refuse(Dialogs& dialogs);

    std::filesystem::path m_path;
    QLockFile m_lock;
    int m_heldInPlace = -1;  // the descriptor whose flock holds a dead program's lock file
};

}  // namespace vandrel
