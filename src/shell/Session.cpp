#include "Session.h"

#include "IsLogin.h"

#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

void Session::restore()
{
    IsLogin *session = IsLogin::sharedManager();
    const QString stored = UserDefaults::standard().stringForKey(UserDefaultsKeys::Username);
    if (stored.size() >= MinimumTokenLength) {
        session->isLog = true;
        session->username = stored;
    } else {
        session->isLog = false;
        session->username = QStringLiteral(" ");
    }
}

void Session::open(const QString &token, const QString &phone)
{
    IsLogin *session = IsLogin::sharedManager();
    session->refresh = true;
    session->isLog = true;
    session->username = token;
    if (!phone.isNull())
        session->phone = phone;
    UserDefaults::standard().setString(UserDefaultsKeys::Username, token);
    NotificationCenter::defaultCenter().post(SessionChanged);
}

void Session::logOut()
{
    IsLogin *session = IsLogin::sharedManager();
    session->refresh = true;
    session->isLog = false;
    session->username = QStringLiteral(" ");
    UserDefaults::standard().setString(UserDefaultsKeys::Username, QStringLiteral(" "));
    NotificationCenter::defaultCenter().post(SessionChanged);
}

void Session::forceLogout()
{
    IsLogin *session = IsLogin::sharedManager();
    const bool wasLoggedIn = session->isLog;
    session->isLog = false;
    session->username = QString(QLatin1String(""));
    UserDefaults::standard().setString(UserDefaultsKeys::Username, QStringLiteral(" "));
    if (wasLoggedIn)
        NotificationCenter::defaultCenter().post(SessionChanged);
}
