#pragma once

#include "PaymentRequest.h"

#include "platform/ViewController.h"

#include <functional>

class PayMethodTable;

// What the two payment screens share: the method table filling the screen (with or without
// the mailing-address section), WeChat offered as installed each time the screen shows, and
// the start of a payment: the button waits until the payment request ends, and the screen
// returns at once to the one that opened it while the payment goes on without it.
class PayMethodViewController : public ViewController
{
    Q_OBJECT
public:
    // The chosen method: 0 = Alipay, 1 = WeChat Pay.
    int currentRow() const;
    PayMethodTable *tableView() const { return m_tableView; }

    virtual void payButtonClick() = 0;

protected:
    PayMethodViewController(bool withAddress, QWidget *parent);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Starts the chosen method's payment and pops the screen.
    void startPayment(const std::function<void(PaymentRequest::Finished)> &alipay,
                      const std::function<void(PaymentRequest::Finished)> &weChat);

private:
    bool m_withAddress;
    PayMethodTable *m_tableView = nullptr;
};
