#pragma once
// The pieces the main menu is made of: labels that react to the pointer, pictures with a
// description, buttons shown while the pointer is on their label, and the mobile-number box.
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <vector>

namespace vandrel {

// A button whose hot key clicks it at once (a plain button only presses itself and clicks a
// moment later). Like a click with the mouse, the hot key first gives it the focus.
class HotKeyButton final : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    bool event(QEvent* event) override;
};

// A menu label: it reports a click, and with hover colours on it changes its background
// while the pointer is on it.
class MenuLabel final : public QLabel {
    Q_OBJECT
public:
    static inline const QColor kBackground{53, 150, 202};
    static inline const QColor kHoverBackground{0, 128, 155};

    MenuLabel(const QString& text, QWidget* parent, bool hoverColours);
    bool hoverColours() const { return m_hoverColours; }

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setBackground(const QColor& colour);
    bool m_hoverColours;
};

// A clickable picture. With `highlight` it draws a thin border and an underline while the
// pointer is on it. A missing file leaves it blank; it still reacts.
class PictureItem final : public QWidget {
    Q_OBJECT
public:
    PictureItem(const QString& file, QString description, bool highlight, QWidget* parent);
    const QString& description() const { return m_description; }
    // Border and underline are drawn.
    bool highlighted() const { return m_highlight && m_hovered; }
    bool highlights() const { return m_highlight; }
    bool hasPicture() const { return !m_pixmap.isNull(); }

signals:
    void entered();
    void left();
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap m_pixmap;
    QString m_description;
    bool m_highlight;
    bool m_hovered = false;
};

// Buttons shown while the pointer is on their label or on one of them, hidden as soon as it
// is on none. A button is wider while the pointer is on it.
class HoverGroup final : public QObject {
    Q_OBJECT
public:
    static constexpr int kWidth = 240;
    static constexpr int kHoverWidth = 280;

    HoverGroup(QWidget* label, std::vector<QPushButton*> buttons, QObject* parent);
    bool shown() const;
    void hideButtons();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pointerOnMember() const;
    void setWidth(QPushButton* button, int width);
    QWidget* m_label;
    std::vector<QPushButton*> m_buttons;
};

// The mobile-number box: digits only, ten at most. Typing the tenth digit, Enter or Tab
// leaves it. `leftBox` reports every loss of focus with its reason.
class MobileBox final : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kDigits = 10;
    explicit MobileBox(QWidget* parent);

signals:
    void leftBox(Qt::FocusReason reason);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void leave();
};

}  // namespace vandrel
