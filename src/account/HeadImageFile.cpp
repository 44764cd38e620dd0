#include "HeadImageFile.h"

#include "platform/AppPaths.h"

#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace {
bool writeAs(const QImage &picture, const QString &path, const char *format, int quality)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The picture is the owner's alone from its first byte on.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QImageWriter writer(&file, format);
    writer.setQuality(quality);
    if (!writer.write(picture)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    AppPaths::makeFilePrivate(path);
    return true;
}
} // namespace

QString HeadImageFile::path()
{
    const QString folder = AppPaths::documentsDir() + QStringLiteral("/ImageFile");
    AppPaths::ensurePrivate(folder);
    return folder + QStringLiteral("/headImage.png");
}

QImage HeadImageFile::read()
{
    // The file holds PNG or JPEG data under the one name, so its content decides.
    QImageReader reader(path());
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

bool HeadImageFile::write(const QImage &picture)
{
    if (picture.isNull())
        return false;
    const QString file = path();
    return writeAs(picture, file, "png", -1) || writeAs(picture, file, "jpeg", 100);
}
