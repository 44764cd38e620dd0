#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// The payment-completion check of one payment whose order no screen holds. A payment screen
// opened on its own (by a link of the application's scheme) lies over whatever screen was in
// front, and that screen knows nothing of the order paid: the check follows the payment
// itself. Once the payment app it reached has closed (the return to the foreground,
// "listStatusChange"), it asks the server "is_pay_success" for the order, whatever screen is
// in front by then, and a paid order is confirmed over the window with "支付成功" and "确定".
// A screen in front that follows the same order confirms it itself, so the check leaves it to
// that screen.
//
// It lasts one payment: it ends with that answer, or as soon as the payment request ends
// without having reached a payment app.
//
//   QPointer<PaymentReturnCheck> check = PaymentReturnCheck::start(orderId);
//   ... when the payment request has ended:  if (check) check->requestEnded();
class PaymentReturnCheck : public QObject
{
    Q_OBJECT
public:
    static inline const QString PaidMessage = QStringLiteral("支付成功");

    // Follows the payment of the order that starts now; none without the application's window.
    static PaymentReturnCheck *start(const QString &orderId);

    // The payment request has ended: the check waits for the payment app it opened, else ends.
    void requestEnded();

private:
    PaymentReturnCheck(const QString &orderId, QWidget *window);

    void returned();
    void end();

    QString m_orderId;
    QPointer<QWidget> m_window;
    bool m_inPaymentApp = false;
    bool m_asking = false;
};
