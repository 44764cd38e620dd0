#include "AppPaths.h"

#include "Ownership.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr mode_t OwnerOnlyFolderMode = 0700;
constexpr mode_t OwnerOnlyFileMode = 0600;

QString &dataDirOverride()
{
    static QString path;
    return path;
}

// Set when the data folder's lock cannot be had: the folder is not used for the run.
bool &dataDirRefused()
{
    static bool refused = false;
    return refused;
}

QString dataDirPath()
{
    return QDir::cleanPath(dataDirOverride().isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                               : dataDirOverride());
}

// The missing folders on the way to path (the path too), outermost first, each made 0700 as it
// is made (QDir::mkpath would make them as the umask has it, to be closed only afterwards).
// A link leading nowhere is no missing folder: nothing is made in its place.
void makeMissingFolders(const QString &path)
{
    QStringList missing;
    for (QString folder = path; !QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink();) {
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    for (const QString &folder : std::as_const(missing))
        ::mkdir(QFile::encodeName(folder).constData(), OwnerOnlyFolderMode);
}

// What the data folder at path is, once the missing folders are made. A folder that exists is
// looked at through a link, at what the person named; only the standard location, which is
// the application's own, is closed to others when it was made open before. Its group counts
// as others: it may hold other users (and an access list granting another user writes shows
// in the group's bits).
AppPaths::DataDirState prepareDataFolder(const QString &path, bool standardLocation)
{
    makeMissingFolders(path);
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return AppPaths::DataDirState::NotAFolder;
    if (status.st_uid != ::geteuid())
        return AppPaths::DataDirState::OthersOwn;
    if (standardLocation && (status.st_mode & 07777) != OwnerOnlyFolderMode
        && ::chmod(name.constData(), OwnerOnlyFolderMode) == 0)
        status.st_mode = (status.st_mode & ~07777) | OwnerOnlyFolderMode;
    if (status.st_mode & (S_IWGRP | S_IWOTH))
        return AppPaths::DataDirState::OpenToOthers;
    if (::access(name.constData(), W_OK | X_OK) != 0)
        return AppPaths::DataDirState::ReadOnly;
    return AppPaths::DataDirState::Usable;
}

// A folder inside the data folder, by the names on the way from it. Each step is taken from the
// folder before it and never through a link, so that what is found, made and closed to others
// is the folder in that place, whatever is swapped in meanwhile; a folder of another user's on
// the way is not gone into.
bool ensureInsideDataFolder(const QString &data, const QStringList &names)
{
    int folder = ::open(QFile::encodeName(data).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QString path = data;
    for (const QString &name : names) {
        if (folder < 0)
            return false;
        const QByteArray entry = QFile::encodeName(name);
        path += QLatin1Char('/') + name;
        constexpr int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        int next = ::openat(folder, entry.constData(), flags);
        if (next < 0 && errno == ENOENT && ::mkdirat(folder, entry.constData(), OwnerOnlyFolderMode) == 0)
            next = ::openat(folder, entry.constData(), flags);
        ::close(folder);
        // A link (ELOOP) or a file (ENOTDIR) in the folder's place, or no way in.
        folder = next;
        if (folder >= 0 && !Ownership::isOwnOpened(folder, path)) {
            ::close(folder);
            return false;
        }
    }
    if (folder < 0)
        return false;
    const bool closed = ::fchmod(folder, OwnerOnlyFolderMode) == 0;
    ::close(folder);
    return closed;
}
} // namespace

void AppPaths::setDataDir(const QString &path)
{
    dataDirOverride() = path.isEmpty() ? QString() : QDir(path).absolutePath();
    dataDirRefused() = false;
}

void AppPaths::refuseDataDir()
{
    dataDirRefused() = true;
}

QString AppPaths::dataDir()
{
    dataDirState();
    return dataDirPath();
}

AppPaths::DataDirState AppPaths::dataDirState()
{
    if (dataDirRefused())
        return DataDirState::LockRefused;
    return prepareDataFolder(dataDirPath(), dataDirOverride().isEmpty());
}

bool AppPaths::dataDirIsRead()
{
    const DataDirState state = dataDirState();
    return state == DataDirState::Usable || state == DataDirState::ReadOnly;
}

QString AppPaths::documentsDir()
{
    const QString path = dataDir() + QStringLiteral("/Documents");
    ensurePrivate(path);
    return path;
}

QString AppPaths::cacheDir()
{
    const QString path = dataDir() + QStringLiteral("/Caches");
    ensurePrivate(path);
    return path;
}

bool AppPaths::ensurePrivate(const QString &path)
{
    const QString data = QDir(dataDirPath()).absolutePath();
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    if (dataDirState() != DataDirState::Usable)
        return false;
    if (folder == data)
        return true;
    // A folder elsewhere is not the application's to make or to close.
    if (!folder.startsWith(data + QLatin1Char('/')))
        return false;
    return ensureInsideDataFolder(data, folder.mid(data.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts));
}

void AppPaths::makeFilePrivate(const QString &path)
{
    // Changed through the file opened in its own right, never through a link in its place.
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return;
    struct stat status {};
    if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 07777) != OwnerOnlyFileMode)
        ::fchmod(file, OwnerOnlyFileMode);
    ::close(file);
}

bool AppPaths::makeTreePrivate(const QString &path)
{
    if (!ensurePrivate(path))
        return false;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        struct stat status {};
        if (::lstat(QFile::encodeName(entry.filePath()).constData(), &status) != 0)
            continue;
        if (!Ownership::isOwn(status, entry.filePath()))
            return false;
        // A link is left alone: what it points at is not the application's to change.
        if (S_ISLNK(status.st_mode))
            continue;
        if (entry.isDir())
            ensurePrivate(entry.filePath());
        else
            makeFilePrivate(entry.filePath());
    }
    return true;
}
