// The games menu's pictures: the tile picture with its five game tiles, and the close picture.
// The tiles lie where games/games_layout.h says, so that the menu's buttons cover them.
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>

#include "games/games_layout.h"
#include "pictures.h"

namespace vandrel::pictures {

namespace {

// Pixel sizes are in the painter's units, so the text scales together with the shapes once a
// drawer has called scale().
QFont sansBold(int pixels) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

// A small key cap with a letter, the common motif of the tiles.
void keyCap(QPainter& p, QRectF r, const QString& letter, const QColor& face) {
    p.setPen(QPen(face.darker(170), 2));
    p.setBrush(face);
    p.drawRoundedRect(r, 8, 8);
    p.setPen(QColor(30, 30, 40));
    p.setFont(sansBold(static_cast<int>(r.height() * 0.55)));
    p.drawText(r, Qt::AlignCenter, letter);
}

// Tile 1: letters falling like rain onto a key.
void artRain(QPainter& p, QRectF a) {
    const std::array<const char*, 7> letters = {"A", "S", "D", "F", "J", "K", "L"};
    for (size_t i = 0; i < letters.size(); ++i) {
        // Spreads seven letters evenly: the first box starts 20 from the left edge, the last at
        // width - 40, and with its 30 units it ends 10 before the right edge.
        const double x = a.left() + 20 + i * (a.width() - 60) / 6.0;
        // Multiplying by 37 modulo 70 scatters the heights without a random source, so the picture
        // is the same on each run: 0, 37, 4, 41, 8, 45, 12.
        const double y = a.top() + 8 + (i * 37 % 70);
        p.setPen(QColor(200, 235, 255));
        p.setFont(sansBold(26));
        p.drawText(QRectF(x, y, 30, 30), Qt::AlignCenter, QString::fromLatin1(letters[i]));
        p.setPen(QPen(QColor(200, 235, 255, 120), 2));
        // The streak ends 2 above the letter's box. For the first letter it starts 8 below the
        // tile's top, exactly where the clip set in drawGameTiles begins.
        p.drawLine(QPointF(x + 15, y - 14), QPointF(x + 15, y - 2));
    }
    keyCap(p, QRectF(a.center().x() - 30, a.bottom() - 62, 60, 56), QStringLiteral("F"), QColor(250, 250, 250));
}

// Tile 2: a word hit by a burst.
void artBlaster(QPainter& p, QRectF a) {
    const QPointF c(a.center().x(), a.center().y() - 8);
    QPainterPath star;
    // Sixteen points 22.5 degrees apart, alternating between radius 70 and 34, make an
    // eight-pointed star.
    for (int i = 0; i < 16; ++i) {
        const double r = (i % 2) ? 34 : 70;
        const double t = i * M_PI / 8;
        const QPointF q(c.x() + r * std::cos(t), c.y() + r * std::sin(t));
        // The first point must be a moveTo; a lineTo would draw an edge from the path's default
        // start at (0, 0).
        i ? star.lineTo(q) : star.moveTo(q);
    }
    star.closeSubpath();
    p.setPen(QPen(QColor(160, 60, 10), 2));
    p.setBrush(QColor(255, 190, 40));
    p.drawPath(star);
    p.setPen(QColor(120, 20, 10));
    p.setFont(sansBold(26));
    p.drawText(QRectF(c.x() - 70, c.y() - 16, 140, 32), Qt::AlignCenter, QStringLiteral("WORD"));
}

// Tile 3: a runner of keys along a track.
void artRunner(QPainter& p, QRectF a) {
    p.setPen(QPen(QColor(255, 255, 255, 150), 3, Qt::DashLine));
    p.drawLine(QPointF(a.left() + 10, a.bottom() - 20), QPointF(a.right() - 10, a.bottom() - 20));
    const std::array<const char*, 4> run = {"R", "U", "N", "!"};
    // Each cap stands 58 to the right of the one before and 14 higher; at a width of 50 that
    // leaves gaps of 8, and the row climbs like a jump.
    for (size_t i = 0; i < run.size(); ++i)
        keyCap(p, QRectF(a.left() + 18 + i * 58, a.bottom() - 80 - i * 14, 50, 48), QString::fromLatin1(run[i]),
               QColor(255, 240, 200));
}

// Tile 4: balloons, each with a letter.
void artBalloons(QPainter& p, QRectF a) {
    const std::array<QColor, 4> colours = {QColor(240, 80, 90), QColor(90, 200, 120), QColor(80, 150, 240),
                                           QColor(250, 200, 60)};
    const std::array<const char*, 4> letters = {"P", "O", "P", "!"};
    for (size_t i = 0; i < colours.size(); ++i) {
        // The centres run from 40 inside the left edge to 40 inside the right one; odd balloons
        // hang 30 lower.
        const QPointF c(a.left() + 40 + i * (a.width() - 80) / 3.0, a.top() + 50 + (i % 2) * 30);
        p.setPen(QPen(QColor(240, 240, 240), 1.5));
        // The string starts at 34, the balloon's vertical radius, so it meets the lower edge; its
        // end sways left for even balloons and right for odd ones.
        p.drawLine(c + QPointF(0, 34), c + QPointF(i % 2 ? 6 : -6, 90));
        // The gradient's centre lies up and left of the balloon's, which places the highlight
        // there.
        QRadialGradient g(c - QPointF(10, 12), 40);
        g.setColorAt(0, colours[i].lighter(150));
        g.setColorAt(1, colours[i]);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, 28, 34);
        p.setPen(Qt::white);
        p.setFont(sansBold(24));
        p.drawText(QRectF(c.x() - 20, c.y() - 16, 40, 32), Qt::AlignCenter, QString::fromLatin1(letters[i]));
    }
}

// Tile 5: a target with a letter in its centre.
void artShooter(QPainter& p, QRectF a) {
    const QPointF c = a.center();
    const std::array<QColor, 4> rings = {QColor(230, 60, 60), QColor(250, 250, 250), QColor(230, 60, 60),
                                         QColor(250, 250, 250)};
    // Largest ring first, since each disc covers the middle of the one before: radii 62, 48, 34,
    // 20.
    for (size_t i = 0; i < rings.size(); ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(rings[i]);
        // The index is unsigned, so the product must not exceed 62: a sixth ring would compute 62
        // - 70 and wrap to a huge radius.
        const double r = 62 - i * 14;
        p.drawEllipse(c, r, r);
    }
    p.setPen(QColor(30, 30, 40));
    p.setFont(sansBold(26));
    p.drawText(QRectF(c.x() - 20, c.y() - 16, 40, 32), Qt::AlignCenter, QStringLiteral("Q"));
    p.setPen(QPen(QColor(40, 40, 50), 3));
    // The sight marks begin at 66, just outside the outer radius of 62.
    p.drawLine(c + QPointF(-80, 0), c + QPointF(-66, 0));
    p.drawLine(c + QPointF(66, 0), c + QPointF(80, 0));
}

// Works in the coordinates of the games layout and scales them to the requested size; at the
// registered size the factor is 1. Ground, art and caption are chosen by the tile's index, so
// their order has to follow games::kTiles.
void drawGameTiles(QPainter& p, QSize size) {
    p.scale(size.width() / double(games::kTilePictureWidth), size.height() / double(games::kTilePictureHeight));
    QLinearGradient sky(0, 0, 0, games::kTilePictureHeight);
    sky.setColorAt(0, QColor(24, 44, 86));
    sky.setColorAt(1, QColor(10, 18, 38));
    // Covers the whole canvas, which matters because this picture is saved as JPEG, a format
    // without transparency.
    p.fillRect(QRect(0, 0, games::kTilePictureWidth, games::kTilePictureHeight), sky);
    p.setPen(QColor(255, 214, 90));
    p.setFont(sansBold(40));
    p.drawText(QRectF(0, 12, games::kTilePictureWidth, 56), Qt::AlignCenter, QStringLiteral("TYPING GAMES"));

    const std::array<QColor, 5> grounds = {QColor(40, 120, 200), QColor(200, 70, 60), QColor(40, 150, 90),
                                           QColor(130, 70, 180), QColor(220, 130, 30)};
    // Parallel to grounds: the loop below runs over kTiles, so a sixth tile needs an entry in both
    // arrays first.
    const std::array<void (*)(QPainter&, QRectF), 5> arts = {artRain, artBlaster, artRunner, artBalloons, artShooter};
    for (size_t i = 0; i < games::kTiles.size(); ++i) {
        const auto& t = games::kTiles[i];
        const QRectF r(t.x, t.y, t.w, t.h);
        QLinearGradient g(0, r.top(), 0, r.bottom());
        g.setColorAt(0, grounds[i].lighter(130));
        g.setColorAt(1, grounds[i].darker(140));
        p.setPen(QPen(QColor(255, 255, 255, 200), 3));
        p.setBrush(g);
        // The inset of 2 keeps the 3 wide outline, 1.5 of it outside the path, within the tile's
        // rectangle.
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 22, 22);
        // The saved state undoes the clip after the art; otherwise the next tile's ground would be
        // cut to this tile.
        p.save();
        p.setClipRect(r.adjusted(8, 8, -8, -8));
        // The art area ends 64 above the tile's bottom and the caption box starts at 58, so the
        // two stay 6 apart.
        arts[i](p, QRectF(r.left() + 14, r.top() + 14, r.width() - 28, r.height() - 78));
        p.restore();
        p.setPen(Qt::white);
        p.setFont(sansBold(24));
        p.drawText(QRectF(r.left(), r.bottom() - 58, r.width(), 44), Qt::AlignCenter,
                   QString::fromLatin1(games::kTileCaptions[i]));
    }
}

// Drawn on a 96 x 96 square, the registered size. The area outside the disc is not painted and
// stays transparent in the PNG.
void drawCloseGames(QPainter& p, QSize size) {
    p.scale(size.width() / 96.0, size.height() / 96.0);
    QRadialGradient g(QPointF(38, 34), 52);
    g.setColorAt(0, QColor(255, 120, 110));
    g.setColorAt(1, QColor(180, 20, 20));
    p.setPen(QPen(QColor(255, 255, 255), 5));
    p.setBrush(g);
    // With half of the 5 wide pen outside, the disc reaches from 3.5 to 92.5 and is not cut off.
    p.drawEllipse(QRectF(6, 6, 84, 84));
    p.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 32), QPointF(64, 64));
    p.drawLine(QPointF(64, 32), QPointF(32, 64));
}

}  // namespace

void addGamesPictures(Registry& registry) {
    registry.push_back(
        {"basicallbutton.jpg", QSize(games::kTilePictureWidth, games::kTilePictureHeight), drawGameTiles});
    registry.push_back({"clsgame.png", QSize(96, 96), drawCloseGames});
}

}  // namespace vandrel::pictures
