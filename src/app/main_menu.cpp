#include "main_menu.h"

#include "platform/desktop.h"

namespace vandrel {

MainMenu::MainMenu(Context& context, const ScreenRegistry& registry, Desktop& desktop)
    : m_context(context), m_desktop(desktop), m_stack(this, registry, context) {
    m_context.host = &m_stack;
    setWindowTitle(QStringLiteral("Vandrel 1.3"));
    resize(1024, 700);
}

void MainMenu::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_stack.fitAll();
}

} // namespace vandrel
