#pragma once

#include <QString>

// The map service's manager: started once with the application's key. The desktop map
// widgets need nothing from it; it keeps what it was given.
class MapManager
{
public:
    bool start(const QString &key);
    bool isStarted() const { return m_started; }
    QString key() const { return m_key; }

private:
    QString m_key;
    bool m_started = false;
};
