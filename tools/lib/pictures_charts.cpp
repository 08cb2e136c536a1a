// The Alt-code charts of the Hindi typing screens: every byte above 126 that the Hindi passages
// use, with the code that types it ("Alt + 0nnn") and the Devanagari sign it stands for.
// alt1.bmp holds the letters, conjuncts and signs; altkey1.bmp ("MORE ALT KEYS") the digits and
// brackets. The signs are drawn in a Unicode Devanagari font where one is installed (the legacy
// font of the boxes ships nowhere), else in whatever the system falls back to.
#include <QFont>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <vector>

#include "devlys.h"
#include "pictures.h"

namespace vandrel::pictures {

namespace {

constexpr QSize kChartSize(1000, 600);

// Separates the second chart's signs from the first's. U+0966 to U+096F are the Devanagari digits
// 0 to 9; the length test comes first, so sign[0] is never read from an empty string and a
// conjunct that merely starts in that range does not count.
bool isDigitOrBracket(const devlys::AltCode& c) {
    const QString sign = QString::fromUtf8(c.text.data(), static_cast<qsizetype>(c.text.size()));
    return sign == QStringLiteral("(") || sign == QStringLiteral(")") ||
           (sign.size() == 1 && sign[0].unicode() >= 0x0966 && sign[0].unicode() <= 0x096F);
}

// Keeps the order of altCodes(). Since the test is one yes-or-no question, calling this with false
// and with true puts each code into exactly one of the two charts.
std::vector<devlys::AltCode> chartCodes(bool digitsAndBrackets) {
    std::vector<devlys::AltCode> codes;
    for (const auto& c : devlys::altCodes())
        if (isDigitOrBracket(c) == digitsAndBrackets) codes.push_back(c);
    return codes;
}

// Sizes are in pixels, not points, so the text keeps its proportion to the cells whatever the
// resolution of the paint device.
QFont latin(int pixels, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// With no Devanagari family installed this is the default font, which leaves the choice of glyphs
// to the system.
QFont devanagari(int pixels) {
    const QString family = devanagariFamily();
    QFont f = family.isEmpty() ? QFont() : QFont(family);
    f.setPixelSize(pixels);
    return f;
}

QString utf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Paints a heading band and below it a grid filled row by row. The cell size follows from the
// number of codes, so a longer table shrinks the cells and their fonts instead of running off the
// picture.
void drawChart(QPainter& p, QSize size, const QString& title, const std::vector<devlys::AltCode>& codes, int columns) {
    p.fillRect(QRect(QPoint(0, 0), size), QColor(255, 253, 244));
    // Heading band.
    p.fillRect(QRect(0, 0, size.width(), 74), QColor(24, 70, 130));
    p.setPen(Qt::white);
    p.setFont(latin(28, true));
    p.drawText(QRect(0, 6, size.width(), 36), Qt::AlignCenter, title);
    p.setFont(latin(16, false));
    p.drawText(QRect(0, 42, size.width(), 24), Qt::AlignCenter,
               QStringLiteral("Hold Alt, type the code on the number pad, then release Alt."));

    // Rounds up, so a part-filled last row still counts: 13 codes in 6 columns give (13 + 5) / 6 =
    // 3 rows.
    const int rows = (static_cast<int>(codes.size()) + columns - 1) / columns;
    // On the 1000 x 600 canvas this is 968 x 496 from (16, 88), leaving 16 pixels free at the
    // sides and the bottom.
    const QRectF area(16, 88, size.width() - 32, size.height() - 104);
    const double cw = area.width() / columns;
    // An empty table has no rows; the lower bound of 1 avoids a division by zero.
    const double ch = area.height() / std::max(rows, 1);
    // Fonts follow the row height up to a cap. With 4 rows ch is 124, so the sign gets 44 pixels,
    // the code 19 and the example its cap of 18.
    const QFont signFont = devanagari(static_cast<int>(std::min(ch * 0.36, 48.0)));
    const QFont codeFont = latin(static_cast<int>(std::min(ch * 0.16, 20.0)), true);
    const QFont exampleFont = devanagari(static_cast<int>(std::min(ch * 0.15, 18.0)));
    for (size_t i = 0; i < codes.size(); ++i) {
        const int r = static_cast<int>(i) / columns, c = static_cast<int>(i) % columns;
        // The inset of 4 on each side leaves a gap of 8 between neighbouring cells.
        const QRectF cell(area.left() + c * cw + 4, area.top() + r * ch + 4, cw - 8, ch - 8);
        p.setPen(QPen(QColor(150, 160, 180), 1.5));
        p.setBrush((r + c) % 2 == 0 ? QColor(236, 243, 252) : QColor(248, 250, 255));
        p.drawRoundedRect(cell, 8, 8);
        const devlys::AltCode& code = codes[i];
        p.setPen(QColor(120, 20, 20));
        p.setFont(signFont);
        // Three bands share the cell: sign on top, code from 52% of the height, example from 74%.
        // The neighbouring boxes may overlap slightly, which centred text tolerates.
        p.drawText(QRectF(cell.left(), cell.top() + 12, cell.width(), cell.height() * 0.44), Qt::AlignCenter,
                   utf8(code.text));
        p.setPen(QColor(20, 40, 90));
        p.setFont(codeFont);
        p.drawText(QRectF(cell.left(), cell.top() + cell.height() * 0.52, cell.width(), cell.height() * 0.24),
                   Qt::AlignCenter, QString::fromStdString(devlys::altCodeLabel(code.byte)));
        // An example equal to the sign would only print it twice, so the lowest band then stays
        // empty.
        if (code.example != code.text) {
            p.setPen(QColor(70, 70, 70));
            p.setFont(exampleFont);
            p.drawText(QRectF(cell.left(), cell.top() + cell.height() * 0.74, cell.width(), cell.height() * 0.24),
                       Qt::AlignCenter, utf8(code.example));
        }
    }
}

void drawFirstChart(QPainter& p, QSize size) {
    drawChart(p, size, QStringLiteral("ALT CODES  -  Hindi Letters and Signs"), chartCodes(false), 6);
}

void drawSecondChart(QPainter& p, QSize size) {
    drawChart(p, size, QStringLiteral("MORE ALT KEYS  -  Hindi Digits and Brackets"), chartCodes(true), 4);
}

}  // namespace

void addChartPictures(Registry& registry) {
    registry.push_back({"alt1.bmp", kChartSize, drawFirstChart});
    registry.push_back({"altkey1.bmp", kChartSize, drawSecondChart});
}

}  // namespace vandrel::pictures
