#pragma once

#include "shell/HttpRequest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>
#include <QStringList>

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

// The addresses of the replies the network has finished while this object lives, in order.
// The network reports a reply just before the request's own handlers run, in the same turn
// of the event loop, so once a reply is counted here its screen has handled it.
struct FinishedReplies
{
    QStringList urls;
    QMetaObject::Connection connection;

    FinishedReplies()
    {
        connection = QObject::connect(HttpRequest::network(), &QNetworkAccessManager::finished,
                                      [this](QNetworkReply *reply) { urls.append(reply->url().toString()); });
    }
    ~FinishedReplies() { QObject::disconnect(connection); }
    FinishedReplies(const FinishedReplies &) = delete;
    FinishedReplies &operator=(const FinishedReplies &) = delete;

    int count(const QString &urlPart) const { return int(urls.filter(urlPart).size()); }
};
