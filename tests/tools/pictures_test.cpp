// The pictures drawn at build time.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <map>

#include "lib/pictures.h"

using namespace vandrel;

namespace {

QSize pictureSize(const std::string& file) {
    for (const auto& p : pictures::allPictures())
        if (p.file == file) return p.size;
    return {};
}

bool isDevanagariLetter(const QString& s) {
    const char16_t c = s.isEmpty() ? 0 : s.front().unicode();
    return (c >= 0x0904 && c <= 0x0939) || (c >= 0x0958 && c <= 0x0961);
}

// The ink of a path, moved to the top left corner of a small picture: 0 paper, 255 ink.
QImage inkOf(const QPainterPath& path) {
    QImage img(40, 40, QImage::Format_Grayscale8);
    img.fill(0);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(path.translated(-path.boundingRect().topLeft()));
    return img;
}

int pixelsApart(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += (a.pixelColor(x, y).value() > 127) != (b.pixelColor(x, y).value() > 127);
    return n;
}

}  // namespace

// Each key of the Hindi keyboard carries its two signs as large as the key allows: inside the
// cap and apart from each other, each letter at a size at which क is at least 11 pixels high,
// and the marks below the letters on their dotted circles big enough to be told apart.
TEST(HindiKeyboardPicture, EachKeysSignsAreAsLargeAsTheKeyAllows) {
    const QString family = pictures::devanagariFamily();
    if (family.isEmpty()) GTEST_SKIP() << "no Devanagari font installed";
    const QSize size = pictureSize("newhindi2.png");
    ASSERT_TRUE(size.isValid());
    int letterPixels = 1;
    for (QFont f(family);; ++letterPixels) {
        f.setPixelSize(letterPixels);
        QPainterPath ka;
        ka.addText(0, 0, f, QStringLiteral("क"));
        if (ka.boundingRect().height() >= 11) break;
    }
    const auto keys = pictures::hindiKeyLegends(size);
    EXPECT_EQ(keys.size(), 47u);
    int letters = 0;
    std::map<QString, QImage> marks;
    for (const auto& k : keys) {
        for (const auto* l : {&k.shifted, &k.unshifted}) {
            if (l->text.isEmpty()) continue;
            const std::string what = l->text.toStdString();
            EXPECT_FALSE(l->ink.isEmpty()) << what;
            EXPECT_TRUE(k.cap.contains(l->ink.boundingRect())) << what;
            if (isDevanagariLetter(l->text)) {
                ++letters;
                EXPECT_GE(l->pixels, letterPixels) << what;
            }
            marks[l->text] = inkOf(l->ink);
        }
        EXPECT_FALSE(k.shifted.ink.intersects(k.unshifted.ink))
            << k.shifted.text.toStdString() << " " << k.unshifted.text.toStdString();
    }
    EXPECT_GT(letters, 50);
    const QString below[] = {QStringLiteral("◌ु"), QStringLiteral("◌ू"), QStringLiteral("◌ृ"), QStringLiteral("◌्")};
    for (const auto& a : below)
        for (const auto& b : below)
            if (a < b) {
                ASSERT_TRUE(marks.count(a) && marks.count(b)) << a.toStdString() << " " << b.toStdString();
                EXPECT_GE(pixelsApart(marks[a], marks[b]), 12) << a.toStdString() << " " << b.toStdString();
            }
}
