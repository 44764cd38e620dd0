#pragma once

#include <QString>

// The one process-wide session: login flag and token, device id, the user's phone, the last
// known position, the push client id, the home-data-stale flag, the current city id and the
// has-a-car flag. It never stores itself; the screens that change what must outlive a
// restart write the user defaults (UserDefaultsKeys) themselves.
class IsLogin
{
public:
    // Posted on the default notification centre whenever setCityid() changes the city.
    static inline const QString CityChanged = QStringLiteral("VelmoraCityChanged");

    static IsLogin *sharedManager();

    // Sets cityid and, when that changes it, tells the screens waiting for a city.
    void setCityid(const QString &id);

    bool isLog = false;
    QString username;    // the server's login token; " " when logged out, "" after a forced logout
    QString UUID;        // device id
    QString phone;
    QString longtitude;  // "%f" texts of the last position
    QString latitude;
    QString CID;         // push client id
    bool refresh = false;
    QString cityid;
    bool isCar = false;
};

// The user-defaults keys that outlive a restart.
namespace UserDefaultsKeys {
inline const QString Username = QStringLiteral("username");
inline const QString FirstIn = QStringLiteral("firstIn");
inline const QString UUID = QStringLiteral("UUID");
} // namespace UserDefaultsKeys
