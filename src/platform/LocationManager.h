#pragma once

#include <QObject>

// The location manager: asks for permission to use the position while the application is in
// use. The desktop grants it without asking; the request is kept so it can be checked.
class LocationManager : public QObject
{
    Q_OBJECT
public:
    explicit LocationManager(QObject *parent = nullptr);

    void requestWhenInUseAuthorization();
    bool authorizationRequested() const { return m_authorizationRequested; }

private:
    bool m_authorizationRequested = false;
};
