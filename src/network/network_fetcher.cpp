// NetworkFetcher over Qt Network. It is built into the network module of the program folder
// (the program loads it at the first request) and linked straight into the tests.
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <limits>
#include <memory>

#include "platform/fetch.h"

namespace vandrel {

namespace {
// Qt holds at most this much of a reply ahead of us; the rest waits in the connection.
constexpr qint64 kReadBuffer = 64 * 1024;
}  // namespace

FetchReply NetworkFetcher::get(const FetchRequest& request) {
    FetchReply result;
    if (request.deadline <= std::chrono::milliseconds(0)) return result;
    const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(request.url), QUrl::TolerantMode);
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https")) return result;

    QNetworkAccessManager manager;
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const auto& [name, value] : request.headers)
        req.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));

    // The reply is never aborted: an abort from inside its own signals (or at the deadline) races
    // with the error Qt is about to report for the same reply, and Qt then reports a second error
    // ("this method must only be called once") whenever a message box keeps the reply alive.
    // Ending a request is leaving the loop; deleting the reply afterwards cancels it quietly.
    const qint64 limit =
        static_cast<qint64>(std::min<std::size_t>(request.limit, std::numeric_limits<qint64>::max() - 1));
    QByteArray body;
    bool pastCap = false;   // the reply is longer than the request allows
    bool refused = false;   // its status cannot count
    bool headRead = false;  // the head is all we wanted
    bool late = false;      // the deadline came first
    QEventLoop loop;
    // Declared after what its handlers use, so that it goes first.
    std::unique_ptr<QNetworkReply> reply(manager.get(req));
    reply->setReadBufferSize(kReadBuffer);
    const auto ended = [&] { return pastCap || refused || headRead || late; };
    const auto stop = [&](bool& why) {
        why = true;
        loop.quit();
    };
    const auto take = [&] {
        while (!ended() && reply->bytesAvailable() > 0) {
            // Straight into the body: one byte past the cap is enough to know it is past.
            const qsizetype at = body.size();
            body.resize(at + std::min(reply->bytesAvailable(), limit + 1 - at));
            body.resize(at + std::max<qint64>(reply->read(body.data() + at, body.size() - at), 0));
            if (body.size() >= limit && request.overLimit == OverLimit::KeepHead) {
                body.truncate(limit);
                stop(headRead);
            } else if (body.size() > limit) {
                stop(pastCap);
            }
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), take);
    // A refused status or an announced length past the cap ends the request before its body comes.
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [&] {
        if (ended()) return;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (request.requireStatus200 && status.isValid() && status.toInt() != 200 && status.toInt() / 100 != 3)
            return stop(refused);
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (request.overLimit == OverLimit::Fail && length.isValid() && length.toLongLong() > limit) stop(pastCap);
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);

    // One deadline for the whole request, ours: Qt's transfer timeout would be a second one.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        if (!reply->isFinished() && !ended()) stop(late);
    });
    deadline.start(request.deadline);
    // Only the reply's own end wakes the loop: user input waits until the request is done.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    take();

    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (pastCap || late) {
        result.status = 0;  // as if no reply came: a reply cut short or too late is no reply
    } else if (headRead || (reply->isFinished() && !refused && reply->error() == QNetworkReply::NoError)) {
        if (!request.requireStatus200 || result.status == 200) result.body = body.toStdString();
    }
    return result;
}

}  // namespace vandrel
