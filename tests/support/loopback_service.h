#pragma once
// A web service for the tests, on 127.0.0.1 only: scripted replies by path, plus a port that
// refuses connections and one that accepts and never answers.
#include <QByteArray>
#include <QTcpServer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vandrel::test {

struct HttpRequest {
    std::string method;
    std::string target;                          // path and query as sent
    std::string path;                            // without the query
    std::map<std::string, std::string> query;    // percent-decoded
    std::map<std::string, std::string> headers;  // names lower-cased
};

struct HttpResponse {
    int status = 200;
    std::string body;
    // After the body, this many more bytes of `filler`, written only as fast as the client takes
    // them, so a reply of any size is never held here.
    std::uint64_t streamed = 0;
    char filler = 'x';
    bool announceLength = true;          // send Content-Length; otherwise the reply ends with the connection
    std::chrono::milliseconds delay{0};  // the reply starts this long after the request
    bool silent = false;                 // the request is taken and never answered
};

class LoopbackService {
public:
    LoopbackService();
    ~LoopbackService();

    // "127.0.0.1:port" of the answering service, for Context::serviceHost.
    std::string host() const;
    // An address on which nothing listens (connections are refused).
    std::string refusingHost() const;
    // An address that accepts connections and never answers.
    std::string silentHost() const;

    // The reply for a path; paths without a route get 404.
    void route(const std::string& path, std::function<HttpResponse(const HttpRequest&)> handler);
    void route(const std::string& path, HttpResponse fixed);

    const std::vector<HttpRequest>& requests() const { return m_requests; }

private:
    void serve(class QTcpSocket* socket);
    void answer(class QTcpSocket* socket, const HttpResponse& response);
    QTcpServer m_server;
    QTcpServer m_silent;
    quint16 m_refusingPort = 0;
    std::map<std::string, std::function<HttpResponse(const HttpRequest&)>> m_routes;
    std::vector<HttpRequest> m_requests;
};

}  // namespace vandrel::test
