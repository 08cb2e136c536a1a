// Tab and Shift+Tab in the typing box of every typing screen of the program, while its test runs
// and after it has ended. Keys go where a keyboard sends them: to the focus widget.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "app/screens.h"
#include "platform/backspace_trap.h"
#include "services/screen_host_double.h"
#include "support/program_folder.h"
#include "typing_tests/typing_screen.h"

using namespace vandrel;

namespace {

// What a Tab could change: the typed text, the counts, the focus and the layout.
struct Seen {
    // seen() fills these members by position, so their order here must match the order of its
    // return list; most neighbours are ints, and a swap among them would still compile.
    std::string typed;
    int fkey, fdel, fwrd, fnet, spc;
    QString keyStrokes;
    // Compared as an address: focus that moves to another widget of the same class still counts as
    // a change.
    QWidget* focus;
    int fsbutton;
    QRect typingBox, passageBox;
    QString layoutButton;
    int title;
    std::string passage;
    bool operator==(const Seen&) const = default;
};

// Each typing screen of the program in turn, in its own window.
class TypingScreenRun {
public:
    // The window is shown and made active first, because QApplication::focusWidget() reports only
    // a widget of the active window. `screen` stays null when the name does not open or its top
    // screen is not a Test_Screen; SetUp() sorts the registry's names by that.
    TypingScreenRun(test::TestContext& t, const ScreenRegistry& registry, const QString& name) : t(t) {
        host = std::make_unique<test::StackHost>(registry, t.context);
        host->window.show();
        QApplication::setActiveWindow(&host->window);
        t.state.ssctype = "CHSL";
        if (host->openScreen(name)) screen = dynamic_cast<Test_Screen*>(host->topScreen());
    }
    // The host goes first, while the context it was built on is still there, and only then is the
    // trap emptied. The trap is one instance for the whole process, so what one screen set would
    // otherwise reach the next run.
    ~TypingScreenRun() {
        host.reset();
        ApplicationBackspaceTrap::instance().clear();  // the learning screens set it
    }

    // Needs a non-null `screen`. A screen without a Command1 button gives an empty layout text
    // each time, so two snapshots of it still compare equal.
    Seen seen() const {
        const TestCount& c = t.state.testcount;
        auto* layout = screen->findChild<QPushButton*>(QStringLiteral("Command1"));
        return {screen->typingBox()->bytes(),
                c.fkey,
                c.fdel,
                c.fwrd,
                c.fnet,
                c.spc,
                screen->figure(Test_Screen::KeyStrokes),
                QApplication::focusWidget(),
                t.state.testflags.fsbutton,
                screen->typingBox()->geometry(),
                screen->passageBox()->geometry(),
                layout ? layout->text() : QString(),
                screen->passageList()->currentIndex(),
                screen->passageBox()->bytes()};
    }

    // Borrowed from the fixture and shared by the runs of one test, so its state is not rebuilt
    // between screens.
    test::TestContext& t;
    std::unique_ptr<test::StackHost> host;
    // Not owned; it must not be used once `host` is reset.
    Test_Screen* screen = nullptr;
};

// With no focus widget the key is dropped silently. The event loop is turned afterwards so that
// queued effects of the key show in the next snapshot.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (QWidget* to = QApplication::focusWidget()) QTest::keyClick(to, key, modifiers);
    QApplication::processEvents();
}

// The focus is looked up again for each character: if one key moves it, the rest of the text lands
// in the new widget.
void typeAtFocus(const char* keys) {
    for (const char* k = keys; *k; ++k)
        if (QWidget* to = QApplication::focusWidget()) QTest::keyClick(to, *k);
}

std::string focusName() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->metaObject()->className() + std::string(" ") + w->objectName().toStdString() : "nothing";
}

struct RunningTestKeys : ::testing::Test {
    test::TestContext t{false};  // the shipped library
    ScreenRegistry registry;
    std::vector<QString> typingScreens;

    void SetUp() override {
        registerAllScreens(registry);
        for (const QString& name : registry.names()) {
            TypingScreenRun run(t, registry, name);
            if (run.screen) typingScreens.push_back(name);
        }
        // Both tests loop over typingScreens and would check little or nothing if it came out
        // short, so these names must be in it.
        for (const char* name : {"acdetail", "ldc24", "ssc_eng", "sschindi", "acdetailkey", "acdetailkeyhindi"})
            ASSERT_NE(std::find(typingScreens.begin(), typingScreens.end(), QString::fromLatin1(name)),
                      typingScreens.end())
                << name;
    }
};

TEST_F(RunningTestKeys, TabInTheTypingBoxChangesNothingWhileTheTestRuns) {
    // Shift+Tab comes in two forms, as Key_Backtab and as Key_Tab with Shift, and both are
    // pressed.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> tabs[] = {
        {Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_Backtab, Qt::ShiftModifier},
        {Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Tab, Qt::ShiftModifier}, {Qt::Key_Tab, Qt::NoModifier},
        {Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_Tab, Qt::NoModifier},
    };
    for (const QString& name : typingScreens) {
        SCOPED_TRACE(name.toStdString());
        TypingScreenRun run(t, registry, name);
        run.screen->Start_Test();
        ASSERT_EQ(t.state.testcount.fstart, 1);
        ASSERT_EQ(QApplication::focusWidget(), run.screen->typingBox());
        typeAtFocus("ab ");
        // Each press is compared with this one snapshot, not just the last: a Tab that moved the
        // focus on and a Backtab that brought it back would otherwise cancel out.
        const Seen before = run.seen();
        for (const auto& [key, modifiers] : tabs) {
            press(key, modifiers);
            ASSERT_TRUE(run.seen() == before)
                << "after " << QKeySequence(key | modifiers).toString().toStdString() << " the typed text reads \""
                << run.seen().typed << "\", the focus is on " << focusName();
        }
        // The next letters are the test's.
        typeAtFocus("cd");
        EXPECT_EQ(run.screen->typingBox()->bytes(), before.typed + "cd");
        // Exactly two more for "cd"; a Tab counted late, with the next letter, would make the rise
        // larger.
        EXPECT_EQ(t.state.testcount.fkey, before.fkey + 2);
    }
}

TEST_F(RunningTestKeys, AfterTheEndTabLeavesTheTypingBoxAsBefore) {
    int checked = 0;
    for (const QString& name : typingScreens) {
        SCOPED_TRACE(name.toStdString());
        TypingScreenRun run(t, registry, name);
        run.screen->durationList()->setCurrentIndex(0);
        run.screen->Start_Test();
        typeAtFocus("ab ");
        // Ticks by hand until the test ends; the limit of 70 turns a test that never ends into a
        // failure below instead of a hang.
        for (int i = 0; i < 70 && t.state.testcount.fstart == 1; ++i) t.tickers.last()->tick();
        ASSERT_EQ(t.state.testcount.fstart, 0);
        // Screens whose typing box stays open after time over.
        if (QApplication::focusWidget() != run.screen->typingBox() || !run.screen->typingBox()->isEnabled()) continue;
        ++checked;
        const std::string typed = run.screen->typingBox()->bytes();
        press(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), run.screen->typingBox());
        EXPECT_EQ(run.screen->typingBox()->bytes(), typed);
    }
    // Fails if every screen was skipped, since the loop would then have proved nothing.
    EXPECT_GT(checked, 0);
}

}  // namespace
