#pragma once

#include <QString>

// Where the application keeps its files: the data folder (user defaults, caches) and the
// Documents folder inside it. Defaults to the platform's standard location; the command line
// or a test may point it elsewhere before anything is read or written. Every folder the
// application makes is open to its owner only (0700), and every file it writes there is its
// owner's only (0600): the session token, the avatar and the cached answers are nobody else's
// business.
//
// The data folder itself is the person's choice and may be a link. Its modes are changed only
// when the application made it, or when it is the standard location (the application's own
// folder, closed also when it was made open before); a folder the person named keeps its
// modes. A folder that other users may write into (writable by its group or by everyone, or
// another user's) is not used at all: a file or socket there could be anyone's. Inside it
// nothing is followed: a link (or a file) standing where the application keeps a folder makes
// that folder unusable, and what would go there is not kept (the URL cache is off, the avatar
// is not stored) while the rest of the application runs; so does a folder of another user's
// there (put in while the standard location stood open, say), whose contents are never read
// (see Ownership). What stands there is left as it is, and nothing it points at is written or
// has its modes changed.
class AppPaths
{
public:
    // What the data folder is to the application.
    enum class DataDirState {
        Usable,        // a folder of the person's own, writable
        ReadOnly,      // a folder of the person's own that cannot be written: read, never kept
        NotAFolder,    // nothing there and none can be made, a file, a link leading nowhere
        OpenToOthers,  // users of its group or any user may write into it: not used
        OthersOwn,     // another user's: not used
        LockRefused,   // its lock file is another user's, or no file: not used (refuseDataDir)
    };

    // An empty path: the standard location.
    static void setDataDir(const QString &path);
    // The data folder is not used for the rest of the run (until setDataDir): its lock, which
    // the one application running on it holds, cannot be had (see SingleInstance).
    static void refuseDataDir();
    // The data folder's path, with the folder made when missing (see dataDirState).
    static QString dataDir();
    // Makes the data folder when it is missing (each missing folder 0700), closes the standard
    // location to others, and tells what the folder is. A folder named by the person that
    // exists is looked at (through a link, at its target) and left as it is.
    static DataDirState dataDirState();
    // Whether what is in the data folder is read (Usable or ReadOnly): a folder others may write
    // into, or no folder, holds nothing of the person's.
    static bool dataDirIsRead();
    // The folders' paths, made when they can be (see ensurePrivate).
    static QString documentsDir();
    static QString cacheDir();

    // Makes the folder inside the data folder when missing and leaves it readable, writable
    // and searchable by its owner alone. Every folder made on the way is made so, never open
    // for a moment whatever the process's umask. False when the folder cannot be had: the data
    // folder is not usable, the folder lies outside it, or a link or anything but a folder
    // stands in its place or on the way to it.
    static bool ensurePrivate(const QString &path);
    // Leaves a file readable and writable by its owner alone; a link is left as it is.
    static void makeFilePrivate(const QString &path);
    // The folder and everything in it, however deep: folders 0700, files 0600 (for folders
    // that a library fills, such as the URL cache); links inside are left alone. False when
    // the folder itself cannot be had (see ensurePrivate), or when something in it is another
    // user's (the library would read it): nothing is changed past it.
    static bool makeTreePrivate(const QString &path);
};
