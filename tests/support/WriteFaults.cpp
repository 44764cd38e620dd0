#include "WriteFaults.h"

#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// Raises or lowers the calling thread's effective CAP_DAC_OVERRIDE (capabilities are a
// thread's own); true when done.
bool setDacOverride(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    const __u32 bit = 1u << CAP_DAC_OVERRIDE;
    if (on)
        data[0].effective |= bit;
    else
        data[0].effective &= ~bit;
    return ::syscall(SYS_capset, &header, data) == 0;
}
} // namespace

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    m_set = ::getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
    rlimit limited = m_previous;
    limited.rlim_cur = bytes;
    m_set = m_set && ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_set)
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_handler);
}

ReadOnlyFolder::ReadOnlyFolder(const QString &path) : m_path(path)
{
    struct stat status {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &status) != 0 || ::chmod(name.constData(), 0500) != 0)
        return;
    m_mode = status.st_mode & 07777;
    m_changed = m_set = true;
    if (::geteuid() == 0 && !mountReadOnly()) {
        m_droppedOverride = setDacOverride(false);
        m_set = m_droppedOverride;
    }
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_droppedOverride)
        setDacOverride(true);
    leaveNamespace();
    if (m_changed)
        ::chmod(QFile::encodeName(m_path).constData(), m_mode);
}

bool ReadOnlyFolder::mountReadOnly()
{
    // A mount namespace belongs to a thread; making one copies the thread's view of the file
    // systems, which nobody else sees (no mount made in it reaches the process's namespace).
    const int previous = ::open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
    if (previous < 0)
        return false;
    // Going back to a namespace moves the thread to its root folder: the working folder, as
    // the process's namespace has it, is given back then.
    const int working = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (::unshare(CLONE_NEWNS) != 0) {
        ::close(previous);
        if (working >= 0)
            ::close(working);
        return false;
    }
    m_processNamespace = previous;
    m_workingFolder = working;
    const QByteArray name = QFile::encodeName(m_path);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
        && ::mount(name.constData(), name.constData(), nullptr, MS_BIND, nullptr) == 0
        && ::mount(nullptr, name.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0)
        return true;
    leaveNamespace();
    return false;
}

void ReadOnlyFolder::leaveNamespace()
{
    if (!mounted())
        return;
    // The namespace, and the mount in it, end with the thread's leaving it.
    ::setns(m_processNamespace, CLONE_NEWNS);
    ::close(m_processNamespace);
    m_processNamespace = -1;
    if (m_workingFolder >= 0) {
        ::fchdir(m_workingFolder);
        ::close(m_workingFolder);
        m_workingFolder = -1;
    }
}
