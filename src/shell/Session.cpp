#include "Session.h"

#include "IsLogin.h"

#include "platform/NotificationCenter.h"
#include "platform/StorageNotice.h"
#include "platform/UserDefaults.h"

namespace {
// The id of the login as it stands now.
Session::Id now = 0;
// The id at which the open session (or the logged-out state) began; a change of phone or
// password carries the session on under a new id.
Session::Id sessionBegan = 0;

void beginSession()
{
    sessionBegan = ++now;
}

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
    beginSession();
    IsLogin *session = IsLogin::sharedManager();
    const QString stored = UserDefaults::standard().stringForKey(UserDefaultsKeys::Username);
    if (keeps(stored)) {
        session->isLog = true;
        session->username = stored;
    } else {
        session->isLog = false;
        session->username = QStringLiteral(" ");
    }
}

bool Session::keeps(const QString &token)
{
    return token.size() >= MinimumTokenLength;
}

Session::Id Session::current()
{
    return now;
}

bool Session::open(Id sent, const QString &token, const QString &phone)
{
    if (sent != now)
        return false;
    beginSession();
    keep(token, phone);
    return true;
}

bool Session::renew(Id sent, const QString &token, const QString &phone)
{
    if (sent < sessionBegan || !IsLogin::sharedManager()->isLog)
        return false;
    ++now;
    keep(token, phone);
    return true;
}

void Session::logOut()
{
    beginSession();
    IsLogin *session = IsLogin::sharedManager();
    session->refresh = true;
    session->isLog = false;
    session->username = QStringLiteral(" ");
    storeLoggedOut();
    NotificationCenter::defaultCenter().post(SessionChanged);
}

void Session::forceLogout()
{
    IsLogin *session = IsLogin::sharedManager();
    const bool wasLoggedIn = session->isLog;
    // A refusal of the logged-out token ends no session: a login on its way still opens one.
    if (wasLoggedIn)
        beginSession();
    session->isLog = false;
    session->username = QString(QLatin1String(""));
    UserDefaults::standard().setString(UserDefaultsKeys::Username, QStringLiteral(" "));
    if (wasLoggedIn)
        NotificationCenter::defaultCenter().post(SessionChanged);
}
