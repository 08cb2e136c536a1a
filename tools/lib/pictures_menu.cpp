// The main menu's pictures: the learning, features/exam, games and close pictures, the logo
// and the window icon. Each is drawn on a nominal square and scaled to its size.
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>

#include "pictures.h"

namespace vandrel::pictures {

namespace {

// A double on purpose: with an integer here the scale factor of the 64 pixel picture, 64 / 120,
// would be cut to 0.
constexpr double kNominal = 120.0;

// Maps the nominal 120 x 120 square onto the picture.
void toNominal(QPainter& p, QSize size) { p.scale(size.width() / kNominal, size.height() / kNominal); }

QFont boldFont(double pixels) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(static_cast<int>(pixels));
    f.setBold(true);
    return f;
}

// A rounded tile with a vertical gradient, the ground of the menu pictures.
void tile(QPainter& p, const QColor& top, const QColor& bottom) {
    // The gradients run over the same heights as the shapes they fill, here 4 to 116. The function
    // leaves the painter with no pen and the highlight as brush, so callers set their own before
    // drawing on.
    QLinearGradient g(0, 4, 0, 116);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(bottom.darker(130), 2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(4, 4, 112, 112), 20, 20);
    // A soft highlight over the upper half.
    QLinearGradient shine(0, 4, 0, 60);
    shine.setColorAt(0, QColor(255, 255, 255, 90));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawRoundedRect(QRectF(8, 8, 104, 52), 16, 16);
}

void drawLearning(QPainter& p, QSize size) {
    toNominal(p, size);
    tile(p, QColor(64, 170, 228), QColor(22, 92, 146));
    p.setPen(Qt::white);
    p.setFont(boldFont(24));
    p.drawText(QRectF(4, 12, 112, 34), Qt::AlignCenter, QStringLiteral("A s d f"));
    // A small keyboard with the guided key lit.
    p.setPen(QPen(QColor(40, 60, 80), 1.5));
    p.setBrush(QColor(244, 246, 248));
    p.drawRoundedRect(QRectF(14, 52, 92, 48), 6, 6);
    // Keys per row. Each row is centred on x = 60: eight keys take 8 * 9 + 7 * 2.2 = 87.4, so the
    // widest row starts at 16.3, inside the keyboard body that begins at 14.
    const int rows[3] = {8, 7, 6};
    for (int r = 0; r < 3; ++r) {
        const double w = 9.0, gap = 2.2;
        const double rowWidth = rows[r] * w + (rows[r] - 1) * gap;
        // Rows start at 57, 68.5 and 80; the last ends at 89, just above the space bar at 91.
        const double x0 = 60 - rowWidth / 2, y = 57 + r * 11.5;
        for (int k = 0; k < rows[r]; ++k) {
            // The fourth of the seven keys in the middle row; its centre falls exactly on x = 60.
            const bool lit = (r == 1 && k == 3);
            p.setPen(Qt::NoPen);
            p.setBrush(lit ? QColor(255, 159, 28) : QColor(196, 206, 216));
            p.drawRoundedRect(QRectF(x0 + k * (w + gap), y, w, 9), 2, 2);
        }
    }
    p.setBrush(QColor(196, 206, 216));
    p.drawRoundedRect(QRectF(36, 91, 48, 6), 2, 2);  // space bar
    // The finger pointing at the lit key.
    p.setBrush(QColor(255, 159, 28));
    QPolygonF arrow;
    arrow << QPointF(54, 104) << QPointF(60, 112) << QPointF(66, 104);
    p.drawPolygon(arrow);
}

// Layers matter here: the tag's body first, then the hole, the string and the star on top of it.
void drawTag(QPainter& p, QSize size) {
    toNominal(p, size);
    QPainterPath tag;
    tag.moveTo(22, 28);
    tag.lineTo(80, 28);
    tag.lineTo(108, 60);
    tag.lineTo(80, 92);
    tag.lineTo(22, 92);
    // The control point is the corner itself, so the curve rounds the corner with a radius of
    // about 10. The same is done at the upper left, where the path returns to its start.
    tag.quadTo(12, 92, 12, 82);
    tag.lineTo(12, 38);
    tag.quadTo(12, 28, 22, 28);
    QLinearGradient g(0, 28, 0, 92);
    g.setColorAt(0, QColor(52, 211, 153));
    g.setColorAt(1, QColor(14, 128, 110));
    p.setPen(QPen(QColor(10, 96, 82), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(tag);
    // The hole and its string.
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(86, 60), 6, 6);
    p.setPen(QPen(QColor(120, 90, 60), 2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. From
    // 200 over 140 degrees the arc passes 270, the lowest point, so the string hangs in a loop.
    p.drawArc(QRectF(84, 10, 30, 52), 200 * 16, 140 * 16);
    // A five-pointed star.
    QPolygonF star;
    // Ten points 36 degrees apart alternate between radius 22 and 9. The start at -90 degrees
    // points up because y grows downwards: the first tip is (46, 39).
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double radius = (i % 2 == 0) ? 22 : 9;
        star << QPointF(46 + radius * std::cos(angle), 61 + radius * std::sin(angle));
    }
    p.setPen(QPen(QColor(255, 236, 160), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 214, 64));
    p.drawPolygon(star);
}

void drawHappyBoy(QPainter& p, QSize size) {
    toNominal(p, size);
    // The light centre lies up and left of the face's own centre at (60, 66), which makes the disc
    // look round.
    QRadialGradient face(52, 54, 56);
    face.setColorAt(0, QColor(255, 236, 140));
    face.setColorAt(1, QColor(244, 170, 20));
    p.setPen(QPen(QColor(190, 120, 10), 2));
    p.setBrush(face);
    p.drawEllipse(QPointF(60, 66), 44, 44);
    // The cap, with its brim.
    QPainterPath cap;
    cap.moveTo(22, 48);
    // The curve stays well below its control points: at its middle y is (48 + 3 * 8 + 3 * 8 + 48)
    // / 8 = 18, a little above the face's top at 22. Closing the path draws the straight lower
    // edge at 48.
    cap.cubicTo(26, 8, 94, 8, 98, 48);
    cap.closeSubpath();
    QLinearGradient capColour(0, 14, 0, 48);
    capColour.setColorAt(0, QColor(80, 140, 240));
    capColour.setColorAt(1, QColor(30, 80, 180));
    p.setPen(QPen(QColor(20, 50, 130), 2));
    p.setBrush(capColour);
    p.drawPath(cap);
    // Uses the cap's pen and brush; it reaches x = 106, past the cap's edge at 98, so the cap
    // looks to the right.
    p.drawRoundedRect(QRectF(60, 42, 46, 9), 4, 4);
    // Eyes, cheeks and the smile.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 35, 20));
    p.drawEllipse(QPointF(45, 66), 5, 7);
    p.drawEllipse(QPointF(75, 66), 5, 7);
    p.setBrush(QColor(255, 120, 120, 150));
    p.drawEllipse(QPointF(34, 82), 7, 5);
    p.drawEllipse(QPointF(86, 82), 7, 5);
    p.setPen(QPen(QColor(120, 40, 20), 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The same angles as the tag's string, again the lower part of an ellipse, here read as a
    // smile.
    p.drawArc(QRectF(38, 62, 44, 32), 200 * 16, 140 * 16);
}

void drawClose(QPainter& p, QSize size) {
    toNominal(p, size);
    QRadialGradient g(48, 44, 64);
    g.setColorAt(0, QColor(255, 118, 108));
    g.setColorAt(1, QColor(176, 36, 30));
    p.setPen(QPen(Qt::white, 6));
    p.setBrush(g);
    // The 6 wide pen adds 3 to the radius, so the disc spans 5 to 115 and its white rim stays
    // whole.
    p.drawEllipse(QPointF(60, 60), 52, 52);
    p.setPen(QPen(Qt::white, 13, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(40, 40), QPointF(80, 80));
    p.drawLine(QPointF(80, 40), QPointF(40, 80));
}

// A keycap bearing the "V" of the product.
void drawLogo(QPainter& p, QSize size) {
    // One drawing serves two sizes: at 128 pixels the factor is about 1.07, at 48 it is 0.4, where
    // the 14 wide strokes of the V shrink to 5.6 pixels. Finer detail would be lost in the icon.
    toNominal(p, size);
    QLinearGradient base(0, 4, 0, 116);
    base.setColorAt(0, QColor(34, 70, 140));
    base.setColorAt(1, QColor(14, 34, 78));
    p.setPen(Qt::NoPen);
    p.setBrush(base);
    p.drawRoundedRect(QRectF(4, 4, 112, 112), 24, 24);
    QLinearGradient top(0, 14, 0, 96);
    top.setColorAt(0, QColor(88, 160, 236));
    top.setColorAt(1, QColor(36, 96, 180));
    p.setBrush(top);
    // The upper face leaves 8 of the base showing above and 18 below, which gives the cap its
    // depth.
    p.drawRoundedRect(QRectF(16, 12, 88, 86), 18, 18);
    // The letter V as two strokes meeting at the foot.
    p.setPen(QPen(Qt::white, 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF v;
    v << QPointF(36, 30) << QPointF(60, 80) << QPointF(84, 30);
    // An open line: drawPolygon would join the two upper ends and turn the V into a triangle.
    p.drawPolyline(v);
    // A typing cursor beside it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 170, 40));
    // Lies at 102 to 108, in the strip of the base below the upper face, which ends at 98.
    p.drawRoundedRect(QRectF(40, 102, 40, 6), 3, 3);
}

}  // namespace

// The sizes may differ from 120 because each drawer scales first; they should stay square, as
// width and height are scaled separately. Writing the .ico entry needs Qt's ICO image plugin.
void addMenuPictures(Registry& registry) {
    registry.push_back({"learn1.png", QSize(120, 120), drawLearning});
    registry.push_back({"tagl.png", QSize(120, 120), drawTag});
    registry.push_back({"happyboy1.png", QSize(120, 120), drawHappyBoy});
    registry.push_back({"close1.png", QSize(64, 64), drawClose});
    registry.push_back({"logo.png", QSize(128, 128), drawLogo});
    registry.push_back({"formicon.ico", QSize(48, 48), drawLogo});
}

}  // namespace vandrel::pictures
