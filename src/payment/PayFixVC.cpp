/*
 * Pays a plain order: the chosen method's request is started for the order id and the screen is
 * popped.
 */
#include "PayFixVC.h"

#include "APViewController.h"
#include "PayMethodTable.h"
#include "WXPayViewController.h"

PayFixVC::PayFixVC(QWidget *parent) : PayMethodViewController(false, parent)
{
    setObjectName(QStringLiteral("PayFixVC"));
    setTitle(QStringLiteral("选择支付方式"));
}

void PayFixVC::payButtonClick()
{
    // Ignores taps while an earlier request is still running.
    if (!tableView()->rows()->isButtonEnabled())
        return;
    // The id is copied by value into both lambdas, so they do not depend on this screen after it
    // is popped.
    const QString orderId = m_orderid;
    startPayment(
        orderId,
        [orderId](PaymentRequest::Finished finished) { APViewController::aliPayWithOrderId(orderId, finished); },
        [orderId](PaymentRequest::Finished finished) { WXPayViewController::WXPayWeiQiWithBookid(orderId, finished); });
}
