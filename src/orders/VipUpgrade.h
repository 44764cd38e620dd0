#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class PayStatusCheck;
class QAbstractButton;
class ViewController;

// The sale of the VIP membership that both VIP pages make. An upgrade tap opens the login
// screen for a user who is logged out, tells a user without a car to add one (each page in
// its own way; after a login the car is asked of the server first), and otherwise places the
// VIP order with the tapped button held until the answer: a placed order opens the payment
// choice with its id, a refused one shows the server's message. While the page is shown the payment is followed (PayStatusCheck); once
// the order is paid "支付成功" is shown, once, and "确定" returns to the root of the page's
// stack.
class VipUpgrade : public QObject
{
    Q_OBJECT
public:
    using NoCar = std::function<void()>;

    VipUpgrade(ViewController *page, NoCar noCar);

    void upgrade(QAbstractButton *button);

    // The VIP order placed from the page and not yet found paid; empty before any.
    QString orderid() const;
    void setOrderid(const QString &orderid);

    // Follows the payment while the page is shown.
    void viewWillAppear();
    void viewWillDisappear();
    // The page's answer to "listStatusChange".
    void noticeAction();

private:
    // Once the car is known: the order, or what the user lacks for it.
    void decide(QAbstractButton *button);
    void paid();

    QPointer<ViewController> m_page;
    NoCar m_noCar;
    PayStatusCheck *m_payCheck;
};
