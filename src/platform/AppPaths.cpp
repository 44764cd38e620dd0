#include "AppPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString &dataDirOverride()
{
    static QString path;
    return path;
}

QString ensured(const QString &path)
{
    QDir().mkpath(path);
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
