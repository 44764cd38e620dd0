/*
 * Drives the VIP purchase for one page. upgrade waits through LoginGate until the car is known,
 * then decide branches on the session's login and car flags. A placed order's id is kept in
 * PayStatusCheck, which calls paid once it finds that order paid. The deferred callbacks in
 * upgrade, decide and paid hold QPointers to this object or to the page, so a page closed in
 * between turns them into nothing.
 */
#include "VipUpgrade.h"

#include "booking/OrderSubmit.h"
#include "payment/PayStatusCheck.h"
#include "platform/AlertController.h"
#include "platform/NavigationController.h"
#include "platform/ViewController.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"

VipUpgrade::VipUpgrade(ViewController *page, NoCar noCar)
    : QObject(page), m_page(page), m_noCar(std::move(noCar)), m_payCheck(new PayStatusCheck(page, [this] { paid(); }))
{
}

void VipUpgrade::upgrade(QAbstractButton *button)
{
    // m_page is a QPointer, so a page already deleted ends the tap here.
    if (!m_page)
        return;
    QPointer<VipUpgrade> self(this);
    QPointer<QAbstractButton> tapped(button);
    LoginGate::whenCarKnown(m_page, button, [self, tapped] {
        if (self)
            self->decide(tapped);
    });
}

void VipUpgrade::decide(QAbstractButton *button)
{
    const IsLogin *session = IsLogin::sharedManager();
    if (!m_page)
        return;
    // Login is checked before the car, so a logged-out user always sees the login screen first.
    if (!session->isLog) {
        LoginGate::pushLogin(m_page);
        return;
    }
    if (!session->isCar) {
        if (m_noCar)
            m_noCar();
        return;
    }
    QPointer<VipUpgrade> self(this);
    // The id of a placed order goes into the pay check, which makes this the order that is
    // followed while the page is shown.
    OrderSubmit::submit(m_page, button, OrderSubmit::vip(), [self](const QString &orderId) {
        if (self)
            self->setOrderid(orderId);
    });
}

QString VipUpgrade::orderid() const
{
    return m_payCheck->orderId();
}

void VipUpgrade::setOrderid(const QString &orderid)
{
    m_payCheck->setOrderId(orderid);
}

void VipUpgrade::viewWillAppear()
{
    m_payCheck->viewWillAppear();
}

void VipUpgrade::viewWillDisappear()
{
    m_payCheck->viewWillDisappear();
}

void VipUpgrade::noticeAction()
{
    m_payCheck->noticeAction();
}

void VipUpgrade::paid()
{
    if (!m_page)
        return;
    // The closure keeps its own QPointer, since "确定" may be tapped after the page has been closed.
    QPointer<ViewController> page = m_page;
    AlertController::show(m_page, QString(), QStringLiteral("支付成功"), [page] {
        if (page && page->navigationController())
            page->navigationController()->popToRootViewController(true);
    });
}
