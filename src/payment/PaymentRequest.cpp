/*
 * Sends payment requests while a window overlay is shown. A shared count of open requests hides
 * the overlay only when the last one ends. Every end, whether a reply or a network error, runs the
 * caller's finished step, and a failure is told in an alert on the key window.
 */
#include "PaymentRequest.h"

#include "platform/AlertController.h"
#include "platform/ProgressHUD.h"
#include "platform/Window.h"
#include "shell/ApiReply.h"
#include "shell/Json.h"
#include "shell/ReplyTip.h"

#include <memory>

namespace {
// Counts requests that have been sent and not yet ended. reset() sets it back to zero.
int requestsOut = 0;

void ended()
{
    // Clamped so that requests ending after reset() cannot push the count below zero. For example,
    // two posts make it 2; the first end leaves the overlay up at 1, and the second hides it at 0.
    requestsOut = qMax(0, requestsOut - 1);
    if (requestsOut == 0)
        ProgressHUD::hideWindowOverlay();
}
} // namespace

void PaymentRequest::post(const QString &url, const Params &params, Reply onReply, Finished finished)
{
    ++requestsOut;
    ProgressHUD::showWindowOverlay();
    // One copy of the end step serves both outcomes.
    auto finish = std::make_shared<Finished>(std::move(finished));
    HttpRequest::post(
        url, nullptr, params,
        [onReply = std::move(onReply), finish](const QJsonValue &reply) {
            // The count drops before onReply runs, so onReply already sees the request as ended.
            ended();
            if (onReply)
                onReply(reply);
            if (*finish)
                (*finish)();
        },
        [finish](const HttpError &) {
            ended();
            tell(ReplyTip::networkFailureMessage());
            if (*finish)
                (*finish)();
        });
}

std::optional<QJsonValue> PaymentRequest::payInfo(const QJsonValue &value)
{
    const ApiReply reply(value);
    // A reply that is not an object, has no code or has a refusing code gives no pay info. Its own
    // "msg" is shown when it has one, and FailureMessage otherwise.
    if (!reply.isObject() || !reply.hasCode() || !reply.isSuccess()) {
        tell(reply.isObject() && !reply.msg().isEmpty() ? reply.msg() : FailureMessage);
        return std::nullopt;
    }
    return Json::value(reply.data(), QStringLiteral("pay_info"));
}

void PaymentRequest::tell(const QString &message)
{
    // Without a key window the message is not shown.
    if (Window *window = Window::keyWindow())
        AlertController::show(window, QString(), message);
}

int PaymentRequest::inFlight()
{
    return requestsOut;
}

void PaymentRequest::reset()
{
    requestsOut = 0;
    ProgressHUD::hideWindowOverlay();
}
