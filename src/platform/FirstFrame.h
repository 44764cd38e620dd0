#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// Runs work once a window has painted its first frame, so that start-up work the first frame
// does not need (watching the network, for one) does not hold it back. The work runs from the
// event loop right after that paint, and not at all if the context goes first.
class FirstFrame : public QObject
{
    Q_OBJECT
public:
    // Call before the window is shown.
    static void after(QWidget *window, QObject *context, std::function<void()> work);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FirstFrame(QWidget *window, QObject *context, std::function<void()> work);

    QPointer<QWidget> m_window;
    std::function<void()> m_work;
};
