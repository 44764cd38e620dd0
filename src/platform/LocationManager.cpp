#include "LocationManager.h"

LocationManager::LocationManager(QObject *parent) : QObject(parent) {}

void LocationManager::requestWhenInUseAuthorization()
{
    m_authorizationRequested = true;
}
