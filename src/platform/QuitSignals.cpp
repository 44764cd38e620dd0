/*
 * Turns SIGTERM and SIGINT into a quit of the event loop: a handler writes one byte into a socket
 * pair, and a notifier on the other end drains it, restores the default handlers and calls quit().
 * Only one instance at a time owns the pair.
 */
#include "QuitSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The handler's end of the pipe and the event loop's end. A handler may do almost nothing:
// it writes one byte, and the event loop does the rest.
int g_pipe[2] = {-1, -1};
constexpr int Signals[] = {SIGTERM, SIGINT};

void onSignal(int)
{
    // write may change errno under the interrupted code.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
    errno = saved;
}

void handleWith(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : Signals)
        ::sigaction(signal, &action, nullptr);
}
} // namespace

QuitSignals::QuitSignals(QObject *parent) : QObject(parent)
{
    // A second instance, or a failed socketpair, keeps m_notifier null, so it installs no handler
    // and its destructor touches nothing.
    if (g_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    // Nonblocking, so a full buffer drops the handler's byte instead of hanging it, and the drain
    // loop ends once the socket is empty.
    for (const int fd : g_pipe)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::signalled);
    handleWith(onSignal);
}

QuitSignals::~QuitSignals()
{
    if (!m_notifier)
        return;
    handleWith(SIG_DFL);
    delete m_notifier;
    for (int &fd : g_pipe) {
        ::close(fd);
        fd = -1;
    }
}

void QuitSignals::signalled()
{
    char bytes[16];
    while (::read(g_pipe[1], bytes, sizeof bytes) > 0) {
    }
    // A second signal now ends the process at once.
    handleWith(SIG_DFL);
    QCoreApplication::quit();
}

#else

QuitSignals::QuitSignals(QObject *parent) : QObject(parent) {}
QuitSignals::~QuitSignals() = default;
void QuitSignals::signalled() {}

#endif
