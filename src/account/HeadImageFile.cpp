#include "HeadImageFile.h"

#include "platform/AppPaths.h"

#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace {
bool writeAs(const QImage &picture, const QString &path, const char *format, int quality)
{
    // The picture is the owner's alone from its first byte on.
    QSaveFile file(path);
    if (!AppPaths::openPrivate(file))
        return false;
    QImageWriter writer(&file, format);
    writer.setQuality(quality);
    if (!writer.write(picture)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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
