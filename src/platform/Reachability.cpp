#include "Reachability.h"

#include <QNetworkInformation>

namespace {
Reachability::Status fromSystem(QNetworkInformation *info)
{
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Unknown:
        return Reachability::Unknown;
    case QNetworkInformation::Reachability::Disconnected:
        return Reachability::NotReachable;
    default:
        return info->transportMedium() == QNetworkInformation::TransportMedium::Cellular
            ? Reachability::ReachableViaWWAN
            : Reachability::ReachableViaWiFi;
    }
}
} // namespace

Reachability &Reachability::shared()
{
    static Reachability reachability;
    return reachability;
}

void Reachability::startMonitoring()
{
    if (m_monitoring)
        return;
    m_monitoring = true;
    if (!QNetworkInformation::loadDefaultBackend())
        return;
    QNetworkInformation *info = QNetworkInformation::instance();
    if (!info)
        return;
    m_status = fromSystem(info);
    connect(info, &QNetworkInformation::reachabilityChanged, this,
            [this, info] { report(fromSystem(info)); });
}

void Reachability::report(Status status)
{
    m_status = status;
    emit changed(status);
}
