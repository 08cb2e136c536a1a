#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/exam_selector.h"
#include "app/screen_stack.h"
#include "support/program_folder.h"

using namespace vandrel;

namespace {

// A stand-in for the screens the selector opens: it records the `ssctype` it saw when it opened.
class RecordingScreen final : public Screen {
public:
    RecordingScreen(Context& c, const QString& name, std::vector<std::pair<QString, std::string>>& log)
        : Screen(c, name) {
        // Reading the type in the constructor proves the order: the selector must have set it
        // before it asks for the screen. The log belongs to the fixture, so entries outlast the
        // screens.
        log.emplace_back(name, c.state.ssctype);
    }
    void close() { closeSelf(); }
};

// The stack is declared after the window, registry and log, so it is destroyed before them.
struct SelectorFixture : ::testing::Test {
    test::TestContext t{true};
    QWidget window;
    ScreenRegistry registry;
    std::vector<std::pair<QString, std::string>> opened;
    std::unique_ptr<ScreenStack> stack;
    ExamSelector* selector = nullptr;

    void SetUp() override {
        window.resize(1024, 700);
        registry.add("mid", [](Context& c) { return new ExamSelector(c); });
        for (const char* name : {"acdetail", "acdetailhindi1", "ssc_eng", "sschindi", "ldc24", "ldc24hindi"}) {
            const QString n = QString::fromLatin1(name);
            // The name is copied into the factory because the loop variable ends with each round.
            registry.add(n, [this, n](Context& c) { return new RecordingScreen(c, n, opened); });
        }
        stack = std::make_unique<ScreenStack>(&window, registry, t.context);
        // The host has to be set before a test starts anything, as the selector reaches the stack
        // through the context.
        t.context.host = stack.get();
        ASSERT_TRUE(stack->openScreen("mid"));
        selector = static_cast<ExamSelector*>(stack->topScreen());
    }
};

}  // namespace

TEST_F(SelectorFixture, OpensWithDefaultsAndEmptiesTheExamType) {
    t.state.ssctype = "CGL";
    // SetUp has already opened a selector, so it is closed and opened anew to meet the leftover
    // "CGL".
    stack->closeScreen(selector);
    ASSERT_TRUE(stack->openScreen("mid"));
    auto* fresh = static_cast<ExamSelector*>(stack->topScreen());
    EXPECT_EQ(t.state.ssctype, "");
    EXPECT_EQ(fresh->exam(), ExamSelector::SscChsl);
    EXPECT_EQ(fresh->language(), ExamSelector::English);
    EXPECT_EQ(fresh->shownRules(), "");
}

TEST_F(SelectorFixture, StartTestAtOnceOpensTheEnglishSscScreen) {
    // Starts at 1 so that the 0 expected below can only come from a reset by the start button.
    t.state.testcount.fstart = 1;
    QPushButton* start = nullptr;
    for (QPushButton* b : selector->findChildren<QPushButton*>())
        if (b->text() == "&Start Test") start = b;
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->shortcut(), QKeySequence(QStringLiteral("Alt+S")));
    start->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "ssc_eng");
    EXPECT_EQ(opened[0].second, "CHSL");
    EXPECT_EQ(t.state.testcount.fstart, 0);
}

TEST_F(SelectorFixture, StartTestOpensTheScreenOfEveryPair) {
    struct Case {
        ExamSelector::Exam exam;
        ExamSelector::Language language;
        const char* screen;
        const char* ssctype;  // as the opened screen sees it
    };
    const Case cases[] = {
        {ExamSelector::Practice, ExamSelector::English, "acdetail", ""},
        {ExamSelector::Practice, ExamSelector::Hindi, "acdetailhindi1", ""},
        {ExamSelector::SscChsl, ExamSelector::English, "ssc_eng", "CHSL"},
        {ExamSelector::SscChsl, ExamSelector::Hindi, "sschindi", "CHSLHINDI"},
        {ExamSelector::SscCgl, ExamSelector::English, "ssc_eng", "CGL"},
        {ExamSelector::SscCgl, ExamSelector::Hindi, "sschindi", "CGLHINDI"},
        {ExamSelector::RssbLdc, ExamSelector::English, "ldc24", "LDCENG"},
        {ExamSelector::RssbLdc, ExamSelector::Hindi, "ldc24hindi", "LDCHINDI"},
        {ExamSelector::RrbNtpc, ExamSelector::English, "ldc24", "RRBENG"},
        {ExamSelector::RrbNtpc, ExamSelector::Hindi, "ldc24hindi", "RRBHINDI"},
    };
    for (const auto& c : cases) {
        t.state.ssctype.clear();
        opened.clear();
        selector->choose(c.exam, c.language);
        selector->startTest();
        ASSERT_EQ(opened.size(), 1u) << c.screen;
        EXPECT_EQ(opened[0].first, c.screen);
        EXPECT_EQ(opened[0].second, c.ssctype) << c.screen;
        stack->closeScreen(stack->topScreen());
        EXPECT_EQ(stack->topScreen(), selector) << "the selector is uncovered";
    }
}

TEST_F(SelectorFixture, PracticeLeavesTheLastExamTypeAsItWas) {
    // This first start puts "RRBHINDI" in place; the practice start after it must neither empty
    // nor replace it. The log holds both screens, hence the look at its last entry.
    selector->choose(ExamSelector::RrbNtpc, ExamSelector::Hindi);
    selector->startTest();
    stack->closeScreen(stack->topScreen());
    selector->choose(ExamSelector::Practice, ExamSelector::English);
    selector->startTest();
    EXPECT_EQ(t.state.ssctype, "RRBHINDI");
    EXPECT_EQ(opened.back().first, "acdetail");
}

TEST_F(SelectorFixture, SeeRulesShowsThePictureOfEveryPair) {
    struct Case {
        ExamSelector::Exam exam;
        ExamSelector::Language language;
        const char* picture;
    };
    const Case cases[] = {
        {ExamSelector::SscChsl, ExamSelector::English, "ssc"},
        {ExamSelector::SscChsl, ExamSelector::Hindi, "ssc"},
        {ExamSelector::SscCgl, ExamSelector::English, "ssc"},
        {ExamSelector::SscCgl, ExamSelector::Hindi, "ssc"},
        {ExamSelector::RssbLdc, ExamSelector::English, "ldceng"},
        {ExamSelector::RssbLdc, ExamSelector::Hindi, "ldchindi"},
        {ExamSelector::RrbNtpc, ExamSelector::English, "iaeng"},
        {ExamSelector::RrbNtpc, ExamSelector::Hindi, "iahindi"},
    };
    for (const auto& c : cases) {
        selector->choose(c.exam, c.language);
        selector->seeRules();
        EXPECT_EQ(selector->shownRules(), c.picture);
        EXPECT_TRUE(opened.empty()) << "showing a picture opens nothing";
        auto* picture = selector->findChild<QLabel*>(QString::fromLatin1(c.picture));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->y(), 140);
        QTest::mouseClick(picture, Qt::LeftButton);
        EXPECT_EQ(selector->shownRules(), "") << "a click hides the picture";
    }
}

TEST_F(SelectorFixture, SeeRulesForPracticeOpensThePracticeScreen) {
    for (auto lang : {ExamSelector::English, ExamSelector::Hindi}) {
        opened.clear();
        selector->choose(ExamSelector::Practice, lang);
        selector->seeRules();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].first, lang == ExamSelector::Hindi ? "acdetailhindi1" : "acdetail");
        stack->closeScreen(stack->topScreen());
    }
}

TEST_F(SelectorFixture, AScreenThatDoesNotExistYetOpensNothing) {
    ScreenRegistry bare;
    bare.add("mid", [](Context& c) { return new ExamSelector(c); });
    ScreenStack lone(&window, bare, t.context);
    // The context must point at this second stack, or the start would go to the fixture's stack,
    // where the screen does exist.
    t.context.host = &lone;
    ASSERT_TRUE(lone.openScreen("mid"));
    auto* s = static_cast<ExamSelector*>(lone.topScreen());
    s->startTest();
    EXPECT_EQ(lone.topScreen(), s);
    // The type is set before the screen is looked up, so it stays "CHSL" although nothing opened.
    EXPECT_EQ(t.state.ssctype, "CHSL");
    EXPECT_EQ(lone.depth(), 1);
}

TEST_F(SelectorFixture, ExitUncoversTheMenuAndTheAddressOpensTheHomePage) {
    bool menuBack = false;
    stack->setOnMenuUncovered([&] { menuBack = true; });
    // Any label serves as a start value, so the click below has a target; if none carries the host
    // text, the check of the browser log fails.
    auto* web = selector->findChildren<QLabel*>().at(0);
    for (QLabel* l : selector->findChildren<QLabel*>())
        if (l->text() == QString::fromStdString(t.context.serviceHost)) web = l;
    QTest::mouseClick(web, Qt::LeftButton);
    ASSERT_EQ(t.browser.opened.size(), 1u);
    EXPECT_EQ(t.browser.opened[0], "https://" + t.context.serviceHost + "/");
    QPushButton* exit = nullptr;
    for (QPushButton* b : selector->findChildren<QPushButton*>())
        if (b->text() == "&Exit") exit = b;
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->shortcut(), QKeySequence(QStringLiteral("Alt+E")));
    exit->click();
    // Closing the last screen leaves depth 0, and that is when the stack calls the function set
    // above.
    EXPECT_TRUE(menuBack);
    EXPECT_EQ(stack->depth(), 0);
}
