/*
 * Drives a ScreenStack on a shown window with two counting screens, "a" and "b", through opening,
 * covering, resizing and closing. An opened screen hides the one below it, which is shown again
 * and told so once when the top one closes. When the last screen closes, the menu callback runs.
 * SetUp has to build the stack before the context can point to it as its host.
 */
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/screen_stack.h"
#include "support/program_folder.h"

using namespace vandrel;

namespace {

class CountingScreen final : public Screen {
public:
    CountingScreen(Context& c, const QString& name) : Screen(c, name) {}
    int uncoveredCount = 0;
    void uncovered() override { ++uncoveredCount; }
    void close() { closeSelf(); }
};

struct StackTest : ::testing::Test {
    // Members are destroyed in reverse order, so the stack goes before the registry, window and
    // context it was built with.
    test::TestContext t{true};
    QWidget window;
    ScreenRegistry registry;
    std::unique_ptr<ScreenStack> stack;
    void SetUp() override {
        window.resize(1024, 700);
        for (const char* n : {"a", "b"}) {
            const QString name = QString::fromLatin1(n);
            // The factory runs later, inside openScreen, so it must hold its own copy of the
            // loop's name.
            registry.add(name, [name](Context& c) { return new CountingScreen(c, name); });
        }
        stack = std::make_unique<ScreenStack>(&window, registry, t.context);
        t.context.host = stack.get();
        window.show();
    }
    // The cast holds because both registered factories make a CountingScreen.
    CountingScreen* top() { return static_cast<CountingScreen*>(stack->topScreen()); }
};

}  // namespace

TEST_F(StackTest, ANameWithoutAScreenOpensNothing) {
    EXPECT_FALSE(stack->openScreen("nowhere"));
    EXPECT_EQ(stack->depth(), 0);
}

TEST_F(StackTest, ScreensFillTheWindowAndOnlyTheTopOneShows) {
    ASSERT_TRUE(stack->openScreen("a"));
    CountingScreen* a = top();
    EXPECT_EQ(a->geometry(), window.rect());
    ASSERT_TRUE(stack->openScreen("b"));
    CountingScreen* b = top();
    EXPECT_TRUE(a->isHidden()) << "a covered screen's hot keys must not answer";
    EXPECT_TRUE(b->isVisible());
    window.resize(1200, 800);
    stack->fitAll();
    EXPECT_EQ(b->geometry(), window.rect());

    b->close();
    EXPECT_EQ(top(), a);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->uncoveredCount, 1);
}

TEST_F(StackTest, ClosingTheLastScreenUncoversTheMenu) {
    int menu = 0;
    stack->setOnMenuUncovered([&] { ++menu; });
    ASSERT_TRUE(stack->openScreen("a"));
    top()->close();
    EXPECT_EQ(menu, 1);
    EXPECT_EQ(stack->depth(), 0);
}

TEST_F(StackTest, AScreenThatOpensItsSuccessorBeforeClosingUncoversNothing) {
    int menu = 0;
    stack->setOnMenuUncovered([&] { ++menu; });
    ASSERT_TRUE(stack->openScreen("a"));
    CountingScreen* a = top();
    ASSERT_TRUE(stack->openScreen("b"));
    // "a" closes from beneath "b": the depth drops from 2 to 1, but a screen still covers the
    // menu.
    a->close();
    EXPECT_EQ(menu, 0);
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_TRUE(top()->isVisible());
}
