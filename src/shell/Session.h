#pragma once

#include <QString>
#include <QtGlobal>

// The session transitions that several screens share: restoring the stored token at start,
// opening a session with a token from the server, and ending it. Each keeps IsLogin and the
// user default "username" in step and announces the change (SessionChanged), so that what
// belongs to the user (the invitation link) is asked again for the new one. A login that
// cannot be stored is told to the person once a run (StorageNotice).
//
// Every change of the login (the start, a login or registration, a phone or password change, a
// logout, a forced logout) has its own id, so that a reply to a request sent at one of them can
// tell what has happened since it was sent.
class Session
{
public:
    using Id = quint64;

    static inline const QString SessionChanged = QStringLiteral("VelmoraSessionChanged");
    static constexpr int MinimumTokenLength = 12;

    // Start-up: a stored token the start keeps (keeps()) means logged in.
    static void restore();

    // Whether a start restores this token: 12 or more characters. A shorter one would look
    // logged in for this run only.
    static bool keeps(const QString &token);

    // The login as it stands now; each change of the login makes a new id.
    static Id current();

    // Login or registration accepted by the server: a new session, opened only while the login
    // is still as it stood at `sent`, when the request was sent. After a logout, a forced logout,
    // another login or registration, or a change of phone or password, the token is dropped and
    // false returned: a login the person has since redone or ended never logs them in. A null
    // phone leaves IsLogin.phone as it was.
    static bool open(Id sent, const QString &token, const QString &phone = QString());

    // Phone or password change accepted by the server: its new token carries on the session
    // open at `sent`, when the change was asked, only while that session is still the open one
    // (another change of phone or password meanwhile carries it on too). After a logout, a forced
    // logout or another login the token is dropped and false returned. A null phone leaves
    // IsLogin.phone as it was (password change).
    static bool renew(Id sent, const QString &token, const QString &phone = QString());

    // Logout by the user: token " ", stored " ", home data stale. When " " cannot be stored,
    // the user defaults file is removed instead, so that the next start is logged out.
    static void logOut();

    // The server refused the token: token "", stored " ".
    static void forceLogout();
};
