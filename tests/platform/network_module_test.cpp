/*
 * Sends HTTP requests and a MAC address lookup through a module looked for in a folder given to
 * the constructor, against a loopback service that records what reached it. The same calls are
 * then made with a folder that lacks the module, where they must give plain failure values. The
 * rule for choosing an adapter takes its list as an argument, so it is checked on made-up
 * adapters, without regard to the machine's own.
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
    // The body the service sent with the 404 is dropped, so an error page cannot pass for text.
    EXPECT_EQ(fetcher.get({"http://" + service.host() + "/gone", {}, true}).body, "");
    // An assertion that stops the test, since the next line indexes the list.
    ASSERT_EQ(service.requests().size(), 2u);
    EXPECT_EQ(service.requests()[0].headers.at("x-test"), "yes");
}

TEST(ModuleFetcher, WithoutTheModuleEveryRequestFails) {
    test::LoopbackService service;
    service.route("/t", test::HttpResponse{200, "passage"});
    ModuleFetcher fetcher(kProgram / "nowhere");
    // 0 is no HTTP status, so it tells a request that got no reply from one the server refused.
    EXPECT_EQ(fetcher.get({"http://" + service.host() + "/t", {}, false}).status, 0);
    EXPECT_EQ(fetcher.fetchText("http://" + service.host() + "/t"), "");
    EXPECT_TRUE(service.requests().empty());
}

// The rule on adapters of every kind, so it is checked where no real adapter qualifies (as in CI).
TEST(SystemMacAddress, TheFirstAdapterUpNotLoopbackWithAHardwareAndAnIpAddressGivesTheMac) {
    const NetworkAdapter good{
        .up = true, .loopback = false, .hardwareAddress = "0a:1b:2c:3d:4e:5f", .hasIpAddress = true};
    const NetworkAdapter other{
        .up = true, .loopback = false, .hardwareAddress = "AA:BB:CC:DD:EE:01", .hasIpAddress = true};
    // The variants carry another MAC than `good`, so one chosen by mistake shows up in the result.
    // `change` runs last, or it could not blank or zero that address.
    auto with = [&](auto change) {
        NetworkAdapter a = good;
        a.hardwareAddress = "11:22:33:44:55:66";
        change(a);
        return a;
    };
    const NetworkAdapter down = with([](NetworkAdapter& a) { a.up = false; });
    const NetworkAdapter loopback = with([](NetworkAdapter& a) { a.loopback = true; });
    const NetworkAdapter noHardware = with([](NetworkAdapter& a) { a.hardwareAddress = ""; });
    const NetworkAdapter zeroHardware = with([](NetworkAdapter& a) { a.hardwareAddress = "00:00:00:00:00:00"; });
    const NetworkAdapter noIp = with([](NetworkAdapter& a) { a.hasIpAddress = false; });
    struct Case {
        const char* what;
        std::vector<NetworkAdapter> adapters;
        std::optional<std::string> mac;
    };
    const Case cases[] = {
        {"no adapter", {}, std::nullopt},
        {"one that qualifies, in capitals", {good}, "0A:1B:2C:3D:4E:5F"},
        {"the first of two that qualify", {other, good}, "AA:BB:CC:DD:EE:01"},
        {"down, loopback, no or zero hardware address, no IP: none qualifies",
         {down, loopback, noHardware, zeroHardware, noIp},
         std::nullopt},
        {"each one that fails is passed over",
         {down, loopback, noHardware, zeroHardware, noIp, good},
         "0A:1B:2C:3D:4E:5F"},
    };
    for (const Case& c : cases) EXPECT_EQ(firstQualifyingMac(c.adapters), c.mac) << c.what;
}

TEST(SystemMachineIdentity, TheModuleReadsTheSameMacAddressAsTheNetworkLibrary) {
    // Holds without a network too: where no adapter qualifies, both sides are nullopt.
    EXPECT_EQ(SystemMachineIdentity(kProgram).macAddress(), systemMacAddress());
    EXPECT_EQ(SystemMachineIdentity(kProgram / "nowhere").macAddress(), std::nullopt);
}

}  // namespace
