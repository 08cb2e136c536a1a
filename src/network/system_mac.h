#pragma once
// The MAC address of the first network adapter that is up, not loopback, has a hardware address
// and an IP address, as "AA:BB:CC:DD:EE:FF"; nothing when no adapter qualifies.
#include <optional>
#include <string>

namespace vandrel {

std::optional<std::string> systemMacAddress();

}  // namespace vandrel
