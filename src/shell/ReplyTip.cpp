/*
 * Shows the reply alert through AlertController with an empty title, putting malformedMessage() in
 * place of blank text. Also makes the failure callbacks handed to HttpRequest.
 */
#include "ReplyTip.h"

#include "ApiReply.h"

#include "platform/AlertController.h"

#include <QPointer>
#include <QWidget>

namespace {
QString readable(const QString &message)
{
    // Whitespace counts as blank: a message of "  " becomes malformedMessage().
    return message.trimmed().isEmpty() ? ReplyTip::malformedMessage() : message;
}
} // namespace

void ReplyTip::show(QWidget *over, const QString &message, std::function<void()> onConfirm)
{
    AlertController::show(over, QString(), readable(message), std::move(onConfirm));
}

void ReplyTip::showReply(QWidget *over, const ApiReply &reply, std::function<void()> onSuccess)
{
    // onSuccess is passed only for a success; a refusal's alert gets no action.
    AlertController::show(over, QString(), message(reply), reply.isSuccess() ? std::move(onSuccess) : nullptr);
}

QString ReplyTip::message(const ApiReply &reply)
{
    // A success keeps its msg even when it is blank.
    return reply.isSuccess() ? reply.msg() : readable(reply.msg());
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
    // QPointer goes null if the screen is destroyed before the failure arrives, so no alert is
    // shown over a deleted widget.
    return [screen = QPointer<QWidget>(over)](const HttpError &) {
        if (screen)
            show(screen, networkFailureMessage());
    };
}

HttpRequest::Failure ReplyTip::silent()
{
    return [](const HttpError &) {};
}
