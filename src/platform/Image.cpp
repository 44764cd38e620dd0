#include "Image.h"

#include <QFile>
#include <QHash>
#include <QPixmapCache>

// The pictures live in a resource file of a static library: register it once before use
// (the macro may not stand inside a namespace).
static void initResources()
{
    static bool done = false;
    if (!done) {
        done = true;
        Q_INIT_RESOURCE(resources);
    }
}

QString Image::resourcePath(const QString &name)
{
    initResources();
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")))
        return {};
    static QHash<QString, QString> resolved;
    const auto it = resolved.constFind(name);
    if (it != resolved.constEnd())
        return it.value();

    QStringList candidates{name};
    QString base = name;
    for (const QString &suffix : {QStringLiteral(".png"), QStringLiteral(".jpg"), QStringLiteral(".svg")})
        if (base.endsWith(suffix))
            base.chop(suffix.size());
    for (const QString &scale : {QStringLiteral("@2x"), QStringLiteral("@3x")})
        if (base.endsWith(scale))
            base.chop(scale.size());
    candidates << base;
    QString path;
    for (const QString &candidate : std::as_const(candidates)) {
        for (const QString &ext : {QString(), QStringLiteral(".svg"), QStringLiteral(".png"), QStringLiteral(".jpg")}) {
            const QString probe = QStringLiteral(":/images/") + candidate + ext;
            if (QFile::exists(probe)) {
                path = probe;
                break;
            }
        }
        if (!path.isEmpty())
            break;
    }
    resolved.insert(name, path);
    return path;
}

bool Image::exists(const QString &name)
{
    return !resourcePath(name).isEmpty();
}

QPixmap Image::named(const QString &name)
{
    const QString path = resourcePath(name);
    if (path.isEmpty())
        return {};
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap.load(path);
        QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}
