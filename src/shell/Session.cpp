#include "Session.h"

#include "IsLogin.h"

#include "platform/NotificationCenter.h"
#include "platform/StorageNotice.h"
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
    // A login that cannot be stored holds for this run; the person is told, rather than
    // finding it gone at the next start.
    UserDefaults &defaults = UserDefaults::standard();
    if (!defaults.setString(UserDefaultsKeys::Username, token))
        StorageNotice::tell(StorageNotice::Kind::Login,
                            QStringLiteral("the login could not be stored in %1; the next start asks for it again")
                                .arg(defaults.filePath()),
                            QStringLiteral("登录信息未能保存到这台电脑，下次启动需要重新登录。"));
    NotificationCenter::defaultCenter().post(Session::SessionChanged);
}

// Ends the stored login. A logout that cannot be written (a full disk, a file-size limit) takes
// the whole file away instead, which needs no free space: a person who logs out of a shared
// computer is logged out there. The device id and the first-start mark go with it, a smaller
// loss than a login left behind. Should even that fail, the person is told that the login
// stays stored.
void storeLoggedOut()
{
    UserDefaults &defaults = UserDefaults::standard();
    if (defaults.setString(UserDefaultsKeys::Username, QStringLiteral(" ")))
        return;
    if (defaults.removeFile()) {
        qWarning("velmora: the logout could not be written; %s is removed so that the login is not kept",
                 qPrintable(defaults.filePath()));
        return;
    }
    StorageNotice::tell(StorageNotice::Kind::Logout,
                        QStringLiteral("the logout could not be stored; %1 still holds the login")
                            .arg(defaults.filePath()),
                        QStringLiteral("退出登录未能保存，登录信息仍保存在这台电脑上，下次启动仍会登录。"));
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
    storeLoggedOut();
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
