#pragma once
// HTTP GET with an overall deadline and a cap on the reply. Any failure (no connection, refused,
// timed out, a reply longer than its cap, a status other than 200 where one is demanded) reads as
// an empty reply. The body stays bytes.
#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vandrel {

// The time one user action may spend with the service, all its requests together.
inline constexpr std::chrono::milliseconds kActionDeadline{10000};
// Replies that are only tested (the probe, the update check) are read this far and no further.
inline constexpr std::size_t kHeadLimit = 4096;
// A passage is far shorter than this; a longer reply is no passage.
inline constexpr std::size_t kBodyLimit = std::size_t{4} << 20;

// What a reply longer than its request's limit means.
enum class OverLimit {
    Fail,      // the request has failed
    KeepHead,  // its first `limit` bytes are the reply; the rest is never read
};

struct FetchRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    bool requireStatus200 = false;
    std::chrono::milliseconds deadline{kActionDeadline};  // time left for this request; none: no request
    std::size_t limit = kBodyLimit;
    OverLimit overLimit = OverLimit::Fail;
};

struct FetchReply {
    int status = 0;    // 0 when no reply came
    std::string body;  // empty on any failure
};

// The end of one user action's time with the service. Its requests share it, so a click waits at
// most the action's deadline for its message, however the time falls between them.
class ActionDeadline {
public:
    explicit ActionDeadline(std::chrono::milliseconds budget = kActionDeadline)
        : m_end(std::chrono::steady_clock::now() + budget) {}
    // What is left of it, never below zero.
    std::chrono::milliseconds remaining() const;

private:
    std::chrono::steady_clock::time_point m_end;
};

class Fetcher {
public:
    virtual ~Fetcher() = default;
    virtual FetchReply get(const FetchRequest& request) = 0;
    // The plain form: the body, or empty.
    std::string fetchText(const std::string& url, std::chrono::milliseconds deadline = kActionDeadline) {
        return get(FetchRequest{url, {}, false, deadline}).body;
    }
};

// Synchronous over QNetworkAccessManager in a local event loop. The reply is read as it arrives,
// so memory stays within the request's limit whatever the service sends. Defined in the network
// library (src/network): the program reaches it through ModuleFetcher (network_module.h).
class NetworkFetcher final : public Fetcher {
public:
    FetchReply get(const FetchRequest& request) override;
};

}  // namespace vandrel
