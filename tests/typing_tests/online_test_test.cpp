/*
 * Checks the online test from the request to the handover of its figures: the rules for cutting
 * and reading a reply, then screens driven through scripted answers and ticks, then the same flow
 * over real HTTP to a loopback service. GET asks a question, sends a probe, and goes on to the
 * download only if the probe passes. The reply either becomes a passage that starts a timed test
 * or ends in a message. The fixtures know the probe by rollno=7948, so that number must stay out
 * of the download address. Time over offers the upload, and Yes hands the figures to the
 * submission screen through shared state.
 */
#include "typing_tests/online_test.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "platform/table.h"
#include "platform/text_codec.h"
#include "services/online_screen.h"
#include "services/screen_host_double.h"
#include "services/service_screens.h"
#include "services/table_layouts.h"
#include "services/web_requests.h"
#include "support/loopback_service.h"
#include "support/process_memory.h"
#include "support/program_folder.h"
#include "typing_tests/typing_screen.h"
#include "typing_tests/typing_screens.h"

namespace vandrel {
namespace {

using test::HttpRequest;
using test::HttpResponse;
using test::TestContext;

// ---- The reply rules ----

TEST(OnlineReply, ThePassageIsTheBodyWithoutItsFirstThreeCharacters) {
    struct Case {
        std::string body;
        std::string passage;
    };
    // The results fit a cut in two steps: one character goes, white space is trimmed at both ends,
    // then two more characters go. So "  abcText  " becomes " abcText  ", then "abcText", then
    // "cText", while "abc  Text" keeps the two blanks that follow its prefix.
    const Case cases[] = {
        {"abcThe cat sat. EN00007", "The cat sat. EN00007"},
        {"abc", ""},
        {"", ""},
        // Leading blanks count as prefix characters; trailing ones cost the reply nothing.
        {"  abcText  ", "cText"},
        {"xyzN/A    ", "N/A"},
        // The second trim comes before the last two characters go: blanks after them stay.
        {"abc  Text", "  Text"},
        // Line breaks become one character each, as in every passage box.
        {"abcLine one\r\nLine two", "Line one\nLine two"},
        // White space is blank, tab, CR and LF alike.
        {"xyzN/A\r\n", "N/A"},
        {"\r\nabcText\t\r\n", "cText"},
        {"abc\r\n\t ", ""},
        // The body stays bytes: nothing is decoded as UTF-8.
        {std::string("abc\xE9t\xE9"), std::string("\xE9t\xE9")},
    };
    // Printing the body on failure tells which row of the table broke.
    for (const auto& c : cases) EXPECT_EQ(online::passageOfReply(c.body), c.passage) << c.body;
}

TEST(OnlineReply, RefusalsAreReadFromTheFirstSevenCharacters) {
    struct Case {
        std::string passage;
        online::Refusal refusal;
    };
    const Case cases[] = {
        {"ALREADY submitted", online::Refusal::AlreadySubmitted},
        {"already", online::Refusal::AlreadySubmitted},
        {"N/A    ", online::Refusal::NotConducted},
        {"n/a", online::Refusal::NotConducted},
        {"N/A.Some text follows", online::Refusal::None},
        {"N/A\t\n", online::Refusal::NotConducted},
        {"\nalready", online::Refusal::None},  // the seven characters are taken first
        {"ALREAD", online::Refusal::None},
        {"The passage", online::Refusal::None},
    };
    for (const auto& c : cases) EXPECT_EQ(online::refusalOf(c.passage), c.refusal) << c.passage;
}

// Trimming comes first, so blanks at the end do not push the id out of the last seven characters.
// A text shorter than seven is returned whole, trimmed.
TEST(OnlineReply, TheTestIdIsTheLastSevenCharactersOfTheTrimmedPassage) {
    EXPECT_EQ(online::testId("The cat sat. EN00007"), "EN00007");
    EXPECT_EQ(online::testId("The cat sat. EN00007   "), "EN00007");
    EXPECT_EQ(online::testId("  short"), "short");
}

TEST(OnlineRequests, AddressesAndTheDownloadRequest) {
    const OnlineTest& t = profiles::acdetail().online;
    // The probe has a fixed roll number and always asks for test 1. The download below carries the
    // caller's own roll number and exam number.
    EXPECT_EQ(online::probeAddress("h.example", t),
              "http://h.example/offline-software/typeTest/getTest2.php?rollno=7948&trial=0&lan=0&testid=1");
    EXPECT_EQ(online::downloadAddress("h.example", t, 1009876, 7),
              "http://h.example/offline-software/typeTest/getTest2.php?rollno=1009876&trial=0&lan=0&testid=7");
    const FetchRequest r = online::downloadRequest("http://h.example/x");
    EXPECT_TRUE(r.requireStatus200);
    // Bounds instead of an exact value: there must be a deadline, and it may not exceed ten
    // seconds. The late-probe test further down relies on that upper limit.
    EXPECT_GT(r.deadline.count(), 0);
    EXPECT_LE(r.deadline.count(), 10000);
    ASSERT_EQ(r.headers.size(), 2u);
    EXPECT_EQ(r.headers[0].first, "User-Agent");
    EXPECT_EQ(r.headers[0].second,
              "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
              "Chrome/91.0.4472.124 Safari/537.36");
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ(r.headers[1], (std::pair<std::string, std::string>{"Accept", "text/plain"}));
}

// ---- The screen ----

using RecordingHost = ::vandrel::test::RecordingHost;

// The last seven characters are the test id that must arrive in onlineres.rid. They remain part of
// the passage that is shown and typed.
const std::string kPassage = "The cat sat on the mat. EN00007";
const char* kDownloadPath = "/offline-software/typeTest/getTest2.php";

// Builds one acdetail screen over small tables it creates itself, so that the stored passage,
// target and mobile number are known. Dialogs, fetches, ticks and the host are doubles: a test
// queues answers, sets the reply, acts, and then reads what was recorded.
class OnlineScreenTest : public ::testing::Test {
protected:
    // The context and the host come before the screen, so the screen built over them is destroyed
    // first.
    TestContext ctx{true};
    RecordingHost host;
    std::unique_ptr<Test_Screen> screen;

    void SetUp() override {
        Table tmp = Table::create(ctx.folder.path() / "tmp.dbf", layouts::tmp());
        Record p = tmp.blankRecord();
        p.setText("name", "Practice Set 1");
        p.setText("dataeng", "A stored passage");
        ASSERT_TRUE(tmp.append(p));
        Table target = Table::create(ctx.folder.path() / "target.dbf", layouts::target());
        Record t = target.blankRecord();
        // Out of reach for these tests, so no congratulation disturbs their exact counts of
        // message boxes.
        t.setNumber("target", 1000);
        ASSERT_TRUE(target.append(t));
        Table reg = Table::create(ctx.folder.path() / "reg.dbf", layouts::reg());
        Record r = reg.blankRecord();
        // The roll number expected further down is the machine number plus 9876, the first four
        // digits of this entry.
        r.setText("mob", "9876543210");
        ASSERT_TRUE(reg.append(r));
        // Set before the screen is built. This host records which screens are asked to open or
        // close, so the typing screen can still be examined after it has asked to be closed.
        ctx.context.host = &host;
        // The probe answers; the download gives the body of `reply`.
        ctx.fetcher.answer = [this](const FetchRequest& req) {
            if (req.url.find("rollno=7948") != std::string::npos) return FetchReply{200, "ok"};
            // Read when the request is made, not when the lambda is set up, so a test may change
            // the reply after SetUp.
            return reply;
        };
        screen = std::make_unique<Test_Screen>(ctx.context, profiles::acdetail(), QStringLiteral("acdetail"));
        screen->open();
        screen->show();
    }
    // The three letters in front are the prefix that the reply rule drops. What is left is exactly
    // kPassage.
    FetchReply reply{200, "xyz" + kPassage};

    // ONLINE TEST, the exam, GET and Yes to the question.
    void get(int exam = 1) {
        screen->onlineTestButton()->click();
        // Exams count from 1 and list rows from 0.
        screen->examList()->setCurrentIndex(exam - 1);
        // Has to be queued before the click, because the question is asked while the click is
        // being handled. Without an entry the script answers No.
        ctx.dialogs.answers.push_back(true);
        screen->getButton()->click();
    }
    void type(const std::string& text) {
        for (char c : text) {
            const QString s(QChar(codec::toUnicode(static_cast<unsigned char>(c))));
            QTest::sendKeyEvent(QTest::Click, screen->typingBox(), c == ' ' ? Qt::Key_Space : Qt::Key_unknown, s,
                                Qt::NoModifier);
        }
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) ctx.tickers.last()->tick();
    }
    QWidget* child(const char* name) const { return screen->findChild<QWidget*>(QString::fromLatin1(name)); }
    // Both flags are needed: onlinet marks the test as an online one, fstart says that a test is
    // running.
    bool onlineTestRunning() const { return ctx.state.testflags.onlinet == 1 && ctx.state.testcount.fstart == 1; }
};

TEST_F(OnlineScreenTest, TheOnlineControlsShowOnlyAfterOnlineTest) {
    EXPECT_TRUE(screen->onlineTestButton()->isVisible());
    EXPECT_FALSE(screen->examList()->isVisible());
    EXPECT_FALSE(screen->getButton()->isVisible());
    EXPECT_FALSE(screen->pleaseWait()->isVisible());
    ASSERT_EQ(screen->examList()->count(), 50);
    EXPECT_EQ(screen->examList()->itemText(0), QStringLiteral("Exam : 1"));
    EXPECT_EQ(screen->examList()->itemText(49), QStringLiteral("Exam : 50"));
    EXPECT_EQ(screen->examList()->currentIndex(), 0);
    screen->onlineTestButton()->click();
    EXPECT_TRUE(screen->examList()->isVisible());
    EXPECT_TRUE(screen->getButton()->isVisible());
}

TEST_F(OnlineScreenTest, NoToTheQuestionAsksNothingOfTheService) {
    screen->onlineTestButton()->click();
    screen->getButton()->click();  // the script answers No
    ASSERT_EQ(ctx.dialogs.shown.size(), 1u);
    EXPECT_EQ(ctx.dialogs.shown[0].text, QStringLiteral("Are you sure to start the online test?"));
    EXPECT_EQ(ctx.dialogs.shown[0].title, QStringLiteral("Message"));
    EXPECT_EQ(ctx.dialogs.shown[0].kind, MessageKind::Question);
    // The No comes before any traffic: not even the probe is sent.
    EXPECT_TRUE(ctx.fetcher.requests.empty());
    EXPECT_TRUE(screen->onlineTestButton()->isEnabled());
    EXPECT_FALSE(screen->pleaseWait()->isVisible());
}

TEST_F(OnlineScreenTest, GetProbesThenDownloadsTheChosenExamWithTheRollNumber) {
    get(7);
    ASSERT_EQ(ctx.fetcher.requests.size(), 2u);
    const std::string host = ctx.context.serviceHost;
    EXPECT_EQ(ctx.fetcher.requests[0].url, online::probeAddress(host, profiles::acdetail().online));
    // Works out the roll number the way the screen must: the machine's number plus the leading
    // four digits of the mobile number stored in reg.
    const std::int64_t roll = machineNumber(ctx.machine) + 9876;
    const FetchRequest& download = ctx.fetcher.requests[1];
    EXPECT_EQ(download.url,
              "http://" + host + kDownloadPath + "?rollno=" + std::to_string(roll) + "&trial=0&lan=0&testid=7");
    EXPECT_TRUE(download.requireStatus200);
    EXPECT_EQ(download.headers, online::downloadRequest("").headers);
}

TEST_F(OnlineScreenTest, ADownloadedPassageStartsATwoMinuteOnlineTest) {
    // Something in smry from an earlier test: the online start empties it.
    Table smry = Table::open(ctx.folder.path(), "smry");
    smry.setLayout(layouts::smry());
    Record old = smry.blankRecord();
    // An old record that would be counted together with the new test's wrong words if the start
    // did not clear the table.
    old.setText("right", "a");
    ASSERT_TRUE(smry.append(old));

    get();
    EXPECT_EQ(screen->passageBox()->bytes(), kPassage);
    // The session must hold the same text as the box, test id included, because typing is judged
    // against the session.
    EXPECT_EQ(screen->session().passage(), kPassage);
    EXPECT_EQ(ctx.dialogs.shown.size(), 1u);  // the question only
    EXPECT_TRUE(onlineTestRunning());
    // Two minutes are kept as 1 minute and 60 seconds, so the first tick shows 1 : 59.
    EXPECT_EQ(ctx.state.testcount.fm, 1);
    EXPECT_EQ(ctx.state.testcount.fs, 60);
    EXPECT_EQ(screen->minutes(), 2);
    EXPECT_EQ(Table::open(ctx.folder.path(), "smry").count(), 0);
    // What the online test locks, and what it leaves.
    EXPECT_FALSE(screen->durationList()->isEnabled());
    EXPECT_FALSE(screen->passageList()->isEnabled());
    EXPECT_FALSE(screen->myContentsButton()->isEnabled());
    EXPECT_FALSE(screen->enableBackspaceBox()->isEnabled());
    EXPECT_FALSE(screen->startButton()->isEnabled());
    EXPECT_TRUE(screen->stopButton()->isEnabled());
    EXPECT_TRUE(screen->typingBox()->isEnabled());
    EXPECT_EQ(ctx.state.testflags.fsbutton, 0);  // the layout is not switched
    EXPECT_EQ(screen->figure(Test_Screen::KeyStrokes), QStringLiteral("0"));
    EXPECT_EQ(screen->figure(Test_Screen::Gross), QStringLiteral("Wait Till End Test"));
    // A screen fetches one online passage at most.
    for (const char* name : {"Command9", "Combo2", "Command10", "onlineArea"})
        EXPECT_FALSE(child(name)->isVisible()) << name;
    EXPECT_TRUE(screen->pleaseWait()->isVisible());
    tick();  // the passage box holds text: the notice goes
    EXPECT_FALSE(screen->pleaseWait()->isVisible());
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("1 : 59"));
    // It is typed and marked as any passage.
    type("The cat sot ");
    EXPECT_EQ(ctx.state.testcount.fwrd, 3);
    // Of the three words only "sot" differs from the passage, so exactly one record is logged.
    EXPECT_EQ(Table::open(ctx.folder.path(), "smry").count(), 1);
}

TEST_F(OnlineScreenTest, TimeOverOffersTheUploadAndYesHandsTheFiguresToTheSubmissionScreen) {
    get();
    type("The cat sot on ");
    // Stops one second short of the two minutes, so the test can check that nothing but the start
    // question has appeared and can queue the answer to the upload question before the last tick.
    tick(119);
    EXPECT_EQ(ctx.dialogs.shown.size(), 1u);
    ctx.dialogs.answers.push_back(true);
    tick();
    // The start question, the time-over message and the upload question, in that order.
    ASSERT_EQ(ctx.dialogs.shown.size(), 3u);
    EXPECT_EQ(ctx.dialogs.shown[1].text, QStringLiteral("Time over."));
    EXPECT_EQ(
        ctx.dialogs.shown[2].text,
        QStringLiteral("Do you want to upload the result? (Once you submit the result, you can't submit it again.)"));
    EXPECT_EQ(ctx.dialogs.shown[2].title, QStringLiteral("Message"));
    EXPECT_EQ(ctx.dialogs.shown[2].kind, MessageKind::Question);
    const OnlineResult& r = ctx.state.onlineres;
    // The handover takes the figure as the screen shows it, converted back to bytes, so the two
    // cannot differ.
    EXPECT_EQ(r.rtotkey, codec::fromDisplay(screen->figure(Test_Screen::KeyStrokes)));
    EXPECT_FALSE(r.rtotkey.empty());
    EXPECT_EQ(r.rdel, "0");
    EXPECT_EQ(r.rnet, "2");        // (4 words - 1 wrong) / 2 minutes, rounded half away from zero
    EXPECT_EQ(r.racc, " 75.00%");  // as shown, leading blank kept
    EXPECT_EQ(r.rid, "EN00007");
    // Yes opens the submission screen and closes the typing screen once. The figures must already
    // be in the shared state, since that is where the next screen finds them.
    EXPECT_EQ(host.opened, std::vector<QString>{QStringLiteral("online")});
    ASSERT_EQ(host.closed.size(), 1u);
    EXPECT_EQ(host.closed[0], screen.get());
    // The online flag is cleared even though the upload goes ahead, so a later test does not count
    // as an online one.
    EXPECT_EQ(ctx.state.testflags.onlinet, 0);
}

TEST_F(OnlineScreenTest, NoToTheUploadLeavesTheEndedScreenLocked) {
    get();
    // No answer is queued for the upload question, so the script says No when it comes up.
    tick(120);
    ASSERT_EQ(ctx.dialogs.shown.size(), 3u);  // the upload question was answered No
    EXPECT_TRUE(host.opened.empty());
    EXPECT_TRUE(host.closed.empty());
    EXPECT_EQ(ctx.state.testflags.onlinet, 0);
    EXPECT_EQ(ctx.state.testflags.stopornot, 1);
    EXPECT_FALSE(screen->startButton()->isEnabled());
    EXPECT_FALSE(screen->durationList()->isEnabled());
    EXPECT_FALSE(screen->myContentsButton()->isEnabled());
    EXPECT_TRUE(screen->passageList()->isEnabled());
    // The passage list gives the fresh screen, with its online test back.
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    // On this screen, focus on the list after an ended test resets everything: the stored passage
    // returns and the locked controls open again. The numeric screen keeps its figures in the same
    // situation.
    QApplication::sendEvent(screen->passageList(), &in);
    EXPECT_EQ(screen->passageBox()->bytes(), "A stored passage");
    EXPECT_TRUE(screen->onlineTestButton()->isVisible());
    EXPECT_TRUE(screen->onlineTestButton()->isEnabled());
    EXPECT_TRUE(child("onlineArea")->isVisible());
    EXPECT_TRUE(screen->startButton()->isEnabled());
    EXPECT_TRUE(screen->durationList()->isEnabled());
    EXPECT_TRUE(screen->myContentsButton()->isEnabled());
    EXPECT_TRUE(screen->enableBackspaceBox()->isEnabled());
}

TEST_F(OnlineScreenTest, StopOffersNoUpload) {
    get();
    type("The cat ");
    tick(30);
    screen->Stop_Test();
    // Well past the 90 seconds that were left. A clock still running would bring "Time over." and
    // the upload question, and the count below would not be 2.
    tick(200);
    ASSERT_EQ(ctx.dialogs.shown.size(), 2u);
    EXPECT_EQ(ctx.dialogs.shown[1].title, QStringLiteral("Warning!!!"));
    // The speed is taken over the chosen two minutes, not the 30 seconds that passed: 2 / 2 = 1.
    EXPECT_EQ(screen->figure(Test_Screen::Gross), QStringLiteral("1"));  // 2 words over 2 minutes
    EXPECT_TRUE(host.opened.empty());
    EXPECT_TRUE(host.closed.empty());
    EXPECT_TRUE(ctx.state.onlineres.rid.empty());
    EXPECT_FALSE(screen->startButton()->isEnabled());
}

// Uses a real registry and window stack in place of the recording host, so the whole handover
// runs: typing screen, time over, submission screen, browser.
TEST_F(OnlineScreenTest, TheSubmissionScreenTakesOverFromTheClosedTypingScreen) {
    ScreenRegistry registry;
    registerServiceScreens(registry);
    registry.add(QStringLiteral("acdetail"), [](Context& c) -> Screen* {
        return new Test_Screen(c, profiles::acdetail(), QStringLiteral("acdetail"));
    });
    test::StackHost stack(registry, ctx.context);
    ASSERT_TRUE(stack.openScreen(QStringLiteral("acdetail")));
    auto* typing = qobject_cast<Test_Screen*>(stack.topScreen());
    ASSERT_NE(typing, nullptr);
    typing->onlineTestButton()->click();
    // The answers are used in order. Both are queued now because the two questions come up during
    // separate steps below.
    ctx.dialogs.answers = {true, true};  // start, then upload
    typing->getButton()->click();
    // Typed out here because the fixture's type() sends its keys to the fixture's own screen, not
    // to the one on this stack.
    for (char c : std::string("The cat sat ")) {
        QTest::sendKeyEvent(QTest::Click, typing->typingBox(), c == ' ' ? Qt::Key_Space : Qt::Key_unknown,
                            QString(QChar(c)), Qt::NoModifier);
    }
    // The fixture's screen has a ticker as well. The last one made belongs to the screen opened
    // here.
    for (int i = 0; i < 120; ++i) ctx.tickers.last()->tick();
    // Still one screen: the submission screen took the place of the typing screen and does not lie
    // on top of it.
    EXPECT_EQ(stack.depth(), 1);
    auto* submission = qobject_cast<OnlineScreen*>(stack.topScreen());
    ASSERT_NE(submission, nullptr);
    // 3 / 2 = 1.5, which is rounded up to 2.
    EXPECT_EQ(submission->netField()->text(), QStringLiteral("2"));  // 3 words over 2 minutes
    EXPECT_EQ(submission->accuracyField()->text(), QStringLiteral("100.00%"));
    EXPECT_FALSE(submission->mobileBox()->isEnabled());  // the stored ten digits
    submission->submitButton()->click();
    ASSERT_EQ(ctx.browser.opened.size(), 1u);
    // The address carries the accuracy without its percent sign.
    EXPECT_NE(ctx.browser.opened[0].find("&accuracy=100.00&"), std::string::npos);
    EXPECT_NE(ctx.browser.opened[0].find("&testid=EN00007&"), std::string::npos);
    // Submitting also closes the submission screen, which leaves the stack empty.
    EXPECT_EQ(stack.depth(), 0);
}

struct RefusalCase {
    std::string body;
    QString message;
};

// Joins the ready-made screen fixture with a parameter, so each refusal runs on a new screen.
class OnlineRefusalTest : public OnlineScreenTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(OnlineRefusalTest, ARefusalEmptiesThePassageBoxAndStartsNoTest) {
    reply = FetchReply{200, GetParam().body};
    get();
    ASSERT_EQ(ctx.dialogs.shown.size(), 2u);
    EXPECT_EQ(ctx.dialogs.shown[1].text, GetParam().message);
    EXPECT_EQ(ctx.dialogs.shown[1].title, QStringLiteral("Message"));
    EXPECT_EQ(screen->passageBox()->bytes(), "");
    EXPECT_FALSE(onlineTestRunning());
    EXPECT_EQ(ctx.state.testflags.onlinet, 0);
    // A refusal takes GET away, while a failed download leaves it for another try. The difference
    // matters wherever several replies are tested in a row.
    EXPECT_FALSE(screen->getButton()->isVisible());
    EXPECT_TRUE(screen->startButton()->isEnabled());
    // "Please Wait......." stays until the passage box holds text again.
    tick(3);
    EXPECT_TRUE(screen->pleaseWait()->isVisible());
}

// The body "xyz" is empty once its prefix is cut and ends like a wholly empty one: no passage
// means no connection. The lower-case row shows that case does not matter.
INSTANTIATE_TEST_SUITE_P(
    Replies, OnlineRefusalTest,
    ::testing::Values(
        RefusalCase{
            "xyzALREADY SUBMITTED",
            QStringLiteral("You have already submitted result for current available test. Try again in next exam.")},
        RefusalCase{"xyzalready", QStringLiteral("You have already submitted result for current available test. Try "
                                                 "again in next exam.")},
        RefusalCase{"xyzN/A    ", QStringLiteral("This test is not yet conducted.")},
        RefusalCase{"", QStringLiteral("Pleae check you internet connection")},
        RefusalCase{"xyz", QStringLiteral("Pleae check you internet connection")}));

TEST_F(OnlineScreenTest, AFailedDownloadKeepsThePassageAndLetsGetBePressedAgain) {
    // Only status 200 is accepted for this download, so a 404 counts as no reply at all and not as
    // an empty passage.
    reply = FetchReply{404, ""};
    get();
    ASSERT_EQ(ctx.dialogs.shown.size(), 2u);
    EXPECT_EQ(ctx.dialogs.shown[1].text, QStringLiteral("Pleae check you internet connection"));
    EXPECT_EQ(screen->passageBox()->bytes(), "A stored passage");
    EXPECT_FALSE(onlineTestRunning());
    // The button that opened the online controls stays off, but the exam list and GET remain, so
    // the second attempt starts from GET.
    EXPECT_FALSE(screen->onlineTestButton()->isEnabled());
    EXPECT_TRUE(screen->examList()->isVisible());
    EXPECT_TRUE(screen->getButton()->isVisible());
    // The same screen recovers once the service answers. The question is asked again, so another
    // Yes is queued.
    reply = FetchReply{200, "xyz" + kPassage};
    ctx.dialogs.answers.push_back(true);
    screen->getButton()->click();
    EXPECT_TRUE(onlineTestRunning());
}

TEST_F(OnlineScreenTest, AFailedProbeStopsBeforeTheDownload) {
    ctx.fetcher.answer = [](const FetchRequest& req) {
        // The probe replies with status 200 but with blanks alone, and that counts as a failure.
        // The download would have succeeded, so a second request would show up in the checks
        // below.
        return req.url.find("rollno=7948") != std::string::npos ? FetchReply{200, "   "} : FetchReply{200, "xyzText"};
    };
    get();
    ASSERT_EQ(ctx.fetcher.requests.size(), 1u);
    ASSERT_EQ(ctx.dialogs.shown.size(), 2u);
    EXPECT_EQ(ctx.dialogs.shown[1].text, QStringLiteral("Pleae check you internet connection"));
    EXPECT_EQ(screen->passageBox()->bytes(), "A stored passage");
    EXPECT_TRUE(screen->getButton()->isVisible());
    EXPECT_FALSE(onlineTestRunning());
}

// ---- The hidden online tests of the newer screens ----

struct HiddenOnlineCase {
    // Serves both as the name under which the registry opens the screen and as the name of the
    // test.
    const char* screen;
    // Checked for the probe only: the download goes to getTest2.php on all of these screens, the
    // Hindi ones included.
    const char* probePath;
    // Goes into the download address alone. The probe is sent with lan=0 whatever the screen.
    const char* lan;
    int minutes;
    const char* uploadQuestion;
};

// Covers screens that do not offer the online test on a button but still carry its code. They are
// opened by name from the registry, with the shipped tables, and each parameter row holds what
// differs between them.
class HiddenOnlineTest : public ::testing::TestWithParam<HiddenOnlineCase> {
protected:
    TestContext ctx;  // a copy of the program folder with the shipped passages
    ScreenRegistry registry;
    std::unique_ptr<test::StackHost> stack;
    // Once set it stays set for the whole GET, so a notice that shows during either of the two
    // requests is caught.
    bool waitShownDuringFetch = false;
    std::string body = "xyzThe whole reply. EN00007";

    void SetUp() override {
        registerTypingScreens(registry);
        stack = std::make_unique<test::StackHost>(registry, ctx.context);
        stack->window.show();
        ASSERT_TRUE(stack->openScreen(QString::fromLatin1(GetParam().screen)));
        ctx.fetcher.answer = [this](const FetchRequest& req) {
            // The answer function runs while the screen waits for the service, which is the moment
            // a waiting notice would be visible. A look after GET alone could miss it.
            waitShownDuringFetch = waitShownDuringFetch || screen()->pleaseWait()->isVisibleTo(screen());
            if (req.url.find("rollno=7948") != std::string::npos) return FetchReply{200, "ok"};
            return FetchReply{200, body};
        };
    }
    Test_Screen* screen() const { return qobject_cast<Test_Screen*>(stack->topScreen()); }
    void get() {
        ctx.dialogs.answers.push_back(true);
        // Calls the method directly, because these screens show no button for it. The exam list
        // stays on its first entry, hence testid=1 in the addresses.
        screen()->Get_Online_Test();
    }
};

TEST_P(HiddenOnlineTest, ThePlainFetchGivesTheWholeReplyWithoutAWaitingNotice) {
    const HiddenOnlineCase& c = GetParam();
    get();
    ASSERT_EQ(ctx.fetcher.requests.size(), 2u);
    const std::string host = "http://" + ctx.context.serviceHost;
    EXPECT_EQ(ctx.fetcher.requests[0].url, host + c.probePath + "?rollno=7948&trial=0&lan=0&testid=1");
    const FetchRequest& download = ctx.fetcher.requests[1];
    // Cut at the question mark to compare the path alone. The query is checked in parts below,
    // leaving out the roll number, which comes from the shipped tables.
    EXPECT_EQ(download.url.substr(0, download.url.find('?')), host + "/kestrine/typeTest/getTest2.php");
    EXPECT_NE(download.url.find(std::string("&trial=0&lan=") + c.lan + "&testid=1"), std::string::npos) << download.url;
    EXPECT_FALSE(download.requireStatus200);  // the plain client: no status is read
    EXPECT_TRUE(download.headers.empty());
    EXPECT_FALSE(waitShownDuringFetch);
    EXPECT_FALSE(screen()->pleaseWait()->isVisibleTo(screen()));
    // The whole reply is the passage: nothing is dropped.
    EXPECT_EQ(screen()->passageBox()->bytes(), body);
    EXPECT_EQ(ctx.state.testflags.onlinet, 1);
    EXPECT_EQ(screen()->minutes(), c.minutes);
    EXPECT_FALSE(screen()->myContentsButton()->isEnabled());
    // Time over asks the screen's own upload question.
    ctx.tickers.last()->tick();
    // One tick has already been made above, so the loop starts at 1 and the total is minutes * 60:
    // 900 ticks for the numeric screen's 15 minutes.
    for (int i = 1; i < c.minutes * 60; ++i) ctx.tickers.last()->tick();
    // No Yes is queued, so the question is answered No and remains the last message.
    EXPECT_EQ(ctx.dialogs.lastText().toStdString(), c.uploadQuestion);
}

TEST_P(HiddenOnlineTest, RefusalsAndAnEmptyReplyStartNoTest) {
    // There is no three-letter prefix here, because these screens take the reply as it comes.
    const std::pair<std::string, const char*> cases[] = {
        {"ALREADY", online::kAlreadySubmitted},
        {"n/a", online::kNotConducted},
        {"", online::kNoConnection},
    };
    // All three replies go to the same screen in turn, which also shows that a refusal does not
    // stop Get_Online_Test from asking again.
    for (const auto& [reply, message] : cases) {
        body = reply;
        // Emptied for each reply, so that the count of 1 below cannot include a message from an
        // earlier round.
        ctx.dialogs.shown.clear();
        get();
        EXPECT_EQ(ctx.dialogs.lastText().toStdString(), message) << reply;
        EXPECT_EQ(ctx.dialogs.count(QString::fromLatin1(message)), 1) << reply;
        EXPECT_EQ(screen()->passageBox()->bytes(), "") << reply;
        EXPECT_EQ(ctx.state.testflags.onlinet, 0) << reply;
    }
}

const char* const kStandardUpload =
    "Do you want to upload the result? (Once you submit the result, you can't submit it again.)";

// The two Hindi screens differ from the rest in three ways: they probe getTest.php, send lan=1,
// and ask a shorter upload question with a blank before its question mark.
INSTANTIATE_TEST_SUITE_P(
    Screens, HiddenOnlineTest,
    ::testing::Values(HiddenOnlineCase{"numeric", "/kestrine/typeTest/getTest2.php", "0", 15, kStandardUpload},
                      HiddenOnlineCase{"acdetailadv", "/kestrine/typeTest/getTest2.php", "0", 10, kStandardUpload},
                      HiddenOnlineCase{"hindiadv", "/kestrine/typeTest/getTest.php", "1", 10,
                                       "Do you want to upload the result ?"},
                      HiddenOnlineCase{"acdetail_ldc", "/kestrine/typeTest/getTest2.php", "0", 10, kStandardUpload},
                      HiddenOnlineCase{"hindi1_ldc", "/kestrine/typeTest/getTest.php", "1", 10,
                                       "Do you want to upload the result ?"}),
    [](const ::testing::TestParamInfo<HiddenOnlineCase>& info) { return std::string(info.param.screen); });

// ---- Against the loopback service, through the real HTTP client ----

class OnlineNetworkTest : public OnlineScreenTest {
protected:
    // A real HTTP server on this machine. The screen's requests pass through the real client, so
    // status codes, headers, delays and body sizes are tested as they travel, while dialogs and
    // ticks stay scripted.
    test::LoopbackService service;
    NetworkFetcher network;
    std::string downloadBody = "xyz" + kPassage;
    int downloadStatus = 200;
    HttpResponse probeReply{200, "ok"};
    // Lets a test describe the whole response, including a delay, silence or a streamed body,
    // which a status and a text cannot express.
    std::optional<HttpResponse> downloadReply;  // when set, in place of the two above

    void SetUp() override {
        OnlineScreenTest::SetUp();
        // The context holds references: the real client comes in through a second context.
        service.route(kDownloadPath, [this](const HttpRequest& r) {
            // Looks for the key before reading it, because at() throws when a query has no rollno.
            if (r.query.count("rollno") && r.query.at("rollno") == "7948") return probeReply;
            return downloadReply ? *downloadReply : HttpResponse{downloadStatus, downloadBody};
        });
        useHost(service.host());
    }
    void useHost(const std::string& address) {
        // The screen goes first because it was built over the context that the next line replaces.
        screen.reset();
        // Shares the state, tables and doubles of the fixture and swaps in just the address and
        // the real client. Calling it again gives a new screen on the given address.
        m_context = std::make_unique<Context>(Context{ctx.state, ctx.folder.path(), address, ctx.dialogs, ctx.browser,
                                                      network, ctx.sound, ctx.clock, ctx.tickers, ctx.machine, &host});
        screen = std::make_unique<Test_Screen>(*m_context, profiles::acdetail(), QStringLiteral("acdetail"));
        screen->open();
        screen->show();
    }
    std::unique_ptr<Context> m_context;
};

TEST_F(OnlineNetworkTest, TheDownloadedPassageBecomesTheTestPassage) {
    get(12);
    EXPECT_EQ(screen->passageBox()->bytes(), kPassage);
    EXPECT_TRUE(onlineTestRunning());
    ASSERT_EQ(service.requests().size(), 2u);
    const HttpRequest& download = service.requests()[1];
    EXPECT_EQ(download.path, kDownloadPath);
    // Compares the request line as the server received it, so changes made to the address on its
    // way through the client would show.
    EXPECT_EQ(download.target, std::string(kDownloadPath) + "?rollno=" +
                                   std::to_string(machineNumber(ctx.machine) + 9876) + "&trial=0&lan=0&testid=12");
    // The service keeps header names in lower case, whatever spelling the client sent.
    EXPECT_EQ(download.headers.at("user-agent"), online::kUserAgent);
    EXPECT_EQ(download.headers.at("accept"), "text/plain");
    // Queued before the last tick, because the upload question comes up inside it and the id is
    // handed over only after a Yes.
    ctx.dialogs.answers.push_back(true);
    tick(120);
    EXPECT_EQ(ctx.state.onlineres.rid, "EN00007");
}

TEST_F(OnlineNetworkTest, RefusalsAndAnEmptyReplyStartNoTest) {
    const std::pair<std::string, QString> cases[] = {
        {"xyzALREADY", QString::fromLatin1(online::kAlreadySubmitted)},
        {"xyzN/A", QString::fromLatin1(online::kNotConducted)},
        {"", QString::fromLatin1(online::kNoConnection)},
    };
    for (const auto& [body, message] : cases) {
        downloadBody = body;
        // A refusal removes GET from the screen, so the next reply needs a new one.
        useHost(service.host());
        ctx.dialogs.shown.clear();
        get();
        EXPECT_EQ(ctx.dialogs.lastText(), message) << body;
        EXPECT_EQ(screen->passageBox()->bytes(), "") << body;
        EXPECT_FALSE(onlineTestRunning()) << body;
    }
}

TEST_F(OnlineNetworkTest, AStatusOtherThan200IsAFailedDownload) {
    // The body is still a good passage. The status alone has to make the download fail, and the
    // stored passage has to stay.
    downloadStatus = 500;
    get();
    EXPECT_EQ(ctx.dialogs.lastText(), QString::fromLatin1(online::kNoConnection));
    EXPECT_EQ(screen->passageBox()->bytes(), "A stored passage");
    EXPECT_FALSE(onlineTestRunning());
}

TEST_F(OnlineNetworkTest, ARefusedConnectionGivesTheConnectionMessage) {
    // Nothing accepts the connection, so the probe already fails and the download is not reached.
    useHost(service.refusingHost());
    get();
    EXPECT_EQ(ctx.dialogs.lastText(), QString::fromLatin1(online::kNoConnection));
    EXPECT_EQ(screen->passageBox()->bytes(), "A stored passage");
    EXPECT_FALSE(onlineTestRunning());
}

TEST_F(OnlineNetworkTest, ADownloadFarPastItsCapIsNoConnectionAndIsNotHeld) {
    // An announced length could be turned down from the header alone. Without one, the client has
    // to notice while reading that the body has grown too long.
    for (const bool announced : {false, true}) {
        HttpResponse huge{200, "xyz" + kPassage};
        huge.streamed = test::kFarPastCap;
        huge.announceLength = announced;
        downloadReply = huge;
        useHost(service.host());
        ctx.dialogs.shown.clear();
        // Measures the peak during the call, not the memory held afterwards: a body read whole and
        // then freed would leave no trace once GET has returned.
        const long long growth = test::peakResidentGrowthKiB([&] { get(); });
        EXPECT_EQ(ctx.dialogs.lastText(), QString::fromLatin1(online::kNoConnection)) << announced;
        EXPECT_EQ(screen->passageBox()->bytes(), "A stored passage") << announced;
        EXPECT_FALSE(onlineTestRunning()) << announced;
        EXPECT_LT(growth, test::kBelowWholeKiB) << "KiB, length announced: " << announced;
    }
}

// The probe and the download of one GET share one deadline: a probe that takes most of it
// leaves the download only the rest. Real seconds against the loopback service.
TEST_F(OnlineNetworkTest, AProbeAnsweredLateLeavesTheDownloadOnlyTheRestOfTheDeadline) {
    // Nine of the ten seconds at most allowed, which leaves about one for a download that never
    // answers.
    probeReply.delay = std::chrono::milliseconds(9000);
    HttpResponse silent;
    silent.silent = true;
    downloadReply = silent;
    useHost(service.host());
    QElapsedTimer timer;
    timer.start();
    get();
    const qint64 elapsed = timer.elapsed();
    EXPECT_EQ(ctx.dialogs.lastText(), QString::fromLatin1(online::kNoConnection));
    ASSERT_EQ(service.requests().size(), 2u) << "the probe passed and the download was asked";
    EXPECT_GE(elapsed, 9000);
    // With a new ten-second deadline for the download, the two would take about 19 seconds
    // together. Half a second is left for slow machines.
    EXPECT_LT(elapsed, 10500);
    EXPECT_FALSE(onlineTestRunning());
}

// GET two seconds before the end of a running test, the service answering late: the one-second
// timer goes on firing while the screen waits, and the countdown holds. The old test does not end
// inside the fetch; the online test starts with its whole two minutes.
TEST_F(OnlineNetworkTest, ALateReplyDuringARunningTestHoldsTheCountdown) {
    HttpResponse late{200, downloadBody};
    // Half a second with a tick about every 20 ms offers far more ticks than the two seconds left
    // on the old test, so an unheld countdown would certainly run out.
    late.delay = std::chrono::milliseconds(500);
    downloadReply = late;
    useHost(service.host());
    screen->Start_Test();
    type("The cat ");
    tick(58);
    ASSERT_EQ(screen->countdownDisplay()->text(), QStringLiteral("0 : 2"));

    int ticksDuringFetch = 0;
    QTimer timer2;
    timer2.setInterval(20);
    // This fires only if the screen keeps the event loop running while it waits. Each firing plays
    // one second of the screen's clock.
    QObject::connect(&timer2, &QTimer::timeout, [&] {
        ++ticksDuringFetch;
        tick();
    });
    timer2.start();
    get();
    // Stopped before the checks, so that the single tick() further down is the only one to move
    // the new countdown.
    timer2.stop();

    // A loose lower bound for slow machines, yet above the two ticks that would have ended the old
    // test.
    EXPECT_GE(ticksDuringFetch, 5) << "the timer fired while the service was asked";
    EXPECT_EQ(ctx.dialogs.count(QStringLiteral("Time over.")), 0);
    EXPECT_EQ(ctx.state.testflags.stopornot, 0) << "the old test did not end";
    EXPECT_TRUE(onlineTestRunning());
    EXPECT_EQ(ctx.state.testcount.fm, 1);
    // The online test has its whole length: the ticks during the fetch were taken neither from the
    // old test nor from the new one.
    EXPECT_EQ(ctx.state.testcount.fs, 60);
    EXPECT_EQ(screen->passageBox()->bytes(), kPassage);
    tick();
    EXPECT_EQ(screen->countdownDisplay()->text(), QStringLiteral("1 : 59")) << "after GET the countdown runs again";
}

TEST(OnlineNetwork, AServiceThatNeverAnswersEndsTheDownloadAtItsDeadline) {
    TestContext ctx{true};
    test::LoopbackService service;
    // The probe must pass for the download to be asked: a double answers it, the real client
    // takes the download to the service that never answers.
    class ProbeThenNetwork final : public Fetcher {
    public:
        // The real client, used for whatever is not the probe. The silent service could not answer
        // a probe, and the download would then never be tried.
        NetworkFetcher network;
        FetchReply get(const FetchRequest& r) override {
            if (r.url.find("rollno=7948") != std::string::npos) return {200, "ok"};
            return network.get(r);
        }
    } fetcher;
    // The host at the end is left out: fetchOnlineTest is called directly and no screen is opened.
    Context c{ctx.state, ctx.folder.path(), service.silentHost(), ctx.dialogs, ctx.browser, fetcher,
              ctx.sound, ctx.clock,         ctx.tickers,          ctx.machine};
    QElapsedTimer timer;
    timer.start();
    // A deadline of 300 ms is passed in, so the test does not have to sit out the regular one.
    const auto body = online::fetchOnlineTest(c, profiles::acdetail().online, 1, std::chrono::milliseconds(300));
    // No value means that the fetch failed. The message has been shown by then, so the caller gets
    // nothing to treat as an empty passage.
    EXPECT_FALSE(body.has_value());
    EXPECT_EQ(ctx.dialogs.lastText(), QString::fromLatin1(online::kNoConnection));
    // Generous bound: the point is that it returns, not how fast.
    EXPECT_LT(timer.elapsed(), 5000);
}

}  // namespace
}  // namespace vandrel
