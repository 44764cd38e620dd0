/*
 * Ties a screen's payment check to the "listStatusChange" notification. The screen owns the check
 * as its QObject parent. viewWillAppear and viewWillDisappear add and remove the observer. Each
 * notice sends one "is_pay_success" request and runs the paid action when the reply confirms the
 * order that was current when asking.
 */
#include "PayStatusCheck.h"

#include "platform/NotificationCenter.h"
#include "platform/ViewController.h"
#include "shell/ApiReply.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/Json.h"
#include "shell/MainApi.h"

#include <QJsonValue>
#include <QWidget>

#include <algorithm>

PayStatusCheck::PayStatusCheck(ViewController *screen, PaidAction paidAction)
    : QObject(screen), m_screen(screen), m_paidAction(std::move(paidAction))
{
}

PayStatusCheck::~PayStatusCheck()
{
    // Removes the observer here as well, so a check deleted while shown gets no further notices.
    NotificationCenter::defaultCenter().removeObserver(this, ListStatusChange);
}

void PayStatusCheck::viewWillAppear()
{
    // The flag keeps a second appearance from adding a second observer and so sending two requests
    // per notice.
    if (m_observing)
        return;
    m_observing = true;
    NotificationCenter::defaultCenter().addObserver(this, ListStatusChange, [this](const QVariant &) { noticeAction(); });
}

void PayStatusCheck::viewWillDisappear()
{
    m_observing = false;
    NotificationCenter::defaultCenter().removeObserver(this, ListStatusChange);
}

bool PayStatusCheck::isPaid(const QJsonValue &reply)
{
    const ApiReply envelope(reply);
    // A reply that carries a refusing code confirms nothing, whatever its "data" says.
    if (envelope.hasCode() && !envelope.isSuccess())
        return false;
    const QJsonValue data = envelope.data();
    // Accepts 2 or "2", with surrounding spaces trimmed. A JSON object, array, bool or null is
    // never paid.
    return (data.isDouble() || data.isString()) && Json::text(data).trimmed() == QLatin1String("2");
}

bool PayStatusCheck::ask(const QString &orderId, QWidget *view, QObject *context, Answered answered)
{
    const IsLogin *session = IsLogin::sharedManager();
    // Returns false without sending when there is no order or no one is logged in. The token sent
    // is the session's username.
    if (orderId.isEmpty() || !session->isLog)
        return false;
    HttpRequest::post(
        MainApi::url(QStringLiteral("is_pay_success")), view,
        {{QStringLiteral("order_id"), orderId}, {QStringLiteral("token"), session->username}},
        [answered](const QJsonValue &reply) { answered(isPaid(reply)); },
        [answered](const HttpError &) { answered(false); }, context);
    return true;
}

bool PayStatusCheck::isFollowedIn(const QWidget *window, const QString &orderId)
{
    if (!window)
        return false;
    const QList<PayStatusCheck *> checks = window->findChildren<PayStatusCheck *>();
    // Only checks that are currently observing count, so a screen that has disappeared no longer
    // claims its order.
    return std::any_of(checks.cbegin(), checks.cend(), [&orderId](const PayStatusCheck *check) {
        return check->isObserving() && check->orderId() == orderId;
    });
}

void PayStatusCheck::noticeAction()
{
    // Does nothing once the screen has been deleted.
    if (!m_screen)
        return;
    // Keeps the order id that was asked about, so a reply can be matched to it.
    const QString asked = m_orderId;
    ask(asked, m_screen, this, [this, asked](bool paid) {
        // Drops an unpaid reply, a reply arriving after the screen disappeared, and a reply for an
        // order that has since been cleared or replaced. So the second of two replies for one
        // order finds the id empty and does nothing.
        if (!paid || !m_observing || m_orderId != asked)
            return;
        m_orderId.clear();
        if (m_paidAction)
            m_paidAction();
    });
}
