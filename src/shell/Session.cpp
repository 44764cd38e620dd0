#include "Session.h"

#include "IsLogin.h"

#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

namespace {
Session::Id openSession = 0;

// Stores a token of the open session and tells the screens.
void keep(const QString &token, const QString &phone)
{
    IsLogin *session = IsLogin::sharedManager();
    session->refresh = true;
    session->isLog = true;
    session->username = token;
    if (!phone.isNull())
        session->phone = phone;
    UserDefaults::standard().setString(UserDefaultsKeys::Username, token);
    NotificationCenter::defaultCenter().post(Session::SessionChanged);
}
} // namespace

void Session::restore()
{
    ++openSession;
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

Session::Id Session::current()
{
    return openSession;
}

void Session::open(const QString &token, const QString &phone)
{
    ++openSession;
    keep(token, phone);
}

bool Session::renew(Id sent, const QString &token, const QString &phone)
{
    if (sent != openSession || !IsLogin::sharedManager()->isLog)
        return false;
    keep(token, phone);
    return true;
}

void Session::logOut()
{
    ++openSession;
    IsLogin *session = IsLogin::sharedManager();
    session->refresh = true;
    session->isLog = false;
    session->username = QStringLiteral(" ");
    UserDefaults::standard().setString(UserDefaultsKeys::Username, QStringLiteral(" "));
    NotificationCenter::defaultCenter().post(SessionChanged);
}

void Session::forceLogout()
{
    ++openSession;
    IsLogin *session = IsLogin::sharedManager();
    const bool wasLoggedIn = session->isLog;
    session->isLog = false;
    session->username = QString(QLatin1String(""));
    UserDefaults::standard().setString(UserDefaultsKeys::Username, QStringLiteral(" "));
    if (wasLoggedIn)
        NotificationCenter::defaultCenter().post(SessionChanged);
}
