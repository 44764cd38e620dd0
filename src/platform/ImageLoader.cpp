/*
 * Loads remote pictures for labels and other receivers, keeping decoded pictures in an in-memory
 * cache keyed by URL. Each look-up first asks the cache, which answers only when the kept picture
 * is large enough for the size wanted. Otherwise the caller is added to `m_pending` as a waiter on
 * that URL, and only the first waiter sends a network request. When the body arrives it is decoded
 * once on a worker thread, at the largest size any waiter then wants. `decoded` then caches the
 * picture and runs each waiter whose context still exists.
 */
#include "ImageLoader.h"

#include "ApplicationOwned.h"
#include "Image.h"
#include "ReplySizeLimit.h"
#include "WorkerThreads.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QImageReader>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPixmapCache>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// Set on the view by `load`; the completion shows the picture only while this still holds its URL,
// so a later `load` on the same view wins.
const char *const UrlProperty = "imageLoaderUrl";
// `reset` sets this on each reply before aborting it, so `downloaded` returns at once instead of
// reporting to the waiters that `reset` drops.
const char *const ImageDroppedProperty = "imageLoaderDropped";

struct Decoded
{
    QImage image;
    // Set when the reader was asked for a smaller size; `covers` uses it to tell whether a later,
    // larger use needs a fresh download.
    bool reduced = false;
};

// Runs on a worker thread: reads the picture's size first and decodes only a picture within
// the pixel limit, scaled down to cover the wanted size.
Decoded decodePicture(const QByteArray &bytes, const QSize &wanted)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize natural = reader.size();
    // The size comes from the header without decoding. The product is taken in 64 bits so that
    // large sides cannot overflow an int. An unreadable size or one over the pixel limit yields a
    // null image, so waiters get a null pixmap.
    if (!natural.isValid() || qint64(natural.width()) * natural.height() > ImageLoader::MaxPicturePixels)
        return {};
    Decoded result;
    if (wanted.isValid() && !wanted.isEmpty()) {
        // For example, a 2000x1000 picture wanted at 300x300 expands to 600x300, which is smaller
        // on both sides, so it is decoded at 600x300 and marked reduced. Wanted at 3000x100 it
        // becomes 3000x1500, which is not smaller, so it decodes at full size.
        const QSize scaled = natural.scaled(wanted, Qt::KeepAspectRatioByExpanding);
        if (scaled.width() < natural.width() && scaled.height() < natural.height()) {
            reader.setScaledSize(scaled);
            result.reduced = true;
        }
    }
    result.image = reader.read();
    return result;
}

qint64 bytesOf(const QPixmap &pixmap)
{
    // Cache cost in bytes; a 600x300 pixmap at depth 32 costs 720000. A depth below 8 still counts
    // as one byte per pixel.
    return qint64(pixmap.width()) * pixmap.height() * qMax(1, pixmap.depth() / 8);
}

// The placeholder as the view shows it. A view of a fixed size that stretches its picture gets
// one already of its size, scaled once for all views of that size: each would otherwise scale
// its own copy as it is first painted (a list's rows all at once).
QPixmap placeholderFor(const QLabel *view, const QString &name)
{
    const QPixmap picture = Image::named(name);
    const QSize size = view->contentsRect().size();
    if (picture.isNull() || !view->hasScaledContents() || view->minimumSize() != view->maximumSize()
        || size.isEmpty())
        return picture;
    const qreal ratio = view->devicePixelRatioF();
    // A 100x100 view at ratio 2 uses the key "placeholder:<name>@200x200"; the pixel ratio set on
    // the copy makes it draw at 100x100.
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    if (picture.size() == pixels)
        return picture;
    const QString key = QStringLiteral("placeholder:%1@%2x%3").arg(name).arg(pixels.width()).arg(pixels.height());
    QPixmap scaled;
    if (!QPixmapCache::find(key, &scaled)) {
        scaled = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        QPixmapCache::insert(key, scaled);
    }
    return scaled;
}
} // namespace

ImageLoader::ImageLoader()
{
    // Costs are the byte counts from `bytesOf`, so this is a byte budget.
    m_cache.setMaxCost(DefaultMemoryBudget);
}

ImageLoader &ImageLoader::shared()
{
    static ImageLoader loader;
    return loader;
}

QNetworkAccessManager *ImageLoader::network()
{
    if (!m_network) {
        m_network = new QNetworkAccessManager;
        ApplicationOwned::adopt(m_network);
        // The value is in milliseconds: a transfer stalled for 30 s ends in an error, which
        // reaches the waiters as a null pixmap.
        m_network->setTransferTimeout(30000);
    }
    return m_network;
}

QSize ImageLoader::wantedSize(const QWidget *view)
{
    // A view not yet given its size has none to go by.
    if (!view || !view->testAttribute(Qt::WA_Resized) || view->size().isEmpty())
        return QSize();
    // Device pixels: a 120x80 view at ratio 1.5 wants 180x120.
    return view->size() * view->devicePixelRatioF();
}

bool ImageLoader::covers(const Picture &picture, const QSize &wanted)
{
    // A full-size picture always serves. A reduced one serves a call that wants no particular
    // size, or one that wants no more than it holds.
    return !picture.reduced || !wanted.isValid()
        || (picture.pixmap.width() >= wanted.width() && picture.pixmap.height() >= wanted.height());
}

QSize ImageLoader::decodeSize(const QList<Waiter> &waiters)
{
    // Starts valid but empty. If every waiter is skipped, `decodePicture` gets an empty size and
    // decodes at full size.
    QSize size(0, 0);
    for (const Waiter &waiter : waiters) {
        if (waiter.followsView && !waiter.view)
            continue;
        const QSize wanted = waiter.followsView ? wantedSize(waiter.view) : waiter.size;
        if (!wanted.isValid())
            return QSize();   // someone wants the whole picture
        size = size.expandedTo(wanted);
    }
    return size;
}

void ImageLoader::load(QLabel *view, const QString &url, const QString &placeholderName)
{
    if (!view)
        return;
    view->setProperty(UrlProperty, url);
    // A cached picture is shown only if it covers the view's current size; otherwise the view is
    // loaded again.
    if (const Picture *cached = m_cache.object(url); cached && covers(*cached, wantedSize(view))) {
        view->setPixmap(cached->pixmap);
        return;
    }
    view->setPixmap(placeholderFor(view, placeholderName));
    QPointer<QLabel> target(view);
    Completion show = [target, url](const QPixmap &picture) {
        if (target && !picture.isNull() && target->property(UrlProperty).toString() == url)
            target->setPixmap(picture);
    };
    // The picture is decoded for the view's size when it arrives, once the view is laid out.
    request(url, {view, true, std::move(show), true, view, QSize()});
}

QPixmap ImageLoader::cached(const QString &url, const QSize &drawnSize)
{
    const Picture *picture = m_cache.object(url);
    return picture && covers(*picture, drawnSize) ? picture->pixmap : QPixmap();
}

void ImageLoader::fetch(const QString &url, QObject *context, Completion completion, const QSize &drawnSize)
{
    if (const QPixmap picture = cached(url, drawnSize); !picture.isNull()) {
        if (completion)
            completion(picture);
        return;
    }
    // With no context the waiter is unguarded, and its completion runs whatever happens.
    request(url, {context, context != nullptr, std::move(completion), false, nullptr, drawnSize});
}

void ImageLoader::request(const QString &url, Waiter waiter)
{
    // Only pictures on the web: an address from a server never names a file on this machine.
    const QUrl address(url);
    // Rejected addresses never join `m_pending`; their completion runs at once, before this
    // returns.
    if (!address.isValid() || !(address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"))) {
        if (waiter.completion && (!waiter.guarded || waiter.context))
            waiter.completion(QPixmap());
        return;
    }
    const bool requested = m_pending.contains(url);
    m_pending[url].append(std::move(waiter));
    // A URL already on its way only gains a waiter, so several views share one download.
    if (requested)
        return;
    ++m_requests;
    QNetworkRequest request(address);
    // Responses neither come from nor go into the network cache; `m_cache` is the only store.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply *reply = network()->get(request);
    ReplySizeLimit::apply(reply, MaxPictureBytes);
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] { downloaded(url, reply); });
}

void ImageLoader::downloaded(const QString &url, QNetworkReply *reply)
{
    // Scheduled first so that every return below frees the reply.
    reply->deleteLater();
    if (reply->property(ImageDroppedProperty).toBool())
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299
        && !ReplySizeLimit::exceeded(reply);
    if (!ok) {
        decoded(url, QImage(), false);
        return;
    }
    auto *watcher = new QFutureWatcher<Decoded>(network());
    connect(watcher, &QFutureWatcher<Decoded>::finished, this, [this, watcher, url] {
        watcher->deleteLater();
        const Decoded result = watcher->result();
        decoded(url, result.image, result.reduced);
    });
    // The decode size is taken from the waiters present when the body arrives. Waiters that join
    // while it decodes get the same picture.
    watcher->setFuture(
        QtConcurrent::run(WorkerThreads::pool(), decodePicture, reply->readAll(), decodeSize(m_pending.value(url))));
}

void ImageLoader::decoded(const QString &url, const QImage &image, bool reduced)
{
    const QPixmap picture = QPixmap::fromImage(image);
    // Failures are not cached, so a later request for the URL tries the network again.
    if (!picture.isNull())
        m_cache.insert(url, new Picture{picture, reduced}, bytesOf(picture));
    // The entry is removed before completions run, so a completion that asks for the same URL
    // starts a fresh entry instead of growing this list.
    const QList<Waiter> waiters = m_pending.take(url);
    for (const Waiter &waiter : waiters)
        if ((!waiter.guarded || waiter.context) && waiter.completion)
            waiter.completion(picture);
}

void ImageLoader::setMemoryBudget(qint64 bytes)
{
    m_cache.setMaxCost(bytes);
}

void ImageLoader::clear()
{
    m_cache.clear();
    m_requests = 0;
}

void ImageLoader::reset()
{
    if (m_network) {
        for (QNetworkReply *reply : m_network->findChildren<QNetworkReply *>()) {
            reply->setProperty(ImageDroppedProperty, true);
            // The mark comes before `abort`, which can deliver `finished` straight away.
            reply->abort();
        }
        // This also deletes the replies and decode watchers it owns. The pointer becomes null, so
        // `network()` makes a new manager on the next request.
        delete m_network.data();
    }
    m_pending.clear();
    clear();
}
