#pragma once

#include <QString>

class ApiReply;

// Reads the replies that open a session ("login_user", "reg_user"). A session needs the
// login token the server hands out in "data" as a JSON string: a reply that is not an object,
// that has no "code" 0, or whose "data" is not a non-blank string opens nothing, whatever else
// it says.
class SessionReply
{
public:
    // The token of an accepted reply, or an empty text.
    static QString token(const ApiReply &reply);

    // What the user is told when a reply cannot be read as an answer at all.
    static QString malformedMessage();
};
