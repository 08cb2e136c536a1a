/*
 * Checks that a program folder can be claimed by one running program at a time, first with lock
 * objects inside the test process, then with real child processes. The fixture copies the built
 * program into a temporary folder and starts it from there; the pid in that folder's lock file
 * tells which process holds the claim. Each process test first turns the event loop until the lock
 * names the process it started, and only then starts a rival or kills the holder, so that the
 * later comparisons rest on a known state.
 */
#include "app/program_lock.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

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

    QProcess& start() {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        p->setProcessEnvironment(env);
        p->setProgram(QString::fromStdString((folder.path() / "vandrel").string()));
        p->start();
        // Not an ASSERT, since that needs a function returning void.
        EXPECT_TRUE(p->waitForStarted(10000));
        started.push_back(std::move(p));
        return *started.back();
    }
    // The process named in the folder's lock file; 0 when there is none.
    qint64 lockHolder() const {
        // Constructing a QLockFile takes nothing; getLockInfo() only reads the file, so asking
        // does not disturb the holder.
        QLockFile lock(QString::fromStdString((folder.path() / "vandrel.lock").string()));
        qint64 pid = 0;
        QString host, app;
        return lock.getLockInfo(&pid, &host, &app) ? pid : 0;
    }
    // Turns the event loop until `done` holds; false after `ms` without it.
    static bool waitUntil(const std::function<bool()>& done, int ms = 30000) {
        QElapsedTimer timer;
        timer.start();
        // The condition is tested before the time, so one that already holds returns at once.
        // qWait() handles events between tests, which QProcess needs to deliver output and state
        // changes.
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

}  // namespace
}  // namespace vandrel
