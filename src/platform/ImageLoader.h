#pragma once

#include <QCache>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QWidget;

// Loads remote pictures into views: the placeholder at once, the picture when it arrives.
//
// Only http and https addresses are fetched; a body above MaxPictureBytes is not read and a
// picture above MaxPicturePixels is not decoded (the placeholder stays). Pictures are decoded
// on a worker thread, no larger than they are drawn. Decoded pictures are kept in memory by
// URL within a budget, the least recently used going first, so a picture shown before is
// shown again at once; several views waiting for one URL share one request.
class ImageLoader : public QObject
{
    Q_OBJECT
public:
    using Completion = std::function<void(const QPixmap &picture)>;

    static constexpr qint64 MaxPictureBytes = 8 * 1024 * 1024;
    static constexpr qint64 MaxPicturePixels = 4096LL * 4096;
    static constexpr qint64 DefaultMemoryBudget = 64LL * 1024 * 1024;

    static ImageLoader &shared();

    // Shows the bundled placeholder, then the picture at url, decoded for the view's size (the
    // view shows it scaled to its size). A view that is given another URL before the first one
    // arrived shows only the later one.
    void load(QLabel *view, const QString &url, const QString &placeholderName);
    // The picture at url for any receiver; completion is skipped when context is gone, and
    // gets a null pixmap when the picture cannot be had. drawnSize, in device pixels, is the
    // size it will be drawn at: the picture is decoded no smaller than that (keeping its
    // proportions) and no larger than it is. Without one it keeps its own size.
    void fetch(const QString &url, QObject *context, Completion completion, const QSize &drawnSize = QSize());

    bool isCached(const QString &url) const { return m_cache.contains(url); }
    // The kept picture when it is there and large enough for drawnSize, else a null pixmap;
    // never asks the network.
    QPixmap cached(const QString &url, const QSize &drawnSize = QSize());
    int requestCount() const { return m_requests; }

    void setMemoryBudget(qint64 bytes);
    qint64 memoryBudget() const { return m_cache.maxCost(); }
    qint64 memoryUsed() const { return m_cache.totalCost(); }

    void clear();
    // Drops the downloads still out (no completion runs) and the kept pictures; at exit, while
    // the application still exists.
    void reset();

private:
    ImageLoader();

    struct Picture
    {
        QPixmap pixmap;
        bool reduced;   // decoded smaller than the picture is
    };
    struct Waiter
    {
        QPointer<QObject> context;
        bool guarded;
        Completion completion;
        // What the picture is drawn at: the view's size when the picture arrives (a view that
        // is gone wants nothing), or a fixed size.
        bool followsView;
        QPointer<QWidget> view;
        QSize size;
    };

    QNetworkAccessManager *network();
    void request(const QString &url, Waiter waiter);
    static QSize wantedSize(const QWidget *view);
    static bool covers(const Picture &picture, const QSize &wanted);
    static QSize decodeSize(const QList<Waiter> &waiters);
    void downloaded(const QString &url, QNetworkReply *reply);
    void decoded(const QString &url, const QImage &image, bool reduced);

    QCache<QString, Picture> m_cache;
    QHash<QString, QList<Waiter>> m_pending;
    // Owned by the application object, so it is gone before this static object is; the decoding
    // watchers belong to it too.
    QPointer<QNetworkAccessManager> m_network;
    int m_requests = 0;
};
