#pragma once

#include <QObject>

// Turns the desktop's application states into the phone's lifecycle events: the window going
// inactive is resigning active, and becoming active again after that is the return to the
// foreground.
class ApplicationLifecycle : public QObject
{
    Q_OBJECT
public:
    static ApplicationLifecycle &shared();

    // Follows QGuiApplication's state changes from now on.
    void watchApplication();
    // One state change, from the application or from a test.
    void handleStateChange(Qt::ApplicationState state);

    // Another app takes the front (a payment client's window of our own): the application
    // resigns active. Its return brings the application back to the foreground, once.
    void otherAppOpened();
    void otherAppClosed();

signals:
    void willResignActive();
    void didEnterBackground();
    void willEnterForeground();
    void didBecomeActive();

private:
    bool m_wasActive = false;
    bool m_leftForeground = false;
};
