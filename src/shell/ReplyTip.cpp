#include "ReplyTip.h"

#include "ApiReply.h"

#include "platform/AlertController.h"

void ReplyTip::show(QWidget *over, const QString &message, std::function<void()> onConfirm)
{
    AlertController::show(over, QString(), message, std::move(onConfirm));
}

void ReplyTip::showReply(QWidget *over, const ApiReply &reply, std::function<void()> onSuccess)
{
    show(over, reply.msg(), reply.isSuccess() ? std::move(onSuccess) : nullptr);
}
