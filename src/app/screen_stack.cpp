#include "screen_stack.h"

#include <algorithm>

namespace vandrel {

ScreenStack::ScreenStack(QWidget* container, const ScreenRegistry& registry, Context& context)
    : m_container(container), m_registry(registry), m_context(context) {}

bool ScreenStack::openScreen(const QString& name) {
    Screen* screen = m_registry.make(name, m_context);
    if (!screen) return false;
    // A covered screen is hidden, so that its hot keys cannot answer (or clash with the new
    // screen's) while it lies beneath; its timers go on.
    Screen* covered = topScreen();
    screen->setParent(m_container);
    screen->setGeometry(m_container->rect());
    screen->setAutoFillBackground(true);
    m_screens.emplace_back(screen);
    screen->show();
    screen->raise();
    screen->setFocus(Qt::OtherFocusReason);
    if (covered) covered->hide();
    return true;
}

void ScreenStack::closeScreen(Screen* screen) {
    auto it = std::find(m_screens.begin(), m_screens.end(), screen);
    if (it == m_screens.end()) return;
    const bool wasTop = (it + 1 == m_screens.end());
    m_screens.erase(it);
    screen->hide();
    // The closing handler, and any handler waiting in a box beneath it, may still be running on
    // this screen: it is deleted after them.
    screen->dispose();
    // Drop screens that went away by other means.
    m_screens.erase(
        std::remove_if(m_screens.begin(), m_screens.end(), [](const QPointer<Screen>& s) { return s.isNull(); }),
        m_screens.end());
    if (!wasTop) return;
    if (Screen* below = topScreen()) {
        below->show();
        below->raise();
        below->setFocus(Qt::OtherFocusReason);
        below->uncovered();
    } else if (m_onMenuUncovered) {
        m_onMenuUncovered();
    }
}

Screen* ScreenStack::topScreen() const {
    for (auto it = m_screens.rbegin(); it != m_screens.rend(); ++it)
        if (!it->isNull()) return it->data();
    return nullptr;
}

void ScreenStack::fitAll() {
    for (const auto& s : m_screens)
        if (s) s->setGeometry(m_container->rect());
}

}  // namespace vandrel
