#include "SlidingPanel.h"

#include "DialogAccessible.h"
#include "FocusTrap.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPropertyAnimation>

namespace {
// Alerts and pop-ups laid over the window lie above the panel: a click on them is not
// "outside" it.
bool onOverlay(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w->property("windowOverlay").toBool())
            return true;
    return false;
}

// The control a click on widget gives the focus to, as the window does: the widget or the
// nearest of its parents that takes the focus by a click; none when the click lands on
// nothing that takes it.
QWidget *clickFocusTarget(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        QWidget *proxy = w;
        while (proxy->focusProxy())
            proxy = proxy->focusProxy();
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) && (proxy->focusPolicy() & Qt::ClickFocus))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}
} // namespace

SlidingPanel::SlidingPanel(QWidget *screen, int height)
    : QWidget(screen), m_slide(new QPropertyAnimation(this, "pos", this)), m_focusTrap(new FocusTrap(this))
{
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(height);
    DialogAccessible::mark(this);
    m_slide->setDuration(SlideMs);
    connect(m_slide, &QPropertyAnimation::finished, this, [this] {
        if (!m_up)
            hide();
    });
    screen->installEventFilter(this);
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
    show();
    raise();
    slideTo(true);
    // Clicks outside the panel put it away while it is up.
    qApp->installEventFilter(this);
    m_focusTrap->hold(focus && isAncestorOf(focus) ? focus : nullptr);
}

void SlidingPanel::slideDown()
{
    if (!m_up)
        return;
    qApp->removeEventFilter(this);
    slideTo(false);
    m_focusTrap->release();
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

// Tab moves between the panel's controls only, round and round, while it is up.
bool SlidingPanel::focusNextPrevChild(bool next)
{
    if (m_up)
        return m_focusTrap->cycle(next);
    return QWidget::focusNextPrevChild(next);
}

bool SlidingPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    } else if (watched == parentWidget() && event->type() == QEvent::Hide && !event->spontaneous()) {
        // Its screen gone out of sight in the window (another screen pushed over it, a tab
        // switched), the panel is left as by a click outside. The window itself minimised
        // changes nothing.
        slideDown();
    } else if (event->type() == QEvent::MouseButtonPress && m_up) {
        auto *widget = qobject_cast<QWidget *>(watched);
        const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        if (widget && widget->window() == window() && !onOverlay(widget) && !rect().contains(mapFromGlobal(at))) {
            slideDown();
            // The click goes on to what was clicked, focus included: the panel held the focus
            // back while it was up, and a field clicked takes what is typed next.
            if (QWidget *target = clickFocusTarget(widget))
                target->setFocus(Qt::MouseFocusReason);
        }
    }
    return QWidget::eventFilter(watched, event);
}
