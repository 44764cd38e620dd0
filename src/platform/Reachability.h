#pragma once

#include <QObject>

// The shared reachability monitor. Its status follows the system's network information when
// a backend is available; an unknown status counts as reachable.
class Reachability : public QObject
{
    Q_OBJECT
public:
    enum Status { Unknown = -1, NotReachable = 0, ReachableViaWWAN = 1, ReachableViaWiFi = 2 };
    Q_ENUM(Status)

    static Reachability &shared();

    void startMonitoring();
    bool isMonitoring() const { return m_monitoring; }
    Status currentStatus() const { return m_status; }

    // A change report: sets the status and tells the observers. The system backend reports
    // through here, and so can a test.
    void report(Status status);

signals:
    void changed(Reachability::Status status);

private:
    Status m_status = Unknown;
    bool m_monitoring = false;
};
