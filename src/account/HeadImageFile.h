#pragma once

#include <QImage>
#include <QString>

// The avatar, kept on this device only and never sent anywhere: "headImage.png" in the folder
// "ImageFile" of the Documents folder.
class HeadImageFile
{
public:
    // Makes the folder (and any missing parent) and gives the file's full path.
    static QString path();

    // The stored picture, or a null image when there is none or it cannot be read.
    static QImage read();

    // Stores the picture as PNG, or as JPEG at full quality when it has no PNG form. The new
    // file takes the old one's place only once it is completely written, so a failed write
    // leaves the old picture as it was. False when the picture could not be stored.
    static bool write(const QImage &picture);
};
