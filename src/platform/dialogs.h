#pragma once
// Message boxes and the font dialog, behind one interface so that tests can answer them.
#include <QString>
#include <optional>

class QWidget;

namespace vandrel {

enum class MessageKind { Notice, Question, Warning, Stop };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A notice (or warning) with an OK button.
    virtual void notice(const QString& text, const QString& title = QStringLiteral("Message"),
                        MessageKind kind = MessageKind::Notice) = 0;
    // A question with Yes and No, a question mark, No the default; true for Yes.
    virtual bool ask(const QString& text, const QString& title = QStringLiteral("Message")) = 0;
    // The font dialog: the chosen font as "name,size,style" (style "N", "B", "I" or "BI"), or
    // nothing when the user cancels. `current` is the same form.
    virtual std::optional<QString> chooseFont(const QString& current) = 0;
};

// The real boxes, modal over `parent` (the main window).
class WidgetDialogs final : public Dialogs {
public:
    explicit WidgetDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    void notice(const QString& text, const QString& title, MessageKind kind) override;
    bool ask(const QString& text, const QString& title) override;
    std::optional<QString> chooseFont(const QString& current) override;

private:
    QWidget* m_parent;
};

}  // namespace vandrel
