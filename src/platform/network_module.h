#pragma once
// The network module of the program folder: the web requests and the MAC address, with Qt
// Network, loaded at the first request.
#include <filesystem>
#include <memory>
#include <string>

#include "fetch.h"

namespace vandrel {

// The program's fetcher: a NetworkFetcher of the module, made at the first request. Without the
// module every request fails (an empty reply).
class ModuleFetcher final : public Fetcher {
public:
    explicit ModuleFetcher(std::filesystem::path moduleFolder);
    ~ModuleFetcher() override;
    FetchReply get(const FetchRequest& request) override;

private:
    std::filesystem::path m_moduleFolder;
    bool m_tried = false;
    std::unique_ptr<Fetcher> m_fetcher;
};

inline constexpr const char* kNetworkModule = "vandrel_network";
// Entries: a new NetworkFetcher; the MAC address into `mac` (false: no adapter qualifies).
using MakeNetworkFetcher = Fetcher* (*)();
inline constexpr const char* kMakeNetworkFetcher = "vandrelMakeNetworkFetcher";
using MacAddressEntry = bool (*)(std::string* mac);
inline constexpr const char* kMacAddressEntry = "vandrelMacAddress";

}  // namespace vandrel
