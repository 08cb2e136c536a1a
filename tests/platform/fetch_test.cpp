#include "platform/fetch.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "support/loopback_service.h"
#include "support/process_memory.h"

using namespace vandrel;

TEST(NetworkFetch, ReturnsTheBodyAsBytesAndSendsTheHeaders) {
    test::LoopbackService service;
    // The length 5 is given because the body holds a zero byte. Built from the bare literal, the
    // string would stop after "ab\xE9", and the test would no longer show that bytes pass through
    // unchanged.
    service.route("/t", test::HttpResponse{200, std::string("ab\xE9\x00z", 5)});
    NetworkFetcher fetcher;
    const FetchReply reply = fetcher.get({"http://" + service.host() + "/t?x=1", {{"X-Test", "yes"}}, true});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, std::string("ab\xE9\x00z", 5));
    // Stops the test if nothing arrived, as the lines below index the first request. The header
    // goes out as X-Test and is looked up in lower case.
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0].headers.at("x-test"), "yes");
    EXPECT_EQ(service.requests()[0].query.at("x"), "1");
}

TEST(NetworkFetch, EveryFailureReadsAsEmpty) {
    test::LoopbackService service;
    service.route("/gone", test::HttpResponse{404, "missing"});
    service.route("/odd", test::HttpResponse{201, "created"});
    NetworkFetcher fetcher;
    EXPECT_EQ(fetcher.fetchText("http://" + service.host() + "/gone"), "");
    EXPECT_EQ(fetcher.fetchText("http://" + service.refusingHost() + "/t"), "");
    EXPECT_EQ(fetcher.fetchText("not an address"), "");
    // A status other than 200 is refused only where the caller demands 200.
    EXPECT_EQ(fetcher.get({"http://" + service.host() + "/odd", {}, false}).body, "created");
    // The same 201 reply as above: only the last field of the request differs, and it turns
    // "created" into an empty body.
    EXPECT_EQ(fetcher.get({"http://" + service.host() + "/odd", {}, true}).body, "");
}

TEST(NetworkFetch, AServiceThatNeverAnswersEndsAtTheDeadline) {
    test::LoopbackService service;
    NetworkFetcher fetcher;
    QElapsedTimer timer;
    timer.start();
    const FetchReply reply =
        fetcher.get({"http://" + service.silentHost() + "/t", {}, false, std::chrono::milliseconds(300)});
    EXPECT_EQ(reply.body, "");
    // Generous bound: the point is that it returns at all, not how fast.
    EXPECT_LT(timer.elapsed(), 5000);
}

// ---- Replies past their cap ----

TEST(NetworkFetch, AReplyPastItsCapFailsAndIsNotHeld) {
    struct Case {
        const char* what;
        bool announceLength;
        int status;
        bool requireStatus200;
    };
    const Case cases[] = {
        {"announced length", true, 200, true},
        {"no length, ends with the connection", false, 200, true},
        {"refused status", false, 500, true},
        {"no status demanded", false, 200, false},
    };
    // Service and fetcher are new for each case, so no route or connection carries over from the
    // one before.
    for (const Case& c : cases) {
        test::LoopbackService service;
        test::HttpResponse huge{c.status, "abc"};
        huge.streamed = test::kFarPastCap;
        huge.announceLength = c.announceLength;
        service.route("/big", huge);
        NetworkFetcher fetcher;
        // Starts with values no fetch should leave behind: if the reply were never assigned,
        // "unset" would fail the check for an empty body.
        FetchReply reply{-1, "unset"};
        const long long growth = test::peakResidentGrowthKiB([&] {
            reply = fetcher.get({"http://" + service.host() + "/big", {}, c.requireStatus200});
        });
        EXPECT_TRUE(reply.body.empty()) << c.what << ": " << reply.body.size() << " bytes";
        // Holds even where the service answered 200: a reply past its cap must not look like a
        // success.
        EXPECT_NE(reply.status, 200) << c.what;
        EXPECT_LT(growth, test::kBelowWholeKiB) << c.what;
    }
}

TEST(NetworkFetch, TheCapIsTheLongestReplyTaken) {
    test::LoopbackService service;
    service.route("/ten", test::HttpResponse{200, "0123456789"});
    NetworkFetcher fetcher;
    FetchRequest request;
    request.url = "http://" + service.host() + "/ten";
    // The cap is inclusive: ten bytes pass under a limit of 10, while under 9 the whole reply is
    // dropped instead of being cut to nine bytes.
    request.limit = 10;
    EXPECT_EQ(fetcher.get(request).body, "0123456789");
    request.limit = 9;
    const FetchReply cut = fetcher.get(request);
    EXPECT_EQ(cut.body, "");
    EXPECT_EQ(cut.status, 0) << "a reply past its cap counts as no reply";
}

TEST(NetworkFetch, AHeadRequestReadsItsHeadAndStops) {
    test::LoopbackService service;
    test::HttpResponse huge{200, "head"};
    huge.streamed = test::kFarPastCap;
    // With no length announced, the fetcher cannot tell from the headers that the body is too long
    // and has to stop while reading.
    huge.announceLength = false;
    service.route("/big", huge);
    NetworkFetcher fetcher;
    FetchRequest request;
    request.url = "http://" + service.host() + "/big";
    request.limit = kHeadLimit;
    request.overLimit = OverLimit::KeepHead;
    FetchReply reply;
    const long long growth = test::peakResidentGrowthKiB([&] { reply = fetcher.get(request); });
    EXPECT_EQ(reply.status, 200);
    ASSERT_EQ(reply.body.size(), kHeadLimit);
    EXPECT_EQ(reply.body.substr(0, 6), "headxx");
    // The search starts at index 4, just behind "head", so everything after those four letters
    // must be the streamed filler 'x'.
    EXPECT_EQ(reply.body.find_first_not_of('x', 4), std::string::npos);
    EXPECT_LT(growth, test::kBelowWholeKiB);

    // A head shorter than the cap is the whole reply.
    service.route("/short", test::HttpResponse{200, "short"});
    request.url = "http://" + service.host() + "/short";
    EXPECT_EQ(fetcher.get(request).body, "short");
}

TEST(NetworkFetch, NoTimeLeftSendsNoRequest) {
    test::LoopbackService service;
    service.route("/t", test::HttpResponse{200, "body"});
    NetworkFetcher fetcher;
    const ActionDeadline spent(std::chrono::milliseconds(0));
    EXPECT_EQ(spent.remaining(), std::chrono::milliseconds(0));
    // A remaining time of zero has to mean "too late" and not "no limit"; the empty request list
    // below shows that nothing was sent.
    EXPECT_EQ(fetcher.get({"http://" + service.host() + "/t", {}, false, spent.remaining()}).body, "");
    EXPECT_TRUE(service.requests().empty());
}

// A message box opened while a request runs (the countdown's "Time over." was one) keeps the
// request's reply alive past its end. Each way a request ends must end it once: Qt reports a
// second end of one reply as "this method must only be called once".
namespace {
std::vector<QString> g_qtMessages;
void recordQtMessage(QtMsgType, const QMessageLogContext&, const QString& text) { g_qtMessages.push_back(text); }
}  // namespace

TEST(NetworkFetch, ARequestEndsOnceWhileAMessageBoxRunsInsideIt) {
    struct Case {
        const char* what;
        test::HttpResponse response;
        FetchRequest request;  // its address is filled in below
        bool silentHost;
        int status;
        const char* body;
    };
    test::HttpResponse late{200, "late"};
    late.delay = std::chrono::milliseconds(250);
    test::HttpResponse streamed{200, "abc"};
    streamed.streamed = std::uint64_t{8} << 20;
    streamed.announceLength = false;
    const auto head = [] {
        FetchRequest r;
        r.limit = 4;
        r.overLimit = OverLimit::KeepHead;
        return r;
    };
    const auto capped = [] {
        FetchRequest r;
        r.limit = 4;
        return r;
    };
    const auto within = [](int ms) {
        FetchRequest r;
        r.deadline = std::chrono::milliseconds(ms);
        return r;
    };
    const auto status200 = [] {
        FetchRequest r;
        r.requireStatus200 = true;
        return r;
    };
    const Case cases[] = {
        {"refused status", {404, "missing"}, status200(), false, 404, ""},
        {"status taken as it is", {404, "missing"}, FetchRequest{}, false, 404, ""},
        {"announced length past the cap", {200, "too long"}, capped(), false, 0, ""},
        {"streamed past the cap", streamed, capped(), false, 0, ""},
        {"head read", streamed, head(), false, 200, "abcx"},
        {"deadline, no answer", {}, within(100), true, 0, ""},
        {"deadline, answer after it", late, within(100), false, 0, ""},
        {"answer in time", late, within(2000), false, 200, "late"},
    };
    for (const Case& c : cases) {
        test::LoopbackService service;
        service.route("/t", c.response);
        FetchRequest request = c.request;
        request.url = "http://" + (c.silentHost ? service.silentHost() : service.host()) + "/t";
        // The box opens as the request starts and stays open past its end.
        bool boxShown = false;
        QTimer::singleShot(0, [&] {
            boxShown = true;
            QEventLoop box;
            QTimer::singleShot(400, &box, &QEventLoop::quit);
            box.exec();
        });
        g_qtMessages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(recordQtMessage);
        const FetchReply reply = NetworkFetcher().get(request);
        qInstallMessageHandler(previous);
        EXPECT_TRUE(boxShown) << c.what;
        EXPECT_EQ(reply.status, c.status) << c.what;
        EXPECT_EQ(reply.body, c.body) << c.what;
        for (const QString& m : g_qtMessages) ADD_FAILURE() << c.what << ": Qt says " << m.toStdString();
    }
}
