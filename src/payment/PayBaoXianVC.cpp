#include "PayBaoXianVC.h"

#include "APViewController.h"
#include "PayMethodTable.h"
#include "WXPayViewController.h"

#include "platform/AlertController.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

PayBaoXianVC::PayBaoXianVC(QWidget *parent) : PayMethodViewController(true, parent)
{
    setObjectName(QStringLiteral("PayBaoXianVC"));
    setTitle(QStringLiteral("支付"));
}

void PayBaoXianVC::viewDidLoad()
{
    PayMethodViewController::viewDidLoad();
    // The person scrolling the table puts the keyboard away, also while everything on it is in
    // sight; the table laying its rows out again (a new window size) leaves the keyboard be.
    connect(tableView(), &TableView::userScrolled, this, [this] { endEditing(); });
}

void PayBaoXianVC::viewWillAppear(bool animated)
{
    PayMethodViewController::viewWillAppear(animated);
    // The keyboard is up for the address as soon as the screen shows.
    QTimer::singleShot(0, this, &PayBaoXianVC::focusAddress);
}

void PayBaoXianVC::focusAddress()
{
    if (QPlainTextEdit *field = tableView()->addrField())
        field->setFocus(Qt::OtherFocusReason);
}

void PayBaoXianVC::payButtonClick()
{
    if (!tableView()->rows()->isButtonEnabled())
        return;
    // Checked and sent as typed: every character counts, spaces included.
    const QString address = tableView()->rows()->address();
    if (address.size() < MinimumAddressLength) {
        QPointer<PayBaoXianVC> self(this);
        AlertController::show(this, QString(), AddressMessage, [self] {
            if (self)
                self->focusAddress();
        });
        return;
    }
    const QString bookId = m_bookid;
    startPayment(
        bookId,
        [bookId, address](PaymentRequest::Finished finished) {
            APViewController::aliPayBaoXianWithOrderid(bookId, address, finished);
        },
        [bookId, address](PaymentRequest::Finished finished) {
            WXPayViewController::WXPayBaoXianWithOrderid(bookId, address, finished);
        });
}
