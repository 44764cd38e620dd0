#include "HttpRequest.h"

#include "ApiReply.h"

#include "platform/AppPaths.h"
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
// Owned by the application object: its worker thread must stop before the application goes.
QPointer<QNetworkAccessManager> &sharedNetwork()
{
    static QPointer<QNetworkAccessManager> network;
    return network;
}

// Set on a reply that is dropped (the client goes): it ends without running any action.
const char *const DroppedProperty = "httpRequestDropped";

QJsonValue parseBody(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    if (document.isObject())
        return document.object();
    if (document.isArray())
        return document.array();
    return QJsonValue(QJsonValue::Undefined);
}

QUrl requestUrl(const QString &url, const QByteArray &query = QByteArray())
{
    QByteArray encoded = url.toUtf8();
    if (!query.isEmpty())
        encoded += (encoded.contains('?') ? '&' : '?') + query;
    return QUrl::fromEncoded(encoded, QUrl::TolerantMode);
}

// Where a request's outcome goes: the view's count of requests out goes down (its spinner
// goes with the last one), then the caller's action runs unless the caller's context has been
// destroyed meanwhile.
struct Delivery
{
    QPointer<QWidget> view;
    QPointer<QObject> guard;
    bool guarded;
    HttpRequest::BytesSuccess success;
    HttpRequest::Failure failure;

    Delivery(QWidget *bkView, QObject *context, HttpRequest::BytesSuccess onSuccess, HttpRequest::Failure onFailure)
        : view(bkView), guard(context ? context : bkView), guarded(!guard.isNull()),
          success(std::move(onSuccess)), failure(std::move(onFailure))
    {
        ProgressHUD::requestStarted(view);
    }

    bool callerIsGone() const { return guarded && guard.isNull(); }

    void drop() const { ProgressHUD::requestEnded(view); }

    void succeed(const QByteArray &body) const
    {
        ProgressHUD::requestEnded(view);
        if (!callerIsGone() && success)
            success(body);
    }

    void fail(const HttpError &error) const
    {
        ProgressHUD::requestEnded(view);
        if (!callerIsGone() && failure)
            failure(error);
    }
};

// Follows one reply to its end: statuses 200 to 299 succeed with the body, anything else
// (and a body above the size limit) fails.
void finishRaw(QNetworkReply *reply, QWidget *bkView, QObject *context, HttpRequest::BytesSuccess success,
               HttpRequest::Failure failure)
{
    ReplySizeLimit::apply(reply, HttpRequest::MaxReplyBytes);
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, delivery = Delivery(bkView, context, std::move(success), std::move(failure))] {
                         reply->deleteLater();
                         if (reply->property(DroppedProperty).toBool()) {
                             delivery.drop();
                             return;
                         }
                         const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                         if (ReplySizeLimit::exceeded(reply))
                             delivery.fail({QNetworkReply::UnknownContentError, status,
                                            QStringLiteral("reply larger than %1 bytes").arg(HttpRequest::MaxReplyBytes)});
                         else if (reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299)
                             delivery.succeed(reply->readAll());
                         else
                             delivery.fail({reply->error(), status, reply->errorString()});
                     });
}

// The stored answer of an earlier GET of this URL, however old, or none. A stored body that
// the rule does not take as an answer (kept by an older version) is thrown away, so the
// server is asked.
std::optional<QByteArray> cachedAnswer(QNetworkAccessManager *network, const QUrl &url, const HttpRequest::CacheRule &keep)
{
    QAbstractNetworkCache *cache = network->cache();
    if (!cache)
        return std::nullopt;
    const QNetworkCacheMetaData meta = cache->metaData(url);
    const int status = meta.attributes().value(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!meta.isValid() || status < 200 || status > 299)
        return std::nullopt;
    std::unique_ptr<QIODevice> data(cache->data(url));
    const QByteArray body = data && data->size() <= HttpRequest::MaxReplyBytes ? data->readAll() : QByteArray();
    const QJsonValue answer = parseBody(body);
    if (answer.isUndefined() || !keep(answer)) {
        data.reset();
        cache->remove(url);
        return std::nullopt;
    }
    return body;
}

// Keeps the body of a GET's reply as the answer to its URL. Only answers the rule takes are
// kept: an error page, a cut-off body or a refusal would otherwise be served for good.
void storeAnswer(QNetworkAccessManager *network, const QUrl &url, const QNetworkReply *reply, const QByteArray &body)
{
    QAbstractNetworkCache *cache = network ? network->cache() : nullptr;
    if (!cache)
        return;
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    meta.setRawHeaders(reply->rawHeaderPairs());
    meta.setAttributes({{QNetworkRequest::HttpStatusCodeAttribute,
                         reply->attribute(QNetworkRequest::HttpStatusCodeAttribute)}});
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

void finish(QNetworkReply *reply, QWidget *bkView, QObject *context, HttpRequest::Success success,
            HttpRequest::Failure failure)
{
    finishRaw(reply, bkView, context,
              success ? HttpRequest::BytesSuccess([success](const QByteArray &body) { success(parseBody(body)); })
                      : HttpRequest::BytesSuccess(),
              std::move(failure));
}

// The folder of the URL cache, with everything in it (also what an older version left),
// readable by the owner only.
QString cacheFolder()
{
    const QString path = AppPaths::cacheDir() + QStringLiteral("/http");
    AppPaths::makeTreePrivate(path);
    return path;
}

} // namespace

QNetworkAccessManager *HttpRequest::network()
{
    QPointer<QNetworkAccessManager> &network = sharedNetwork();
    if (!network) {
        network = new QNetworkAccessManager(QCoreApplication::instance());
        auto *cache = new QNetworkDiskCache(network);
        cache->setCacheDirectory(cacheFolder());
        network->setCache(cache);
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
        reply->setProperty(DroppedProperty, true);
        reply->abort();
    }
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
    finish(reply, bkView, context, std::move(success), std::move(failure));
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
    // A GET answered before is answered from the URL cache, without asking the server.
    if (const std::optional<QByteArray> body = cachedAnswer(network(), address, keep)) {
        Delivery delivery(bkView, context,
                          success ? BytesSuccess([success](const QByteArray &bytes) { success(parseBody(bytes)); })
                                  : BytesSuccess(),
                          std::move(failure));
        // Completions never run inside the caller, as with a reply from the network.
        QTimer::singleShot(0, QCoreApplication::instance(), [delivery, body = *body] { delivery.succeed(body); });
        return;
    }
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply *reply = network()->get(request);
    // The reply is still there while its body is handed on (it is deleted later).
    finishRaw(reply, bkView, context,
              [success, reply, address, keep](const QByteArray &body) {
                  const QJsonValue answer = parseBody(body);
                  if (!answer.isUndefined() && keep(answer))
                      storeAnswer(sharedNetwork(), address, reply, body);
                  if (success)
                      success(answer);
              },
              std::move(failure));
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
    finish(reply, bkView, context, std::move(success), std::move(failure));
}

void HttpRequest::getBytes(const QString &url, QWidget *bkView, BytesSuccess success, Failure failure,
                           QObject *context)
{
    QNetworkRequest request(requestUrl(url));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    finishRaw(network()->get(request), bkView, context, std::move(success), std::move(failure));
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
