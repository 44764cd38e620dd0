#include "CredentialChange.h"

#include "SessionReply.h"

#include "platform/NavigationController.h"
#include "platform/ViewController.h"
#include "shell/ApiReply.h"
#include "shell/ReplyTip.h"
#include "shell/Session.h"

#include <QPointer>

void CredentialChange::replied(ViewController *screen, const QJsonValue &value, const QString &newPhone)
{
    const ApiReply reply(value);
    if (!reply.isObject() || !reply.hasCode()) {
        ReplyTip::show(screen, ReplyTip::malformedMessage());
        return;
    }
    if (reply.isSuccess()) {
        const QString token = SessionReply::token(reply);
        if (!token.isEmpty())
            Session::open(token, newPhone);
    }
    QPointer<ViewController> self(screen);
    ReplyTip::showReply(screen, reply, [self] {
        if (self && self->navigationController())
            self->navigationController()->popViewController(true);
    });
}
