// The Hindi keyboard of the Hindi learning screen, "newhindi2.png": the guide's keyboard with
// each key's Hindi signs, the shifted one above and the unshifted one below, as the legacy
// font's layout gives them. The caps stand where the screen lays its key labels (the shared
// keyboard layout), and the picture's size is the one the screen draws it at, so nothing is
// scaled. The signs are drawn in a Unicode Devanagari font ("Lohit Devanagari"), each key's two
// as large as the cap allows, a mark on a dotted circle. And the English
// learning screen's chapter-link picture: a blue button face that reads "LEARN MORE".
#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

#include "devlys.h"
#include "learning/keyboard_layout.h"
#include "pictures.h"

namespace vandrel::pictures {

namespace {

using learning::KeyCap;

// The learning screens' keyboard is 414 x 190; the keyboard body fills its width.
const QSize kKeyboardSize(414, 145);

constexpr char16_t kVirama = 0x094D, kZeroWidthJoiner = 0x200D, kDottedCircle = 0x25CC;
constexpr int kSmallest = 7;  // pixels

// A vowel sign or other mark, which has no shape of its own without a letter to sit on.
bool isMark(char16_t c) {
    return (c >= 0x0900 && c <= 0x0903) || (c >= 0x093A && c <= 0x094F && c != 0x093D) ||
           (c >= 0x0951 && c <= 0x0957) || c == 0x0962 || c == 0x0963;
}

QString signOf(char key) {
    const std::string sign = devlys::keySign(key);
    QString s = QString::fromUtf8(sign.data(), static_cast<qsizetype>(sign.size()));
    // A key byte that no spelling writes is drawn by the font as its own character ("(").
    if (s.isEmpty() && key > ' ' && key < 127) s = QChar::fromLatin1(key);
    // A half form is shown as the half letter, not as the full letter with its halant; the
    // halant alone and the reph stay as they are. A mark sits on a dotted circle.
    if (s.size() >= 2 && s.back() == QChar(kVirama) && s != QStringLiteral("र्")) s += QChar(kZeroWidthJoiner);
    if (!s.isEmpty() && isMark(s.front().unicode())) s.prepend(QChar(kDottedCircle));
    return s;
}

// The dotted circle under a mark is drawn smaller than the font's, which is as big as a wide
// letter and would leave the mark itself a few pixels in a key.
constexpr double kCircleScale = 0.6;

// Ink of `text` at `pixels` as the font shapes it; a dotted circle is shrunk about its centre
// and each mark moved in with the circle's edge, so that it sits on it as before.
QPainterPath textInk(const QString& text, const QFont& base, int pixels) {
    QFont f = base;
    f.setPixelSize(pixels);
    QTextLayout layout(text, f);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QPainterPath circle;
    std::vector<QPainterPath> rest;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const quint32 dotted = raw.glyphIndexesForString(QString(QChar(kDottedCircle))).value(0);
        const auto glyphs = run.glyphIndexes();
        const auto at = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QPainterPath g = raw.pathForGlyph(glyphs[i]).translated(at[i]);
            if (dotted != 0 && glyphs[i] == dotted && circle.isEmpty())
                circle = g;
            else
                rest.push_back(g);
        }
    }
    QPainterPath out;
    if (circle.isEmpty()) {
        for (const auto& g : rest) out.addPath(g);
        return out;
    }
    const QPointF centre = circle.boundingRect().center();
    const double inward = (1 - kCircleScale) * circle.boundingRect().height() / 2;
    out.addPath(QTransform()
                    .translate(centre.x(), centre.y())
                    .scale(kCircleScale, kCircleScale)
                    .translate(-centre.x(), -centre.y())
                    .map(circle));
    for (const auto& g : rest) {
        const QPointF d = g.boundingRect().center() - centre;
        const double length = std::hypot(d.x(), d.y());
        out.addPath(length > 0 ? g.translated(-d * (inward / length)) : g);
    }
    return out;
}

// `ink` moved so that its ink box stands in the top left or bottom right corner of `r`.
QPainterPath inCorner(const QPainterPath& ink, const QRectF& r, bool topLeft) {
    const QRectF box = ink.boundingRect();
    return ink.translated(topLeft ? r.topLeft() - box.topLeft() : r.bottomRight() - box.bottomRight());
}

// True when the two inks come nearer than half a pixel.
bool touch(const QPainterPath& a, const QPainterPath& b) {
    if (a.isEmpty() || b.isEmpty() || !a.boundingRect().adjusted(-1, -1, 1, 1).intersects(b.boundingRect()))
        return false;
    return a.intersects(b) || QPainterPathStroker(QPen(Qt::black, 1)).createStroke(a).intersects(b);
}

void drawHindiKeyboard(QPainter& p, QSize size) {
    const double unit = std::min(size.width() / (learning::kKeyboardColumns + 2 * learning::kKeyboardPad),
                                 size.height() / (learning::kKeyboardRows + 2 * learning::kKeyboardPad));
    const QPointF origin((size.width() - learning::kKeyboardColumns * unit) / 2,
                         (size.height() - learning::kKeyboardRows * unit) / 2);
    const QRectF body(origin.x() - learning::kKeyboardPad * unit, origin.y() - learning::kKeyboardPad * unit,
                      (learning::kKeyboardColumns + 2 * learning::kKeyboardPad) * unit,
                      (learning::kKeyboardRows + 2 * learning::kKeyboardPad) * unit);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 74, 82));
    p.drawRoundedRect(body, unit * 0.3, unit * 0.3);

    QFont latin(QStringLiteral("Liberation Sans"));
    latin.setPixelSize(std::max(7, static_cast<int>(unit * 0.3)));
    const double gap = unit * learning::kKeyGap;
    for (const KeyCap& c : learning::keyboardCaps()) {
        const QRectF r(origin.x() + c.x * unit + gap, origin.y() + c.y * unit + gap, c.width * unit - 2 * gap,
                       unit - 2 * gap);
        p.setPen(QPen(QColor(150, 150, 150), 1));
        p.setBrush(c.label >= 0 ? QColor(240, 240, 236) : QColor(208, 210, 214));
        p.drawRoundedRect(r, unit * 0.12, unit * 0.12);
        if (!learning::keyChars(c).unshifted) {
            // Tab, Shift, Enter and the like are the same on both keyboards.
            p.setPen(QColor(60, 60, 60));
            p.setFont(latin);
            p.drawText(r.adjusted(unit * 0.12, 0, -unit * 0.08, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromLatin1(c.legend));
        }
    }
    p.setPen(Qt::NoPen);
    for (const KeyLegends& k : hindiKeyLegends(size)) {
        p.setBrush(QColor(0, 70, 160));  // the shifted sign
        p.drawPath(k.shifted.ink);
        p.setBrush(QColor(20, 20, 20));
        p.drawPath(k.unshifted.ink);
    }
}

void drawLearnMore(QPainter& p, QSize size) {
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2, 2, -2, -2);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(70, 150, 230));
    g.setColorAt(1, QColor(20, 80, 170));
    p.setPen(QPen(QColor(15, 60, 130), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(r, 10, 10);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(r.adjusted(0, 0, 0, -r.height() / 3), Qt::AlignCenter, QStringLiteral("LEARN"));
    p.drawText(r.adjusted(0, r.height() / 3, 0, 0), Qt::AlignCenter, QStringLiteral("MORE  \u25B6"));
}

}  // namespace

std::vector<KeyLegends> hindiKeyLegends(QSize size) {
    const double unit = std::min(size.width() / (learning::kKeyboardColumns + 2 * learning::kKeyboardPad),
                                 size.height() / (learning::kKeyboardRows + 2 * learning::kKeyboardPad));
    const QPointF origin((size.width() - learning::kKeyboardColumns * unit) / 2,
                         (size.height() - learning::kKeyboardRows * unit) / 2);
    const QString family = devanagariFamily();
    const QFont hindi = family.isEmpty() ? QFont() : QFont(family);
    const double gap = unit * learning::kKeyGap;
    // Legends keep off the cap's rounded edge, and off its bottom-left corner, where the screen
    // writes the key's English caption when it lights the key.
    const double margin = 0.5, corner = unit * 0.18;
    // A letter needs the size at which क stands 11 pixels high; a mark on its circle less.
    int letterPixels = kSmallest;
    while (letterPixels < unit && textInk(QStringLiteral("क"), hindi, letterPixels).boundingRect().height() < 11)
        ++letterPixels;
    const auto floorOf = [&](const QString& text) {
        const char16_t c = text.isEmpty() ? 0 : text.front().unicode();
        return c >= 0x0904 && c <= 0x0961 ? letterPixels : letterPixels * 3 / 4;
    };
    std::vector<KeyLegends> out;
    for (const KeyCap& c : learning::keyboardCaps()) {
        const learning::KeyChars chars = learning::keyChars(c);
        if (!chars.unshifted) continue;
        const QRectF cap(origin.x() + c.x * unit + gap, origin.y() + c.y * unit + gap, c.width * unit - 2 * gap,
                         unit - 2 * gap);
        const QRectF r = cap.adjusted(margin, margin, -margin, -margin);
        KeyLegends k{cap, {signOf(chars.shifted), {}, 0}, {signOf(chars.unshifted), {}, 0}};
        // The largest sizes at which both legends fit their corners without touching: the
        // shifted sign at the top left, the unshifted one at the bottom right. The larger one
        // gives way first, so that neither is made small for the other's sake.
        const auto clearOfCorner = [&](const QPainterPath& path) {
            const QRectF ink = path.boundingRect();
            return path.isEmpty() || ink.left() >= cap.left() + corner || ink.bottom() <= cap.bottom() - corner;
        };
        const auto fits = [&](const QPainterPath& ink) {
            return ink.isEmpty() ||
                   (ink.boundingRect().width() <= r.width() && ink.boundingRect().height() <= r.height());
        };
        int up = static_cast<int>(unit), low = up;
        for (;;) {
            const QPainterPath a = textInk(k.shifted.text, hindi, up), b = textInk(k.unshifted.text, hindi, low);
            const QPainterPath upper = inCorner(a, r, true), lower = inCorner(b, r, false);
            const bool upperFits = fits(a) && clearOfCorner(upper), lowerFits = fits(b) && clearOfCorner(lower);
            const bool smallest = up <= kSmallest && low <= kSmallest;
            if ((upperFits && lowerFits && !touch(upper, lower)) || smallest) {
                k.shifted = {k.shifted.text, upper, up};
                k.unshifted = {k.unshifted.text, lower, low};
                break;
            }
            bool shrinkUpper = !upperFits;
            if (upperFits && lowerFits) {
                // Touching: a sign above the size it needs gives way before one at it.
                const bool upSpare = up > floorOf(k.shifted.text), lowSpare = low > floorOf(k.unshifted.text);
                shrinkUpper = upSpare != lowSpare ? upSpare : (up > low || (up == low && !k.shifted.text.isEmpty()));
            }
            if (shrinkUpper && up > kSmallest)
                --up;
            else
                low = std::max(kSmallest, low - 1);
        }
        out.push_back(k);
    }
    return out;
}

void addLearningPictures(Registry& registry) {
    registry.push_back({"newhindi2.png", kKeyboardSize, drawHindiKeyboard});
    registry.push_back({"site back\\learnmore.png", QSize(100, 62), drawLearnMore});
}

}  // namespace vandrel::pictures
