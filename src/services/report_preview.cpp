#include "report_preview.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include "platform/text_codec.h"

namespace vandrel {

void PrintPreviewReport::preview(const ReportRun& run, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(codec::toDisplay(run.layout.title));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(codec::toDisplay(run.layout.title));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&run](QPrinter* p) { paintReport(run, *p); });
    dialog.exec();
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
