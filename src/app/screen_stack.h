#pragma once
// The stack of screens inside the main window. A screen fills the window; closing it uncovers
// the one beneath, or the main menu when none is left.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "services/screen.h"

namespace vandrel {

class ScreenStack final : public ScreenHost {
public:
    ScreenStack(QWidget* container, const ScreenRegistry& registry, Context& context);

    bool openScreen(const QString& name) override;
    void closeScreen(Screen* screen) override;
    Screen* topScreen() const override;
    int depth() const { return static_cast<int>(m_screens.size()); }

    // Keeps every screen as large as the container.
    void fitAll();
    // Runs when the last screen has closed and the main menu shows again.
    void setOnMenuUncovered(std::function<void()> fn) { m_onMenuUncovered = std::move(fn); }

private:
    QWidget* m_container;
    const ScreenRegistry& m_registry;
    Context& m_context;
    std::vector<QPointer<Screen>> m_screens;
    std::function<void()> m_onMenuUncovered;
};

}  // namespace vandrel
