#include "InstanceLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

InstanceLock::InstanceLock(const QString &path) : m_path(path)
{
}

InstanceLock::~InstanceLock()
{
    if (m_file >= 0)
        ::close(m_file);
}

InstanceLock::Result InstanceLock::take()
{
    if (m_file >= 0)
        return Result::Taken;
    const QByteArray name = QFile::encodeName(m_path);
    // Never through a link, never waiting on a FIFO, and not handed to the programs the
    // application starts (they would hold it past its end). A folder that cannot be written
    // may still hold the lock file: a lock needs no more than reading it.
    constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int file = ::open(name.constData(), O_RDWR | O_CREAT | flags, 0600);
    if (file < 0 && (errno == EROFS || errno == EACCES))
        file = ::open(name.constData(), O_RDONLY | flags);
    if (file < 0) {
        struct stat status {};
        // Nothing there, and none can be made; or something there that cannot be opened.
        return ::lstat(name.constData(), &status) != 0 ? Result::Unavailable : Result::Refused;
    }
    struct stat status {};
    if (::fstat(file, &status) != 0 || status.st_uid != ::geteuid() || !S_ISREG(status.st_mode)) {
        ::close(file);
        return Result::Refused;
    }
    if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(file);
        return held ? Result::HeldElsewhere : Result::Unavailable;
    }
    m_file = file;
    return Result::Taken;
}
