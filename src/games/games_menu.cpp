/*
 * Shows one stretched picture of game tiles and lays invisible buttons over it, so that a click on
 * a tile runs its program through the starter. layOut sets the picture's place first and tileArea
 * derives each button's place from it; the constructor and every resize go through layOut, which
 * keeps buttons and picture together.
 */
#include "games_menu.h"

#include <QMouseEvent>
#include <QPainter>

#include "games/games_layout.h"
#include "services/alt_charts.h"

namespace vandrel {

namespace {
constexpr int kMargin = 12;
constexpr int kCloseSize = 52;
}  // namespace

ClickablePicture::ClickablePicture(QPixmap picture, QWidget* parent) : QWidget(parent), m_picture(std::move(picture)) {
    setCursor(Qt::PointingHandCursor);
}

void ClickablePicture::paintEvent(QPaintEvent*) {
    if (m_picture.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), m_picture);
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that took the press, even when the mouse has left it, so
    // the rect test lets the user cancel by dragging off.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void InvisibleButton::paintEvent(QPaintEvent*) {
    if (!hasFocus()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().color(QPalette::Highlight), 3));
    // The inset of 2.5 keeps the 3 pixel pen, which reaches 1.5 to each side of its line, inside
    // the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5), 6, 6);
}

// Takes over the starter, which must not be null: the tile handlers call it unchecked. Siblings
// stack in order of creation, so the picture is made before the buttons that must lie above it.
GamesMenu::GamesMenu(Context& context, std::unique_ptr<ProgramStarter> starter)
    : Screen(context, QString::fromLatin1(kName)), m_starter(std::move(starter)) {
    resize(1024, 700);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(18, 32, 58));
    setPalette(pal);

    const auto picture = [&context](const char* file) {
        return QPixmap(QString::fromStdString((context.folder / file).string()));
    };
    m_tiles = new PictureFrame(picture("basicallbutton.jpg"), false, this);
    m_tiles->setObjectName(QStringLiteral("tiles"));

    for (size_t i = 0; i < m_buttons.size(); ++i) {
        auto* b = new InvisibleButton(this);
        b->setObjectName(QStringLiteral("Command%1").arg(i + 2));
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(QString::fromLatin1(games::kTileCaptions[i]));
        const QString program = QString::fromLatin1(games::kGamePrograms[i]);
        // The program name is captured by value because the handler outlives this loop pass. The
        // handler returns only when runAndWait does.
        connect(b, &QPushButton::clicked, this, [this, program] { m_starter->runAndWait(program); });
        m_buttons[i] = b;
    }

    m_close = new ClickablePicture(picture("clsgame.png"), this);
    m_close->setObjectName(QStringLiteral("close"));
    connect(m_close, &ClickablePicture::clicked, this, [this] { closeSelf(); });
    layOut();
}

// Takes an index from 0 to 4; at() throws for any other. Both edges are scaled and rounded, rather
// than the width, and one pixel comes off because QRect counts its bottom right corner as inside.
// With a frame 1000 wide at x 12, the first tile runs from 62 to 341, 280 pixels.
QRect GamesMenu::tileArea(int index) const {
    const games::TileRect& t = games::kTiles.at(static_cast<size_t>(index));
    const QRect frame = m_tiles->geometry();
    const double sx = frame.width() / double(games::kTilePictureWidth);
    const double sy = frame.height() / double(games::kTilePictureHeight);
    const QPoint topLeft(frame.x() + qRound(t.x * sx), frame.y() + qRound(t.y * sy));
    const QPoint bottomRight(frame.x() + qRound((t.x + t.w) * sx), frame.y() + qRound((t.y + t.h) * sy));
    return QRect(topLeft, bottomRight - QPoint(1, 1));
}

void GamesMenu::layOut() {
    // Must come before the loop, as tileArea reads this geometry.
    m_tiles->setGeometry(kMargin, kMargin, width() - 2 * kMargin, height() - 2 * kMargin);
    for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i)
        m_buttons[static_cast<size_t>(i)]->setGeometry(tileArea(i));
    // Top right, over the title strip of the picture where no tile lies.
    m_close->setGeometry(width() - kMargin - 8 - kCloseSize, kMargin + 6, kCloseSize, kCloseSize);
    m_close->raise();
}

void GamesMenu::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    layOut();
    update();
}

void GamesMenu::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    // Always in front of the other screens of the window.
    raise();
}

}  // namespace vandrel
