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
    req.setTransferTimeout(static_cast<int>(request.deadline.count()));
    for (const auto& [name, value] : request.headers)
        req.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));

    QNetworkReply* reply = manager.get(req);
    reply->setReadBufferSize(kReadBuffer);
    const qint64 limit =
        static_cast<qint64>(std::min<std::size_t>(request.limit, std::numeric_limits<qint64>::max() - 1));
    QByteArray body;
    bool pastCap = false;   // the reply is longer than the request allows
    bool refused = false;   // its status cannot count
    bool headRead = false;  // the head is all we wanted: our own abort is no failure
    auto stop = [&](bool& why) {
        why = true;
        reply->abort();
    };
    auto take = [&] {
        while (!pastCap && !refused && !headRead && reply->bytesAvailable() > 0) {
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
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    // A refused status or an announced length past the cap ends the request before its body comes.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (request.requireStatus200 && status.isValid() && status.toInt() != 200 && status.toInt() / 100 != 3)
            return stop(refused);
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (request.overLimit == OverLimit::Fail && length.isValid() && length.toLongLong() > limit) stop(pastCap);
    });

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(request.deadline);
    // Only the reply's own end wakes the loop: user input waits until the request is done.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    take();

    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (pastCap) {
        result.status = 0;  // as if no reply came: a reply cut short is no reply
    } else if ((reply->error() == QNetworkReply::NoError || headRead) &&
               (!request.requireStatus200 || result.status == 200)) {
        result.body = body.toStdString();
    }
    delete reply;
    return result;
}

}  // namespace vandrel
