/*
 * Checks the print preview that a module loaded at run time supplies, first through its raw entry
 * and then through PrintPreviewReport. The call blocks while the dialog is up, so a zero timer is
 * armed beforehand; it fires in the dialog's own event loop, notes the dialog and closes it, and
 * the call returns.
 */
#include "services/report_preview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "platform/module.h"

using namespace vandrel;

namespace {

const std::filesystem::path kProgram = VANDREL_TEST_PROGRAM_DIR;

// Closes the preview once it is up, noting its class and title.
struct PreviewCloser {
    QString className, title;
    // The lambda holds this object's address, so the closer must outlive the timer. With no modal
    // dialog up, both strings stay empty.
    void arm() {
        QTimer::singleShot(0, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            className = QString::fromLatin1(dialog->metaObject()->className());
            title = dialog->windowTitle();
            dialog->close();
        });
    }
};

TEST(PrintPreview, TheModuleShowsQtsPreviewAndAsksForThePages) {
    const auto show = reinterpret_cast<ShowPrintPreview>(moduleEntry(kProgram, kPrintPreviewModule, kShowPrintPreview));
    ASSERT_NE(show, nullptr);
    PreviewCloser closer;
    closer.arm();
    int pages = 0;
    show(
        QStringLiteral("Summary"), nullptr, [](QPagedPaintDevice*, void* n) { ++*static_cast<int*>(n); }, &pages);
    EXPECT_EQ(closer.className, QStringLiteral("QPrintPreviewDialog"));
    EXPECT_EQ(closer.title, QStringLiteral("Summary"));
    // A preview may ask for its pages again, so the count has just a lower bound.
    EXPECT_GE(pages, 1);
}

TEST(PrintPreview, TheReportPreviewRunsThroughTheModule) {
    std::string error;
    auto layout = parseReportLayout("title Speed Report\ncolumn name 1 - Name\n", &error);
    ASSERT_TRUE(layout) << error;
    const ReportRun run{"smry", *layout, "", {}, {}};
    PreviewCloser closer;
    closer.arm();
    PrintPreviewReport(kProgram).preview(run, nullptr);
    EXPECT_EQ(closer.className, QStringLiteral("QPrintPreviewDialog"));
    EXPECT_EQ(closer.title, QStringLiteral("Speed Report"));
}

TEST(PrintPreview, WithoutTheModuleNothingIsShown) {
    PreviewCloser closer;
    closer.arm();
    PrintPreviewReport(kProgram / "nowhere").preview(ReportRun{}, nullptr);
    // Runs the armed timer while closer still exists; a dialog left up would be noted here.
    QApplication::processEvents();
    EXPECT_TRUE(closer.className.isEmpty());
}

}  // namespace
