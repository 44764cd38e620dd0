#include "FileMove.h"

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace {
bool &noReplaceRenameUnsupported()
{
    static bool unsupported = false;
    return unsupported;
}
} // namespace

bool FileMove::withoutReplacing(const QByteArray &from, const QByteArray &to)
{
    if (!noReplaceRenameUnsupported()) {
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EINVAL && errno != ENOSYS)
            return false;
    }
    // Without the no-replace rename, a second name made with link() cannot take an existing
    // one's place either (a folder cannot be moved so); the first name then goes.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    return ::unlink(from.constData()) == 0;
}

void FileMove::setNoReplaceRenameUnsupported(bool unsupported)
{
    noReplaceRenameUnsupported() = unsupported;
}
