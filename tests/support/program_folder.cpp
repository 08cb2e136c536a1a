/*
 * Gives each test a scratch folder of its own under the system's temporary directory, filled with
 * the program's data files unless an empty one is asked for, and deletes it on destruction.
 */
#include "program_folder.h"

#include <unistd.h>

#include <atomic>
#include <random>
#include <string>

#ifndef VANDREL_TEST_PROGRAM_DIR
#error "VANDREL_TEST_PROGRAM_DIR must name the assembled program folder"
#endif

namespace vandrel::test {

namespace fs = std::filesystem;

TempProgramFolder::TempProgramFolder(bool empty) {
    // The process id separates test programs running at once and the counter separates folders
    // within one: process 4711 gets 4711-0, then 4711-1.
    static std::atomic<int> serial{0};
    m_path =
        fs::temp_directory_path() / ("vandrel-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::remove_all(m_path);
    fs::create_directories(m_path);
    if (empty) return;
    const fs::path source = VANDREL_TEST_PROGRAM_DIR;
    for (const auto& entry : fs::directory_iterator(source)) {
        if (entry.is_directory()) {  // "site back" with its pictures
            fs::copy(entry.path(), m_path / entry.path().filename(), fs::copy_options::recursive);
            continue;
        }
        if (!entry.is_regular_file()) continue;
        // Executables stay behind, and so does the lock of a program running there; everything
        // that ships as data comes along.
        const auto name = entry.path().filename();
        if (name == "vandrel" || name == "game3" || name == "vandrel.lock") continue;
        fs::copy_file(entry.path(), m_path / entry.path().filename());
    }
}

TempProgramFolder::~TempProgramFolder() {
    std::error_code ec;
    // The error_code overload reports a failure instead of throwing, since an exception leaving a
    // destructor would end the test program.
    fs::remove_all(m_path, ec);
}

// Members are built in declaration order, so folder exists before context asks for its path.
TestContext::TestContext(bool emptyFolder)
    : folder(emptyFolder), context{state, folder.path(), "127.0.0.1", dialogs, browser, fetcher,
                                   sound, clock,         tickers,     machine, nullptr} {}

}  // namespace vandrel::test
