#include "focus_ring.h"

#include <QEvent>
#include <QFocusFrame>
#include <QWidget>

namespace vandrel {

namespace {

// Follows the control's focus; the frame itself lies around the control, under no click.
class FocusRing final : public QObject {
public:
    explicit FocusRing(QWidget* control) : QObject(control), m_control(control) { control->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_control && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
            if (!m_frame && m_control->parentWidget()) m_frame = new QFocusFrame(m_control->parentWidget());
            if (m_frame) m_frame->setWidget(event->type() == QEvent::FocusIn ? m_control : nullptr);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_control;
    QFocusFrame* m_frame = nullptr;
};

}  // namespace

void showFocusRing(QWidget* control) { new FocusRing(control); }

}  // namespace vandrel
