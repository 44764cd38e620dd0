#pragma once

#include "shell/HttpRequest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>

// The requests the app has started and not yet seen finish, counted by a part of their URL.
// Screens start their requests inside the tap that asks for them, so right after a tap this
// tells whether the tap sent anything, without waiting for the server.
inline int pendingRequests(const QString &urlPart)
{
    int count = 0;
    const auto replies = HttpRequest::network()->findChildren<QNetworkReply *>();
    for (const QNetworkReply *reply : replies)
        if (reply->isRunning() && reply->url().toString().contains(urlPart))
            ++count;
    return count;
}
