#pragma once

#include <QString>

#include <sys/resource.h>

// Ways for a test to make the application's writes fail as they fail on a person's computer.

// While it lives, no file this process writes grows past the limit, as on a full disk: a write
// beyond it fails (EFBIG). The process ignores SIGXFSZ meanwhile, as the application does, so
// that such a write fails instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool holds() const { return m_set; }

private:
    rlimit m_previous{};
    void (*m_handler)(int) = nullptr;
    bool m_set = false;
};

// While it lives, the folder is read-only to the calling thread, as a folder of mode 0500 is to
// its owner: nothing can be made, replaced or removed in it. Running as root, whom modes do not
// stop, the thread sees the folder on a read-only mount instead, as on a read-only disk: it
// enters a mount namespace of its own, where the folder is bound onto itself read-only, and
// goes back to the process's namespace at the end. Where root may not mount, the thread gives
// up its power to write where the modes say no (CAP_DAC_OVERRIDE) instead; that stops writes,
// but not access(), which still says root may write (mounted() tells which was done).
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;
    bool holds() const { return m_set; }
    bool mounted() const { return m_processNamespace >= 0; }

private:
    bool mountReadOnly();
    void leaveNamespace();

    QString m_path;
    unsigned m_mode = 0;
    bool m_changed = false;
    bool m_droppedOverride = false;
    bool m_set = false;
    int m_processNamespace = -1;   // the process's namespace, while the thread is in its own
    int m_workingFolder = -1;      // the thread's, given back with the namespace
};
