// A screen closed while one of its handlers waits in a box (or for the service) is deleted only
// after that handler has returned: EXIT, BACK or NEW TEST can reach a screen through the
// accessibility bus while its box is open.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "app/screen_stack.h"
#include "app/screens.h"
#include "services/summary_screens.h"
#include "support/program_folder.h"
#include "typing_tests/typing_screen.h"

using namespace vandrel;

namespace {

class ClosingInsideABox : public ::testing::Test {
protected:
    test::TestContext t{false};  // the shipped library
    QWidget window;
    ScreenRegistry registry;
    std::unique_ptr<ScreenStack> stack;
    int presses = 0;

    void SetUp() override {
        registerAllScreens(registry);
        window.resize(1024, 700);
        stack = std::make_unique<ScreenStack>(&window, registry, t.context);
        t.context.host = stack.get();
        window.show();
    }
    void TearDown() override {
        t.dialogs.onShow = nullptr;
        t.fetcher.answer = nullptr;
        while (Screen* s = stack->topScreen()) stack->closeScreen(s);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t.context.host = nullptr;
    }
    Test_Screen* openTyping() {
        EXPECT_TRUE(stack->openScreen(QStringLiteral("acdetail")));
        auto* s = dynamic_cast<Test_Screen*>(stack->topScreen());
        if (s) {
            s->passageList()->setCurrentIndex(0);
            emit s->passageList()->activated(0);
        }
        return s;
    }
    // Clicks the button named `name` inside a nested event loop, as a press that comes while a
    // box is open: the loop runs what the click posts, deferred deletes included.
    void pressInsideALoop(QWidget* screen, const char* name) {
        ++presses;
        QPointer<QPushButton> button = screen->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button);
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            button->click();
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        });
        loop.exec();
    }
};

struct Press {
    const char* what;
    const char* button;      // EXIT (or BACK) is Command12, NEW TEST Command11
    const char* nextScreen;  // on top afterwards; nullptr: the main menu
};

void PrintTo(const Press& p, std::ostream* os) { *os << p.what; }

class ClosingTypingScreen : public ClosingInsideABox, public ::testing::WithParamInterface<Press> {};

// Inside each box the typing screen opens from a handler: the stop warning, the time-over notice,
// the online test's question and its wait for the service, the upload question.
TEST_P(ClosingTypingScreen, ClosesAfterTheHandlerThatWaitsInABoxHasReturned) {
    const Press press = GetParam();
    const std::vector<std::pair<const char*, std::function<void(Test_Screen*)>>> handlers = {
        {"STOP TEST's warning",
         [this](Test_Screen* s) {
             s->Start_Test();
             t.dialogs.onShow = [&, s](const test::ScriptedDialogs::Shown& box) {
                 if (box.title == QStringLiteral("Warning!!!")) pressInsideALoop(s, GetParam().button);
             };
             s->Stop_Test();
         }},
        {"Time over",
         [this](Test_Screen* s) {
             s->Start_Test();
             t.dialogs.onShow = [&, s](const test::ScriptedDialogs::Shown& box) {
                 if (box.text == QStringLiteral("Time over.")) pressInsideALoop(s, GetParam().button);
             };
             test::ManualTicker* ticker = t.tickers.last();
             for (int i = 0; i < 60 && ticker->isActive(); ++i) ticker->tick();
         }},
        {"the online test's question",
         [this](Test_Screen* s) {
             t.dialogs.answers = {true};
             t.dialogs.onShow = [&, s](const test::ScriptedDialogs::Shown&) {
                 t.dialogs.onShow = nullptr;
                 pressInsideALoop(s, GetParam().button);
             };
             s->Get_Online_Test();
             EXPECT_TRUE(t.fetcher.requests.empty()) << "a closed screen asks the service nothing";
         }},
        {"the wait for the online test",
         [this](Test_Screen* s) {
             t.dialogs.answers = {true};
             t.fetcher.answer = [&, s](const FetchRequest&) {
                 t.fetcher.answer = nullptr;
                 pressInsideALoop(s, GetParam().button);
                 return FetchReply{};
             };
             s->Get_Online_Test();
         }},
        {"the upload question",
         [this](Test_Screen* s) {
             t.dialogs.answers = {true};  // Yes, after the screen has closed: nothing opens
             t.dialogs.onShow = [&, s](const test::ScriptedDialogs::Shown&) { pressInsideALoop(s, GetParam().button); };
             s->Offer_Upload();
         }},
    };
    for (const auto& [name, run] : handlers) {
        SCOPED_TRACE(name);
        QPointer<Test_Screen> s = openTyping();
        ASSERT_TRUE(s);
        t.dialogs.shown.clear();
        presses = 0;
        run(s);
        t.dialogs.onShow = nullptr;
        EXPECT_EQ(presses, 1);
        ASSERT_TRUE(s) << "deleted before its handler returned";
        EXPECT_TRUE(s->isHidden());
        Screen* top = stack->topScreen();
        if (press.nextScreen) {
            ASSERT_NE(top, nullptr);
            EXPECT_EQ(top->screenName(), QString::fromLatin1(press.nextScreen));
        } else {
            EXPECT_EQ(top, nullptr);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(s) << "the closed screen stays";
        while (Screen* left = stack->topScreen()) stack->closeScreen(left);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

INSTANTIATE_TEST_SUITE_P(Presses, ClosingTypingScreen,
                         ::testing::Values(Press{"Exit", "Command12", nullptr},
                                           Press{"NewTest", "Command11", "acdetail"}),
                         [](const ::testing::TestParamInfo<Press>& info) { return std::string(info.param.what); });

TEST_F(ClosingInsideABox, BackInsideTheSaveQuestionClosesTheSummaryAfterSave) {
    t.state.smryhead = {"27/12/26 10:30:45", "Practice Set 3", " 90.00%", "31", "28", "ENGLISH"};
    ASSERT_TRUE(stack->openScreen(QStringLiteral("smryeng")));
    QPointer<SummaryScreen> s = static_cast<SummaryScreen*>(stack->topScreen());
    QPushButton* back = s->backButton();
    t.dialogs.onShow = [&](const test::ScriptedDialogs::Shown& box) {
        if (box.kind != MessageKind::Question) return;
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            back->click();
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        });
        loop.exec();
    };
    t.dialogs.answers = {true};
    s->saveButton()->click();
    ASSERT_TRUE(s) << "deleted before SAVE returned";
    EXPECT_EQ(stack->topScreen(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(s);
}

}  // namespace
