#pragma once

#include <QString>

class QSaveFile;

// Where the application keeps its files: the data folder (user defaults, caches) and the
// Documents folder inside it. Defaults to the platform's standard location; the command line
// or a test may point it elsewhere before anything is read or written. Every folder handed
// out is made when missing and is open to its owner only (0700), and every file the
// application writes there is its owner's only (0600): the session token, the avatar and the
// cached answers are nobody else's business.
class AppPaths
{
public:
    static void setDataDir(const QString &path);
    static QString dataDir();
    static QString documentsDir();
    static QString cacheDir();

    // Makes the folder when missing and leaves it readable, writable and searchable by its
    // owner alone. Every folder made on the way (missing parents too) is made so, never open
    // for a moment whatever the process's umask.
    static void ensurePrivate(const QString &path);
    // Leaves a file readable and writable by its owner alone.
    static void makeFilePrivate(const QString &path);
    // Opens the file for writing a new content, its owner's alone: it is written beside its
    // place and takes that place on commit(). A link in its place is replaced, never followed
    // to the file it points at. False when it cannot be opened.
    static bool openPrivate(QSaveFile &file);
    // The folder and everything in it, however deep: folders 0700, files 0600 (for folders
    // that a library fills, such as the URL cache).
    static void makeTreePrivate(const QString &path);
};
