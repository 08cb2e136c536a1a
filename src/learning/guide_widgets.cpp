/*
 * Draws the two hands and the keyboard of the typing guide and lights the parts named in a set of
 * lights. Each widget keeps its resting picture in a pixmap, redrawn when the size changes, and
 * paints the lit parts over it. A new set of lights is compared with the one held, and repaints
 * are requested just for the places that differ. Turning a light off needs no drawing of its own,
 * because the pixmap underneath shows the resting state again.
 */
#include "guide_widgets.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace vandrel::learning {

namespace {

// The hand picture in nominal units; the caption line lies under the palm.
constexpr double kHandWidth = 100, kHandHeight = 175;

// Centre line, upper end and width, in the nominal units of the hand picture. The drawn finger and
// its marker both come from these, so they move together.
struct Finger {
    double cx, top, width;
};
// Little, ring, middle and index finger of the left hand; the right hand is its mirror image.
constexpr std::array<Finger, 4> kFingers = {{{17, 46, 15}, {34, 24, 16}, {51, 14, 16}, {68, 26, 16}}};
constexpr double kPalmTop = 90, kPalmBottom = 152;

const QColor kSkin(250, 218, 186);
const QColor kSkinLine(176, 118, 78);
const QColor kMarkerLine(120, 120, 120);

// Rounds out to whole pixels and adds two on each side, so that the outline and its smoothed edge
// fall inside the area to repaint; otherwise traces of a light could remain.
QRect outward(const QRectF& r) { return r.toAlignedRect().adjusted(-2, -2, 2, 2); }

}  // namespace

// ---------------------------------------------------------------------------------------- hands

HandView::HandView(Side side, QWidget* parent) : QWidget(parent), m_side(side) {
    // The picture is transparent around the hand, so the background must be painted beneath it
    // before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setObjectName(side == Side::Left ? QStringLiteral("Image1") : QStringLiteral("Image2"));
}

// The resting markers are part of the pixmap, so a new colour means drawing it again before the
// repaint.
void HandView::setRestingColour(const QColor& colour) {
    m_resting = colour;
    drawBase();
    update();
}

// Numbers this hand's fingers 0 for the little finger to 4 for the thumb, and gives -1 for a
// marker of the other hand. It rests on the enumerators' order, with the left hand's five first.
int HandView::fingerOf(Marker m) const {
    const int i = static_cast<int>(m);
    if (m_side == Side::Left) {
        if (i > static_cast<int>(Marker::LeftThumb)) return -1;
        return i;  // LeftLittle 0 .. LeftThumb 4
    }
    if (i < static_cast<int>(Marker::RightLittle)) return -1;
    return i - static_cast<int>(Marker::RightLittle);
}

// Gives the marker's place in nominal units, already mirrored for the right hand: the left ring
// finger's spans x 27.5 to 40.5, the right one's 59.5 to 72.5. Callers must therefore not mirror
// it again.
QRectF HandView::nominalMarker(int finger) const {
    QRectF r;
    if (finger < 4) {
        const Finger& f = kFingers[static_cast<size_t>(finger)];
        r = QRectF(f.cx - 6.5, f.top + 2, 13, 15);
    } else {
        r = QRectF(78.9, 96.6, 13, 15);  // the thumb's tip
    }
    if (m_side == Side::Right) r.moveLeft(kHandWidth - r.right());
    return r;
}

// One scale for both directions keeps the hand's proportions, and the spare room is split evenly.
// At 64 by 108 the height decides: the scale is about 0.617 and about 1.1 pixels stay free on each
// side.
QTransform HandView::toWidget() const {
    const double s = std::min(width() / kHandWidth, height() / kHandHeight);
    QTransform t;
    t.translate((width() - kHandWidth * s) / 2, (height() - kHandHeight * s) / 2);
    t.scale(s, s);
    return t;
}

// Empty for the other hand's markers and for the left thumb, which has none; updating an empty
// rectangle does nothing.
QRect HandView::markerRect(Marker m) const {
    const int f = fingerOf(m);
    if (f < 0 || m == Marker::LeftThumb) return {};
    return outward(toWidget().mapRect(nominalMarker(f))) & rect();
}

QRect HandView::captionRect() const {
    QRectF r(0, 154, 56, 20);
    if (m_side == Side::Right) r.moveLeft(kHandWidth - r.right());
    return outward(toWidget().mapRect(r)) & rect();
}

// Both hands can be given the same lights: each keeps its own markers and its own caption, bit 0
// for the left and 1 for the right. Since the rest is dropped before the comparison, a change on
// one hand causes no repaint of the other.
void HandView::setLights(const Lights& lights) {
    Lights mine;
    for (int i = 0; i < kMarkerCount; ++i)
        if (fingerOf(static_cast<Marker>(i)) >= 0 && lights.markers.test(static_cast<size_t>(i)))
            mine.markers.set(static_cast<size_t>(i));
    const size_t c = m_side == Side::Left ? 0 : 1;
    mine.captions.set(c, lights.captions.test(c));
    const auto changedMarkers = mine.markers ^ m_lit.markers;
    const bool captionChanged = mine.captions != m_lit.captions;
    m_lit = mine;
    for (int i = 0; i < kMarkerCount; ++i)
        if (changedMarkers.test(static_cast<size_t>(i))) update(markerRect(static_cast<Marker>(i)));
    if (captionChanged) update(captionRect());
}

void HandView::resizeEvent(QResizeEvent*) { drawBase(); }

// The pixmap is sized in device pixels, so 64 by 108 at a ratio of 2 becomes 128 by 216, while the
// drawing below still works in widget coordinates.
void HandView::drawBase() {
    const qreal dpr = devicePixelRatioF();
    m_base = QPixmap((QSizeF(size()) * dpr).toSize());
    m_base.setDevicePixelRatio(dpr);
    m_base.fill(Qt::transparent);
    // A pixmap without area cannot be painted on.
    if (width() <= 0 || height() <= 0) return;
    QPainter p(&m_base);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(toWidget());
    // Maps x to 100 - x, so the left hand's coordinates below serve for both hands.
    if (m_side == Side::Right) {
        p.translate(kHandWidth, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(kSkinLine, 1.4));
    p.setBrush(kSkin);
    // Fingers first, so the palm covers their roots.
    for (const Finger& f : kFingers)
        p.drawRoundedRect(QRectF(f.cx - f.width / 2, f.top, f.width, kPalmTop + 12 - f.top), f.width / 2, f.width / 2);
    // The thumb grows from the inner side of the palm, tilted towards the keys.
    p.save();
    // Turns the thumb about its root at (62, 134). The fixed thumb rectangle in nominalMarker is
    // centred 38 units along this tilted axis, so a change of root or angle has to be made there
    // as well.
    p.translate(62, 134);
    p.rotate(38);
    p.drawRoundedRect(QRectF(-8.5, -46, 17, 54), 8.5, 8.5);
    p.restore();
    QPainterPath palm;
    palm.moveTo(9, kPalmTop + 8);
    palm.quadTo(9, kPalmTop, 17, kPalmTop);
    palm.lineTo(70, kPalmTop);
    palm.quadTo(77, kPalmTop, 77, kPalmTop + 10);
    palm.lineTo(74, kPalmBottom - 18);
    palm.quadTo(70, kPalmBottom, 56, kPalmBottom);
    palm.lineTo(28, kPalmBottom);
    palm.quadTo(12, kPalmBottom, 10, kPalmBottom - 20);
    palm.closeSubpath();
    p.drawPath(palm);
    // The knuckle line and the wrist.
    p.setPen(QPen(kSkinLine.lighter(125), 1));
    p.drawLine(QPointF(14, kPalmTop + 10), QPointF(72, kPalmTop + 10));
    p.setPen(QPen(kSkinLine, 1.4));
    p.drawLine(QPointF(28, kPalmBottom), QPointF(28, kPalmBottom + 3));
    p.drawLine(QPointF(56, kPalmBottom), QPointF(56, kPalmBottom + 3));
    // The markers in their resting colour (the left thumb carries none).
    p.resetTransform();
    // Drawn without the mirroring, which nominalMarker has done already, and with an unscaled pen.
    // The paint event maps the markers the same way, so a lit one covers its resting one exactly.
    p.setPen(QPen(kMarkerLine, 1));
    p.setBrush(m_resting);
    for (int f = 0; f < 5; ++f) {
        if (m_side == Side::Left && f == 4) continue;
        p.drawEllipse(toWidget().mapRect(nominalMarker(f)));
    }
}

void HandView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setClipRegion(event->region());
    p.drawPixmap(0, 0, m_base);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kMarkerLine, 1));
    p.setBrush(kLit);
    for (int i = 0; i < kMarkerCount; ++i) {
        const auto m = static_cast<Marker>(i);
        const int f = fingerOf(m);
        if (f < 0 || m == Marker::LeftThumb || !lit(m)) continue;
        p.drawEllipse(toWidget().mapRect(nominalMarker(f)));
    }
    if (captionLit()) {
        // Takes back the margin that captionRect adds, with a pixel more, so the smoothed edge
        // stays inside the repainted area.
        const QRect r = captionRect().adjusted(3, 3, -3, -3);
        p.setPen(Qt::NoPen);
        p.setBrush(kLit);
        p.drawRoundedRect(r, 4, 4);
        QFont f = font();
        f.setBold(true);
        // In a hand 64 by 108 this rectangle is 9 high, which would give a size of 5; the lower
        // limit makes it 9.
        f.setPixelSize(std::clamp(r.height() - 4, 9, 15));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("Shift"));
    }
}

// ------------------------------------------------------------------------------------- keyboard

namespace {
constexpr double kRows = kKeyboardRows, kColumns = kKeyboardColumns, kPad = kKeyboardPad;
}

const std::vector<KeyboardView::Cap>& KeyboardView::caps() { return keyboardCaps(); }

KeyboardView::KeyboardView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Image3"));
    // Maps each key label to the index of its cap, with -1 for a label that has none. Caps with a
    // negative label are drawn but cannot be lit.
    m_capOf.fill(-1);
    const auto& all = caps();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].label >= 0) m_capOf[static_cast<size_t>(all[i].label)] = static_cast<int>(i);
}

// Turns a cap's place in key units into widget pixels, with the gap taken off on all four sides.
// It depends on the unit and origin set by resizeEvent.
QRectF KeyboardView::capRect(const Cap& c) const {
    const double gap = m_unit * kKeyGap;
    return QRectF(m_origin.x() + c.x * m_unit + gap, m_origin.y() + c.y * m_unit + gap, c.width * m_unit - 2 * gap,
                  m_unit - 2 * gap);
}

QRect KeyboardView::keyRect(KeyLabel k) const {
    const int i = m_capOf[static_cast<size_t>(k)];
    if (i < 0) return {};
    return outward(capRect(caps()[static_cast<size_t>(i)])) & rect();
}

// Keeps just the keys; markers and captions in the same lights concern the hands.
void KeyboardView::setLights(const Lights& lights) {
    const auto changed = lights.keys ^ m_lit.keys;
    m_lit.keys = lights.keys;
    for (int i = 0; i < kKeyLabelCount; ++i)
        if (changed.test(static_cast<size_t>(i))) update(keyRect(static_cast<KeyLabel>(i)));
}

// The unit is the largest at which the keys and the padding on both sides fit. The origin is the
// corner of the key area, not of the body around it. Both must be set before drawBase, which
// places everything by them.
void KeyboardView::resizeEvent(QResizeEvent*) {
    m_unit = std::min(width() / (kColumns + 2 * kPad), height() / (kRows + 2 * kPad));
    m_origin = QPointF((width() - kColumns * m_unit) / 2, (height() - kRows * m_unit) / 2);
    drawBase();
}

void KeyboardView::drawBase() {
    const qreal dpr = devicePixelRatioF();
    m_base = QPixmap((QSizeF(size()) * dpr).toSize());
    m_base.setDevicePixelRatio(dpr);
    m_base.fill(Qt::transparent);
    if (width() <= 0 || height() <= 0) return;
    QPainter p(&m_base);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(m_origin.x() - kPad * m_unit, m_origin.y() - kPad * m_unit, (kColumns + 2 * kPad) * m_unit,
                      (kRows + 2 * kPad) * m_unit);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 74, 82));
    p.drawRoundedRect(body, m_unit * 0.3, m_unit * 0.3);
    QFont legend = font();
    legend.setPixelSize(std::max(7, static_cast<int>(m_unit * 0.3)));
    p.setFont(legend);
    for (const Cap& c : caps()) {
        const QRectF r = capRect(c);
        p.setPen(QPen(QColor(150, 150, 150), 1));
        // Keys the guide can light are paler than the rest.
        p.setBrush(c.label >= 0 ? QColor(240, 240, 236) : QColor(208, 210, 214));
        p.drawRoundedRect(r, m_unit * 0.12, m_unit * 0.12);
        p.setPen(QColor(60, 60, 60));
        const QString text = QString::fromLatin1(c.legend);
        // Legends of two lines and those on keys one unit wide are centred; on wider keys they
        // stand at the left.
        const int align =
            text.contains(QLatin1Char('\n')) || c.width == 1 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
        p.drawText(r.adjusted(m_unit * 0.12, 0, -m_unit * 0.08, 0), align, text);
    }
    // The home keys' bumps.
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    // Both labels must have a cap in the table, because their index is used directly.
    for (KeyLabel k : {KeyLabel::FXF, KeyLabel::FXJ}) {
        const QRectF r = capRect(caps()[static_cast<size_t>(m_capOf[static_cast<size_t>(k)])]);
        p.drawLine(QPointF(r.center().x() - m_unit * 0.12, r.bottom() - m_unit * 0.14),
                   QPointF(r.center().x() + m_unit * 0.12, r.bottom() - m_unit * 0.14));
    }
}

void KeyboardView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setClipRegion(event->region());
    p.drawPixmap(0, 0, m_base);
    if (m_lit.keys.none()) return;
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(std::max(8, static_cast<int>(m_unit * 0.36)));
    p.setFont(f);
    for (int i = 0; i < kKeyLabelCount; ++i) {
        if (!m_lit.keys.test(static_cast<size_t>(i))) continue;
        const int c = m_capOf[static_cast<size_t>(i)];
        if (c < 0) continue;
        const QRectF r = capRect(caps()[static_cast<size_t>(c)]);
        // A repaint for one key can leave other lit keys outside the region; these are skipped, as
        // their pixels are still on screen.
        if (!event->region().intersects(r.toAlignedRect())) continue;
        p.setPen(QPen(kLabel.darker(140), 1));
        p.setBrush(kLabel);
        p.drawRoundedRect(r, m_unit * 0.12, m_unit * 0.12);
        p.setPen(Qt::white);
        // The caption as the label carries it: its leading blanks set the text in.
        const QString caption = QString::fromLatin1(keyLabelCaption(static_cast<KeyLabel>(i)).data(),
                                                    static_cast<int>(keyLabelCaption(static_cast<KeyLabel>(i)).size()));
        p.drawText(r.adjusted(m_unit * 0.08, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, caption);
    }
}

}  // namespace vandrel::learning
