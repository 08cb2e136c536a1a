/*
 * Turns raw Qt events into the menu's behaviour: the widgets override event handlers to change
 * their look or move the focus, and to emit signals. HoverGroup paints nothing itself; it is an
 * event filter on a label and its buttons, and decides on each Enter and Leave which buttons show
 * and how wide they are. It keeps plain pointers, so the label and buttons must stay alive while
 * it uses them.
 */
#include "menu_widgets.h"

#include <QCursor>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcutEvent>
#include <algorithm>

namespace vandrel {

// ---- HotKeyButton ----

bool HotKeyButton::event(QEvent* event) {
    if (event->type() != QEvent::Shortcut) return QPushButton::event(event);
    // A disabled or hidden button swallows its hot key without clicking, since true is returned
    // either way. Focus moves before click() so that the widget losing it, such as a MobileBox
    // emitting leftBox, is done before the click's handlers run.
    if (isEnabled() && isVisible()) {
        if (focusPolicy() != Qt::NoFocus) setFocus(Qt::ShortcutFocusReason);
        click();
    }
    return true;
}

// ---- MenuLabel ----

MenuLabel::MenuLabel(const QString& text, QWidget* parent, bool hoverColours)
    : QLabel(text, parent), m_hoverColours(hoverColours) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    setIndent(14);
    // Without this the label would not paint the Window colour that setBackground changes.
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setBackground(kBackground);
}

void MenuLabel::setBackground(const QColor& colour) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
}

void MenuLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    if (m_hoverColours) setBackground(kHoverBackground);
}

void MenuLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    if (m_hoverColours) setBackground(kBackground);
}

void MenuLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Qt sends the release to the widget where the press began, even from outside it, so the rect
    // test lets a drag off the label cancel the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

// ---- PictureItem ----

PictureItem::PictureItem(const QString& file, QString description, bool highlight, QWidget* parent)
    : QWidget(parent), m_pixmap(file), m_description(std::move(description)), m_highlight(highlight) {
    setCursor(Qt::PointingHandCursor);
}

void PictureItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture fills the item above a strip kept for the underline.
    const QRect area = rect().adjusted(3, 3, -3, -8);
    if (!m_pixmap.isNull()) {
        // In a 106 x 111 item the area is 100 x 100; a 200 x 100 picture shrinks to 100 x 50 and
        // is centred at x 3, y 28.
        const QPixmap scaled = m_pixmap.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawPixmap(area.x() + (area.width() - scaled.width()) / 2, area.y() + (area.height() - scaled.height()) / 2,
                     scaled);
    }
    if (highlighted()) {
        p.setPen(QPen(QColor(0, 128, 155), 1));
        p.setBrush(Qt::NoBrush);
        // drawRect paints one pixel beyond the width and height given, so 1 comes off the width to
        // keep the right edge inside; the lower edge stays clear of the underline.
        p.drawRect(rect().adjusted(0, 0, -1, -6));
        p.setPen(QPen(QColor(0, 128, 155), 2));
        p.drawLine(QPoint(4, height() - 2), QPoint(width() - 5, height() - 2));
    }
}

void PictureItem::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    // Set before the signal, so that a handler asking highlighted() gets the new state; update()
    // only schedules the repaint.
    m_hovered = true;
    update();
    emit entered();
}

void PictureItem::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    m_hovered = false;
    update();
    emit left();
}

void PictureItem::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

// ---- HoverGroup ----

HoverGroup::HoverGroup(QWidget* label, std::vector<QPushButton*> buttons, QObject* parent)
    : QObject(parent), m_label(label), m_buttons(std::move(buttons)) {
    m_label->installEventFilter(this);
    for (QPushButton* b : m_buttons) {
        b->installEventFilter(this);
        setWidth(b, kWidth);
        b->hide();
    }
}

bool HoverGroup::shown() const {
    // isHidden() rather than isVisible(), so the answer does not depend on whether the window
    // itself is on screen.
    return std::any_of(m_buttons.begin(), m_buttons.end(), [](QPushButton* b) { return !b->isHidden(); });
}

void HoverGroup::hideButtons() {
    for (QPushButton* b : m_buttons) {
        setWidth(b, kWidth);
        b->hide();
    }
}

void HoverGroup::setWidth(QPushButton* button, int width) {
    QRect r = button->geometry();
    r.setWidth(width);
    button->setGeometry(r);
}

// Leave comes before the Enter of the widget the pointer moves onto, so whether the pointer is
// still on the group is read from where the pointer is and what lies on top there.
bool HoverGroup::pointerOnMember() const {
    QWidget* window = m_label->window();
    QWidget* top = window->childAt(window->mapFromGlobal(QCursor::pos()));
    // No child widget under the pointer, or a pointer outside the window, counts as off the group.
    if (!top) return false;
    if (top == m_label) return true;
    return std::any_of(m_buttons.begin(), m_buttons.end(),
                       [top](QPushButton* b) { return !b->isHidden() && (top == b || b->isAncestorOf(top)); });
}

bool HoverGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Enter && event->type() != QEvent::Leave) return false;
    auto it = std::find(m_buttons.begin(), m_buttons.end(), watched);
    QPushButton* button = it == m_buttons.end() ? nullptr : *it;
    if (event->type() == QEvent::Enter) {
        for (QPushButton* b : m_buttons) {
            if (!b->isHidden()) continue;
            b->show();
            // Raised so that pointerOnMember finds the button on top; under another widget it
            // would count as left.
            b->raise();
        }
        if (button) setWidth(button, kHoverWidth);
    } else {
        if (button) setWidth(button, kWidth);
        // The width is reset first, so a pointer over the strip only the 280-wide button covered
        // no longer counts as on it.
        if (!pointerOnMember()) hideButtons();
    }
    return false;
}

// ---- MobileBox ----

MobileBox::MobileBox(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(kDigits);
    // The 10 in the pattern must change together with kDigits.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), this));
    // The last position typed leaves the box, as Enter or Tab would.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        // A tenth digit inserted in the middle, say with the cursor then at 4, keeps the focus so
        // that editing can go on.
        if (text.size() == kDigits && cursorPosition() == kDigits) leave();
    });
}

void MobileBox::leave() {
    focusNextChild();
    // With no other widget to take the focus, the window gets it, so the box still loses it and
    // leftBox is emitted.
    if (hasFocus()) window()->setFocus(Qt::TabFocusReason);
}

void MobileBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        leave();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void MobileBox::focusOutEvent(QFocusEvent* event) {
    // The base class goes first, so its editingFinished, when due, comes before leftBox.
    QLineEdit::focusOutEvent(event);
    emit leftBox(event->reason());
}

}  // namespace vandrel
