#include "ReceivedUrls.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/PaymentCashier.h"
#include "platform/SingleInstance.h"
#include "shell/AppDelegate.h"

ReceivedUrls::ReceivedUrls(AppDelegate *delegate, QObject *parent) : QObject(parent), m_delegate(delegate)
{
    connect(&m_pace, &QTimer::timeout, this, &ReceivedUrls::openNext);
    // Links held while a payment app was up open once the application is back.
    connect(&ApplicationLifecycle::shared(), &ApplicationLifecycle::willEnterForeground, this, &ReceivedUrls::goOn);
}

void ReceivedUrls::follow(SingleInstance *instance)
{
    connect(instance, &SingleInstance::urlsReceived, this, &ReceivedUrls::handedOver);
}

void ReceivedUrls::handedOver(const QStringList &urls)
{
    // The running window comes to the front as it was: a maximised or full-screen window stays
    // so, and a minimised one comes back to the state it had before it was minimised (which Qt
    // keeps beside the minimised flag).
    if (Window *window = m_delegate ? m_delegate->window() : nullptr) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->raise();
        window->activateWindow();
    }
    open(urls);
}

void ReceivedUrls::open(const QStringList &urls)
{
    for (const QString &text : urls) {
        const QUrl url(text);
        if (!m_waiting.contains(url))
            m_waiting.enqueue(url);
    }
    while (m_waiting.size() > MaxWaiting)
        m_waiting.dequeue();
    goOn();
}

// The first opens as soon as the event loop turns; the next ones at the pace.
void ReceivedUrls::goOn()
{
    if (!m_waiting.isEmpty() && !m_pace.isActive())
        m_pace.start(0);
}

void ReceivedUrls::openNext()
{
    // While a payment app is up the application is held: a link would open its screen under the
    // cashier, and the payment's return would find that screen in front. Links wait for the
    // return.
    if (m_waiting.isEmpty() || !m_delegate || PaymentCashier::isAnyUp()) {
        m_pace.stop();
        return;
    }
    m_pace.setInterval(OpenIntervalMs);
    m_delegate->openURL(m_waiting.dequeue(), QString());
}
