/*
 * Binds the names of this folder's screens to factories; a screen is built only when
 * ScreenRegistry::make runs its factory, and the summary and history screens are handed one shared
 * report preview.
 */
#include "service_screens.h"

#include "alt_charts.h"
#include "online_screen.h"
#include "report_preview.h"
#include "result_history.h"
#include "summary_screens.h"

namespace vandrel {

void registerServiceScreens(ScreenRegistry& registry, ReportPreview* preview) {
    static PrintPreviewReport printPreview;  // holds nothing: one serves every screen
    // The factories keep this bare pointer, so a preview passed in must live as long as the
    // registry can still make screens.
    ReportPreview* p = preview ? preview : &printPreview;
    registry.add(QString::fromLatin1(SummaryScreen::kEnglishName),
                 [p](Context& c) { return new SummaryScreen(c, SummaryScreen::Variant::English, *p); });
    registry.add(QString::fromLatin1(SummaryScreen::kHindiName),
                 [p](Context& c) { return new SummaryScreen(c, SummaryScreen::Variant::Hindi, *p); });
    registry.add(QString::fromLatin1(ResultHistoryScreen::kName),
                 [p](Context& c) { return new ResultHistoryScreen(c, *p); });
    registry.add(QString::fromLatin1(OnlineScreen::kName), [](Context& c) { return new OnlineScreen(c); });
    registerAltCharts(registry);
}

}  // namespace vandrel
