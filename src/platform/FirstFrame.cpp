#include "FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

FirstFrame::FirstFrame(QWidget *window, QObject *context, std::function<void()> work)
    : QObject(context), m_window(window), m_work(std::move(work))
{
    // A paint goes to each widget drawn, not to the window, so the watch is application wide
    // until the first one.
    QCoreApplication::instance()->installEventFilter(this);
}

void FirstFrame::after(QWidget *window, QObject *context, std::function<void()> work)
{
    if (window && context && work && QCoreApplication::instance())
        new FirstFrame(window, context, std::move(work));
}

bool FirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType() && m_window
        && static_cast<QWidget *>(watched)->window() == m_window) {
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued behind the paint; as a child of the context, it goes if the context does.
        QMetaObject::invokeMethod(
            this, [this] {
                const std::function<void()> work = std::move(m_work);
                deleteLater();
                work();
            },
            Qt::QueuedConnection);
    }
    return false;
}
