#pragma once
// The MAC address of the first network adapter that is up, not loopback, has a hardware address
// and an IP address, as "AA:BB:CC:DD:EE:FF"; nothing when no adapter qualifies.
#include <optional>
#include <string>
#include <vector>

namespace vandrel {

// What the rule looks at of one adapter, in the order the system lists them.
struct NetworkAdapter {
    bool up = false;
    bool loopback = false;
    std::string hardwareAddress;  // as the system writes it, "" when it has none
    bool hasIpAddress = false;
};

std::optional<std::string> firstQualifyingMac(const std::vector<NetworkAdapter>& adapters);

std::optional<std::string> systemMacAddress();

}  // namespace vandrel
