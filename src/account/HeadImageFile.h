#pragma once

#include <QImage>
#include <QString>

// The avatar, kept on this device only and never sent anywhere: "headImage.png" in the folder
// "ImageFile" of the Documents folder. When that folder cannot be had (a link stands in its
// place or in the Documents folder's), there is no stored avatar and none is stored.
class HeadImageFile
{
public:
    // Makes the folder (and any missing parent) and gives the file's full path.
    static QString path();

    // The stored picture, or a null image when there is none or it cannot be read (also when
    // something other than a regular file stands in its place).
    static QImage read();

    // The stored picture's long side at most: the avatar's 80 points at three pixels a point,
    // the densest screens'.
    static constexpr int Side = 240;

    // The picture as it is stored: brought down to Side pixels on its long side when larger.
    static QImage sized(const QImage &picture);

    // Stores the picture, sized, as PNG, or as JPEG at full quality when it has no PNG form. The new
    // file takes the old one's place only once it is completely on disk, so a failed write
    // (a full disk, for one) leaves the old picture as it was. False when the picture could
    // not be stored.
    static bool write(const QImage &picture);
};
