/*
 * Takes the adapters in the order Qt lists them and returns at the first that passes every test,
 * so with several adapters up that order decides which address is reported.
 */
#include "system_mac.h"

#include <QNetworkInterface>

namespace vandrel {

std::optional<std::string> systemMacAddress() {
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (!(flags & QNetworkInterface::IsUp) || (flags & QNetworkInterface::IsLoopBack)) continue;
        const QString mac = nic.hardwareAddress();
        if (mac.isEmpty() || mac == QStringLiteral("00:00:00:00:00:00")) continue;
        if (nic.addressEntries().isEmpty()) continue;
        return mac.toUpper().toStdString();
    }
    return std::nullopt;
}

}  // namespace vandrel
