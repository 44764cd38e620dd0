#include "PayBaoXianVC.h"

#include "APViewController.h"
#include "PayMethodTable.h"
#include "WXPayViewController.h"

#include "platform/AlertController.h"
#include "platform/NavigationController.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

PayBaoXianVC::PayBaoXianVC(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("PayBaoXianVC"));
    setTitle(QStringLiteral("支付"));
    setHidesBottomBarWhenPushed(true);
}

void PayBaoXianVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    m_tableView = new PayMethodTable(true, this);
    connect(m_tableView, &PayMethodTable::payTapped, this, &PayBaoXianVC::payButtonClick);
    // Scrolling the table puts the keyboard away.
    connect(m_tableView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { endEditing(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);
}

void PayBaoXianVC::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    m_tableView->refreshMethods();
    // The keyboard is up for the address as soon as the screen shows.
    QTimer::singleShot(0, this, &PayBaoXianVC::focusAddress);
}

int PayBaoXianVC::currentRow() const
{
    return m_tableView ? m_tableView->rows()->currentRow() : PayMethodListModel::Alipay;
}

void PayBaoXianVC::focusAddress()
{
    if (QPlainTextEdit *field = m_tableView->addrField())
        field->setFocus(Qt::OtherFocusReason);
}

void PayBaoXianVC::payButtonClick()
{
    PayMethodListModel *rows = m_tableView->rows();
    if (!rows->isButtonEnabled())
        return;
    const QString address = rows->address().trimmed();
    if (address.size() < MinimumAddressLength) {
        QPointer<PayBaoXianVC> self(this);
        AlertController::show(this, QString(), AddressMessage, [self] {
            if (self)
                self->focusAddress();
        });
        return;
    }
    rows->setButtonEnabled(false);
    QPointer<PayMethodListModel> model(rows);
    auto finished = [model] {
        if (model)
            model->setButtonEnabled(true);
    };
    if (rows->currentRow() == PayMethodListModel::WeChatPay)
        WXPayViewController::WXPayBaoXianWithOrderid(m_bookid, address, finished);
    else
        APViewController::aliPayBaoXianWithOrderid(m_bookid, address, finished);
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
