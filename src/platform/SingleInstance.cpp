#include "SingleInstance.h"

#include "Ownership.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <memory>

namespace {
constexpr int ConnectMs = 1000;
constexpr int WriteMs = 3000;
// Between two tries of a start waiting for the running application to answer.
constexpr int RetryMs = 50;
} // namespace

SingleInstance::SingleInstance(const QString &socketPath, const QString &lockPath, QObject *parent)
    : QObject(parent), m_path(socketPath), m_lock(lockPath)
{
}

SingleInstance::~SingleInstance()
{
    // The socket file goes with the server, so that the next start listens at once; the lock
    // goes after it.
    if (m_server)
        m_server->close();
}

SingleInstance::Start SingleInstance::start(const QStringList &urls)
{
    const QDeadlineTimer deadline(HandOverWaitMs);
    bool toldWaiting = false;
    for (;;) {
        switch (m_lock.take()) {
        case InstanceLock::Result::Taken:
            listen();
            return Start::Runs;
        case InstanceLock::Result::Unavailable:
            // No lock to be had here: a start that finds another listening hands over to it,
            // as near to one window as can be without one.
            if (reach(urls) == Reached::Taken)
                return Start::HandedOver;
            listen();
            return Start::Unlocked;
        case InstanceLock::Result::Refused:
            return Start::LockRefused;
        case InstanceLock::Result::HeldElsewhere:
            break;
        }
        switch (reach(urls)) {
        case Reached::Taken:
            return Start::HandedOver;
        case Reached::OthersListen:
            m_failure = QStringLiteral("%1 is another user's program; the links are not handed to it").arg(m_path);
            return Start::NotHandedOver;
        case Reached::NobodyAnswers:
            break;
        }
        if (deadline.hasExpired()) {
            m_failure = QStringLiteral("the application running on this data folder does not answer at %1").arg(m_path);
            return Start::NotHandedOver;
        }
        if (!toldWaiting) {
            toldWaiting = true;
            qWarning("velmora: the application running on this data folder does not answer yet at %s; trying again",
                     qPrintable(m_path));
        }
        QThread::msleep(RetryMs);
    }
}

bool SingleInstance::handOver(const QStringList &urls)
{
    return reach(urls) == Reached::Taken;
}

SingleInstance::Reached SingleInstance::reach(const QStringList &urls)
{
    QLocalSocket socket;
    socket.connectToServer(m_path, QIODevice::WriteOnly);
    if (!socket.waitForConnected(ConnectMs))
        return Reached::NobodyAnswers;
    // Whoever listens there gets the links (a payment's among them) only when it is the
    // person's own program: a socket put in place of the application's is another user's.
    if (!Ownership::isOwnPeer(int(socket.socketDescriptor()), m_path)) {
        socket.abort();
        return Reached::OthersListen;
    }
    // One URL a line, then the end of the connection.
    QByteArray message;
    for (const QString &url : urls)
        message += url.toUtf8() + '\n';
    if (message.size() > MaxMessageBytes)
        message.truncate(message.lastIndexOf('\n', MaxMessageBytes - 1) + 1);
    socket.write(message);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(WriteMs))
            return Reached::NobodyAnswers;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(WriteMs);
    return Reached::Taken;
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_path)) {
        // A socket left by an application that did not end cleanly, or put there: the start
        // holding the lock is the one to listen, so it is removed and made anew.
        if (m_server->serverError() != QAbstractSocket::AddressInUseError || !QLocalServer::removeServer(m_path)
            || !m_server->listen(m_path)) {
            delete m_server;
            m_server = nullptr;
            return false;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::takeConnection);
    return true;
}

void SingleInstance::takeConnection()
{
    struct Message
    {
        QByteArray bytes;
        bool ended = false;   // taken, or refused
    };
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        auto received = std::make_shared<Message>();
        const auto refuse = [socket, received] {
            if (received->ended)
                return;
            received->ended = true;
            received->bytes.clear();
            socket->abort();
            socket->deleteLater();
        };
        // Later starts come one at a time and end their message at once: more connections
        // open than that are no starts of ours, each holding one of the application's files.
        // The oldest make way, so that a start coming through a crowd still hands over.
        while (m_open.size() >= MaxOpenConnections)
            m_open.takeFirst().second();
        m_open.append({socket, refuse});
        connect(socket, &QObject::destroyed, this, [this, socket] {
            m_open.removeIf([socket](const auto &open) { return open.first == socket; });
        });
        const auto read = [socket, received, refuse] {
            if (received->ended)
                return;
            received->bytes += socket->readAll();
            // More than a later start sends: not one of ours, and dropped whole.
            if (received->bytes.size() > MaxMessageBytes)
                refuse();
        };
        connect(socket, &QLocalSocket::readyRead, socket, read);
        QTimer::singleShot(MessageTimeoutMs, socket, [received, refuse] {
            if (!received->ended)
                refuse();
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, received, read] {
            socket->deleteLater();
            read();
            if (received->ended)
                return;
            received->ended = true;
            emit urlsReceived(urlsOf(received->bytes));
        });
    }
}

QStringList SingleInstance::urlsOf(const QByteArray &message)
{
    // One URL a line; a later start gives a few, so the lines past the first few are not read.
    QStringList urls;
    qsizetype start = 0;
    while (start < message.size() && urls.size() < MaxUrlsPerMessage) {
        qsizetype end = message.indexOf('\n', start);
        if (end < 0)
            end = message.size();
        const QString url = QString::fromUtf8(message.mid(start, end - start)).trimmed();
        if (!url.isEmpty())
            urls << url;
        start = end + 1;
    }
    return urls;
}
