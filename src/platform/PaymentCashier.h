#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The cashier of a payment app, played by a window of our own: it shows who takes the money,
// the subject and the amount, with "确认付款" and "取消" (Esc is "取消"). While it is up the
// application is not in front and its window takes no input (CoveringWindow); closing it
// (either way) returns the user to the application, with the focus where it was, which is a
// return to the foreground.
//
// Nothing pays by a key that was meant for the application: the cashier opens with no button
// focused and none default, so an Enter pressed for "立即支付" just before it came, its
// repeats and its release do nothing here. A person pays with the mouse, or with Tab to
// "确认付款" and Enter or Space, pressed and released on it; a held key's repeats never pay.
class PaymentCashier : public QWidget
{
    Q_OBJECT
public:
    PaymentCashier(const QString &provider, const QString &subject, const QString &amount);
    ~PaymentCashier() override;

    // Shows the cashier in front; the application resigns active.
    void open();
    // The cashier cannot take this payment: it says why and offers only "取消".
    void refuse(const QString &message);
    // While the payment is being reported the buttons wait.
    void setBusy(bool busy);
    void showMessage(const QString &message);
    // The payment could not be reported: the cashier says so and lets the user try again.
    void paymentFailed();
    // Closes the cashier and returns to the application.
    void finish();

    QString message() const;
    bool isRefused() const { return m_refused; }

    // Whether a cashier is up (shown, and not yet closing): while one is, the application is
    // held, as it is behind a payment app on the phone.
    static bool isAnyUp();

signals:
    void payTapped();
    void cancelled();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_message;
    QPushButton *m_pay;
    QPushButton *m_cancel;
    bool m_refused = false;
    bool m_finished = false;
};
