#include "HttpRequest.h"

#include "platform/AppPaths.h"
#include "platform/ProgressHUD.h"

#include <QDateTime>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace {
QNetworkAccessManager *&sharedNetwork()
{
    static QNetworkAccessManager *network = nullptr;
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

// Follows one reply to its end and hands the outcome to the caller's actions, unless the
// caller's context is gone by then.
void finishRaw(QNetworkReply *reply, QWidget *bkView, QObject *context, HttpRequest::BytesSuccess success,
               HttpRequest::Failure failure)
{
    QPointer<QWidget> view(bkView);
    QPointer<QObject> guard(context ? context : bkView);
    const bool guarded = !guard.isNull();
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, view, guard, guarded, success = std::move(success),
                      failure = std::move(failure)] {
                         reply->deleteLater();
                         if (view)
                             ProgressHUD::hide(view, true);
                         if (guarded && guard.isNull())
                             return;
                         const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                         if (reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299) {
                             if (success)
                                 success(reply->readAll());
                             return;
                         }
                         if (failure)
                             failure({reply->error(), status, reply->errorString()});
                     });
}

void finish(QNetworkReply *reply, QWidget *bkView, QObject *context, HttpRequest::Success success,
            HttpRequest::Failure failure)
{
    finishRaw(reply, bkView, context,
              success ? HttpRequest::BytesSuccess([success](const QByteArray &body) { success(parseBody(body)); })
                      : HttpRequest::BytesSuccess(),
              std::move(failure));
}

// A GET takes any stored answer, however old, the way the phone's "cached data, else load"
// policy does; Qt's cache hands out only answers it still deems fresh, and an answer without
// freshness headers never is.
const QDateTime &neverExpires()
{
    static const QDateTime date(QDate(9999, 12, 31), QTime(0, 0), Qt::UTC);
    return date;
}

void treatStoredAnswerAsFresh(const QUrl &url)
{
    QAbstractNetworkCache *cache = HttpRequest::network()->cache();
    QNetworkCacheMetaData metaData = cache ? cache->metaData(url) : QNetworkCacheMetaData();
    if (!metaData.isValid() || metaData.expirationDate() == neverExpires())
        return;
    metaData.setExpirationDate(neverExpires());
    cache->updateMetaData(metaData);
}

} // namespace

QNetworkAccessManager *HttpRequest::network()
{
    QNetworkAccessManager *&network = sharedNetwork();
    if (!network) {
        network = new QNetworkAccessManager;
        auto *cache = new QNetworkDiskCache(network);
        cache->setCacheDirectory(AppPaths::cacheDir() + QStringLiteral("/http"));
        network->setCache(cache);
        network->setTransferTimeout(30000);
    }
    return network;
}

void HttpRequest::resetNetwork()
{
    delete sharedNetwork();
    sharedNetwork() = nullptr;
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
    QNetworkRequest request(requestUrl(url, formEncode(params)));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    treatStoredAnswerAsFresh(request.url());
    QNetworkReply *reply = network()->get(request);
    finish(reply, bkView, context, std::move(success), std::move(failure));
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
