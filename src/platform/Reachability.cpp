#include "Reachability.h"

#include <QTimer>

Reachability &Reachability::shared()
{
    static Reachability reachability;
    return reachability;
}

Reachability::Status Reachability::statusOf(QNetworkInformation::Reachability reachability,
                                            QNetworkInformation::TransportMedium medium)
{
    switch (reachability) {
    case QNetworkInformation::Reachability::Unknown:
        return Unknown;
    case QNetworkInformation::Reachability::Disconnected:
        return NotReachable;
    default:
        return medium == QNetworkInformation::TransportMedium::Cellular ? ReachableViaWWAN : ReachableViaWiFi;
    }
}

void Reachability::startMonitoring()
{
    if (m_monitoring)
        return;
    m_monitoring = true;
    if (!QNetworkInformation::loadDefaultBackend())
        return;
    if (QNetworkInformation *info = QNetworkInformation::instance())
        follow(info);
}

void Reachability::systemChanged(Status status)
{
    // The system tells one change of network as a change of reachability and one of medium,
    // one right after the other: they make one report, sent once both are in. A medium that
    // changes while the network stays down is no news.
    m_pendingStatus = status;
    if (m_reportPending)
        return;
    m_reportPending = true;
    QTimer::singleShot(0, this, [this] {
        m_reportPending = false;
        if (m_pendingStatus == NotReachable && m_status == NotReachable)
            return;
        report(m_pendingStatus);
    });
}

void Reachability::report(Status status)
{
    m_status = status;
    emit changed(status);
}
