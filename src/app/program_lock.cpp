#include "program_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QString>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/dialogs.h"

namespace vandrel {

namespace {

enum class Flock { Held, Free, Unknown };

// Whether some open descriptor holds an flock on `fd`'s file (the file system may not say).
Flock flockOf(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::flock(fd, LOCK_UN);
        return Flock::Free;
    }
    return errno == EWOULDBLOCK ? Flock::Held : Flock::Unknown;
}

// Milliseconds since the file was last written, either way from now (a clock set back counts too).
long long ageMs(const struct stat& st) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long ms = (now.tv_sec - st.st_mtim.tv_sec) * 1000LL + (now.tv_nsec - st.st_mtim.tv_nsec) / 1000000;
    return ms < 0 ? -ms : ms;
}

}  // namespace

ProgramLock::ProgramLock(const std::filesystem::path& folder)
    : m_path(folder / kLockFileName), m_lock(QString::fromStdString(m_path.string())) {
    // A live program keeps its lock however long it runs; only a dead owner's lock is stale.
    m_lock.setStaleLockTime(0);
}

ProgramLock::~ProgramLock() {
    if (m_heldInPlace >= 0) ::close(m_heldInPlace);
}

bool ProgramLock::claim(Dialogs& dialogs) {
    // Long enough for a starting program to write its lock, short enough that a race that keeps
    // recreating the file cannot hold this start.
    const QDeadlineTimer patience(2 * kUnwrittenLockMs);
    while (!patience.hasExpired()) {
        if (m_lock.tryLock(0)) return true;
        // No lock file can be made here at all: nothing else can be written either.
        if (m_lock.error() != QLockFile::LockFailedError) return true;
        switch (holder()) {
            case Holder::Live:
                return refuse(dialogs);
            case Holder::Gone:
                if (m_lock.removeStaleLockFile()) continue;
                // The folder keeps the dead program's file (read-only, immutable, or it went meanwhile).
                if (::access(m_path.c_str(), F_OK) != 0) continue;
                return holdInPlace() || refuse(dialogs);
            case Holder::Starting:
                QThread::msleep(100);
                break;
        }
    }
    return refuse(dialogs);
}

ProgramLock::Holder ProgramLock::holder() const {
    struct stat st {};
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Holder::Gone;
        // A file no one may read: only its age can tell.
        return ::stat(m_path.c_str(), &st) == 0 && ageMs(st) > kUnwrittenLockMs ? Holder::Gone : Holder::Starting;
    }
    const bool stated = ::fstat(fd, &st) == 0;
    const Flock flock = flockOf(fd);
    ::close(fd);
    if (flock == Flock::Held) return Holder::Live;

    qint64 pid = 0;
    QString host, app;
    if (m_lock.getLockInfo(&pid, &host, &app)) {
        // A program on another machine sharing the folder cannot be seen from here.
        if (!host.isEmpty() && host != QSysInfo::machineHostName()) return Holder::Live;
        if (flock == Flock::Free) return Holder::Gone;
        // Without flocks only the named process can tell (and Qt found it running, or its name).
        return ::kill(pid_t(pid), 0) == 0 || errno == EPERM ? Holder::Live : Holder::Gone;
    }
    // Not (yet) written: a start killed before it wrote the file, or one writing it right now.
    return stated && ageMs(st) > kUnwrittenLockMs ? Holder::Gone : Holder::Starting;
}

// Takes the flock of a dead program's lock file that cannot be removed, so that a second start on
// this folder still finds a live holder.
bool ProgramLock::holdInPlace() {
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;  // gone meanwhile or unreadable: nothing to hold, nothing to fear
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_heldInPlace = fd;
        return true;
    }
    const bool otherHolder = errno == EWOULDBLOCK;
    ::close(fd);
    return !otherHolder;
}

bool ProgramLock::refuse(Dialogs& dialogs) {
    // Said on the terminal as well, before the box, for a start where no one sees the screen.
    std::fprintf(stderr, "%s\n", kAlreadyRunning);
    std::fflush(stderr);
    dialogs.notice(QString::fromLatin1(kAlreadyRunning), QStringLiteral("Message"));
    return false;
}

}  // namespace vandrel
