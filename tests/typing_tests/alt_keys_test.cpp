// Alt keys in the typing boxes: an Alt+letter that no hot key takes types nothing and counts
// nothing on every typing screen; the hot keys and the Alt-code entry keep working.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "platform/table.h"
#include "platform/text_codec.h"
#include "services/screen_host_double.h"
#include "support/program_folder.h"
#include "typing_tests/typing_screen.h"
#include "typing_tests/typing_screens.h"

namespace vandrel {
namespace {

class AltKeyTest : public ::testing::TestWithParam<const char*> {
protected:
    test::TestContext ctx;  // a copy of the program folder with the shipped passages
    ScreenRegistry registry;
    std::unique_ptr<test::StackHost> stack;

    void SetUp() override {
        registerTypingScreens(registry);
        stack = std::make_unique<test::StackHost>(registry, ctx.context);
        stack->window.show();
        stack->window.activateWindow();  // hot keys reach the active window only
        QApplication::processEvents();
        ASSERT_TRUE(stack->openScreen(QString::fromLatin1(GetParam())));
    }
    Test_Screen* screen() const { return qobject_cast<Test_Screen*>(stack->topScreen()); }
    TextBox* box() const { return screen()->typingBox(); }
    void type(const std::string& text) {
        for (char c : text) {
            const QString s(QChar(codec::toUnicode(static_cast<unsigned char>(c))));
            QTest::sendKeyEvent(QTest::Click, box(), c == ' ' ? Qt::Key_Space : Qt::Key_unknown, s, Qt::NoModifier);
        }
    }
    void alt(Qt::Key key, Qt::KeyboardModifiers more = Qt::NoModifier) {
        QTest::keyClick(box(), key, Qt::AltModifier | more);
    }
    // A hot key presses its button at once and clicks it when the button's timer fires.
    static void finishClick(QPushButton* b) {
        ASSERT_TRUE(b->isDown()) << b->text().toStdString();
        b->setDown(false);
        b->click();
    }
};

TEST_P(AltKeyTest, AnAltLetterThatIsNoHotKeyTypesNothingAndCountsNothing) {
    screen()->Start_Test();
    ASSERT_TRUE(box()->isEnabled());
    type("asdf ");
    const int keys = ctx.state.testcount.fkey;
    const QString shown = screen()->figure(Test_Screen::KeyStrokes);
    alt(Qt::Key_X);
    alt(Qt::Key_K);
    alt(Qt::Key_Q, Qt::ShiftModifier);
    alt(Qt::Key_Z);
    EXPECT_EQ(screen()->session().typed(), "asdf ");
    EXPECT_EQ(codec::fromDisplay(box()->toPlainText()), "asdf ");
    EXPECT_EQ(ctx.state.testcount.fkey, keys);
    EXPECT_EQ(screen()->figure(Test_Screen::KeyStrokes).toStdString(), shown.toStdString());
    EXPECT_EQ(ctx.state.testcount.fstart, 1);  // the test runs on
    type("j");
    EXPECT_EQ(screen()->session().typed(), "asdf j");
}

INSTANTIATE_TEST_SUITE_P(Screens, AltKeyTest,
                         ::testing::Values("acdetail", "acdetailhindi1", "hindi", "hindi1", "numeric", "acdetailadv",
                                           "hindiadv", "acdetail_ldc", "hindi1_ldc"));

class AcdetailAltKeyTest : public AltKeyTest {};

TEST_P(AcdetailAltKeyTest, AltRPausesOnceAndThenTypesNothingWhileTheHotKeysStillWork) {
    screen()->startButton()->click();
    type("The ");
    alt(Qt::Key_R);  // the pause button's first caption carries Alt+R
    finishClick(screen()->pauseButton());
    EXPECT_EQ(ctx.state.testflags.pauseex, 1);
    screen()->pauseButton()->click();  // "RESUME" carries no hot key
    ASSERT_EQ(ctx.state.testflags.pauseex, 0);
    const int keys = ctx.state.testcount.fkey;
    alt(Qt::Key_R);
    EXPECT_FALSE(screen()->pauseButton()->isDown());
    EXPECT_EQ(ctx.state.testflags.pauseex, 0);
    EXPECT_EQ(screen()->session().typed(), "The ");
    EXPECT_EQ(ctx.state.testcount.fkey, keys);
    type("cat ");
    EXPECT_EQ(screen()->session().typed(), "The cat ");
    // STOP TEST's Alt+T still stops the test from the typing box.
    alt(Qt::Key_T);
    finishClick(screen()->stopButton());
    EXPECT_EQ(ctx.state.testflags.stopornot, 1);
}

INSTANTIATE_TEST_SUITE_P(Reference, AcdetailAltKeyTest, ::testing::Values("acdetail"));

}  // namespace
}  // namespace vandrel
