/*
 * Exercises the requests to the web service and the numbers that go into them: address building,
 * the machine and roll numbers, the connection probe, the online results page and the update
 * check. Most tests replace the network, dialogs, browser and machine identity with scripted
 * objects, then inspect the recorded requests, messages and opened addresses. Two probe tests use
 * the real NetworkFetcher against a loopback service, because reading a reply and limiting its
 * size happen there. The results page builds on the other parts: it probes first and opens an
 * address with the roll number if the probe passes.
 */
#include "services/web_requests.h"

#include <gtest/gtest.h>

#include "platform/fetch.h"
#include "platform/table.h"
#include "services/table_layouts.h"
#include "support/loopback_service.h"
#include "support/process_memory.h"
#include "support/program_folder.h"

using namespace vandrel;

namespace {

// Independent count for the expected values: sumOf("1234") is 49 + 50 + 51 + 52 = 202. Going
// through unsigned char keeps bytes above 127 from counting as negative where char is signed.
std::int64_t sumOf(std::string_view s) {
    std::int64_t n = 0;
    for (unsigned char c : s) n += c;
    return n;
}

// Opens reg rather than creating it, so the folder must already hold that table. A failing ASSERT
// leaves this helper but not the calling test, and it compiles here because the function returns
// void.
void storeMobile(const std::filesystem::path& folder, const std::string& mob) {
    Table reg = Table::open(folder, "reg");
    reg.setLayout(layouts::reg());
    Record r = reg.blankRecord();
    r.setText("mob", mob);
    ASSERT_TRUE(reg.append(r));
}

}  // namespace

TEST(WebAddress, ValuesArePercentEncodedOverTheirBytesInKeyOrder) {
    // Parameters keep the order in which they are given, not alphabetical order. The single byte
    // E9 becomes %E9 with no conversion to UTF-8, and a blank becomes %20 rather than a plus sign.
    EXPECT_EQ(serviceAddress("https", "h.example", "/typeTest/submit.php",
                             {{"email", "a+b&c@x"}, {"accuracy", "90.00"}, {"name", std::string("r\xE9 s")}}),
              "https://h.example/typeTest/submit.php?email=a%2Bb%26c%40x&accuracy=90.00&name=r%E9%20s");
    // Without parameters there is no trailing question mark.
    EXPECT_EQ(serviceAddress("https", "h.example", "/"), "https://h.example/");
}

TEST(MachineNumber, SumsTheCharacterCodesOfSerialAndAdapter) {
    test::FixedMachineIdentity m;
    struct Case {
        std::optional<std::int32_t> serial;
        std::optional<std::string> mac;
        std::int64_t expected;
    };
    // The serial's character sum is multiplied before the offset is added, while the adapter's sum
    // is added unmultiplied and without its colons. "AABBCC001122" adds 690, and "-1234" sums to
    // 45 + 202 = 247.
    const Case cases[] = {
        {1234, "AA:BB:CC:00:11:22", sumOf("1234") * kMachineMultiplier + kMachineOffset + sumOf("AABBCC001122")},
        // A negative serial brings the code of "-".
        {-1234, std::nullopt, sumOf("-1234") * kMachineMultiplier + kMachineOffset},
        // An unreadable serial leaves the offset alone; no adapter adds nothing.
        {std::nullopt, std::nullopt, kMachineOffset},
        {std::nullopt, "01:02:03:04:05:06", kMachineOffset + sumOf("010203040506")},
    };
    for (const auto& c : cases) {
        m.serial = c.serial;
        m.mac = c.mac;
        EXPECT_EQ(machineNumber(m), c.expected);
    }
    // The order of the serial's digits does not matter.
    m.mac.reset();
    // 4321 and 1234 both sum to 202, so different serials can share one machine number.
    m.serial = 4321;
    const auto a = machineNumber(m);
    m.serial = 1234;
    EXPECT_EQ(machineNumber(m), a);
}

TEST(RollNumber, AddsTheFirstFourDigitsOfTheMobileNumber) {
    test::TestContext t(true);
    t.machine.serial = 77;
    const std::int64_t machine = machineNumber(t.machine);
    EXPECT_EQ(rollNumber(t.machine, t.folder.path()), machine) << "no reg record: the machine number alone";
    storeMobile(t.folder.path(), "0123456789");
    // The first four digits "0123" are read as a decimal number, so the leading zero adds nothing
    // and the sum grows by 123.
    EXPECT_EQ(rollNumber(t.machine, t.folder.path()), machine + 123);
    // The roll number stays within the ten characters of the roll-number line.
    t.machine.serial = std::numeric_limits<std::int32_t>::min();
    // Twelve F digits add 12 * 70 = 840, and the lowest serial is eleven characters long with its
    // minus sign. The bound below is the smallest eleven-digit number, and the mobile number
    // stored above still counts.
    t.machine.mac = "FF:FF:FF:FF:FF:FF";
    EXPECT_LT(rollNumber(t.machine, t.folder.path()), 10000000000LL);
}

// Leading blanks are skipped and reading stops at the first other character, so "  98x7" gives 98,
// not 987. Text without leading digits gives 0, which a caller cannot tell from a real zero.
TEST(LeadingNumber, ReadsLikeVal) {
    EXPECT_EQ(leadingNumber("0123"), 123);
    EXPECT_EQ(leadingNumber("  98x7"), 98);
    EXPECT_EQ(leadingNumber(""), 0);
    EXPECT_EQ(leadingNumber("ab"), 0);
}

TEST(Probe, AnEmptyOrWhiteSpaceReplyFailsWithItsMessage) {
    for (const char* body : {"", "   ", "\t", "\r\n", "\n", " \t\r\n \n"}) {
        test::ScriptedDialogs dialogs;
        test::ScriptedFetcher fetcher;
        // The status is 200 for each body, so the text alone decides whether the probe passes.
        fetcher.answer = [&](const FetchRequest&) { return FetchReply{200, body}; };
        EXPECT_FALSE(probeConnection(fetcher, dialogs, "http://h/x"));
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, "Pleae check you internet connection");
        EXPECT_EQ(dialogs.shown[0].title, "Message");
    }
    for (const char* body : {"ok", "\r\n\tok\n"}) {
        test::ScriptedDialogs dialogs;
        test::ScriptedFetcher fetcher;
        fetcher.answer = [&](const FetchRequest&) { return FetchReply{200, body}; };
        EXPECT_TRUE(probeConnection(fetcher, dialogs, "http://h/x"));
        EXPECT_TRUE(dialogs.shown.empty());
        // Only the head of the reply is asked for, within one action's time.
        ASSERT_EQ(fetcher.requests.size(), 1u);
        EXPECT_EQ(fetcher.requests[0].limit, kHeadLimit);
        EXPECT_EQ(fetcher.requests[0].overLimit, OverLimit::KeepHead);
        // Checking a range lets the probe hand on less than the full action time, but not zero.
        EXPECT_GT(fetcher.requests[0].deadline.count(), 0);
        EXPECT_LE(fetcher.requests[0].deadline, kActionDeadline);
    }
}

// Through the real client against the loopback service.
TEST(Probe, TheServiceItselfAnsweringWhiteSpaceIsNoAnswer) {
    test::LoopbackService service;
    service.route("/blank", test::HttpResponse{200, " \t\r\n\r\n\t "});
    service.route("/word", test::HttpResponse{200, "\r\nok\r\n"});
    NetworkFetcher fetcher;
    test::ScriptedDialogs dialogs;
    EXPECT_FALSE(probeConnection(fetcher, dialogs, "http://" + service.host() + "/blank"));
    EXPECT_EQ(dialogs.lastText(), "Pleae check you internet connection");
    // Both probes share one dialog recorder; without clearing it the first message would fail the
    // check below.
    dialogs.shown.clear();
    EXPECT_TRUE(probeConnection(fetcher, dialogs, "http://" + service.host() + "/word"));
    EXPECT_TRUE(dialogs.shown.empty());
}

// A probe answered at length passes on its head and reads no further.
TEST(Probe, AHugeReplyIsReadOnlyAsFarAsItsHead) {
    struct Case {
        char filler;
        bool passes;
    };
    for (const Case c : {Case{'x', true}, Case{' ', false}}) {
        test::LoopbackService service;
        test::HttpResponse huge{200, ""};
        huge.streamed = test::kFarPastCap;
        huge.filler = c.filler;
        // With no length announced, the client cannot refuse the reply by its header and has to
        // stop while reading.
        huge.announceLength = false;
        service.route("/big", huge);
        NetworkFetcher fetcher;
        test::ScriptedDialogs dialogs;
        // Starts as the opposite of the expected result, so a probe that never ran would fail the
        // test.
        bool passed = !c.passes;
        const long long growth = test::peakResidentGrowthKiB(
            [&] { passed = probeConnection(fetcher, dialogs, "http://" + service.host() + "/big"); });
        EXPECT_EQ(passed, c.passes) << "filler '" << c.filler << "'";
        EXPECT_EQ(dialogs.shown.size(), c.passes ? 0u : 1u);
        // Holding the whole streamed body in memory would push the peak up, which the returned
        // result alone would not show.
        EXPECT_LT(growth, test::kBelowWholeKiB) << "KiB";
    }
}

TEST(OnlineResults, ProbesThenOpensTheResultsPageWithTheRollNumber) {
    test::TestContext t(true);
    t.context.serviceHost = "svc.test";
    // A default-constructed reply stands for a failed connection, and the probe must treat it like
    // a blank one.
    t.fetcher.answer = [](const FetchRequest&) { return FetchReply{}; };
    showOnlineResults(t.context);
    EXPECT_TRUE(t.browser.opened.empty()) << "no connection: nothing opens";
    EXPECT_EQ(t.dialogs.lastText(), "Pleae check you internet connection");
    ASSERT_EQ(t.fetcher.requests.size(), 1u);
    EXPECT_EQ(t.fetcher.requests[0].url, "http://svc.test/typeTest/getTest.php?rollno=7948&trial=0&lan=0");

    t.fetcher.answer = [](const FetchRequest&) { return FetchReply{200, "x"}; };
    showOnlineResults(t.context);
    ASSERT_EQ(t.browser.opened.size(), 1u);
    // No mobile number is stored in this folder, so the roll number equals the machine number.
    EXPECT_EQ(t.browser.opened[0], "http://svc.test/typeTest?roll=" + std::to_string(machineNumber(t.machine)));
}

TEST(UpdateCheck, ATrimmedCongratulationMeansCurrent) {
    struct Case {
        const char* reply;
        bool current;
    };
    // After leading white space is dropped, the reply must begin with all 14 characters of "<h1>
    // Congrates"; what follows is ignored. "<h1> Congrate" is one short, and "<h1>Congrates!!"
    // lacks the blank. An empty reply counts as not current and opens the page without a message.
    const Case cases[] = {{"<h1> Congrates, latest", true}, {"   <h1> Congrates", true},
                          {"\r\n\t <h1> Congrates", true},  {"\r\n<h1> Congrat\r\n", false},
                          {"<h1> Congrate", false},         {"", false},
                          {"<h1>Congrates!!", false}};
    for (const auto& c : cases) {
        test::TestContext t(true);
        t.context.serviceHost = "svc.test";
        const std::string reply = c.reply;
        t.fetcher.answer = [&](const FetchRequest&) { return FetchReply{200, reply}; };
        updateCheck(t.context);
        EXPECT_EQ(t.fetcher.requests.at(0).url, "http://svc.test/checkupdate.php?ver=2.0");
        if (c.current) {
            EXPECT_TRUE(t.browser.opened.empty()) << c.reply;
            EXPECT_EQ(t.dialogs.lastText(), "You are already using latest version.");
        } else {
            ASSERT_EQ(t.browser.opened.size(), 1u) << c.reply;
            // The page opens with ver=1.1 although the request above asks with ver=2.0; the two
            // values are separate and both are fixed here.
            EXPECT_EQ(t.browser.opened[0], "http://svc.test/checkupdate.php?ver=1.1");
            EXPECT_TRUE(t.dialogs.shown.empty());
        }
    }
}
