#include "program_starter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QProcess>

#include "platform/nested_loop.h"

namespace vandrel {

namespace {

bool isUserInput(const QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
        case QEvent::ContextMenu:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
            return true;
        case QEvent::Close:
            // The close box of a window; the program's own closing is not spontaneous.
            return event->spontaneous();
        default:
            return false;
    }
}

}  // namespace

InputBlocker::InputBlocker() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

InputBlocker::~InputBlocker() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool InputBlocker::eventFilter(QObject*, QEvent* event) {
    if (!isUserInput(event)) return false;
    event->ignore();
    return true;
}

void FolderProgramStarter::runAndWait(const QString& fileName) {
    // Only a bare name inside the program folder is ever started.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
        fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return;
    const std::filesystem::path path = m_folder / fileName.toStdString();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;

    InputBlocker blocker;
    NestedLoop open;
    QProcess process;
    process.setProgram(QString::fromStdString(path.string()));
    process.setWorkingDirectory(QString::fromStdString(m_folder.string()));
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop, &process](QProcess::ProcessError) {
        if (process.state() == QProcess::NotRunning) loop.quit();
    });
    process.start();
    if (!process.waitForStarted()) return;
    // A local loop keeps the windows painted while the game runs; the blocker keeps the input out.
    if (process.state() != QProcess::NotRunning) loop.exec();
    // Input that queued up meanwhile is swallowed here, while the blocker still stands.
    QCoreApplication::processEvents();
}

}  // namespace vandrel
