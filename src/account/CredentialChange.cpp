/*
 * Posts a phone or password change and handles its reply even after the screen is gone. send holds
 * the button and records the session current at sending; replied renews that session with the
 * returned token before it touches any screen. The screen then gets an alert, and a pop when the
 * change was accepted.
 */
#include "CredentialChange.h"

#include "SessionReply.h"

#include "platform/NavigationController.h"
#include "platform/ViewController.h"
#include "shell/ApiReply.h"
#include "shell/ButtonHold.h"
#include "shell/LastingRequest.h"
#include "shell/MainApi.h"
#include "shell/ReplyTip.h"
#include "shell/Session.h"

#include <QPointer>

void CredentialChange::send(ViewController *screen, QAbstractButton *button, const QString &action,
                            const Params &params, const QString &newPhone)
{
    // release is called in both the success and the failure callback, so the button comes back
    // whichever way the request ends.
    const ButtonHold::Release release = ButtonHold::hold(button);
    const Session::Id session = Session::current();
    LastingRequest::post(
        MainApi::url(action), screen, nullptr, params,
        [release, session, newPhone](const QJsonValue &value, ViewController *shown) {
            release();
            replied(shown, value, session, newPhone);
        },
        [release](const HttpError &error, ViewController *shown) {
            release();
            if (shown)
                ReplyTip::failure(shown)(error);
        });
}

void CredentialChange::replied(ViewController *screen, const QJsonValue &value, Session::Id session,
                               const QString &newPhone)
{
    const ApiReply reply(value);
    const bool answered = reply.isObject() && reply.hasCode();
    const QString token = SessionReply::token(reply);
    // A token that comes after the person logged out (or someone else logged in) would reopen
    // a session that was ended on purpose: it is dropped.
    if (!token.isEmpty())
        Session::renew(session, token, newPhone);
    // The token was stored above; only the alert and the pop need a screen, so a closed one stops
    // here.
    if (!screen)
        return;
    // Example: code 0 with an empty token is accepted by the server but leaves nothing to log in
    // with, so it is reported as malformed rather than as success.
    if (!answered || (reply.isSuccess() && token.isEmpty())) {
        ReplyTip::show(screen, ReplyTip::malformedMessage());
        return;
    }
    QPointer<ViewController> self(screen);
    ReplyTip::showReply(screen, reply, [self] {
        if (self && self->navigationController())
            self->navigationController()->popViewController(true);
    });
}
