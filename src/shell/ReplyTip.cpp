#include "ReplyTip.h"

#include "ApiReply.h"

#include "platform/AlertController.h"

#include <QPointer>
#include <QWidget>

void ReplyTip::show(QWidget *over, const QString &message, std::function<void()> onConfirm)
{
    AlertController::show(over, QString(), message, std::move(onConfirm));
}

void ReplyTip::showReply(QWidget *over, const ApiReply &reply, std::function<void()> onSuccess)
{
    show(over, reply.msg(), reply.isSuccess() ? std::move(onSuccess) : nullptr);
}

QString ReplyTip::networkFailureMessage()
{
    return QStringLiteral("网络异常，请稍后重试");
}

QString ReplyTip::malformedMessage()
{
    return QStringLiteral("服务器返回异常，请稍后重试");
}

HttpRequest::Failure ReplyTip::failure(QWidget *over)
{
    return [screen = QPointer<QWidget>(over)](const HttpError &) {
        if (screen)
            show(screen, networkFailureMessage());
    };
}

HttpRequest::Failure ReplyTip::silent()
{
    return [](const HttpError &) {};
}
