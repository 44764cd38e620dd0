#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QJsonValue;
class QWidget;

class ViewController;

// The payment-completion check of a screen that places an order and has it paid. The
// application posts "listStatusChange" on every return to the foreground (after every trip to
// a payment app) and on a successful WeChat pay response; while the screen is shown, the
// check then asks the main server "is_pay_success" for the order the screen placed, and on
// "data" 2 runs the screen's paid action once and forgets the order.
//
//   m_payCheck = new PayStatusCheck(this, [this] { paid(); });
//   m_payCheck->setOrderId(placedOrderId);                   // after the order was placed
//   void viewWillAppear(bool) override { m_payCheck->viewWillAppear(); }
//   void viewWillDisappear(bool) override { m_payCheck->viewWillDisappear(); }
//
// Nothing is asked without an order or while the user is logged out; any other answer, a
// reply that is not JSON and a failed request do nothing and show nothing. A reply that
// arrives once the screen is no longer shown, or for an order already found paid, is dropped,
// so two returns in a row bring one paid action.
class PayStatusCheck : public QObject
{
    Q_OBJECT
public:
    using PaidAction = std::function<void()>;

    static inline const QString ListStatusChange = QStringLiteral("listStatusChange");

    PayStatusCheck(ViewController *screen, PaidAction paidAction);
    ~PayStatusCheck() override;

    void setOrderId(const QString &orderId) { m_orderId = orderId; }
    QString orderId() const { return m_orderId; }

    void viewWillAppear();
    void viewWillDisappear();
    bool isObserving() const { return m_observing; }

    // The screen's answer to "listStatusChange".
    void noticeAction();

    // Whether an "is_pay_success" reply says the order is paid: "data" 2, as a number or text,
    // in a reply whose "code", when it has one, is 0.
    static bool isPaid(const QJsonValue &reply);

    // Asks the main server "is_pay_success" for the order with the session's token (view, when
    // given, shows the spinner) and tells `answered` whether it is paid: false for any other
    // answer, a reply that is not JSON and a failed request. Nothing is asked, and false is
    // returned, without an order or while the user is logged out. The answer is dropped once
    // context has gone.
    using Answered = std::function<void(bool paid)>;
    static bool ask(const QString &orderId, QWidget *view, QObject *context, Answered answered);

    // Whether a screen shown in window follows the payment of this order itself.
    static bool isFollowedIn(const QWidget *window, const QString &orderId);

private:
    QPointer<ViewController> m_screen;
    PaidAction m_paidAction;
    QString m_orderId;
    bool m_observing = false;
};
