/*
 * Finds pictures by name in the image resources and turns them into pixmaps. resourcePath maps a
 * name to a resource path and caches it, size reads a picture's own size in points, and both named
 * overloads cache their pixmaps in QPixmapCache. Before decoding a file, they look for a raw
 * bitmap drawn ahead under :/drawn/, whose bytes bitmapBytes writes and fromBitmapBytes reads
 * back.
 */
#include "Image.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPixmapCache>
#include <QResource>
#include <QXmlStreamReader>
#include <QtEndian>
#include <cstring>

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
    // Names with a slash or ".." are refused, so every probe stays under :/images/.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")))
        return {};
    // Misses are cached too, as an empty path.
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
        // Without a size, the drawn-ahead name has no size part; when that bitmap is found, it is
        // read in place of the file.
        const QString ahead = madeAheadPath(name);
        if (ahead.isEmpty())
            pixmap.load(path);
        else
            pixmap = QPixmap::fromImage(madeAhead(ahead));
        // The pixmap is cached under the resource path, so names that resolve to one file share
        // one pixmap.
        QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}

QString Image::madeAheadPath(const QString &name, const QSize &pixels)
{
    const QString path = resourcePath(name);
    if (path.isEmpty())
        return {};
    // Example: ":/images/care.svg" at 48 by 48 pixels looks for ":/drawn/care.svg_48x48.argb"; the
    // result is empty when that resource is absent.
    QString ahead = QStringLiteral(":/drawn/") + path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (!pixels.isEmpty())
        ahead += QStringLiteral("_%1x%2").arg(pixels.width()).arg(pixels.height());
    ahead += QStringLiteral(".argb");
    return QFile::exists(ahead) ? ahead : QString();
}

namespace {
constexpr char BitmapMagic[4] = {'A', 'R', 'G', 'B'};
constexpr int BitmapHeader = 12;   // the magic, then width and height as 32-bit little-endian
constexpr int BitmapMaxSide = 4096;
} // namespace

QByteArray Image::bitmapBytes(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || image.width() > BitmapMaxSide || image.height() > BitmapMaxSide)
        return {};
    // Twelve header bytes come first, then four bytes per pixel: a 2 by 3 image takes 36 bytes.
    QByteArray bytes(BitmapHeader + qsizetype(image.width()) * image.height() * 4, Qt::Uninitialized);
    char *out = bytes.data();
    memcpy(out, BitmapMagic, 4);
    qToLittleEndian<quint32>(quint32(image.width()), out + 4);
    qToLittleEndian<quint32>(quint32(image.height()), out + 8);
    for (int y = 0; y < image.height(); ++y)
        qToLittleEndian<quint32>(image.constScanLine(y), image.width(),
                                 out + BitmapHeader + qsizetype(y) * image.width() * 4);
    return bytes;
}

QImage Image::fromBitmapBytes(const QByteArray &bytes)
{
    if (bytes.size() < BitmapHeader || memcmp(bytes.constData(), BitmapMagic, 4) != 0)
        return {};
    const quint32 width = qFromLittleEndian<quint32>(bytes.constData() + 4);
    const quint32 height = qFromLittleEndian<quint32>(bytes.constData() + 8);
    // The exact-size check rejects truncated or padded data. The side limit keeps width*height*4
    // within 64 MiB, so the product cannot overflow.
    if (width == 0 || height == 0 || width > BitmapMaxSide || height > BitmapMaxSide
        || bytes.size() != BitmapHeader + qsizetype(width) * height * 4)
        return {};
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // Rows of 32-bit pixels have no padding, so the pixels are one run in both.
    qFromLittleEndian<quint32>(bytes.constData() + BitmapHeader, qsizetype(width) * height, image.bits());
    return image;
}

QImage Image::madeAhead(const QString &path)
{
    // Read straight from the resource: no decoder is looked for, loaded or run.
    const QResource resource(path);
    return resource.isValid() ? fromBitmapBytes(resource.uncompressedData()) : QImage();
}

QImage Image::drawFromFile(const QString &name, const QSize &pixels)
{
    const QString path = resourcePath(name);
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    // With a size set, the reader scales while it reads instead of scaling the decoded picture
    // afterwards.
    if (!pixels.isEmpty())
        reader.setScaledSize(pixels);
    return reader.read();
}

namespace {
// The scale a picture's name gives it: "care@2x" is drawn at half its file's pixel size.
int scaleOfName(const QString &path)
{
    const QString base = QFileInfo(path).completeBaseName();
    // Only one digit after "@" counts; "care@1x", or a non-digit there, gives scale 1.
    if (base.size() >= 3 && base.at(base.size() - 3) == QLatin1Char('@') && base.endsWith(QLatin1Char('x'))) {
        const int scale = base.at(base.size() - 2).digitValue();
        if (scale >= 2)
            return scale;
    }
    return 1;
}

// The size an SVG file gives on its root element, width and height in pixels, read without
// parsing the drawing (which the SVG reader does first, gradients and all); empty when the
// file gives no plain numbers there, for the SVG reader to work out.
QSize svgStatedSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A first element that is not svg, or a file that is not XML at all, gives an empty size.
        if (xml.name() != QLatin1String("svg"))
            return {};
        const auto length = [&xml](const char *attribute) {
            QStringView text = xml.attributes().value(QLatin1String(attribute));
            if (text.endsWith(QLatin1String("px")))
                text.chop(2);
            bool ok = false;
            const double value = text.toDouble(&ok);
            // Units other than px, such as "100%", fail to parse and give 0, so the size is empty
            // and the image reader works it out instead.
            return ok && value > 0 ? value : 0.0;
        };
        // Whole pixels, cut as the SVG reader cuts them.
        return QSize(int(length("width")), int(length("height")));
    }
    return {};
}
} // namespace

QSize Image::size(const QString &name)
{
    static QHash<QString, QSize> sizes;
    const QString path = resourcePath(name);
    if (path.isEmpty())
        return {};
    auto it = sizes.constFind(path);
    if (it == sizes.constEnd()) {
        // Resource names often carry no extension, so every picture is first read as SVG.
        QSize own = svgStatedSize(path);
        if (own.isEmpty())
            own = QImageReader(path).size();
        // Example: a 96 by 96 file named "care@2x" is stored as 48 by 48.
        it = sizes.insert(path, own / scaleOfName(path));
    }
    return it.value();
}

QPixmap Image::named(const QString &name, const QSize &size, Qt::AspectRatioMode mode)
{
    const QString path = resourcePath(name);
    if (path.isEmpty() || size.isEmpty())
        return {};
    // Without a GUI application, the ratio is 1.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // The key holds the path, size, mode and device ratio, so each combination gets its own
    // pixmap.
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
        // Example: a natural 48x24 asked for 40x40 with KeepAspectRatio gives 40x20. At device
        // ratio 2 that is 80x40 pixels, which is also the size part of the drawn-ahead name.
        drawn = natural.scaled(size, mode);
    }
    const QSize pixels = (QSizeF(drawn) * ratio).toSize();
    const QString ahead = madeAheadPath(name, pixels);
    QImage image = ahead.isEmpty() ? drawFromFile(name, pixels) : madeAhead(ahead);
    // The ratio makes the pixmap's logical size the drawn size rather than the pixel size.
    image.setDevicePixelRatio(ratio);
    pixmap = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}
