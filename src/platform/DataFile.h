#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// A file the application keeps in its data folder (the user defaults, the avatar). It is read
// only when it is a regular file in its own right and the person's: never through a link,
// never a FIFO, a device or a folder, which would hold the start or hand over what is not the
// application's, and never a file another user owns (which could only have been put there).
// It is written whole or not at all: the new content takes the old file's place only once every
// byte of it is on disk, so a full disk or a file-size limit leaves the old file as it was. What
// it writes is its owner's alone from the first byte on.
class DataFile
{
public:
    enum class Opened {
        Absent,      // nothing at that path
        Open,        // a regular file, open for reading
        Unreadable,  // something is there that cannot be read as the file: a link, a FIFO, a
                     // device, a folder, a file that refuses to be opened, or another user's
                     // file (the person is told which)
    };

    // Opens the file at path for reading into file (which must be closed).
    static Opened open(QFile &file, const QString &path);

    // Puts content in the file's place. A link in that place is replaced, never followed to the
    // file it points at. False when the content could not be written whole; the file in place
    // is then left as it was.
    static bool write(const QString &path, const QByteArray &content);
};
