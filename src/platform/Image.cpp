#include "Image.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPixmapCache>

// The pictures live in a resource file of a static library: register it once before use
// (the macro may not stand inside a namespace).
static void initResources()
{
    static bool done = false;
    if (!done) {
        done = true;
        Q_INIT_RESOURCE(resources);
        Q_INIT_RESOURCE(drawn);
    }
}

void Image::registerResources()
{
    initResources();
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
        const QString ahead = madeAheadPath(name);
        pixmap.load(ahead.isEmpty() ? path : ahead);
        QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}

QString Image::madeAheadPath(const QString &name, const QSize &pixels)
{
    const QString path = resourcePath(name);
    if (path.isEmpty())
        return {};
    QString ahead = QStringLiteral(":/drawn/") + path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (!pixels.isEmpty())
        ahead += QStringLiteral("_%1x%2").arg(pixels.width()).arg(pixels.height());
    ahead += QStringLiteral(".png");
    return QFile::exists(ahead) ? ahead : QString();
}

QImage Image::drawFromFile(const QString &name, const QSize &pixels)
{
    const QString path = resourcePath(name);
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    if (!pixels.isEmpty())
        reader.setScaledSize(pixels);
    return reader.read();
}

namespace {
// The scale a picture's name gives it: "care@2x" is drawn at half its file's pixel size.
int scaleOfName(const QString &path)
{
    const QString base = QFileInfo(path).completeBaseName();
    if (base.size() >= 3 && base.at(base.size() - 3) == QLatin1Char('@') && base.endsWith(QLatin1Char('x'))) {
        const int scale = base.at(base.size() - 2).digitValue();
        if (scale >= 2)
            return scale;
    }
    return 1;
}
} // namespace

QSize Image::size(const QString &name)
{
    static QHash<QString, QSize> sizes;
    const QString path = resourcePath(name);
    if (path.isEmpty())
        return {};
    auto it = sizes.constFind(path);
    if (it == sizes.constEnd())
        it = sizes.insert(path, QImageReader(path).size() / scaleOfName(path));
    return it.value();
}

QPixmap Image::named(const QString &name, const QSize &size, Qt::AspectRatioMode mode)
{
    const QString path = resourcePath(name);
    if (path.isEmpty() || size.isEmpty())
        return {};
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QString key = QStringLiteral("%1@%2x%3:%4:%5")
                            .arg(path).arg(size.width()).arg(size.height()).arg(int(mode)).arg(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;

    QSize drawn = size;
    if (mode != Qt::IgnoreAspectRatio) {
        const QSize natural = Image::size(name);
        if (natural.isEmpty())
            return {};
        drawn = natural.scaled(size, mode);
    }
    const QSize pixels = (QSizeF(drawn) * ratio).toSize();
    const QString ahead = madeAheadPath(name, pixels);
    QImage image = ahead.isEmpty() ? drawFromFile(name, pixels) : QImage(ahead);
    image.setDevicePixelRatio(ratio);
    pixmap = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}
