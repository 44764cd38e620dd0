#pragma once

#include <QJsonValue>
#include <QString>

class ViewController;

// The reply to a change of the account's phone number or password ("modify_user_phone",
// "pwd_modify"). The server ends the old session and hands out a new login token in "data",
// which replaces the session's token as a login does.
//
// The server's "msg" is shown in any case; "确定" pops the screen when "code" is 0. A reply that
// is not an object or has no "code" is no answer: the user is told it failed and the screen
// stays. A "code" 0 without a token keeps the session as it was rather than storing an empty
// token.
class CredentialChange
{
public:
    // newPhone: the number the session now belongs to, or a null text to keep IsLogin.phone.
    static void replied(ViewController *screen, const QJsonValue &value, const QString &newPhone = QString());
};
