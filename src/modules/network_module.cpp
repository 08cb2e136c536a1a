// The network module: the web requests and the MAC address over Qt Network.
#include <QtGlobal>

#include "network/system_mac.h"
#include "platform/fetch.h"

extern "C" Q_DECL_EXPORT vandrel::Fetcher* vandrelMakeNetworkFetcher() { return new vandrel::NetworkFetcher; }

extern "C" Q_DECL_EXPORT bool vandrelMacAddress(std::string* mac) {
    const auto found = vandrel::systemMacAddress();
    if (found) *mac = *found;
    return found.has_value();
}
