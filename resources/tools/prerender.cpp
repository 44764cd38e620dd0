// Makes the bitmaps of resources/drawn: each picture listed in sizes.txt, drawn from its
// bundled vector file at the listed pixel size, saved as raw pixels (Image::bitmapBytes, read
// back with a copy rather than a decoder), and drawn.qrc listing them all.
//
//   velmora-prerender resources/drawn
//
// Run it again after a picture or a size in the list changes (tests/platform checks that
// every bitmap still matches its vector picture).

#include "platform/Image.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmora-prerender <folder with sizes.txt>\n");
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    QFile list(folder.filePath(QStringLiteral("sizes.txt")));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(list.fileName()));
        return 1;
    }
    for (const QString &old : folder.entryList({QStringLiteral("*.argb"), QStringLiteral("*.png")}, QDir::Files))
        folder.remove(old);

    QStringList files;
    QTextStream lines(&list);
    while (!lines.atEnd()) {
        const QString line = lines.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString name = fields.at(0);
        const QSize pixels = fields.size() == 3 ? QSize(fields.at(1).toInt(), fields.at(2).toInt()) : QSize();
        const QImage image = Image::drawFromFile(name, pixels);
        if (image.isNull() || (fields.size() != 1 && (fields.size() != 3 || pixels.isEmpty()))) {
            std::fprintf(stderr, "cannot make \"%s\"\n", qPrintable(line));
            return 1;
        }
        QString file = name;
        if (!pixels.isEmpty())
            file += QStringLiteral("_%1x%2").arg(pixels.width()).arg(pixels.height());
        file += QStringLiteral(".argb");
        QFile out(folder.filePath(file));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(Image::bitmapBytes(image)) <= 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        files << file;
    }

    QFile qrc(folder.filePath(QStringLiteral("drawn.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
        return 1;
    QTextStream out(&qrc);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/drawn\">\n";
    // Stored as they are: unpacking them would cost about what decoding a PNG does.
    for (const QString &file : std::as_const(files))
        out << "    <file compression-algorithm=\"none\">" << file << "</file>\n";
    out << "</qresource>\n</RCC>\n";
    std::printf("made %lld pictures in %s\n", qlonglong(files.size()), qPrintable(folder.path()));
    return 0;
}
