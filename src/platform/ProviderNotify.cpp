/*
 * Sends a form-encoded POST through one shared network manager. It reports through done whether
 * the server answered with a 2xx status and a body of success.
 */
#include "ProviderNotify.h"

#include "ApplicationOwned.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>

namespace {
QNetworkAccessManager *network()
{
    // If the manager is destroyed, the QPointer turns null and the next call makes a new one;
    // until then every post shares it.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager;
        ApplicationOwned::adopt(manager);
    }
    return manager;
}
} // namespace

QByteArray ProviderNotify::encode(const Fields &fields)
{
    QByteArray body;
    for (const auto &field : fields) {
        if (!body.isEmpty())
            body += '&';
        // Names and values are percent-encoded separately and joined with = and &: the fields (a,
        // x y) and (b, 1) give a=x%20y&b=1.
        body += QUrl::toPercentEncoding(field.first) + '=' + QUrl::toPercentEncoding(field.second);
    }
    return body;
}

void ProviderNotify::post(const QString &url, const Fields &fields, QObject *context, Done done)
{
    const QUrl address(url);
    // An invalid address or any scheme other than http or https fails at once, with done(false)
    // running before post returns.
    if (!address.isValid() || (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https"))) {
        if (done)
            done(false);
        return;
    }
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    QNetworkReply *reply = network()->post(request, encode(fields));
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, done = std::move(done)] {
        // deleteLater only schedules the deletion, so the reply can still be read below in this
        // handler.
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The acknowledgement is one short word; nothing larger is read.
        const QByteArray body = reply->read(64).trimmed();
        // A transport error, a status outside 200 to 299, or a trimmed first 64 bytes other than
        // success all count as not acknowledged.
        const bool acknowledged = reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299
                                  && body == "success";
        if (done)
            done(acknowledged);
    });
}
