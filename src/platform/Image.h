#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// Pictures bundled with the application, looked up by name as the screens name them
// ("navibarback", "care@2x", "VIP黄"). Only bundled resources are ever read: a name is
// never taken as a file path.
class Image
{
public:
    static QPixmap named(const QString &name);
    // The picture made for drawing at `size` (in device-independent pixels, on this screen's
    // pixel ratio): a vector picture is drawn at that size rather than at its file's, so a
    // large file shown small costs only the small picture. KeepAspectRatio fits the picture's
    // own shape into `size`.
    static QPixmap named(const QString &name, const QSize &size,
                         Qt::AspectRatioMode mode = Qt::IgnoreAspectRatio);
    static bool exists(const QString &name);
    // The picture's own size in device-independent pixels ("@2x" halves the file's), read
    // without drawing it; empty when there is no such picture.
    static QSize size(const QString &name);
    // The resource path a name resolves to, or an empty text.
    static QString resourcePath(const QString &name);
    // Makes the bundled pictures readable at ":/images/<name>" (done by every look-up too).
    static void registerResources();

    // Vector pictures that the first screen draws also come as bitmaps made ahead of time at
    // the pixel sizes drawn there (":/drawn/<name>_<width>x<height>.argb", or
    // ":/drawn/<name>.argb" at the picture's own size); a look-up of that name and size loads
    // the bitmap instead of drawing the vector file, which costs far more. This gives the
    // bitmap's path, or an empty text when there is none for that name and size.
    static QString madeAheadPath(const QString &name, const QSize &pixels = QSize());
    // A bitmap made ahead of time, by its path. Such a bitmap holds its pixels as they are
    // drawn (premultiplied ARGB, 32-bit little-endian, after the letters "ARGB", the width and
    // the height), so reading it is a copy: no decoder is looked for, loaded or run.
    static QImage madeAhead(const QString &path);
    // The bytes of such a bitmap, and the picture they hold (null when they hold none).
    static QByteArray bitmapBytes(const QImage &picture);
    static QImage fromBitmapBytes(const QByteArray &bytes);
    // The picture drawn from its bundled file at `pixels` (its own size when empty), never
    // from a bitmap made ahead of time: what those bitmaps are made from and checked against.
    static QImage drawFromFile(const QString &name, const QSize &pixels = QSize());
};
