#pragma once
// A fresh temporary copy of the assembled program folder for one test.
#include <filesystem>
#include <memory>

#include "doubles.h"
#include "services/screen.h"

namespace vandrel::test {

class TempProgramFolder {
public:
    // Copies the program folder of the build (tables, pictures, sounds) unless `empty`.
    explicit TempProgramFolder(bool empty = false);
    ~TempProgramFolder();
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// A Context wired to doubles over a temporary program folder.
struct TestContext {
    explicit TestContext(bool emptyFolder = false);
    TempProgramFolder folder;
    ProgramState state;
    ScriptedDialogs dialogs;
    RecordingBrowser browser;
    ScriptedFetcher fetcher;
    CountingSound sound;
    FixedClock clock;
    ManualTickerFactory tickers;
    FixedMachineIdentity machine;
    Context context;
};

}  // namespace vandrel::test
