#include "PayStatusCheck.h"

#include "platform/NotificationCenter.h"
#include "platform/ViewController.h"
#include "shell/ApiReply.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/Json.h"
#include "shell/MainApi.h"
#include "shell/ReplyTip.h"

#include <QJsonValue>

PayStatusCheck::PayStatusCheck(ViewController *screen, PaidAction paidAction)
    : QObject(screen), m_screen(screen), m_paidAction(std::move(paidAction))
{
}

PayStatusCheck::~PayStatusCheck()
{
    NotificationCenter::defaultCenter().removeObserver(this, ListStatusChange);
}

void PayStatusCheck::viewWillAppear()
{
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
    return (data.isDouble() || data.isString()) && Json::text(data).trimmed() == QLatin1String("2");
}

void PayStatusCheck::noticeAction()
{
    const IsLogin *session = IsLogin::sharedManager();
    if (m_orderId.isEmpty() || !session->isLog || !m_screen)
        return;
    const QString asked = m_orderId;
    HttpRequest::post(
        MainApi::url(QStringLiteral("is_pay_success")), m_screen,
        {{QStringLiteral("order_id"), asked}, {QStringLiteral("token"), session->username}},
        [this, asked](const QJsonValue &reply) {
            if (!m_observing || m_orderId != asked || !isPaid(reply))
                return;
            m_orderId.clear();
            if (m_paidAction)
                m_paidAction();
        },
        ReplyTip::silent(), this);
}
