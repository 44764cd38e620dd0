#pragma once

#include <QString>

// The second server's requests: a form POST to the base address + "/API2/" + file +
// ".php?method=" + method.
class Api2
{
public:
    static QString url(const QString &file, const QString &method);
    // Other addresses on the second server ("/API1/callback.php", the mall page).
    static QString path(const QString &path);
};
