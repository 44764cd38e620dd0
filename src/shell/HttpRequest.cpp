#include "HttpRequest.h"

#include "ApiReply.h"
#include "ReplyQueue.h"

#include "platform/AppPaths.h"
#include "platform/ApplicationOwned.h"
#include "platform/ProgressHUD.h"
#include "platform/ReplySizeLimit.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHttpMultiPart>
#include <QImage>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <optional>

namespace {
// Owned by the application object and deleted while it still exists: its worker thread must
// stop before the application goes.
QPointer<QNetworkAccessManager> &sharedNetwork()
{
    static QPointer<QNetworkAccessManager> network;
    return network;
}

// Set on a reply that is dropped (the client goes): it ends without running any action.
const char *const ReplyDroppedProperty = "httpRequestDropped";

QUrl requestUrl(const QString &url, const QByteArray &query = QByteArray())
{
    QByteArray encoded = url.toUtf8();
    if (!query.isEmpty())
        encoded += (encoded.contains('?') ? '&' : '?') + query;
    return QUrl::fromEncoded(encoded, QUrl::TolerantMode);
}

// Where a request's outcome goes: the view's count of requests out goes down (its spinner
// goes with the last one), then the caller's action runs unless the caller's context has been
// destroyed meanwhile. Outcomes reach their callers in the order the replies ended (a big body
// is parsed on a worker thread meanwhile); the outcome of a caller that is gone is dropped at
// once, unparsed.
struct Delivery
{
    QPointer<QWidget> view;
    QPointer<QObject> guard;
    bool guarded;
    HttpRequest::BytesSuccess bytesSuccess;
    HttpRequest::Success success;
    HttpRequest::Failure failure;

    Delivery(QWidget *bkView, QObject *context, HttpRequest::Success onSuccess, HttpRequest::Failure onFailure)
        : view(bkView), guard(context ? context : bkView), guarded(!guard.isNull()),
          success(std::move(onSuccess)), failure(std::move(onFailure))
    {
        ProgressHUD::requestStarted(view);
    }

    Delivery(QWidget *bkView, QObject *context, HttpRequest::BytesSuccess onSuccess, HttpRequest::Failure onFailure)
        : Delivery(bkView, context, HttpRequest::Success(), std::move(onFailure))
    {
        bytesSuccess = std::move(onSuccess);
    }

    bool callerIsGone() const { return guarded && guard.isNull(); }

    void drop() const { ProgressHUD::requestEnded(view); }
    // The outcome goes with the client, before its turn.
    std::function<void()> dropper() const { return [view = view] { ProgressHUD::requestEnded(view); }; }

    // The body of a reply that ended well: handed on as it is, or parsed first.
    void succeed(const QByteArray &body) const
    {
        if (callerIsGone()) {
            drop();
        } else if (bytesSuccess) {
            ReplyQueue::run(
                [delivery = *this, body] {
                    delivery.drop();
                    if (!delivery.callerIsGone())
                        delivery.bytesSuccess(body);
                },
                dropper());
        } else if (success) {
            ReplyQueue::parse(body, [delivery = *this](const QJsonValue &reply) { delivery.succeedWith(reply); },
                              dropper());
        } else {
            ReplyQueue::run(dropper(), dropper());
        }
    }

    // A parsed answer, in its turn.
    void succeedWith(const QJsonValue &reply) const
    {
        drop();
        if (!callerIsGone() && success)
            success(reply);
    }

    void fail(const HttpError &error) const
    {
        ReplyQueue::run(
            [delivery = *this, error] {
                delivery.drop();
                if (!delivery.callerIsGone() && delivery.failure)
                    delivery.failure(error);
            },
            dropper());
    }
};

// What becomes of the body of a reply that ended well (by default, it goes to the caller).
using BodyTaker = std::function<void(const QNetworkReply *reply, const QByteArray &body)>;

// Follows one reply to its end: statuses 200 to 299 succeed with the body, anything else
// (and a body above the size limit) fails.
void finish(QNetworkReply *reply, const Delivery &delivery, BodyTaker take = nullptr)
{
    ReplySizeLimit::apply(reply, HttpRequest::MaxReplyBytes);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, delivery, take = std::move(take)] {
        reply->deleteLater();
        if (reply->property(ReplyDroppedProperty).toBool()) {
            delivery.drop();
            return;
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (ReplySizeLimit::exceeded(reply))
            delivery.fail({QNetworkReply::UnknownContentError, status,
                           QStringLiteral("reply larger than %1 bytes").arg(HttpRequest::MaxReplyBytes)});
        else if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
            delivery.fail({reply->error(), status, reply->errorString()});
        else if (take)
            take(reply, reply->readAll());
        else
            delivery.succeed(reply->readAll());
    });
}

// The body stored for an earlier GET of this URL, however old, when it came with a good
// status; none when there is none. A body above the size limit reads as empty (no answer).
std::optional<QByteArray> storedBody(QNetworkAccessManager *network, const QUrl &url)
{
    QAbstractNetworkCache *cache = network->cache();
    if (!cache)
        return std::nullopt;
    const QNetworkCacheMetaData meta = cache->metaData(url);
    const int status = meta.attributes().value(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!meta.isValid() || status < 200 || status > 299)
        return std::nullopt;
    const std::unique_ptr<QIODevice> data(cache->data(url));
    return data && data->size() <= HttpRequest::MaxReplyBytes ? data->readAll() : QByteArray();
}

void forgetStoredBody(const QUrl &url)
{
    QNetworkAccessManager *network = sharedNetwork();
    if (QAbstractNetworkCache *cache = network ? network->cache() : nullptr)
        cache->remove(url);
}

// Keeps the body of a GET's reply as the answer to its URL. Only answers the rule takes are
// kept: an error page, a cut-off body or a refusal would otherwise be served for good.
void storeAnswer(const QUrl &url, const QList<QNetworkReply::RawHeaderPair> &headers, const QVariant &status,
                 const QByteArray &body)
{
    QNetworkAccessManager *network = sharedNetwork();
    QAbstractNetworkCache *cache = network ? network->cache() : nullptr;
    if (!cache)
        return;
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    meta.setRawHeaders(headers);
    meta.setAttributes({{QNetworkRequest::HttpStatusCodeAttribute, status}});
    meta.setSaveToDisk(true);
    if (QIODevice *device = cache->prepare(meta)) {
        device->write(body);
        cache->insert(device);
    }
    // The cache makes its folders and files as the process's defaults have it; they are the
    // owner's alone.
    if (const auto *disk = qobject_cast<const QNetworkDiskCache *>(cache))
        AppPaths::makeTreePrivate(disk->cacheDirectory());
}

// Asks the server for a GET, and keeps its answer when the rule takes it.
void fetch(const QUrl &address, const Delivery &delivery, const HttpRequest::CacheRule &keep)
{
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    const auto take = [delivery, address, keep](const QNetworkReply *reply, const QByteArray &body) {
        if (delivery.callerIsGone()) {
            delivery.drop();
            return;
        }
        // What the cache keeps of the reply is taken now: the reply may be gone by the time
        // its body is parsed.
        const auto answered = [delivery, address, keep, body, headers = reply->rawHeaderPairs(),
                               status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute)](
                                  const QJsonValue &answer) {
            if (!delivery.callerIsGone() && !answer.isUndefined() && keep(answer))
                storeAnswer(address, headers, status, body);
            delivery.succeedWith(answer);
        };
        ReplyQueue::parse(body, answered, delivery.dropper());
    };
    finish(HttpRequest::network()->get(request), delivery, take);
}

// The folder of the URL cache, with everything in it (also what an older version left),
// readable by the owner only. The folders the cache lays out when it is pointed at its folder
// (the data folder of its format and its sixteen buckets, and the folder of answers being
// written) are made here first, owner-only, since the cache would make them open as the
// process's umask has it; its files it makes owner-only itself. Empty when one of them cannot
// be had (a link stands in its place, or the data folder is not used): the cache would follow
// it and write elsewhere, so the application runs without one; so it does when anything in
// the cache is another user's, which the cache would serve as an answer.
QString cacheFolder()
{
    const QString path = AppPaths::cacheDir() + QStringLiteral("/http");
    bool usable = AppPaths::makeTreePrivate(path);
    const QString data = path + QStringLiteral("/data8/");
    for (int bucket = 0; usable && bucket < 16; ++bucket)
        usable = AppPaths::ensurePrivate(data + QString::number(bucket, 16));
    if (usable && AppPaths::ensurePrivate(path + QStringLiteral("/prepared")))
        return path;
    // A data folder that is not used at all has been told of at the start.
    if (AppPaths::dataDirState() == AppPaths::DataDirState::Usable)
        qWarning("velmora: the URL cache's folders under %s cannot be had (a link or another user's in their "
                 "place?); answers are not cached",
                 qPrintable(path));
    return QString();
}

} // namespace

QNetworkAccessManager *HttpRequest::network()
{
    QPointer<QNetworkAccessManager> &network = sharedNetwork();
    if (!network) {
        network = new QNetworkAccessManager;
        ApplicationOwned::adopt(network);
        const QString folder = cacheFolder();
        if (!folder.isEmpty()) {
            auto *cache = new QNetworkDiskCache(network);
            cache->setCacheDirectory(folder);
            network->setCache(cache);
        }
        network->setTransferTimeout(30000);
    }
    return network;
}

void HttpRequest::resetNetwork()
{
    QNetworkAccessManager *network = sharedNetwork();
    if (!network)
        return;
    for (QNetworkReply *reply : network->findChildren<QNetworkReply *>()) {
        reply->setProperty(ReplyDroppedProperty, true);
        reply->abort();
    }
    // Replies that ended but wait for their turn (or for their parse) go with them.
    ReplyQueue::clear();
    delete network;
}

QByteArray HttpRequest::formEncode(const Params &params)
{
    QByteArray body;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(it.key(), "/?") + '=' + QUrl::toPercentEncoding(it.value(), "/?");
    }
    return body;
}

void HttpRequest::post(const QString &url, QWidget *bkView, const Params &params, Success success,
                       Failure failure, QObject *context)
{
    QNetworkRequest request(requestUrl(url));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply *reply = network()->post(request, formEncode(params));
    finish(reply, Delivery(bkView, context, std::move(success), std::move(failure)));
}

bool HttpRequest::isSuccessfulAnswer(const QJsonValue &reply)
{
    const ApiReply answer(reply);
    return answer.isObject() && answer.hasCode() && answer.isSuccess()
        && answer.object().contains(QStringLiteral("data"));
}

void HttpRequest::get(const QString &url, QWidget *bkView, const Params &params, Success success,
                      Failure failure, QObject *context, CacheRule keep)
{
    if (!keep)
        keep = isSuccessfulAnswer;
    const QUrl address = requestUrl(url, formEncode(params));
    const Delivery delivery(bkView, context, std::move(success), std::move(failure));
    // A GET answered before is answered from the URL cache, without asking the server. A
    // stored body that the rule does not take as an answer (kept by an older version) is thrown
    // away, and the server is asked.
    const std::optional<QByteArray> stored = storedBody(network(), address);
    if (!stored) {
        fetch(address, delivery, keep);
        return;
    }
    if (stored->size() >= ReplyQueue::ParseOffThreadBytes) {
        const auto read = [delivery, address, keep](const QJsonValue &answer) {
            if (!answer.isUndefined() && keep(answer)) {
                delivery.succeedWith(answer);
            } else {
                forgetStoredBody(address);
                fetch(address, delivery, keep);
            }
        };
        ReplyQueue::parse(*stored, read, delivery.dropper());
        return;
    }
    const QJsonValue answer = ReplyQueue::parseNow(*stored);
    if (answer.isUndefined() || !keep(answer)) {
        forgetStoredBody(address);
        fetch(address, delivery, keep);
        return;
    }
    // Completions never run inside the caller, as with a reply from the network.
    QTimer::singleShot(0, QCoreApplication::instance(), [delivery, answer] {
        ReplyQueue::run([delivery, answer] { delivery.succeedWith(answer); }, delivery.dropper());
    });
}

void HttpRequest::postMultipart(const QString &url, QWidget *bkView, const Params &params,
                                const QList<FilePart> &files, Success success, Failure failure,
                                QObject *context)
{
    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(it.key()));
        part.setBody(it.value().toUtf8());
        multipart->append(part);
    }
    for (const FilePart &file : files) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(file.name, file.fileName));
        part.setHeader(QNetworkRequest::ContentTypeHeader, file.contentType);
        part.setBody(file.data);
        multipart->append(part);
    }
    QNetworkReply *reply = network()->post(QNetworkRequest(requestUrl(url)), multipart);
    multipart->setParent(reply);
    finish(reply, Delivery(bkView, context, std::move(success), std::move(failure)));
}

void HttpRequest::getBytes(const QString &url, QWidget *bkView, BytesSuccess success, Failure failure,
                           QObject *context)
{
    QNetworkRequest request(requestUrl(url));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    finish(network()->get(request), Delivery(bkView, context, std::move(success), std::move(failure)));
}

HttpRequest::FilePart HttpRequest::jpegPart(const QString &name, const QImage &photo)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(70);
    writer.write(photo);
    return {name, name + QStringLiteral(".jpg"), QStringLiteral("image/jpeg"), jpeg};
}

void HttpRequest::postMultipart(const QString &url, const Params &params)
{
    postMultipart(url, nullptr, params, {}, nullptr, nullptr, nullptr);
}
