#include "system_mac.h"

#include <QNetworkInterface>

#include <algorithm>
#include <cctype>

namespace vandrel {

std::optional<std::string> firstQualifyingMac(const std::vector<NetworkAdapter>& adapters) {
    for (const NetworkAdapter& a : adapters) {
        if (!a.up || a.loopback || !a.hasIpAddress) continue;
        const std::string& mac = a.hardwareAddress;
        if (mac.empty() || mac == "00:00:00:00:00:00") continue;
        std::string upper = mac;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return upper;
    }
    return std::nullopt;
}

std::optional<std::string> systemMacAddress() {
    std::vector<NetworkAdapter> adapters;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        adapters.push_back({.up = flags.testFlag(QNetworkInterface::IsUp),
                            .loopback = flags.testFlag(QNetworkInterface::IsLoopBack),
                            .hardwareAddress = nic.hardwareAddress().toStdString(),
                            .hasIpAddress = !nic.addressEntries().isEmpty()});
    }
    return firstQualifyingMac(adapters);
}

}  // namespace vandrel
