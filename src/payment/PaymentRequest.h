#pragma once

#include "shell/HttpRequest.h"

#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>

// A payment-order request ("pay_info" and its kin), run by the payment layer rather than by
// the screen that started it: the screen pops right after the tap, and the request, the
// window overlay and the hand-over to the payment client go on without it.
//
// The window overlay (no text, no animation) covers the window from the first request out to
// the end of the last one, whatever the outcome. A transport failure says so over the window.
class PaymentRequest
{
public:
    using Reply = std::function<void(const QJsonValue &reply)>;
    // Runs at the end of the request, every way it ends (the caller re-enables its button).
    using Finished = std::function<void()>;

    static inline const QString FailureMessage = QStringLiteral("获取支付信息失败，请稍后重试");
    static inline const QString InvalidOrderMessage = QStringLiteral("支付信息有误，无法支付");

    static void post(const QString &url, const Params &params, Reply onReply, Finished finished = nullptr);

    // The payment data ("data"."pay_info") of a "pay_info" reply with "code" 0. Any other reply
    // is told to the user, by its "msg" or else FailureMessage, and gives none.
    static std::optional<QJsonValue> payInfo(const QJsonValue &reply);

    // An alert with this message over the window, whatever screen is shown by then.
    static void tell(const QString &message);

    static int inFlight();
    // Forgets the requests out (after the network was reset and their replies dropped).
    static void reset();
};
