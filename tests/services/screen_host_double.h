#pragma once
// A screen host for the tests of folders that do not link the application: screens open by name
// from a registry into one window and close as the main window's stack closes them.
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "services/screen.h"

namespace vandrel::test {

class StackHost final : public ScreenHost {
public:
    StackHost(const ScreenRegistry& registry, Context& context) : m_registry(registry), m_context(context) {
        window.resize(1024, 700);
        m_context.host = this;
    }
    ~StackHost() override { m_context.host = nullptr; }

    bool openScreen(const QString& name) override {
        opened.push_back(name);
        Screen* s = m_registry.make(name, m_context);
        if (!s) return false;
        s->setParent(&window);
        s->setGeometry(window.rect());
        s->show();
        m_screens.emplace_back(s);
        return true;
    }
    void closeScreen(Screen* screen) override {
        auto it = std::find(m_screens.begin(), m_screens.end(), screen);
        if (it == m_screens.end()) return;
        m_screens.erase(it);
        screen->hide();
        screen->dispose();  // its handlers may still be running
    }
    Screen* topScreen() const override {
        for (auto it = m_screens.rbegin(); it != m_screens.rend(); ++it)
            if (*it) return it->data();
        return nullptr;
    }
    int depth() const {
        return static_cast<int>(
            std::count_if(m_screens.begin(), m_screens.end(), [](const auto& s) { return !s.isNull(); }));
    }

    QWidget window;
    std::vector<QString> opened;  // every name asked for, in order

private:
    const ScreenRegistry& m_registry;
    Context& m_context;
    std::vector<QPointer<Screen>> m_screens;
};

}  // namespace vandrel::test
