#pragma once

#include "shell/Session.h"

#include <QString>

class ApiReply;

// Reads the replies that carry a login token ("login_user", "reg_user", and the phone and
// password changes). A session needs the token the server hands out in "data" as a JSON
// string: a reply that is not an object, that has no "code" 0, or whose "data" is not a
// non-blank string carries none, whatever else it says.
class SessionReply
{
public:
    // The token of an accepted reply, or an empty text.
    static QString token(const ApiReply &reply);

    // What the user is told when a reply cannot be read as an answer at all.
    static QString malformedMessage();

    // What a reply to a login or registration did.
    struct Outcome
    {
        bool opened = false;   // the session is open with the reply's token
        QString refusal;       // not opened: what the screen tells the person (empty: nothing)
    };

    // Opens the session with the reply to a login or registration sent at `sent`
    // (Session::current() then) for `phone`, the number typed. A refusal tells the server's
    // "msg"; a reply without a token, or with one that the next start would not restore, opens
    // nothing and says the answer could not be used. A reply that comes after the login changed
    // (Session::open) opens nothing and tells nothing: the person has moved on.
    static Outcome open(const ApiReply &reply, Session::Id sent, const QString &phone);
};
