#pragma once
// The real print preview of a report: Qt's preview dialog, from which the user prints. It lives
// in the print-preview module of the program folder, loaded (with the printing libraries) the
// first time a preview is shown.
#include <QString>

#include "platform/report.h"

class QPagedPaintDevice;

namespace vandrel {

class PrintPreviewReport final : public ReportPreview {
public:
    // The module is looked for in `moduleFolder`; by default the folder of the program.
    explicit PrintPreviewReport(std::filesystem::path moduleFolder = {});
    void preview(const ReportRun& run, QWidget* parent) override;

private:
    std::filesystem::path m_moduleFolder;
};

// The entry of the print-preview module: shows the preview of pages titled `title`, each drawn
// by `paint(device, context)`, until the user closes it.
using ShowPrintPreview = void (*)(const QString& title, QWidget* parent, void (*paint)(QPagedPaintDevice*, void*),
                                  void* context);
inline constexpr const char* kPrintPreviewModule = "vandrel_print_preview";
inline constexpr const char* kShowPrintPreview = "vandrelShowPrintPreview";

// Runs report `name` of the program folder over `records` (of a table with layout `fields`)
// with heading text `hd`. A layout file that is missing or cannot be read shows no preview.
// Returns whether a preview was shown.
bool runReport(ReportPreview& preview, const std::filesystem::path& folder, const std::string& name,
               const std::string& hd, const Layout& fields, std::vector<Record> records, QWidget* parent);

}  // namespace vandrel
