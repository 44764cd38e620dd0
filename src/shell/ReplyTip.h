#pragma once

#include <QString>
#include <functional>

class ApiReply;
class QWidget;

// The reply alert (tip:): no title, the server's "msg" (or a fixed text) as the message and
// the one action "确定". For a reply, "确定" runs onSuccess when "code" is 0 and only closes
// the alert otherwise.
class ReplyTip
{
public:
    static void show(QWidget *over, const QString &message, std::function<void()> onConfirm = nullptr);
    static void showReply(QWidget *over, const ApiReply &reply, std::function<void()> onSuccess = nullptr);
};
