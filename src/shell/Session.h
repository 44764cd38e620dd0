#pragma once

#include <QString>
#include <QtGlobal>

// The session transitions that several screens share: restoring the stored token at start,
// opening a session with a token from the server, and ending it. Each keeps IsLogin and the
// user default "username" in step and announces the change (SessionChanged), so that what
// belongs to the user (the invitation link) is asked again for the new one. A login that
// cannot be stored is told to the person once a run (StorageNotice).
//
// Each opened session has its own id, so that a reply sent in one session can tell whether that
// session is still the open one when it comes back.
class Session
{
public:
    using Id = quint64;

    static inline const QString SessionChanged = QStringLiteral("VelmoraSessionChanged");
    static constexpr int MinimumTokenLength = 12;

    // Start-up: a stored token of 12 or more characters means logged in.
    static void restore();

    // The session open now (or the logged-out state since the last logout).
    static Id current();

    // Login or registration accepted by the server: a new session. A null phone leaves
    // IsLogin.phone as it was.
    static void open(const QString &token, const QString &phone = QString());

    // Phone or password change accepted by the server: its new token carries on the session
    // `sent`, in which the change was asked, only while that session is still the open one. After
    // a logout, a forced logout or another login the token is dropped and false returned. A null
    // phone leaves IsLogin.phone as it was (password change).
    static bool renew(Id sent, const QString &token, const QString &phone = QString());

    // Logout by the user: token " ", stored " ", home data stale. When " " cannot be stored,
    // the user defaults file is removed instead, so that the next start is logged out.
    static void logOut();

    // The server refused the token: token "", stored " ".
    static void forceLogout();
};
