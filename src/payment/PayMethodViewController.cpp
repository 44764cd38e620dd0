/*
 * Shares the screen setup of both payment screens. viewDidLoad creates the table and routes
 * payTapped to the subclass's payButtonClick; each appearance asks again whether WeChat is
 * installed. startPayment disables the button, runs the chosen method's request and pops the
 * screen straight away, without waiting for the request to end.
 */
#include "PayMethodViewController.h"

#include "PayMethodTable.h"
#include "PaymentReturnCheck.h"

#include "platform/NavigationController.h"

#include <QPointer>
#include <QVBoxLayout>

PayMethodViewController::PayMethodViewController(bool withAddress, QWidget *parent)
    : ViewController(parent), m_withAddress(withAddress)
{
    // Hides the bottom bar while this screen is on the navigation stack.
    setHidesBottomBarWhenPushed(true);
}

void PayMethodViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    m_tableView = new PayMethodTable(m_withAddress, this);
    connect(m_tableView, &PayMethodTable::payTapped, this, &PayMethodViewController::payButtonClick);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);
}

void PayMethodViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    m_tableView->refreshMethods();
}

int PayMethodViewController::currentRow() const
{
    // Before viewDidLoad there is no table yet, so Alipay is reported.
    return m_tableView ? m_tableView->rows()->currentRow() : PayMethodListModel::Alipay;
}

void PayMethodViewController::startPayment(const QString &orderId,
                                           const std::function<void(PaymentRequest::Finished)> &alipay,
                                           const std::function<void(PaymentRequest::Finished)> &weChat)
{
    PayMethodListModel *rows = m_tableView->rows();
    // The button stays disabled until the finished callback below runs.
    rows->setButtonEnabled(false);
    // The screen is popped before the request ends, so the end step guards the model and the
    // return check with QPointer and skips whichever has been deleted.
    QPointer<PayMethodListModel> model(rows);
    // A return check is started only for a screen that follows its own order; otherwise check
    // stays null.
    QPointer<PaymentReturnCheck> check(m_followsOwnOrder ? PaymentReturnCheck::start(orderId) : nullptr);
    PaymentRequest::Finished finished = [model, check] {
        if (model)
            model->setButtonEnabled(true);
        if (check)
            check->requestEnded();
    };
    if (rows->currentRow() == PayMethodListModel::WeChatPay)
        weChat(finished);
    else
        alipay(finished);
    // Pops right after starting the request; the payment goes on without this screen.
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
