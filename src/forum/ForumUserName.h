#pragma once

#include <QString>

// How the forum shows an author's name: a name of eight or more characters keeps its first
// three and everything from the eighth on, with "****" in between, so an eleven-digit phone
// number shows its first three and last four digits. Characters are whole code points: a
// character outside the basic plane is never cut in half.
class ForumUserName
{
public:
    static QString masked(const QString &name);
};
