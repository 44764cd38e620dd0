#pragma once

#include "PaymentRequest.h"

#include "platform/ViewController.h"

#include <functional>

class PayMethodTable;

// What the two payment screens share: the method table filling the screen (with or without
// the mailing-address section), WeChat offered as installed each time the screen shows, and
// the start of a payment: the button waits until the payment request ends, and the screen
// returns at once to the one that opened it while the payment goes on without it.
//
// The screen that opened a payment screen holds the order and learns whether it got paid
// (PayStatusCheck). A payment screen opened on its own (by a link) lies over a screen that
// knows nothing of its order: it follows its own order (followsOwnOrder), whose payment is
// then checked on the return from the payment app whatever screen is in front
// (PaymentReturnCheck).
class PayMethodViewController : public ViewController
{
    Q_OBJECT
public:
    // The chosen method: 0 = Alipay, 1 = WeChat Pay.
    int currentRow() const;
    PayMethodTable *tableView() const { return m_tableView; }

    bool followsOwnOrder() const { return m_followsOwnOrder; }
    void setFollowsOwnOrder(bool follows) { m_followsOwnOrder = follows; }

    virtual void payButtonClick() = 0;

protected:
    PayMethodViewController(bool withAddress, QWidget *parent);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Starts the chosen method's payment of the order and pops the screen.
    void startPayment(const QString &orderId, const std::function<void(PaymentRequest::Finished)> &alipay,
                      const std::function<void(PaymentRequest::Finished)> &weChat);

private:
    bool m_withAddress;
    bool m_followsOwnOrder = false;
    PayMethodTable *m_tableView = nullptr;
};
