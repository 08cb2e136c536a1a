#pragma once
// Starting an external program from the program folder and waiting for its end. The games menu
// asks this seam; tests record the names instead of starting anything.
#include <QObject>
#include <QString>
#include <filesystem>

namespace vandrel {

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Runs the program of that bare file name and returns when it has ended. A program that is
    // missing or cannot be started does nothing; the exit code is not used.
    virtual void runAndWait(const QString& fileName) = 0;
};

// Swallows every user input event of the application while it lives, so that nothing clicked or
// typed meanwhile reaches a window, not even after it ends.
class InputBlocker final : public QObject {
public:
    InputBlocker();
    ~InputBlocker() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Starts programs from one folder with QProcess: no shell, no arguments, the folder as the
// working directory. While a program runs, the application repaints but takes no input.
class FolderProgramStarter final : public ProgramStarter {
public:
    explicit FolderProgramStarter(std::filesystem::path folder) : m_folder(std::move(folder)) {}
    void runAndWait(const QString& fileName) override;

private:
    std::filesystem::path m_folder;
};

}  // namespace vandrel
