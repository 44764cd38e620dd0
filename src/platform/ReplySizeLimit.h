#pragma once

#include <QtGlobal>

class QNetworkReply;

// Stops a network reply whose body grows past a limit, before it is all in memory: the reply
// is aborted (it finishes with an error) and remembers why.
class ReplySizeLimit
{
public:
    static void apply(QNetworkReply *reply, qint64 maxBytes);
    static bool exceeded(const QNetworkReply *reply);
};
