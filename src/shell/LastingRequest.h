#pragma once

#include "HttpRequest.h"

#include <QPointer>

// A request whose reply matters beyond the screen that sent it: a new login token (the server
// ends the old one as it answers), a pass code the server hands out only once. Its actions are
// tied to the application rather than to the screen, so they run whatever screen is on top by
// the time the reply comes. Each action gets the screen while it still exists and null once it
// has closed: what the reply changes is applied either way, and only the screen's own steps
// (its alert, its pop) are left out.
class LastingRequest
{
public:
    // onReply(const QJsonValue &reply, Screen *screenOrNull);
    // onFailure(const HttpError &error, Screen *screenOrNull).
    template <class Screen, class OnReply, class OnFailure>
    static void post(const QString &url, Screen *screen, QWidget *bkView, const Params &params, OnReply onReply,
                     OnFailure onFailure)
    {
        const QPointer<Screen> sender(screen);
        HttpRequest::post(
            url, bkView, params, [sender, onReply](const QJsonValue &reply) { onReply(reply, sender.data()); },
            [sender, onFailure](const HttpError &error) { onFailure(error, sender.data()); }, application());
    }

    // The context that lasts as long as the application.
    static QObject *application();
};
