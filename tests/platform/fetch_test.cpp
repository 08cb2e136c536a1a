#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "platform/fetch.h"
#include "support/loopback_service.h"

using namespace vandrel;

TEST(NetworkFetch, ReturnsTheBodyAsBytesAndSendsTheHeaders) {
    test::LoopbackService service;
    service.route("/t", test::HttpResponse{200, std::string("ab\xE9\x00z", 5)});
    NetworkFetcher fetcher;
    const FetchReply reply = fetcher.get({"http://" + service.host() + "/t?x=1", {{"X-Test", "yes"}}, true});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, std::string("ab\xE9\x00z", 5));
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
    EXPECT_EQ(fetcher.get({"http://" + service.host() + "/odd", {}, true}).body, "");
}

TEST(NetworkFetch, AServiceThatNeverAnswersEndsAtTheDeadline) {
    test::LoopbackService service;
    NetworkFetcher fetcher;
    QElapsedTimer timer;
    timer.start();
    const FetchReply reply = fetcher.get({"http://" + service.silentHost() + "/t", {}, false, std::chrono::milliseconds(300)});
    EXPECT_EQ(reply.body, "");
    // Generous bound: the point is that it returns at all, not how fast.
    EXPECT_LT(timer.elapsed(), 5000);
}
