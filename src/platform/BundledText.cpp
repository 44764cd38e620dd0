#include "BundledText.h"

#include "Image.h"

#include <QFile>

QString BundledText::named(const QString &fileName)
{
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')))
        return QString();
    // Asking for any bundled picture makes sure the resource file is registered.
    Image::exists(QStringLiteral("default"));
    QFile file(QStringLiteral(":/texts/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}
