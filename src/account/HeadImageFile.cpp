/*
 * Stores and loads the avatar as one file in a private folder under Documents. Reading and writing
 * both go through usableAvatarPath, which gives no path when the folder cannot be made private, so
 * neither touches a file then. Writing scales the picture down, encodes it in memory and hands the
 * bytes to DataFile.
 */
#include "HeadImageFile.h"

#include "platform/AppPaths.h"
#include "platform/DataFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

namespace {
QByteArray encodedAvatar(const QImage &picture, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    // A failed encode gives empty bytes, which write takes as the sign to try the next format.
    return writer.write(picture) ? bytes : QByteArray();
}

QString avatarFolder()
{
    return AppPaths::documentsDir() + QStringLiteral("/ImageFile");
}

const QLatin1String AvatarFileName("/headImage.png");

// The file's path when its folder can be had; empty when it cannot (a link in its place).
QString usableAvatarPath()
{
    const QString folder = avatarFolder();
    return AppPaths::ensurePrivate(folder) ? folder + AvatarFileName : QString();
}
} // namespace

QString HeadImageFile::path()
{
    const QString folder = avatarFolder();
    // The result of ensurePrivate is not checked here, so the path is given even when the folder
    // could not be had.
    AppPaths::ensurePrivate(folder);
    return folder + AvatarFileName;
}

QImage HeadImageFile::read()
{
    const QString file = usableAvatarPath();
    QFile opened;
    if (file.isEmpty() || DataFile::open(opened, file) != DataFile::Opened::Open)
        return QImage();
    // The file holds PNG or JPEG data under the one name, so its content decides.
    QImageReader reader(&opened);
    return reader.read();
}

QImage HeadImageFile::sized(const QImage &picture)
{
    // Example: a 1000 x 500 picture becomes 240 x 120 with its shape kept; a 200 x 300 one is
    // returned as it is.
    return qMax(picture.width(), picture.height()) > Side
        ? picture.scaled(Side, Side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : picture;
}

bool HeadImageFile::write(const QImage &picture)
{
    const QString file = usableAvatarPath();
    if (picture.isNull() || file.isEmpty())
        return false;
    const QImage stored = sized(picture);
    // A quality of -1 leaves the PNG writer at its default setting.
    QByteArray bytes = encodedAvatar(stored, "png", -1);
    if (bytes.isEmpty())
        bytes = encodedAvatar(stored, "jpeg", 100);
    return !bytes.isEmpty() && DataFile::write(file, bytes);
}
