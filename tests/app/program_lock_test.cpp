#include "app/program_lock.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

#include "support/damaged_tables.h"
#include "support/doubles.h"
#include "support/program_folder.h"

namespace vandrel {
namespace {

namespace fs = std::filesystem;

TEST(ProgramLock, ASecondClaimOnTheSameFolderIsRefusedWithItsMessage) {
    test::TempProgramFolder folder(true);
    test::ScriptedDialogs dialogs;
    {
        ProgramLock first(folder.path());
        ASSERT_TRUE(first.claim(dialogs));
        EXPECT_TRUE(dialogs.shown.empty());
        ProgramLock second(folder.path());
        EXPECT_FALSE(second.claim(dialogs));
        // Fatal on failure, because the next lines index `shown[0]`, which an empty list does not
        // have.
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Vandrel is already running."));
        EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Message"));
        // Another folder is another program.
        test::TempProgramFolder other(true);
        ProgramLock elsewhere(other.path());
        EXPECT_TRUE(elsewhere.claim(dialogs));
        EXPECT_EQ(dialogs.shown.size(), 1u);
    }
    // The first program has ended: the folder is free again.
    ProgramLock next(folder.path());
    EXPECT_TRUE(next.claim(dialogs));
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// A process id that no process has any more.
qint64 deadPid() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

void writeLock(const fs::path& lock, const std::string& text, bool writtenLongAgo) {
    std::ofstream(lock, std::ios::binary | std::ios::trunc) << text;
    if (writtenLongAgo) fs::last_write_time(lock, fs::file_time_type::clock::now() - std::chrono::minutes(1));
}

// True when some descriptor holds an flock on `lock` (a live program holds its lock file so).
bool flockHeld(const fs::path& lock) {
    const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

qint64 lockPid(const fs::path& lock) {
    QLockFile file(QString::fromStdString(lock.string()));
    qint64 pid = 0;
    QString host, app;
    return file.getLockInfo(&pid, &host, &app) ? pid : 0;
}

// A start killed between creating its lock file and writing it leaves the file empty or cut
// short; no one holds it.
TEST(ProgramLock, AnUnwrittenLockLeftByAKilledStartIsTakenOver) {
    const std::string cases[] = {"", "\n", "1", "0\nvandrel\n", "-5\nvandrel\nhost\n", "12ab\nvandrel\n"};
    for (const std::string& text : cases) {
        SCOPED_TRACE("lock file \"" + text + "\"");
        test::TempProgramFolder folder(true);
        writeLock(folder.path() / kLockFileName, text, true);
        test::ScriptedDialogs dialogs;
        ProgramLock lock(folder.path());
        EXPECT_TRUE(lock.claim(dialogs));
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_EQ(lockPid(folder.path() / kLockFileName), ::getpid());
    }
}

TEST(ProgramLock, AJustCreatedUnwrittenLockIsGivenItsTimeThenTakenOver) {
    test::TempProgramFolder folder(true);
    writeLock(folder.path() / kLockFileName, "", false);
    test::ScriptedDialogs dialogs;
    ProgramLock lock(folder.path());
    EXPECT_TRUE(lock.claim(dialogs));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(lockPid(folder.path() / kLockFileName), ::getpid());
}

// A live program holds its lock file from the moment it has made it, written or not.
TEST(ProgramLock, ALiveHolderRefusesTheStartEvenBeforeItHasWrittenItsLock) {
    test::TempProgramFolder folder(true);
    const fs::path path = folder.path() / kLockFileName;
    writeLock(path, "", true);
    const int holder = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    test::ScriptedDialogs dialogs;
    {
        ProgramLock lock(folder.path());
        EXPECT_FALSE(lock.claim(dialogs));
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Vandrel is already running."));
        EXPECT_TRUE(fs::exists(path));
    }
    ::close(holder);  // the holder ends
    ProgramLock next(folder.path());
    EXPECT_TRUE(next.claim(dialogs));
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST(ProgramLock, InAFolderThatCannotBeWrittenADeadProgramsLockIsHeldInPlace) {
    test::TempProgramFolder folder(true);
    const fs::path path = folder.path() / kLockFileName;
    writeLock(path, std::to_string(deadPid()) + "\nvandrel\n" + QSysInfo::machineHostName().toStdString() + "\n",
              false);
    const std::string before = [&] {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream b;
        b << in.rdbuf();
        return b.str();
    }();
    test::ScriptedDialogs dialogs;
    const test::ReadOnlyFolder readOnly(folder.path());
    {
        ProgramLock first(folder.path());
        EXPECT_TRUE(first.claim(dialogs));
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_TRUE(flockHeld(path));
        // It holds the folder for its life: a second program is refused.
        ProgramLock second(folder.path());
        EXPECT_FALSE(second.claim(dialogs));
        EXPECT_EQ(dialogs.shown.size(), 1u);
    }
    EXPECT_FALSE(flockHeld(path));
    ProgramLock third(folder.path());
    EXPECT_TRUE(third.claim(dialogs));
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(lockPid(path), std::stoll(before)) << "the file itself stays as the dead program left it";
}

// For its lifetime nothing can be created, replaced or removed in `folder`, not even by root (the
// immutable flag). ok() is false where the file system or the user cannot set the flag.
class ImmutableFolder {
public:
    explicit ImmutableFolder(const fs::path& folder)
        : m_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        int flags = 0;
        m_ok = m_fd >= 0 && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0 &&
               (flags |= FS_IMMUTABLE_FL, ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0);
    }
    ~ImmutableFolder() {
        int flags = 0;
        if (m_ok && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags);
        }
        if (m_fd >= 0) ::close(m_fd);
    }
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;
    bool ok() const { return m_ok; }

private:
    int m_fd;
    bool m_ok = false;
};

// ---- The built program, started from a copy of the program folder on the offscreen platform ----

class ProgramInstances : public ::testing::Test {
protected:
    test::TempProgramFolder folder;
    // Held by pointer: a QProcess cannot be moved, and the references that start() returns must
    // stay valid when the vector grows.
    std::vector<std::unique_ptr<QProcess>> started;

    void SetUp() override {
        const fs::path program = fs::path(VANDREL_TEST_PROGRAM_DIR) / "vandrel";
        ASSERT_TRUE(fs::exists(program)) << program;
        fs::copy_file(program, folder.path() / "vandrel");
    }
    // Members are destroyed in reverse order after this, so the processes have ended before
    // `folder` goes.
    void TearDown() override {
        for (auto& p : started) {
            p->kill();
            p->waitForFinished(10000);
        }
    }

    // Under a test::ReadOnlyFolder root acts as nobody; so must the program, wholly (Qt ends a
    // program whose real and effective users differ).
    QProcess& start(bool asNobody = false) {
        auto p = std::make_unique<QProcess>();
        if (asNobody)
            p->setChildProcessModifier([] {
                if (::getuid() == 0 && ::setresuid(65534, 65534, 65534) != 0) ::_exit(127);
            });
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        p->setProcessEnvironment(env);
        p->setProgram(QString::fromStdString((folder.path() / "vandrel").string()));
        p->start();
        EXPECT_TRUE(p->waitForStarted(10000));
        started.push_back(std::move(p));
        return *started.back();
    }
    // The process named in the folder's lock file; 0 when there is none.
    qint64 lockHolder() const {
        QLockFile lock(QString::fromStdString((folder.path() / "vandrel.lock").string()));
        qint64 pid = 0;
        QString host, app;
        return lock.getLockInfo(&pid, &host, &app) ? pid : 0;
    }
    fs::path lockPath() const { return folder.path() / "vandrel.lock"; }
    // Leaves the lock of a killed program in the folder.
    void killOne() {
        QProcess& killed = start();
        const qint64 killedPid = killed.processId();
        ASSERT_TRUE(waitUntil([&] { return lockHolder() == killedPid; }));
        killed.kill();
        ASSERT_TRUE(killed.waitForFinished(10000));
        ASSERT_EQ(lockHolder(), killedPid);
    }
    // With a killed program's lock in a folder that cannot be written, a start goes on (holding
    // the dead lock in place) and a second start is refused.
    void expectTheStartGoesOnInPlace(bool asNobody) {
        const qint64 killedPid = lockHolder();
        QProcess& next = start(asNobody);
        QByteArray said;
        EXPECT_TRUE(waitUntil([&] {
            said += next.readAllStandardError();
            return flockHeld(lockPath()) || next.state() != QProcess::Running;
        })) << said.toStdString();
        EXPECT_EQ(next.state(), QProcess::Running) << said.toStdString();
        said += next.readAllStandardError();
        EXPECT_FALSE(said.contains("Vandrel is already running.")) << said.toStdString();

        QProcess& second = start(asNobody);
        QByteArray secondSaid;
        EXPECT_TRUE(waitUntil([&] {
            secondSaid += second.readAllStandardError();
            return secondSaid.contains("Vandrel is already running.");
        })) << secondSaid.toStdString();
        EXPECT_EQ(next.state(), QProcess::Running);
        EXPECT_EQ(lockHolder(), killedPid) << "nothing was written in the folder";
    }
    // Turns the event loop until `done` holds; false after `ms` without it.
    static bool waitUntil(const std::function<bool()>& done, int ms = 30000) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > ms) return false;
            QTest::qWait(50);
        }
        return true;
    }
    // Every table of the folder, by name, with its bytes.
    std::map<std::string, std::string> tables() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(folder.path())) {
            const std::string ext = e.path().extension().string();
            if (ext != ".dbf" && ext != ".fpt") continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            out[e.path().filename().string()] = bytes.str();
        }
        return out;
    }
};

TEST_F(ProgramInstances, ASecondProgramOnTheSameFolderRefusesAndTouchesNoTable) {
    QProcess& first = start();
    ASSERT_TRUE(waitUntil([&] { return lockHolder() == first.processId(); })) << "the first program took the lock";
    const auto before = tables();
    // Two empty maps would compare equal below and prove nothing.
    ASSERT_FALSE(before.empty());

    QProcess& second = start();
    QByteArray said;
    // Its message box waits for an OK that no one gives here; the terminal has the same words.
    EXPECT_TRUE(waitUntil([&] {
        // Output can arrive in pieces, so it is collected: the sentence may be split between two
        // reads.
        said += second.readAllStandardError();
        return said.contains("Vandrel is already running.");
    })) << said.toStdString();
    EXPECT_EQ(lockHolder(), first.processId());
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(tables() == before) << "the refused program changed a table";
}

TEST_F(ProgramInstances, TheLockOfAKilledProgramDoesNotBlockTheNextStart) {
    QProcess& killed = start();
    // Kept now, because processId() gives 0 once the process has ended.
    const qint64 killedPid = killed.processId();
    ASSERT_TRUE(waitUntil([&] { return lockHolder() == killedPid; }));
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished(10000));
    // Without a lock left behind, the next start would have nothing to take over.
    ASSERT_EQ(lockHolder(), killedPid) << "a killed program leaves its lock behind";

    QProcess& next = start();
    EXPECT_TRUE(waitUntil([&] { return lockHolder() == next.processId(); })) << "the next program took the lock over";
    EXPECT_EQ(next.state(), QProcess::Running);
    EXPECT_FALSE(next.readAllStandardError().contains("Vandrel is already running."));
}

TEST_F(ProgramInstances, AKilledProgramsLockInAReadOnlyFolderDoesNotBlockTheNextStart) {
    killOne();
    const auto before = tables();
    const test::ReadOnlyFolder readOnly(folder.path());
    expectTheStartGoesOnInPlace(true);
    EXPECT_TRUE(tables() == before);
}

TEST_F(ProgramInstances, AKilledProgramsLockInAnImmutableFolderDoesNotBlockTheNextStart) {
    killOne();
    const ImmutableFolder immutable(folder.path());
    if (!immutable.ok()) GTEST_SKIP() << "the immutable flag cannot be set here (root on a file system that has it)";
    expectTheStartGoesOnInPlace(false);
}

TEST_F(ProgramInstances, TheEmptyLockOfAStartKilledBeforeItWroteItDoesNotBlockTheNextStart) {
    writeLock(lockPath(), "", false);  // just now: the next start first gives it time to be written
    QProcess& next = start();
    EXPECT_TRUE(waitUntil([&] { return lockHolder() == next.processId(); })) << "the next program took the lock over";
    EXPECT_EQ(next.state(), QProcess::Running);
    EXPECT_FALSE(next.readAllStandardError().contains("Vandrel is already running."));
}

}  // namespace
}  // namespace vandrel
