#pragma once

#include <QString>

struct stat;

// Whose a file, folder or socket in the data folder is. What another user owns is not the
// person's, whatever its name says: it is never read, trusted or changed, and the person is
// told which it is (StorageNotice, once a file). Each check looks at what was opened (its
// descriptor), never at the name again, so that nothing swapped in between is taken.
class Ownership
{
public:
    // True when the user running the application owns what status describes.
    static bool isOwn(const struct stat &status, const QString &path);
    // The same for an open file or folder.
    static bool isOwnOpened(int descriptor, const QString &path);
    // True when the program at the other end of a connected local socket runs as the user
    // running the application.
    static bool isOwnPeer(int socket, const QString &path);
};
