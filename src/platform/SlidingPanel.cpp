#include "SlidingPanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPropertyAnimation>

namespace {
// Alerts and pop-ups laid over the window lie above the panel: neither a click on them nor the
// focus they take is "outside" it.
bool onOverlay(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w->property("windowOverlay").toBool())
            return true;
    return false;
}
} // namespace

SlidingPanel::SlidingPanel(QWidget *screen, int height)
    : QWidget(screen), m_slide(new QPropertyAnimation(this, "pos", this))
{
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(height);
    m_slide->setDuration(SlideMs);
    connect(m_slide, &QPropertyAnimation::finished, this, [this] {
        if (!m_up)
            hide();
    });
    screen->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
    hide();
    place();
}

void SlidingPanel::place()
{
    QWidget *screen = parentWidget();
    const int top = m_up ? screen->height() - height() : screen->height();
    if (m_slide->state() == QAbstractAnimation::Running) {
        resize(screen->width(), height());
        m_slide->setEndValue(QPoint(0, top));
    } else {
        setGeometry(0, top, screen->width(), height());
    }
}

void SlidingPanel::slideUp(QWidget *focus)
{
    if (!m_up) {
        QWidget *focused = QApplication::focusWidget();
        m_returnFocus = focused && !isAncestorOf(focused) ? focused : nullptr;
    }
    show();
    raise();
    slideTo(true);
    // Clicks outside the panel put it away while it is up.
    qApp->installEventFilter(this);
    if (!focus)
        focus = nextInFocusChain();
    if (focus && isAncestorOf(focus))
        focus->setFocus(Qt::OtherFocusReason);
}

void SlidingPanel::slideDown()
{
    if (!m_up)
        return;
    qApp->removeEventFilter(this);
    slideTo(false);
    QWidget *focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused)) {
        if (m_returnFocus && m_returnFocus->isVisible() && m_returnFocus->isEnabled())
            m_returnFocus->setFocus(Qt::OtherFocusReason);
        else
            focused->clearFocus();
    }
    emit closed();
}

void SlidingPanel::slideTo(bool up)
{
    m_up = up;
    m_slide->stop();
    m_slide->setStartValue(pos());
    m_slide->setEndValue(QPoint(0, up ? parentWidget()->height() - height() : parentWidget()->height()));
    m_slide->start();
}

// The focus gone on to a control outside (Tab past the panel's last control, a click on a
// field) closes the panel and stays where it went. The window losing the focus for a while
// (another application's window, a file dialog), or an alert or pop-up over the panel taking
// it, changes nothing.
void SlidingPanel::focusMoved(QWidget *now)
{
    if (!m_up || !now || now->window() != window() || now == this || isAncestorOf(now) || onOverlay(now))
        return;
    m_returnFocus = nullptr;
    slideDown();
}

void SlidingPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_up) {
        event->accept();
        slideDown();
        emit escaped();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_up) {
        event->accept();
        finish();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool SlidingPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    } else if (event->type() == QEvent::MouseButtonPress && m_up) {
        auto *widget = qobject_cast<QWidget *>(watched);
        const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        if (widget && widget->window() == window() && !onOverlay(widget) && !rect().contains(mapFromGlobal(at)))
            slideDown();
    }
    return QWidget::eventFilter(watched, event);
}
