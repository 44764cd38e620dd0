#include "AppPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

namespace {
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
    QDir().mkpath(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void AppPaths::makeFilePrivate(const QString &path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
