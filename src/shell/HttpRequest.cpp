#include "HttpRequest.h"

#include "platform/AppPaths.h"
#include "platform/ProgressHUD.h"

#include <QCoreApplication>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>
#include <QUrl>
#include <QWidget>

namespace {
// Owned by the application object: its worker thread must stop before the application goes.
QPointer<QNetworkAccessManager> &sharedNetwork()
{
    static QPointer<QNetworkAccessManager> network;
    return network;
}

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

// Where a request's outcome goes: the spinner on the view is hidden, then the caller's action
// runs unless the caller's context has been destroyed meanwhile.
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
    }

    void succeed(const QByteArray &body) const
    {
        if (view)
            ProgressHUD::hide(view, true);
        if (!(guarded && guard.isNull()) && success)
            success(body);
    }

    void fail(const HttpError &error) const
    {
        if (view)
            ProgressHUD::hide(view, true);
        if (!(guarded && guard.isNull()) && failure)
            failure(error);
    }
};

// Follows one reply to its end: statuses 200 to 299 succeed with the body, anything else fails.
void finishRaw(QNetworkReply *reply, QWidget *bkView, QObject *context, HttpRequest::BytesSuccess success,
               HttpRequest::Failure failure)
{
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, delivery = Delivery(bkView, context, std::move(success), std::move(failure))] {
                         reply->deleteLater();
                         const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                         if (reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299)
                             delivery.succeed(reply->readAll());
                         else
                             delivery.fail({reply->error(), status, reply->errorString()});
                     });
}

// The stored body of a successful earlier GET of this URL, however old, or none.
std::optional<QByteArray> cachedBody(QNetworkAccessManager *network, const QUrl &url)
{
    QAbstractNetworkCache *cache = network->cache();
    if (!cache)
        return std::nullopt;
    const QNetworkCacheMetaData meta = cache->metaData(url);
    const int status = meta.attributes().value(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!meta.isValid() || status < 200 || status > 299)
        return std::nullopt;
    std::unique_ptr<QIODevice> data(cache->data(url));
    if (!data)
        return std::nullopt;
    return data->readAll();
}

void finish(QNetworkReply *reply, QWidget *bkView, QObject *context, HttpRequest::Success success,
            HttpRequest::Failure failure)
{
    finishRaw(reply, bkView, context,
              success ? HttpRequest::BytesSuccess([success](const QByteArray &body) { success(parseBody(body)); })
                      : HttpRequest::BytesSuccess(),
              std::move(failure));
}

} // namespace

QNetworkAccessManager *HttpRequest::network()
{
    QPointer<QNetworkAccessManager> &network = sharedNetwork();
    if (!network) {
        network = new QNetworkAccessManager(QCoreApplication::instance());
        auto *cache = new QNetworkDiskCache(network);
        cache->setCacheDirectory(AppPaths::cacheDir() + QStringLiteral("/http"));
        network->setCache(cache);
        network->setTransferTimeout(30000);
    }
    return network;
}

void HttpRequest::resetNetwork()
{
    delete sharedNetwork().data();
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

void HttpRequest::get(const QString &url, QWidget *bkView, const Params &params, Success success,
                      Failure failure, QObject *context)
{
    const QUrl address = requestUrl(url, formEncode(params));
    // A GET answered before is answered from the URL cache, without asking the server.
    if (const std::optional<QByteArray> body = cachedBody(network(), address)) {
        Delivery delivery(bkView, context,
                          success ? BytesSuccess([success](const QByteArray &bytes) { success(parseBody(bytes)); })
                                  : BytesSuccess(),
                          std::move(failure));
        // Completions never run inside the caller, as with a reply from the network.
        QTimer::singleShot(0, network(), [delivery, body = *body] { delivery.succeed(body); });
        return;
    }
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, true);
    finish(network()->get(request), bkView, context, std::move(success), std::move(failure));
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

void HttpRequest::postMultipart(const QString &url, const Params &params)
{
    postMultipart(url, nullptr, params, {}, nullptr, nullptr, nullptr);
}
