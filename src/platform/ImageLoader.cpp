#include "ImageLoader.h"

#include "Image.h"

#include <QCoreApplication>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {
const char *const UrlProperty = "imageLoaderUrl";
}

ImageLoader &ImageLoader::shared()
{
    static ImageLoader loader;
    return loader;
}

QNetworkAccessManager *ImageLoader::network()
{
    if (!m_network) {
        m_network = new QNetworkAccessManager(QCoreApplication::instance());
        m_network->setTransferTimeout(30000);
    }
    return m_network;
}

void ImageLoader::load(QLabel *view, const QString &url, const QString &placeholderName)
{
    if (!view)
        return;
    view->setProperty(UrlProperty, url);
    const auto cached = m_cache.constFind(url);
    if (cached != m_cache.constEnd()) {
        view->setPixmap(cached.value());
        return;
    }
    view->setPixmap(Image::named(placeholderName));
    QPointer<QLabel> target(view);
    fetch(url, view, [target, url](const QPixmap &picture) {
        if (target && !picture.isNull() && target->property(UrlProperty).toString() == url)
            target->setPixmap(picture);
    });
}

void ImageLoader::fetch(const QString &url, QObject *context, Completion completion)
{
    const auto cached = m_cache.constFind(url);
    if (cached != m_cache.constEnd()) {
        if (completion)
            completion(cached.value());
        return;
    }
    const QUrl address(url);
    if (!address.isValid() || !(address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"))) {
        if (completion)
            completion(QPixmap());
        return;
    }
    const bool requested = m_pending.contains(url);
    m_pending[url].append({context, context != nullptr, std::move(completion)});
    if (requested)
        return;
    ++m_requests;
    QNetworkReply *reply = network()->get(QNetworkRequest(address));
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
        reply->deleteLater();
        QPixmap picture;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299)
            picture.loadFromData(reply->readAll());
        if (!picture.isNull())
            m_cache.insert(url, picture);
        const QList<Waiter> waiters = m_pending.take(url);
        for (const Waiter &waiter : waiters)
            if ((!waiter.guarded || waiter.context) && waiter.completion)
                waiter.completion(picture);
    });
}

void ImageLoader::clear()
{
    m_cache.clear();
    m_requests = 0;
}
