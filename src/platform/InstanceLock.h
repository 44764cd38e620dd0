#pragma once

#include <QString>

// The data folder's lock, held by the one application running on it from before it reads or
// writes anything there until it ends. The system lets go of it when the process ends, however
// it ends, so a crash never leaves it held. The lock file stays in the folder: removing it would
// let a start that had opened it lock a file that is no longer the folder's lock.
class InstanceLock
{
public:
    enum class Result {
        Taken,          // this process holds it
        HeldElsewhere,  // another process holds it
        Refused,        // the lock file is another user's, or something else stands in its place
        Unavailable,    // no lock can be had here (a read-only folder without a lock file)
    };

    explicit InstanceLock(const QString &path);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Takes the lock without waiting for it.
    Result take();
    bool held() const { return m_file >= 0; }

private:
    QString m_path;
    int m_file = -1;
};
