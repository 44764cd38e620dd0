#pragma once

#include "InstanceLock.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QLocalServer;

// One running application per data folder. The start that takes the data folder's lock runs,
// and listens on a local socket in the data folder (open to its owner only, as the folder is);
// every other start, also one started at the same moment, hands its URLs (the application's
// own links and the returns of other apps, as given on its command line) to the one running
// and ends, so that two windows never write one set of files. A start hands them over only to
// a program of the person's own: what listens on the socket is asked who runs it.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // Where a start stands.
    enum class Start {
        Runs,           // it holds the lock; it listens for later starts when it can (listening())
        Unlocked,       // the data folder has no lock to give (it cannot be written, or its file
                        // system has no locks) and nobody took the URLs: it runs, listening
                        // when it can
        LockRefused,    // the lock file is another user's, or no file: the folder is not to be used
        HandedOver,     // the application running on the folder took the URLs: this start ends
        NotHandedOver,  // the application running on the folder could not be given them
                        // (failure() says why): this start ends
    };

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
    // How long a start that finds the lock held keeps trying to hand its URLs over: the start
    // holding it may not listen yet, or may be ending (and let go of the lock).
    static constexpr int HandOverWaitMs = 5000;

    // lockPath: the data folder's lock file (none: start() is not used).
    explicit SingleInstance(const QString &socketPath, const QString &lockPath = QString(),
                            QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the data folder's lock and listens, or else hands the URLs to the application that
    // holds it, trying again until it answers, HandOverWaitMs at most.
    Start start(const QStringList &urls);
    // Why the URLs could not be handed over (after NotHandedOver), for the console.
    QString failure() const { return m_failure; }
    bool listening() const { return m_server != nullptr; }

    // True when an application of this data folder is running, is the person's, and took the
    // URLs (possibly none): this start ends here.
    bool handOver(const QStringList &urls);
    // Listens for later starts. False when the socket cannot be made (the application then
    // runs without it).
    bool listen();

signals:
    // A later start's URLs (at most MaxUrlsPerMessage), in the order it was given them; empty
    // when it was given none.
    void urlsReceived(const QStringList &urls);

private:
    enum class Reached { Taken, NobodyAnswers, OthersListen };
    Reached reach(const QStringList &urls);
    void takeConnection();
    static QStringList urlsOf(const QByteArray &message);

    QString m_path;
    InstanceLock m_lock;
    QString m_failure;
    QLocalServer *m_server = nullptr;
    // The open connections, oldest first, each with what closes it unread.
    QList<QPair<QObject *, std::function<void()>>> m_open;
};
