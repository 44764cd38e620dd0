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
    const ButtonHold::Release release = ButtonHold::hold(button);
    LastingRequest::post(
        MainApi::url(action), screen, nullptr, params,
        [release, newPhone](const QJsonValue &value, ViewController *shown) {
            release();
            replied(shown, value, newPhone);
        },
        [release](const HttpError &error, ViewController *shown) {
            release();
            if (shown)
                ReplyTip::failure(shown)(error);
        });
}

void CredentialChange::replied(ViewController *screen, const QJsonValue &value, const QString &newPhone)
{
    const ApiReply reply(value);
    const bool answered = reply.isObject() && reply.hasCode();
    const QString token = SessionReply::token(reply);
    if (!token.isEmpty())
        Session::open(token, newPhone);
    if (!screen)
        return;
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
