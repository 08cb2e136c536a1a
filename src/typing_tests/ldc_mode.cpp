#include "ldc_mode.h"

#include <QShowEvent>

#include "platform/dialogs.h"

namespace vandrel {

LdcModeScreen::LdcModeScreen(Context& context, const Test_Profile& profile, QString name)
    : Test_Screen(context, profile, std::move(name)) {}

void LdcModeScreen::showEvent(QShowEvent* event) {
    Test_Screen::showEvent(event);
    // Only the first showing is an opening: a covered screen is shown again before uncovered()
    // runs, and the screen's own message boxes and the font dialog do not count.
    if (event->spontaneous() || m_shownOnce) return;
    m_shownOnce = true;
    remind();
}

void LdcModeScreen::uncovered() {
    Test_Screen::uncovered();
    remind();
}

void LdcModeScreen::remind() {
    context().dialogs.notice(QStringLiteral("Dont use 'ALT' and 'CTRL' keys during test in LDC Exam mode."),
                             QStringLiteral("Suggestion."), MessageKind::Notice);
    update();
}

void registerLdcModeScreens(ScreenRegistry& registry) {
    registry.add(QString::fromLatin1(LdcModeScreen::kEnglishName), [](Context& c) -> Screen* {
        return new LdcModeScreen(c, profiles::acdetailLdc(), QString::fromLatin1(LdcModeScreen::kEnglishName));
    });
    registry.add(QString::fromLatin1(LdcModeScreen::kHindiName), [](Context& c) -> Screen* {
        return new LdcModeScreen(c, profiles::hindi1Ldc(), QString::fromLatin1(LdcModeScreen::kHindiName));
    });
}

}  // namespace vandrel
