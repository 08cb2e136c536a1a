#include "program_lock.h"

#include <QString>
#include <cstdio>

#include "platform/dialogs.h"

namespace vandrel {

ProgramLock::ProgramLock(const std::filesystem::path& folder)
    : m_lock(QString::fromStdString((folder / kLockFileName).string())) {
    // A live program keeps its lock however long it runs; only a dead owner's lock is stale.
    m_lock.setStaleLockTime(0);
}

bool ProgramLock::claim(Dialogs& dialogs) {
    if (m_lock.tryLock(0)) return true;
    if (m_lock.error() != QLockFile::LockFailedError) return true;
    // Said on the terminal as well, before the box, for a start where no one sees the screen.
    std::fprintf(stderr, "%s\n", kAlreadyRunning);
    std::fflush(stderr);
    dialogs.notice(QString::fromLatin1(kAlreadyRunning), QStringLiteral("Message"));
    return false;
}

}  // namespace vandrel
