#include "PayFixVC.h"

#include "APViewController.h"
#include "PayMethodTable.h"
#include "WXPayViewController.h"

#include "platform/NavigationController.h"

#include <QVBoxLayout>

PayFixVC::PayFixVC(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("PayFixVC"));
    setTitle(QStringLiteral("选择支付方式"));
    setHidesBottomBarWhenPushed(true);
}

void PayFixVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    m_tableView = new PayMethodTable(false, this);
    connect(m_tableView, &PayMethodTable::payTapped, this, &PayFixVC::payButtonClick);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);
}

void PayFixVC::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    m_tableView->refreshMethods();
}

int PayFixVC::currentRow() const
{
    return m_tableView ? m_tableView->rows()->currentRow() : PayMethodListModel::Alipay;
}

void PayFixVC::payButtonClick()
{
    PayMethodListModel *rows = m_tableView->rows();
    if (!rows->isButtonEnabled())
        return;
    // The button waits until the payment request ends, however the screen has gone by then.
    rows->setButtonEnabled(false);
    QPointer<PayMethodListModel> model(rows);
    auto finished = [model] {
        if (model)
            model->setButtonEnabled(true);
    };
    if (rows->currentRow() == PayMethodListModel::WeChatPay)
        WXPayViewController::WXPayWeiQiWithBookid(m_orderid, finished);
    else
        APViewController::aliPayWithOrderId(m_orderid, finished);
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
