#include "PhotoFile.h"

#include <QFile>
#include <QImageReader>

namespace {
// A file that gives no more bytes once told to stop, so that a decoder still at work on a photo
// nobody waits for gives up at its next read instead of going on for seconds.
class StoppableFile : public QFile
{
public:
    StoppableFile(const QString &path, const std::atomic_bool *stop) : QFile(path), m_stop(stop) {}

    bool stopped() const { return m_stop && m_stop->load(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        return stopped() ? -1 : QFile::readData(data, maxSize);
    }

private:
    const std::atomic_bool *m_stop;
};

// The size the whole picture is brought to: an edited photo covers its square, a photo as taken
// fits its long side; a picture already that small keeps its size.
QSize shownSize(const QSize &natural, PhotoFile::Shape shape)
{
    const QSize size = shape == PhotoFile::Shape::Edited
        ? natural.scaled(PhotoFile::EditedSide, PhotoFile::EditedSide, Qt::KeepAspectRatioByExpanding)
        : natural.scaled(PhotoFile::LongestSide, PhotoFile::LongestSide, Qt::KeepAspectRatio);
    return size.width() < natural.width() ? size : natural;
}

QRect centredSquare(const QSize &size)
{
    const int side = qMin(size.width(), size.height());
    return QRect((size.width() - side) / 2, (size.height() - side) / 2, side, side);
}
} // namespace

QImage PhotoFile::read(const QString &path, Shape shape, const std::atomic_bool *stop)
{
    StoppableFile file(path, stop);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    // The size as stored, before the orientation turns it; a centred square and a bound on the
    // long side come out the same either way.
    const QSize natural = reader.size();
    if (!natural.isValid()) {
        // A format that cannot tell its size beforehand is decoded whole, within Qt's limit on
        // the memory one picture may take.
        const QImage whole = reader.read();
        return file.stopped() || whole.isNull() ? QImage() : shaped(whole, shape);
    }
    if (natural.isEmpty() || qint64(natural.width()) * natural.height() > MaxPixels)
        return {};
    const QSize size = shownSize(natural, shape);
    if (size != natural)
        reader.setScaledSize(size);
    if (shape == Shape::Edited)
        reader.setScaledClipRect(centredSquare(size));
    const QImage photo = reader.read();
    // A decoder cut short may hand over what it had; that is no photo.
    return file.stopped() ? QImage() : photo;
}

QImage PhotoFile::shaped(const QImage &picture, Shape shape)
{
    if (picture.isNull())
        return {};
    const QImage cut = shape == Shape::Edited ? picture.copy(centredSquare(picture.size())) : picture;
    const QSize size = shownSize(cut.size(), shape);
    return size == cut.size() ? cut : cut.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
