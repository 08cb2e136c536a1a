/*
 * Runs a small HTTP service on the local machine whose replies are scripted by path. A socket
 * accepted by the answering server hands its bytes to serve, which gathers a whole request head,
 * parses and records it, finds the handler in m_routes and passes the result to answer, at once or
 * after a delay. The work is driven by Qt signals, so the thread's event loop must turn for a
 * reply to go out.
 */
#include "loopback_service.h"

#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

namespace vandrel::test {

namespace {

// tolower is undefined for negative values other than EOF, hence the step through unsigned char.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Only %XX sequences are decoded; a plus sign stays as it is, so "a%20b+c" becomes "a b+c".
std::string percentDecode(const std::string& s) {
    return QByteArray::fromPercentEncoding(QByteArray::fromStdString(s)).toStdString();
}

}  // namespace

LoopbackService::LoopbackService() {
    // Port 0 lets the system pick a free port, so services running side by side do not collide.
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(&m_server);
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { serve(socket); });
        }
    });
    // Accepted connections of the silent service are kept open and never answered.
    m_silent.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_silent, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = m_silent.nextPendingConnection()) socket->setParent(&m_silent);
    });
    // A port that was free a moment ago: nothing listens there now.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Read before close(), since serverPort() gives 0 once the server has stopped listening.
    m_refusingPort = probe.serverPort();
    probe.close();
}

LoopbackService::~LoopbackService() = default;

std::string LoopbackService::host() const { return "127.0.0.1:" + std::to_string(m_server.serverPort()); }
std::string LoopbackService::refusingHost() const { return "127.0.0.1:" + std::to_string(m_refusingPort); }
std::string LoopbackService::silentHost() const { return "127.0.0.1:" + std::to_string(m_silent.serverPort()); }

// Setting a path again replaces its handler. The key is compared with the path as sent, without
// the query and not percent-decoded.
void LoopbackService::route(const std::string& path, std::function<HttpResponse(const HttpRequest&)> handler) {
    m_routes[path] = std::move(handler);
}

void LoopbackService::route(const std::string& path, HttpResponse fixed) {
    m_routes[path] = [fixed](const HttpRequest&) { return fixed; };
}

void LoopbackService::serve(QTcpSocket* socket) {
    // Wait for the whole head of the request (GET has no body).
    const QByteArray pending = socket->property("pending").toByteArray() + socket->readAll();
    // TCP may split the head anywhere, so an unfinished part is kept on the socket and joined with
    // the bytes of the next readyRead.
    if (!pending.contains("\r\n\r\n")) {
        socket->setProperty("pending", pending);
        return;
    }
    socket->setProperty("pending", QByteArray());
    const QList<QByteArray> lines = pending.left(pending.indexOf("\r\n\r\n")).split('\n');
    HttpRequest req;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    req.method = first.value(0).toStdString();
    req.target = first.value(1).toStdString();
    const auto q = req.target.find('?');
    req.path = req.target.substr(0, q);
    if (q != std::string::npos) {
        const std::string query = req.target.substr(q + 1);
        size_t start = 0;
        // For "a=1&&b" the pairs are "a=1", an empty one that is skipped, and "b", stored with an
        // empty value. A name given twice keeps its last value.
        while (start <= query.size()) {
            const size_t amp = std::min(query.find('&', start), query.size());
            const std::string pair = query.substr(start, amp - start);
            const auto eq = pair.find('=');
            if (!pair.empty())
                req.query[percentDecode(pair.substr(0, eq))] =
                    eq == std::string::npos ? "" : percentDecode(pair.substr(eq + 1));
            start = amp + 1;
        }
    }
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        // Splitting at the first colon keeps later ones in the value, as in "Host: localhost:80".
        const int colon = line.indexOf(':');
        if (colon > 0)
            req.headers[lower(line.left(colon).trimmed().toStdString())] = line.mid(colon + 1).trimmed().toStdString();
    }
    // Recorded before the lookup, so requests that end in a 404 or in silence show up in
    // requests() too.
    m_requests.push_back(req);

    HttpResponse resp{404, "not found"};
    if (auto it = m_routes.find(req.path); it != m_routes.end()) resp = it->second(req);
    if (resp.silent) return;
    if (resp.delay.count() > 0)
        QTimer::singleShot(resp.delay, socket, [this, socket, resp] { answer(socket, resp); });
    else
        answer(socket, resp);
}

void LoopbackService::answer(QTcpSocket* socket, const HttpResponse& resp) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(resp.status) + " X\r\n";
    out += "Content-Type: text/plain\r\nConnection: close\r\n";
    // The length covers body and filler together: 5 bytes of body and 100 streamed are announced
    // as 105.
    if (resp.announceLength)
        out +=
            "Content-Length: " + QByteArray::number(static_cast<qulonglong>(resp.body.size() + resp.streamed)) + "\r\n";
    out += "\r\n" + QByteArray::fromStdString(resp.body);
    socket->write(out);
    if (resp.streamed == 0) {
        socket->disconnectFromHost();
        return;
    }
    // The filler goes out a chunk at a time, topped up as the client reads, until it is all sent
    // or the client hangs up.
    constexpr qint64 kChunk = 64 * 1024;
    const QByteArray chunk(kChunk, resp.filler);
    // Shared, because connect stores its own copy of topUp and both copies must count down the
    // same remainder.
    auto left = std::make_shared<std::uint64_t>(resp.streamed);
    auto topUp = [socket, chunk, left] {
        // Queues chunks until 256 KiB or more wait in the socket; 150 KiB of filler goes out as
        // 64, 64 and 22.
        while (*left > 0 && socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * kChunk) {
            const qint64 n = static_cast<qint64>(std::min<std::uint64_t>(*left, kChunk));
            socket->write(chunk.constData(), n);
            *left -= static_cast<std::uint64_t>(n);
        }
        if (*left == 0) socket->disconnectFromHost();
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
    topUp();
}

}  // namespace vandrel::test
