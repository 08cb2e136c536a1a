#pragma once
#include <QWidget>
#include <memory>

#include "screen_stack.h"

namespace vandrel {

class Desktop;

// The main menu: the program's only top-level window; every other screen opens inside it.
class MainMenu final : public QWidget {
    Q_OBJECT
public:
    MainMenu(Context& context, const ScreenRegistry& registry, Desktop& desktop);
    ScreenStack& stack() { return m_stack; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Context& m_context;
    Desktop& m_desktop;
    ScreenStack m_stack;
};

} // namespace vandrel
