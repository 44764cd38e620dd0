#pragma once

#include <QString>

// Where the application keeps its files: the data folder (user defaults, caches) and the
// Documents folder inside it. Defaults to the platform's standard location; the command line
// or a test may point it elsewhere before anything is read or written. Every folder handed
// out is made when missing and is open to its owner only (0700), and every file the
// application writes there is its owner's only (0600): the session token, the avatar and the
// cached answers are nobody else's business.
//
// The data folder itself is the person's choice and may be a link. Inside it nothing is
// followed: a link (or a file) standing where the application keeps a folder makes that
// folder unusable, and what would go there is not kept (the URL cache is off, the avatar is
// not stored) while the rest of the application runs. Such a link can only be the person's
// own doing, since nobody else may write in the data folder; it is left as it is, and nothing
// it points at is written or has its modes changed.
class AppPaths
{
public:
    static void setDataDir(const QString &path);
    static QString dataDir();
    // The folders' paths, made when they can be (see ensurePrivate).
    static QString documentsDir();
    static QString cacheDir();

    // Makes the folder when missing and leaves it readable, writable and searchable by its
    // owner alone. Every folder made on the way (missing parents too) is made so, never open
    // for a moment whatever the process's umask. False when the folder cannot be had: inside
    // the data folder, a link or anything but a folder stands in its place or on the way to it.
    static bool ensurePrivate(const QString &path);
    // Leaves a file readable and writable by its owner alone; a link is left as it is.
    static void makeFilePrivate(const QString &path);
    // The folder and everything in it, however deep: folders 0700, files 0600 (for folders
    // that a library fills, such as the URL cache); links inside are left alone. False when
    // the folder itself cannot be had (see ensurePrivate).
    static bool makeTreePrivate(const QString &path);
};
