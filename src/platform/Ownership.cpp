/*
 * Compares the owner of an opened file, or the user behind a local socket's peer, with the
 * effective user id. A mismatch is reported through StorageNotice with an English and a Chinese
 * text.
 */
#include "Ownership.h"

#include "StorageNotice.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
void tellOthers(const QString &path, uid_t owner)
{
    StorageNotice::tell(StorageNotice::Kind::OthersFile,
                        QStringLiteral("%1 belongs to another user (uid %2); it is neither read nor used")
                            .arg(path)
                            .arg(owner),
                        QStringLiteral("“%1”属于其他用户，为安全起见不读取也不使用它。").arg(path));
}
} // namespace

bool Ownership::isOwn(const struct stat &status, const QString &path)
{
    if (status.st_uid == ::geteuid())
        return true;
    tellOthers(path, status.st_uid);
    return false;
}

bool Ownership::isOwnOpened(int descriptor, const QString &path)
{
    struct stat status {};
    // When fstat fails the answer is false and no notice is given, since the owner is not known.
    return ::fstat(descriptor, &status) == 0 && isOwn(status, path);
}

bool Ownership::isOwnPeer(int socket, const QString &path)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    // A failed query, or credentials of an unexpected size, count as not own, and no notice is
    // given.
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer)
        return false;
    if (peer.uid == ::geteuid())
        return true;
    StorageNotice::tell(StorageNotice::Kind::OthersFile,
                        QStringLiteral("%1 is listened on by another user's program (uid %2); nothing is handed to it")
                            .arg(path)
                            .arg(peer.uid),
                        QStringLiteral("“%1”由其他用户的程序监听，为安全起见不把链接交给它。").arg(path));
    return false;
}
