/*
 * Reads one bundled text from the resource tree, refusing empty names and names with a slash, so
 * only files directly under texts/ can be reached.
 */
#include "BundledText.h"

#include "Image.h"

#include <QFile>

QString BundledText::named(const QString &fileName)
{
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')))
        return QString();
    Image::registerResources();   // the texts are bundled with the pictures
    QFile file(QStringLiteral(":/texts/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}
