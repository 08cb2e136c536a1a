#pragma once
// The LDC exam mode screens acdetail_ldc and hindi1_ldc: Test_Screen with their profile rows,
// plus the reminder not to use Alt and Ctrl each time the screen comes to the front.
#include "typing_screen.h"

namespace vandrel {

class LdcModeScreen final : public Test_Screen {
    Q_OBJECT
public:
    LdcModeScreen(Context& context, const Test_Profile& profile, QString name);

    // Comes to the front again after the screen that lay over it closed.
    void uncovered() override;

    static constexpr const char* kEnglishName = "acdetail_ldc";
    static constexpr const char* kHindiName = "hindi1_ldc";

protected:
    void showEvent(QShowEvent* event) override;

private:
    void remind();
    bool m_shownOnce = false;
};

// Registers acdetail_ldc and hindi1_ldc.
void registerLdcModeScreens(ScreenRegistry& registry);

}  // namespace vandrel
