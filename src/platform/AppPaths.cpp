#include "AppPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
constexpr QFileDevice::Permissions OwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions OwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString &dataDirOverride()
{
    static QString path;
    return path;
}

QString ensured(const QString &path)
{
    AppPaths::ensurePrivate(path);
    return path;
}
} // namespace

void AppPaths::setDataDir(const QString &path)
{
    dataDirOverride() = QDir(path).absolutePath();
}

QString AppPaths::dataDir()
{
    const QString path = dataDirOverride().isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        : dataDirOverride();
    return ensured(path);
}

QString AppPaths::documentsDir()
{
    return ensured(dataDir() + QStringLiteral("/Documents"));
}

QString AppPaths::cacheDir()
{
    return ensured(dataDir() + QStringLiteral("/Caches"));
}

void AppPaths::ensurePrivate(const QString &path)
{
    // The missing folders, outermost first, each made with its permissions (QDir::mkpath
    // would make them open as the umask has it, to be closed only afterwards).
    QStringList missing;
    for (QString folder = QDir::cleanPath(QDir(path).absolutePath()); !QFileInfo::exists(folder);) {
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    for (const QString &folder : std::as_const(missing))
        QDir().mkdir(folder, OwnerOnlyFolder);
    // A folder made open before (by an older version, or by hand) is closed too.
    QFile::setPermissions(path, OwnerOnlyFolder);
}

void AppPaths::makeFilePrivate(const QString &path)
{
    QFile::setPermissions(path, OwnerOnlyFile);
}

bool AppPaths::openPrivate(QSaveFile &file)
{
    // QSaveFile writes through a link to the file it points at; a link in the file's place is
    // removed first, so that the new file is made here and the link's target is left alone.
    const QString path = file.fileName();
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return false;
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The new file is the owner's alone before its first byte is written.
    if (!file.setPermissions(OwnerOnlyFile)) {
        file.cancelWriting();
        return false;
    }
    return true;
}

void AppPaths::makeTreePrivate(const QString &path)
{
    ensurePrivate(path);
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        // A link is left alone: what it points at is not the application's to change.
        if (entry.isSymLink())
            continue;
        if (entry.isDir())
            ensurePrivate(entry.filePath());
        else
            makeFilePrivate(entry.filePath());
    }
}
