#pragma once

#include "shell/HttpRequest.h"
#include "shell/Session.h"

#include <QJsonValue>
#include <QString>

class QAbstractButton;
class ViewController;

// A change of the account's phone number or password ("modify_user_phone", "pwd_modify"). The
// server ends the old session as it answers and hands out a new login token in "data", which
// replaces the session's token as a login does.
//
// The new token (and the new phone) are stored whatever screen is on top by the time the reply
// comes: a screen closed before it would otherwise leave the session with a token the server no
// longer takes. They are stored only while the session the change was asked in is still the
// open one: a reply that comes after a logout, a forced logout or another login is dropped. Only
// the screen's alert and pop need the screen. Its button stays disabled until
// the reply, so one tap sends one change.
//
// The server's "msg" is shown for an accepted or refused change; "确定" pops the screen after
// an accepted one. A reply that is not an object, has no "code", or has "code" 0 but no token
// is no accepted change: the session stays as it was, the user is told it failed and the
// screen stays.
class CredentialChange
{
public:
    // newPhone: the number the session then belongs to, or a null text to keep IsLogin.phone.
    static void send(ViewController *screen, QAbstractButton *button, const QString &action, const Params &params,
                     const QString &newPhone = QString());

private:
    static void replied(ViewController *screen, const QJsonValue &value, Session::Id session, const QString &newPhone);
};
