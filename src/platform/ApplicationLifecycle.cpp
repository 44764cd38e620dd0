/*
 * Two flags drive the phone-style lifecycle signals: whether the application was last seen active,
 * and whether it has left the foreground since. handleStateChange is the one place activation is
 * signalled from. otherAppOpened and otherAppClosed drive it by hand around a window of our own
 * that takes the front.
 */
#include "ApplicationLifecycle.h"

#include <QGuiApplication>

ApplicationLifecycle &ApplicationLifecycle::shared()
{
    static ApplicationLifecycle lifecycle;
    return lifecycle;
}

void ApplicationLifecycle::watchApplication()
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &ApplicationLifecycle::handleStateChange, Qt::UniqueConnection);
}

void ApplicationLifecycle::handleStateChange(Qt::ApplicationState state)
{
    // A return after leaving emits willEnterForeground first, only once, then didBecomeActive on
    // every activation.
    if (state == Qt::ApplicationActive) {
        if (m_leftForeground) {
            m_leftForeground = false;
            emit willEnterForeground();
        }
        m_wasActive = true;
        emit didBecomeActive();
        return;
    }
    // A second non-active state in a row, such as Inactive then Hidden, emits nothing more.
    if (!m_wasActive)
        return;
    m_wasActive = false;
    m_leftForeground = true;
    emit willResignActive();
    if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden)
        emit didEnterBackground();
}

void ApplicationLifecycle::otherAppOpened()
{
    if (m_wasActive) {
        m_wasActive = false;
        emit willResignActive();
    }
    m_leftForeground = true;
}

void ApplicationLifecycle::otherAppClosed()
{
    // Set again so the return emits willEnterForeground even when the application never resigned.
    m_leftForeground = true;
    handleStateChange(Qt::ApplicationActive);
}
