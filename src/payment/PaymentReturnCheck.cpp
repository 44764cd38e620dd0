#include "PaymentReturnCheck.h"

#include "PayStatusCheck.h"

#include "platform/AlertController.h"
#include "platform/NotificationCenter.h"
#include "platform/PaymentCashier.h"
#include "platform/Window.h"

PaymentReturnCheck *PaymentReturnCheck::start(const QString &orderId)
{
    Window *window = Window::keyWindow();
    return window ? new PaymentReturnCheck(orderId, window) : nullptr;
}

// Made a child of the application's window, so that it goes with the window at the latest.
PaymentReturnCheck::PaymentReturnCheck(const QString &orderId, QWidget *window)
    : QObject(window), m_orderId(orderId), m_window(window)
{
    NotificationCenter::defaultCenter().addObserver(this, PayStatusCheck::ListStatusChange,
                                                    [this](const QVariant &) { returned(); });
}

void PaymentReturnCheck::requestEnded()
{
    // The payment app opens while the request's reply is handled, before the request ends.
    if (PaymentCashier::isAnyUp())
        m_inPaymentApp = true;
    else
        end();
}

void PaymentReturnCheck::returned()
{
    // Only the return from the payment app counts: the application's window activated while the
    // payment app is still up (a click on it) is no return, and a WeChat payment's second
    // notification finds the question already asked.
    if (!m_inPaymentApp || m_asking || PaymentCashier::isAnyUp())
        return;
    if (PayStatusCheck::isFollowedIn(m_window, m_orderId)) {
        end();
        return;
    }
    m_asking = PayStatusCheck::ask(m_orderId, nullptr, this, [this](bool paid) {
        if (paid && m_window)
            AlertController::show(m_window, QString(), PaidMessage);
        end();
    });
    if (!m_asking)
        end();
}

void PaymentReturnCheck::end()
{
    NotificationCenter::defaultCenter().removeObserver(this, PayStatusCheck::ListStatusChange);
    deleteLater();
}
