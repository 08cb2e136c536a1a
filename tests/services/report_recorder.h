#pragma once
// A report preview that records each run instead of opening a dialog, and the text of a run as
// a reader of its PDF sees it.
#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/report.h"

namespace vandrel::test {

class RecordingReport final : public ReportPreview {
public:
    std::vector<ReportRun> runs;
    void preview(const ReportRun& run, QWidget*) override { runs.push_back(run); }
};

// Writes the run to a PDF and gives pdftotext's text of it (-layout keeps a row on one line);
// "" when either step fails.
inline std::string pdfText(const ReportRun& run) {
    QTemporaryDir dir;
    const std::string pdf = (dir.path() + "/report.pdf").toStdString();
    if (!writeReportPdf(run, pdf)) return {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return p.readAllStandardOutput().toStdString();
}

}  // namespace vandrel::test
