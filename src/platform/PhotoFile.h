#pragma once

#include <QImage>
#include <QString>
#include <atomic>

// A photo as the phone's picker hands it over: turned upright from its orientation tag, and no
// larger than the screens use it. An edited photo (a profile picture) is the largest centred
// square, EditedSide pixels square at most, as the phone's picker hands over its edited,
// screen-sized square. A photo as taken keeps its shape, its long side LongestSide pixels at
// most: ample for a bill or a document to be read, a fraction of what a camera takes.
//
// A file is decoded at that size and never whole (a JPEG decodes straight at a half, a quarter
// or an eighth of its size, a PNG row by row), so a photo of any current phone costs a small
// part of the time and memory of its full size. Reading still takes a while for the largest
// files: it is meant for a worker thread (PhotoPicker runs it there).
class PhotoFile
{
public:
    enum class Shape { AsTaken, Edited };

    static constexpr int EditedSide = 640;
    static constexpr int LongestSide = 2048;
    // A picture of more pixels than this is not read: well above the 200 MP of the largest
    // phone cameras, and far below what would take minutes to decode.
    static constexpr qint64 MaxPixels = 16384LL * 16384;

    // The photo in the file at path, in the given shape; a null image when the file is not a
    // picture this build reads, or one of more than MaxPixels. When stop is given and becomes
    // true, the decoding ends at its next read of the file and gives a null image.
    static QImage read(const QString &path, Shape shape, const std::atomic_bool *stop = nullptr);

    // A picture already in memory (a photo from the camera) in the same shape.
    static QImage shaped(const QImage &picture, Shape shape);
};
