#include "DataFile.h"

#include "Ownership.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

DataFile::Opened DataFile::open(QFile &file, const QString &path)
{
    // Opened without following a link and without waiting (a FIFO would wait for a writer
    // for ever); then what was opened is asked what it is, so that nothing swapped in between
    // a look and the open is ever read, nor another user's file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    if (fd < 0) {
        if (errno == ENOENT)
            return Opened::Absent;
        // Another user's file that is closed to the person is named all the same.
        if (errno == EACCES && ::lstat(QFile::encodeName(path).constData(), &status) == 0)
            Ownership::isOwn(status, path);
        return Opened::Unreadable;
    }
    if (::fstat(fd, &status) != 0 || !Ownership::isOwn(status, path) || !S_ISREG(status.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Opened::Unreadable;
    }
    return Opened::Open;
}

bool DataFile::write(const QString &path, const QByteArray &content)
{
    // QSaveFile writes through a link to the file it points at; a link in the file's place is
    // removed first, so that the new file is made here and the link's target is left alone.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The new file is the owner's alone before its first byte is written.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    // commit() puts the new file in place even when the last of its buffered bytes could not
    // be written (it remembers only the failures of write() itself), so every byte is pushed
    // out and onto the disk first, and any failure there leaves the old file in place.
    const bool whole = file.write(content) == content.size() && file.flush()
        && (::fsync(file.handle()) == 0 || errno == EINVAL);
    if (!whole) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
