#pragma once

#include <QString>

// The session transitions that several screens share: restoring the stored token at start,
// opening a session with a token from the server, and ending it. Each keeps IsLogin and the
// user default "username" in step and announces the change (SessionChanged), so that what
// belongs to the user (the invitation link) is asked again for the new one.
class Session
{
public:
    static inline const QString SessionChanged = QStringLiteral("VelmoraSessionChanged");
    static constexpr int MinimumTokenLength = 12;

    // Start-up: a stored token of 12 or more characters means logged in.
    static void restore();

    // Login, registration, phone or password change accepted by the server. A null phone
    // leaves IsLogin.phone as it was (password change).
    static void open(const QString &token, const QString &phone = QString());

    // Logout by the user: token " ", stored " ", home data stale.
    static void logOut();

    // The server refused the token: token "", stored " ".
    static void forceLogout();
};
