/*
 * Shows a chart bitmap in a frame above a row of buttons, as two registered screens built from one
 * class. The chart given to the constructor decides the file, the scaling and whether there is a
 * button to the second chart. A resize places the frame and buttons by hand, and the frame works
 * out the picture's rectangle afresh at each paint.
 */
#include "alt_charts.h"

#include <QPainter>
#include <QPushButton>

namespace vandrel {

namespace {
constexpr int kButtonBar = 52;  // the row of buttons under the picture
}

PictureFrame::PictureFrame(QPixmap picture, bool keepProportions, QWidget* parent)
    : QWidget(parent), m_picture(std::move(picture)), m_keepProportions(keepProportions) {}

QRect PictureFrame::pictureRect() const {
    if (m_picture.isNull()) return {};
    if (!m_keepProportions) return rect();
    // A 400x300 picture in a 1000x600 frame becomes 800x600 at x = 100, y = 0.
    const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void PictureFrame::paintEvent(QPaintEvent*) {
    if (m_picture.isNull()) return;  // a missing picture leaves the area empty
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(pictureRect(), m_picture);
}

AltChartScreen::AltChartScreen(Context& context, Chart chart)
    : Screen(context, QString::fromLatin1(chart == Chart::First ? kFirstName : kSecondName)), m_chart(chart) {
    // Qt holds back the resize event of a hidden widget until it is shown, so resizeEvent() finds
    // the frame and buttons already made.
    resize(1024, 700);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 253, 244));
    setPalette(pal);

    const bool first = chart == Chart::First;
    // A file that cannot be loaded gives a null pixmap, so the screen still opens, with an empty
    // frame.
    const QPixmap picture(QString::fromStdString((context.folder / (first ? "alt1.bmp" : "altkey1.bmp")).string()));
    m_frame = new PictureFrame(picture, first, this);
    m_frame->setObjectName(QStringLiteral("picture"));

    if (first) {
        m_more = new QPushButton(QStringLiteral("&MORE ALT KEYS"), this);
        m_more->setObjectName(QStringLiteral("Command2"));
        connect(m_more, &QPushButton::clicked, this, [this] { openScreen(QString::fromLatin1(kSecondName)); });
    }
    m_back = new QPushButton(QStringLiteral("&BACK"), this);
    m_back->setObjectName(QStringLiteral("Command1"));
    connect(m_back, &QPushButton::clicked, this, [this] { closeSelf(); });
}

void AltChartScreen::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    // At 1024x700 the frame ends at y = 640 and the buttons start at 654.
    m_frame->setGeometry(8, 8, width() - 16, height() - kButtonBar - 16);
    const int y = height() - kButtonBar + 6;
    m_back->setGeometry(width() - 8 - 140, y, 140, 36);
    if (m_more) m_more->setGeometry(width() - 8 - 140 - 12 - 170, y, 170, 36);
}

void registerAltCharts(ScreenRegistry& registry) {
    registry.add(QString::fromLatin1(AltChartScreen::kFirstName),
                 [](Context& c) { return new AltChartScreen(c, AltChartScreen::Chart::First); });
    registry.add(QString::fromLatin1(AltChartScreen::kSecondName),
                 [](Context& c) { return new AltChartScreen(c, AltChartScreen::Chart::Second); });
}

}  // namespace vandrel
