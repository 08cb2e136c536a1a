/*
 * Checks that fetches and the MAC address lookup work through a module looked up in a given
 * program folder. Each class is also pointed at a folder without the module, where it must report
 * failure in its ordinary result: status 0, empty text or no address.
 */
#include "platform/network_module.h"

#include <gtest/gtest.h>

#include "network/system_mac.h"
#include "platform/machine_identity.h"
#include "support/loopback_service.h"

using namespace vandrel;

namespace {

const std::filesystem::path kProgram = VANDREL_TEST_PROGRAM_DIR;

TEST(ModuleFetcher, RequestsGoThroughTheNetworkModule) {
    test::LoopbackService service;
    service.route("/t", test::HttpResponse{200, "passage"});
    service.route("/gone", test::HttpResponse{404, "missing"});
    ModuleFetcher fetcher(kProgram);
    const FetchReply reply = fetcher.get({"http://" + service.host() + "/t", {{"X-Test", "yes"}}, true});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "passage");
    EXPECT_EQ(fetcher.get({"http://" + service.host() + "/gone", {}, true}).body, "");
    // The refused 404 request counts too: it did reach the service, and only its body was withheld
    // from the caller.
    ASSERT_EQ(service.requests().size(), 2u);
    EXPECT_EQ(service.requests()[0].headers.at("x-test"), "yes");
}

TEST(ModuleFetcher, WithoutTheModuleEveryRequestFails) {
    test::LoopbackService service;
    service.route("/t", test::HttpResponse{200, "passage"});
    ModuleFetcher fetcher(kProgram / "nowhere");
    EXPECT_EQ(fetcher.get({"http://" + service.host() + "/t", {}, false}).status, 0);
    EXPECT_EQ(fetcher.fetchText("http://" + service.host() + "/t"), "");
    // The route exists and would have answered, so the empty list shows that no request goes out
    // by another way when the module is absent.
    EXPECT_TRUE(service.requests().empty());
}

TEST(SystemMachineIdentity, TheModuleReadsTheSameMacAddressAsTheNetworkLibrary) {
    EXPECT_EQ(SystemMachineIdentity(kProgram).macAddress(), systemMacAddress());
    EXPECT_EQ(SystemMachineIdentity(kProgram / "nowhere").macAddress(), std::nullopt);
}

}  // namespace
