// The Hindi keyboard of the Hindi learning screen, "newhindi2.png": the guide's keyboard with
// each key's Hindi signs, the shifted one above and the unshifted one below, as the legacy
// font's layout gives them. The caps stand where the screen lays its key labels (the shared
// keyboard layout), and the picture's size is the one the screen draws it at, so nothing is
// scaled. The signs are drawn in a Unicode Devanagari font ("Lohit Devanagari"). And the English
// learning screen's chapter-link picture: a blue button face that reads "LEARN MORE".
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QString>
#include <algorithm>

#include "devlys.h"
#include "learning/keyboard_layout.h"
#include "pictures.h"

namespace vandrel::pictures {

namespace {

using learning::KeyCap;

// The learning screens' keyboard is 414 x 190; the keyboard body fills its width.
const QSize kKeyboardSize(414, 145);

constexpr char16_t kVirama = 0x094D, kZeroWidthJoiner = 0x200D;

QString signOf(char key) {
    const std::string sign = devlys::keySign(key);
    QString s = QString::fromUtf8(sign.data(), static_cast<qsizetype>(sign.size()));
    // A half form is shown as the half letter, not as the full letter with its halant; the
    // halant alone and the reph stay as they are.
    if (s.size() >= 2 && s.back() == QChar(kVirama) && s != QStringLiteral("र्")) s += QChar(kZeroWidthJoiner);
    return s;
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

    const QString family = devanagariFamily();
    QFont hindi = family.isEmpty() ? QFont() : QFont(family);
    hindi.setPixelSize(std::max(7, static_cast<int>(unit * 0.5)));
    QFont latin(QStringLiteral("Liberation Sans"));
    latin.setPixelSize(std::max(7, static_cast<int>(unit * 0.3)));

    const double gap = unit * learning::kKeyGap;
    for (const KeyCap& c : learning::keyboardCaps()) {
        const QRectF r(origin.x() + c.x * unit + gap, origin.y() + c.y * unit + gap, c.width * unit - 2 * gap,
                       unit - 2 * gap);
        p.setPen(QPen(QColor(150, 150, 150), 1));
        p.setBrush(c.label >= 0 ? QColor(240, 240, 236) : QColor(208, 210, 214));
        p.drawRoundedRect(r, unit * 0.12, unit * 0.12);
        const learning::KeyChars chars = learning::keyChars(c);
        if (!chars.unshifted) {
            // Tab, Shift, Enter and the like are the same on both keyboards.
            p.setPen(QColor(60, 60, 60));
            p.setFont(latin);
            p.drawText(r.adjusted(unit * 0.12, 0, -unit * 0.08, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromLatin1(c.legend));
            continue;
        }
        p.setFont(hindi);
        // The signs' halves overlap a little: Devanagari marks stand above and below the letters.
        const QRectF upper(r.left() + unit * 0.06, r.top() - unit * 0.04, r.width() - unit * 0.12, r.height() * 0.55);
        const QRectF lower(r.left() + unit * 0.06, r.top() + r.height() * 0.45, r.width() - unit * 0.12,
                           r.height() * 0.55);
        p.setPen(QColor(0, 70, 160));  // the shifted sign
        p.drawText(upper, Qt::AlignLeft | Qt::AlignVCenter, signOf(chars.shifted));
        p.setPen(QColor(20, 20, 20));
        p.drawText(lower, Qt::AlignRight | Qt::AlignVCenter, signOf(chars.unshifted));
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

void addLearningPictures(Registry& registry) {
    registry.push_back({"newhindi2.png", kKeyboardSize, drawHindiKeyboard});
    registry.push_back({"site back\\learnmore.png", QSize(100, 62), drawLearnMore});
}

}  // namespace vandrel::pictures
