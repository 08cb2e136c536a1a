// The faces of the typing screens' start, stop and pause buttons: round buttons with a play
// triangle, a stop square and two pause bars. The stop picture lies in the folder "site back",
// as the screens name it.
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QRadialGradient>

#include "pictures.h"

namespace vandrel::pictures {

namespace {

constexpr double kNominal = 100.0;

void roundFace(QPainter& p, QSize size, const QColor& light, const QColor& dark) {
    p.scale(size.width() / kNominal, size.height() / kNominal);
    QRadialGradient g(QPointF(40, 34), 62);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    p.setPen(QPen(dark.darker(140), 3));
    p.setBrush(g);
    p.drawEllipse(QRectF(5, 5, 90, 90));
    QLinearGradient shine(0, 8, 0, 52);
    shine.setColorAt(0, QColor(255, 255, 255, 120));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(QRectF(18, 10, 64, 40));
    p.setBrush(Qt::white);
}

void drawStart(QPainter& p, QSize size) {
    roundFace(p, size, QColor(120, 220, 110), QColor(20, 130, 40));
    QPolygonF play;
    play << QPointF(39, 28) << QPointF(73, 50) << QPointF(39, 72);
    p.drawPolygon(play);
}

void drawStop(QPainter& p, QSize size) {
    roundFace(p, size, QColor(250, 120, 110), QColor(170, 20, 20));
    p.drawRoundedRect(QRectF(32, 32, 36, 36), 4, 4);
}

void drawPause(QPainter& p, QSize size) {
    roundFace(p, size, QColor(255, 210, 100), QColor(200, 120, 0));
    p.drawRoundedRect(QRectF(33, 28, 12, 44), 3, 3);
    p.drawRoundedRect(QRectF(55, 28, 12, 44), 3, 3);
}

// The older Hindi test screen's background: a plain pale gradient with a thin border, so that
// every label and box over it stays readable.
void drawBackground(QPainter& p, QSize size) {
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(246, 242, 230));
    g.setColorAt(1, QColor(226, 220, 200));
    p.fillRect(QRect(QPoint(0, 0), size), g);
    p.setPen(QPen(QColor(180, 160, 120), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));
}

}  // namespace

void addTypingPictures(Registry& registry) {
    registry.push_back({"back.jpg", QSize(1024, 700), drawBackground});
    registry.push_back({"start1.png", QSize(64, 64), drawStart});
    registry.push_back({"site back\\submitpng.png", QSize(64, 64), drawStop});
    registry.push_back({"stop.png", QSize(64, 64), drawStop});
    registry.push_back({"pause1.png", QSize(64, 64), drawPause});
    // The numeric practice and Advance Mode screens name their own three faces.
    registry.push_back({"start_b.png", QSize(64, 64), drawStart});
    registry.push_back({"stop_b.png", QSize(64, 64), drawStop});
    registry.push_back({"pause_b.png", QSize(64, 64), drawPause});
}

}  // namespace vandrel::pictures
