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
// its owner: nothing can be made, replaced or removed in it. Running as root, the thread also
// gives up its power to write where the modes say no (CAP_DAC_OVERRIDE), and takes it back at
// the end.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;
    bool holds() const { return m_set; }

private:
    QString m_path;
    unsigned m_mode = 0;
    bool m_changed = false;
    bool m_droppedOverride = false;
    bool m_set = false;
};
