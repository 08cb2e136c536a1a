#include "network_module.h"

#include "module.h"
#include "nested_loop.h"

namespace vandrel {

ModuleFetcher::ModuleFetcher(std::filesystem::path moduleFolder) : m_moduleFolder(std::move(moduleFolder)) {}

ModuleFetcher::~ModuleFetcher() = default;

FetchReply ModuleFetcher::get(const FetchRequest& request) {
    if (!m_tried) {
        m_tried = true;
        if (auto make =
                reinterpret_cast<MakeNetworkFetcher>(moduleEntry(m_moduleFolder, kNetworkModule, kMakeNetworkFetcher)))
            m_fetcher.reset(make());
    }
    if (!m_fetcher) return FetchReply{};
    NestedLoop open;  // the fetcher waits for the reply in a loop of its own
    return m_fetcher->get(request);
}

}  // namespace vandrel
