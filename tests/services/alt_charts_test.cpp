/*
 * Drives two alternate-key chart screens through a test host that keeps opened screens on a stack.
 * The first chart opens by the name "key", its MORE button puts "key1" on top, and each BACK
 * removes the top screen until the stack is empty. The picture tests write their bitmaps into the
 * context's folder before opening a screen, then compare the drawn rectangle with its frame. The
 * last test needs no screen and reads the shipped bitmaps directly.
 */
#include "services/alt_charts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPushButton>

#include "services/screen_host_double.h"
#include "services/service_screens.h"
#include "support/program_folder.h"

using namespace vandrel;

namespace {

struct AltChartsFixture : ::testing::Test {
    // Passing true gives a folder without the chart bitmaps, which the missing-picture test relies
    // on. The host is declared last, so it is destroyed before the registry and context it was
    // built from.
    test::TestContext t{true};
    ScreenRegistry registry;
    std::unique_ptr<test::StackHost> stack;

    void SetUp() override {
        registerServiceScreens(registry, nullptr);
        stack = std::make_unique<test::StackHost>(registry, t.context);
        stack->window.show();
    }
    // A chart picture twice as wide as high.
    void writePicture(const char* file) {
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        ASSERT_TRUE(image.save(QString::fromStdString((t.folder.path() / file).string())));
    }
    // Null when the stack's top is not a chart screen, so a test that may have no chart checks
    // this before using it.
    AltChartScreen* top() const { return qobject_cast<AltChartScreen*>(stack->topScreen()); }
    // No event loop runs in these tests, so objects waiting on deleteLater() would linger; this
    // deletes them at once.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(AltChartsFixture, MoreAltKeysOpensTheSecondChartAndEachBackUncoversTheOneBeneath) {
    ASSERT_TRUE(stack->openScreen(QStringLiteral("key")));
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->screenName(), QStringLiteral("key"));
    ASSERT_NE(top()->moreButton(), nullptr);
    EXPECT_EQ(top()->moreButton()->text(), QStringLiteral("&MORE ALT KEYS"));
    EXPECT_EQ(top()->backButton()->text(), QStringLiteral("&BACK"));
    EXPECT_EQ(top()->moreButton()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_M));
    EXPECT_EQ(top()->backButton()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_B));

    top()->moreButton()->click();
    ASSERT_EQ(stack->depth(), 2);
    EXPECT_EQ(top()->screenName(), QStringLiteral("key1"));
    EXPECT_EQ(top()->moreButton(), nullptr);  // key1 leads nowhere further

    top()->backButton()->click();
    settle();
    ASSERT_EQ(stack->depth(), 1);
    EXPECT_EQ(top()->screenName(), QStringLiteral("key"));
    top()->backButton()->click();
    settle();
    EXPECT_EQ(stack->depth(), 0);
}

TEST_F(AltChartsFixture, TheFirstChartIsFittedKeepingItsProportionsTheSecondIsStretched) {
    writePicture("alt1.bmp");
    writePicture("altkey1.bmp");
    stack->openScreen(QStringLiteral("key"));
    PictureFrame* fitted = top()->pictureFrame();
    ASSERT_FALSE(fitted->picture().isNull());
    const QRect r = fitted->pictureRect();
    // Pixel sizes are whole numbers, so the ratio may miss 2.0 slightly: 301 by 150 gives 2.007,
    // within the tolerance.
    EXPECT_NEAR(static_cast<double>(r.width()) / r.height(), 2.0, 0.02);
    EXPECT_TRUE(r.width() == fitted->width() || r.height() == fitted->height());  // touches the frame
    EXPECT_TRUE(fitted->rect().contains(r));

    top()->moreButton()->click();
    PictureFrame* stretched = top()->pictureFrame();
    ASSERT_FALSE(stretched->picture().isNull());
    EXPECT_EQ(stretched->pictureRect(), stretched->rect());
    EXPECT_NE(stretched->rect().width(), 2 * stretched->rect().height());  // so the two rules differ here
}

TEST_F(AltChartsFixture, AMissingPictureLeavesTheAreaEmptyAndTheButtonsWork) {
    stack->openScreen(QStringLiteral("key"));
    EXPECT_TRUE(top()->pictureFrame()->picture().isNull());
    EXPECT_TRUE(top()->pictureFrame()->pictureRect().isEmpty());
    top()->moreButton()->click();
    EXPECT_EQ(stack->depth(), 2);
}

TEST(AltChartsShipped, BothChartsShipBesideTheProgram) {
    test::TestContext t;  // a copy of the assembled program folder
    for (const char* file : {"alt1.bmp", "altkey1.bmp"}) {
        // QImage is null both when the file is absent and when it cannot be decoded, so one check
        // covers both.
        const QImage image(QString::fromStdString((t.folder.path() / file).string()));
        ASSERT_FALSE(image.isNull()) << file;
        EXPECT_GE(image.width(), 800) << file;
        // A chart, not a blank page: the heading band is dark, the page light.
        EXPECT_LT(qGray(image.pixel(image.width() / 2, 4)), 128) << file;
        EXPECT_GT(qGray(image.pixel(image.width() / 2, image.height() - 4)), 200) << file;
    }
}

}  // namespace
