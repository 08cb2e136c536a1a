// The print-preview module: Qt's preview dialog over a printer on A4.
#include <QPrintPreviewDialog>
#include <QPrinter>

extern "C" Q_DECL_EXPORT void vandrelShowPrintPreview(const QString& title, QWidget* parent,
                                                      void (*paint)(QPagedPaintDevice*, void*), void* context) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    // The dialog asks for the pages when it opens and again when the page setup changes, so
    // `paint` can run several times. `context` must stay valid until exec() returns, when the
    // dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [paint, context](QPrinter* p) { paint(p, context); });
    dialog.exec();
}
