/*
 * Draws the keyboard of the Hindi guide and lights the keys to press. resizeEvent derives one key
 * unit and an origin from the widget's size, and both the drawing and the repaint areas are
 * computed from these two values and the key list of KeyboardView. setLights stores the new key
 * labels and requests repaints for those that differ; paintEvent then draws the picture or plain
 * keys, and the lit labels over them.
 */
#include "hindi_keyboard_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "guide_widgets.h"
#include "hindi_learning.h"

namespace vandrel::learning {

namespace {
constexpr double kRows = kKeyboardRows, kColumns = kKeyboardColumns, kPad = kKeyboardPad;
}

HindiKeyboardView::HindiKeyboardView(const std::filesystem::path& folder, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Image3"));
    m_picture.load(QString::fromStdString((folder / kPicture).string()));  // missing: the keys drawn plain
    // -1 marks a label without a key in caps(); keyRect and paintEvent test for it before using
    // the index.
    m_capOf.fill(-1);
    const auto& all = KeyboardView::caps();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].label >= 0) m_capOf[static_cast<size_t>(all[i].label)] = static_cast<int>(i);
}

void HindiKeyboardView::resizeEvent(QResizeEvent*) {
    // The smaller ratio wins, so the keyboard and its padding fit both ways without distortion;
    // the origin then centres it.
    m_unit = std::min(width() / (kColumns + 2 * kPad), height() / (kRows + 2 * kPad));
    m_origin = QPointF((width() - kColumns * m_unit) / 2, (height() - kRows * m_unit) / 2);
}

QRectF HindiKeyboardView::capRect(int cap) const {
    const KeyboardView::Cap& c = KeyboardView::caps()[static_cast<size_t>(cap)];
    const double gap = m_unit * kKeyGap;
    return QRectF(m_origin.x() + c.x * m_unit + gap, m_origin.y() + c.y * m_unit + gap, c.width * m_unit - 2 * gap,
                  m_unit - 2 * gap);
}

// The extra pixel all round takes in the outline and its antialiased edge, which reach past the
// key; without it a label going off could leave traces.
QRect HindiKeyboardView::keyRect(KeyLabel k) const {
    const int i = m_capOf[static_cast<size_t>(k)];
    return i < 0 ? QRect() : capRect(i).toAlignedRect().adjusted(-1, -1, 1, 1) & rect();
}

QRectF HindiKeyboardView::bodyRect() const {
    return QRectF(m_origin.x() - kPad * m_unit, m_origin.y() - kPad * m_unit, (kColumns + 2 * kPad) * m_unit,
                  (kRows + 2 * kPad) * m_unit);
}

void HindiKeyboardView::setLights(const Lights& lights) {
    // Exclusive or leaves the labels that went on or off: when A gives way to B both bits are set,
    // so A is wiped and B drawn.
    const auto changed = lights.keys ^ m_lit.keys;
    m_lit.keys = lights.keys;
    for (int i = 0; i < kKeyLabelCount; ++i)
        if (changed.test(static_cast<size_t>(i))) update(keyRect(static_cast<KeyLabel>(i)));
}

void HindiKeyboardView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setClipRegion(event->region());
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = bodyRect();
    const auto& caps = KeyboardView::caps();
    if (hasPicture()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);  // at another size than the screens' own
        p.drawPixmap(body, m_picture, QRectF(m_picture.rect()));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 74, 82));
        p.drawRoundedRect(body, m_unit * 0.3, m_unit * 0.3);
        QFont legend = font();
        legend.setPixelSize(std::max(7, static_cast<int>(m_unit * 0.3)));
        p.setFont(legend);
        for (size_t i = 0; i < caps.size(); ++i) {
            p.setPen(QPen(QColor(150, 150, 150), 1));
            p.setBrush(caps[i].label >= 0 ? QColor(240, 240, 236) : QColor(208, 210, 214));
            const QRectF r = capRect(static_cast<int>(i));
            p.drawRoundedRect(r, m_unit * 0.12, m_unit * 0.12);
            p.setPen(QColor(60, 60, 60));  // the English legends: the keys the Hindi bytes name
            p.drawText(r, Qt::AlignCenter, QString::fromLatin1(caps[i].legend));
        }
    }
    if (m_lit.keys.none()) return;
    QFont f = font();
    f.setBold(true);
    // The floor keeps the text size positive in a tiny widget: a unit of 32 gives 11, a unit of 20
    // gives 7, raised to 8.
    f.setPixelSize(std::max(8, static_cast<int>(m_unit * 0.36)));
    p.setFont(f);
    for (int i = 0; i < kKeyLabelCount; ++i) {
        if (!m_lit.keys.test(static_cast<size_t>(i))) continue;
        const int c = m_capOf[static_cast<size_t>(i)];
        if (c < 0) continue;
        const QRectF r = capRect(c);
        p.setPen(QPen(KeyboardView::kLabel.darker(140), 1));
        p.setBrush(KeyboardView::kLabel);
        p.drawRoundedRect(r, m_unit * 0.12, m_unit * 0.12);
        p.setPen(Qt::white);
        const std::string_view caption = hindiKeyCaption(static_cast<KeyLabel>(i));
        // Left aligned because the leading blanks of a caption set where its text starts.
        p.drawText(r.adjusted(m_unit * 0.08, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
    }
}

}  // namespace vandrel::learning
