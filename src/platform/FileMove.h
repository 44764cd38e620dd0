#pragma once

#include <QByteArray>

// Moves within one file system that never take the place of anything.
class FileMove
{
public:
    // Gives the file (or FIFO, link or folder) at from the name to, unless something already
    // has that name: then errno is EEXIST and nothing moves, not even when another process
    // makes that name meanwhile. A link or a FIFO is moved itself, never what it leads to.
    static bool withoutReplacing(const QByteArray &from, const QByteArray &to);

    // Makes moves take the way of a file system without the no-replace rename (some network
    // and older file systems), so that tests walk it on any machine.
    static void setNoReplaceRenameUnsupported(bool unsupported);
};
