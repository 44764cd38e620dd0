#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QLocalServer;

// One running application per data folder. The first start listens on a local socket in the
// data folder (open to its owner only, as the folder is); a later start finds it, hands its
// URLs over (the application's own links and the returns of other apps, as given on its
// command line) and ends, so that two windows never write one set of files.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // What a later start may send: a few URLs, never more than this. A longer message is
    // dropped whole; of a message within it, the first URLs are taken and the rest dropped.
    static constexpr qint64 MaxMessageBytes = 64 * 1024;
    static constexpr int MaxUrlsPerMessage = 16;
    // A later start sends its message at once and closes its side to end it. A connection
    // that has not done so by then is closed, with what it sent unread: a connection left
    // open holds a file of the application's.
    static constexpr int MessageTimeoutMs = 5000;
    // Connections open at once; the oldest is closed unread to let a new one in.
    static constexpr int MaxOpenConnections = 32;

    explicit SingleInstance(const QString &socketPath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when an application of this data folder is running and took the URLs (possibly
    // none): this start ends here.
    bool handOver(const QStringList &urls);
    // Listens for later starts. False when the socket cannot be made (the application then
    // runs without it).
    bool listen();

signals:
    // A later start's URLs (at most MaxUrlsPerMessage), in the order it was given them; empty
    // when it was given none.
    void urlsReceived(const QStringList &urls);

private:
    void takeConnection();
    static QStringList urlsOf(const QByteArray &message);

    QString m_path;
    QLocalServer *m_server = nullptr;
    // The open connections, oldest first, each with what closes it unread.
    QList<QPair<QObject *, std::function<void()>>> m_open;
};
