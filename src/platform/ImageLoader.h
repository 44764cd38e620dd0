#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <functional>

class QLabel;
class QNetworkAccessManager;

// Loads remote pictures into views: the placeholder at once, the picture when it arrives.
// Pictures are kept in memory by URL, so a picture shown before is shown again at once and
// never asked for twice; several views waiting for one URL share one request.
class ImageLoader : public QObject
{
    Q_OBJECT
public:
    using Completion = std::function<void(const QPixmap &picture)>;

    static ImageLoader &shared();

    // Shows the bundled placeholder, then the picture at url. A view that is given another
    // URL before the first one arrived shows only the later one.
    void load(QLabel *view, const QString &url, const QString &placeholderName);
    // The picture at url for any receiver; completion is skipped when context is gone, and
    // gets a null pixmap when the picture cannot be had.
    void fetch(const QString &url, QObject *context, Completion completion);

    bool isCached(const QString &url) const { return m_cache.contains(url); }
    int requestCount() const { return m_requests; }
    void clear();

private:
    struct Waiter
    {
        QPointer<QObject> context;
        bool guarded;
        Completion completion;
    };
    QNetworkAccessManager *network();

    QHash<QString, QPixmap> m_cache;
    QHash<QString, QList<Waiter>> m_pending;
    // Owned by the application object, so it is gone before this static object is.
    QPointer<QNetworkAccessManager> m_network;
    int m_requests = 0;
};
