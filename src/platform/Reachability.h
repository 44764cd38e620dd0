#pragma once

#include <QNetworkInformation>
#include <QObject>

// The shared reachability monitor. Its status follows the system's network information when
// a backend is available; an unknown status counts as reachable. A change of reachability
// and a change of transport medium (Wi-Fi to mobile data, say) are both change reports.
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

    static Status statusOf(QNetworkInformation::Reachability reachability,
                           QNetworkInformation::TransportMedium medium);

    // Follows a source of network information (the system's, or a stand-in with the same
    // signals and getters): its state now becomes the status, and each later change of
    // reachability or medium becomes a report.
    template <class Info> void follow(Info *info)
    {
        m_status = statusOf(info->reachability(), info->transportMedium());
        const auto changed = [this, info] { systemChanged(statusOf(info->reachability(), info->transportMedium())); };
        connect(info, &Info::reachabilityChanged, this, changed);
        connect(info, &Info::transportMediumChanged, this, changed);
    }

signals:
    void changed(Reachability::Status status);

private:
    void systemChanged(Status status);

    Status m_status = Unknown;
    Status m_pendingStatus = Unknown;
    bool m_reportPending = false;
    bool m_monitoring = false;
};
