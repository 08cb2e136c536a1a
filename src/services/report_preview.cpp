/*
 * Joins a report's layout with its records and has the print-preview module show the pages.
 * runReport reaches the preview once the layout is read; the preview then looks up the module's
 * entry by name and gives it a callback that leads back to paintReport.
 */
#include "report_preview.h"

#include <QCoreApplication>
#include <QtGlobal>

#include "platform/module.h"
#include "platform/nested_loop.h"
#include "platform/text_codec.h"

namespace vandrel {

PrintPreviewReport::PrintPreviewReport(std::filesystem::path moduleFolder) : m_moduleFolder(std::move(moduleFolder)) {}

void PrintPreviewReport::preview(const ReportRun& run, QWidget* parent) {
    const std::filesystem::path folder =
        m_moduleFolder.empty() ? std::filesystem::path(QCoreApplication::applicationDirPath().toStdString())
                               : m_moduleFolder;
    // The lookup by name checks no types: the module's function must have exactly the signature of
    // ShowPrintPreview.
    const auto show = reinterpret_cast<ShowPrintPreview>(moduleEntry(folder, kPrintPreviewModule, kShowPrintPreview));
    if (!show) {
        qWarning("The print preview module is missing from %s", folder.string().c_str());
        return;
    }
    // Captures nothing, since only such a lambda converts to the plain function pointer the entry
    // takes; the run travels as the context.
    auto paint = [](QPagedPaintDevice* device, void* context) {
        paintReport(*static_cast<const ReportRun*>(context), *device);
    };
    NestedLoop open;  // the preview is a modal dialog
    show(codec::toDisplay(run.layout.title), parent, paint, const_cast<ReportRun*>(&run));
}

bool runReport(ReportPreview& preview, const std::filesystem::path& folder, const std::string& name,
               const std::string& hd, const Layout& fields, std::vector<Record> records, QWidget* parent) {
    auto layout = loadReportLayout(folder, name);
    if (!layout) return false;
    ReportRun run{name, std::move(*layout), hd, fields, std::move(records)};
    preview.preview(run, parent);
    return true;
}

}  // namespace vandrel
