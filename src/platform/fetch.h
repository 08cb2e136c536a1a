#pragma once
// HTTP GET with an overall deadline. Any failure (no connection, refused, timed out, a status
// other than 200 where one is demanded) reads as an empty reply. The body stays bytes.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace vandrel {

struct FetchRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    bool requireStatus200 = false;
    std::chrono::milliseconds deadline{10000};
};

struct FetchReply {
    int status = 0;     // 0 when no reply came
    std::string body;   // empty on any failure
};

class Fetcher {
public:
    virtual ~Fetcher() = default;
    virtual FetchReply get(const FetchRequest& request) = 0;
    // The plain form: the body, or empty.
    std::string fetchText(const std::string& url) { return get(FetchRequest{url, {}, false, std::chrono::milliseconds(10000)}).body; }
};

// Synchronous over QNetworkAccessManager in a local event loop.
class NetworkFetcher final : public Fetcher {
public:
    FetchReply get(const FetchRequest& request) override;
};

} // namespace vandrel
