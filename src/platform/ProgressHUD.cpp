/*
 * Keeps at most one spinner per view and one overlay per key window, finding each again by object
 * name among direct children. show and showWindowOverlay add a widget only when no child has that
 * name. hide and hideWindowOverlay clear the name before the deferred deletion, so a show right
 * after a hide builds a new widget instead of finding the dying one. The in-flight request count
 * is a dynamic property on the view; requestEnded lowers it and then tries to hide the spinner.
 */
#include "ProgressHUD.h"

#include "Theme.h"
#include "Window.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
const char *const SpinnerName = "ProgressHUD";
const char *const OverlayName = "ProgressOverlay";
const char *const InFlightProperty = "progressRequestsInFlight";

// A small rotating arc in a dark rounded square, centred on its view.
class Spinner : public QWidget
{
public:
    explicit Spinner(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QLatin1String(SpinnerName));
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
        resize(80, 80);
        // Every 80 ms the arc moves on by 30 degrees, so a full turn takes 12 ticks, about 960 ms.
        m_timer.setInterval(80);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            m_angle = (m_angle + 30) % 360;
            update();
        });
        m_timer.start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Theme::color(Theme::HudBackground));
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(rect(), 10, 10);
        painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        // QPainter angles are in sixteenths of a degree and run counter-clockwise, so the negated
        // angle turns the 270-degree arc clockwise.
        painter.drawArc(rect().adjusted(22, 22, -22, -22), -m_angle * 16, 270 * 16);
    }

private:
    QTimer m_timer;
    int m_angle = 0;
};

// The window-level overlay: it covers the window, so no click reaches a control under it, and
// while it is shown it takes the keys the window system sends the window, so that none
// reaches the focused control either (a second Enter on the button that started the payment).
class WindowOverlay : public QWidget
{
public:
    explicit WindowOverlay(QWidget *window) : QWidget(window)
    {
        setObjectName(QLatin1String(OverlayName));
        setProperty("windowOverlay", true);
        setGeometry(window->rect());
        setAttribute(Qt::WA_StyledBackground);
        Theme::setRole(this, "dimOverlay");
        // The filter sits on the native window, so keys are caught before Qt passes them on to the
        // focused widget. A window without a native handle yet gets no filter.
        if (QWindow *handle = window->windowHandle())
            handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Keys pass again as soon as the overlay is hidden, even before deleteLater removes it.
        if (isVisible() && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
            return true;
        return QWidget::eventFilter(watched, event);
    }
};

QWidget *findChildNamed(const QWidget *view, const char *name)
{
    if (!view)
        return nullptr;
    // Only direct children are searched, so a spinner on a child view is not found through its
    // parent.
    for (QObject *child : view->children())
        if (child->objectName() == QLatin1String(name))
            return qobject_cast<QWidget *>(child);
    return nullptr;
}
} // namespace

void ProgressHUD::show(QWidget *view)
{
    if (!view || findChildNamed(view, SpinnerName))
        return;
    auto *spinner = new Spinner(view);
    // Centres the 80 by 80 spinner on the view's current size: a 400 by 300 view puts it at 160,
    // 110.
    spinner->move((view->width() - spinner->width()) / 2, (view->height() - spinner->height()) / 2);
    spinner->show();
    spinner->raise();
}

void ProgressHUD::hide(QWidget *view, bool animated)
{
    Q_UNUSED(animated)
    if (requestsInFlight(view) > 0)
        return;
    if (QWidget *spinner = findChildNamed(view, SpinnerName)) {
        spinner->hide();
        spinner->setObjectName(QString());
        spinner->deleteLater();
    }
}

bool ProgressHUD::isShown(const QWidget *view)
{
    return findChildNamed(view, SpinnerName) != nullptr;
}

void ProgressHUD::requestStarted(QWidget *view)
{
    if (view)
        view->setProperty(InFlightProperty, requestsInFlight(view) + 1);
}

void ProgressHUD::requestEnded(QWidget *view)
{
    if (!view)
        return;
    // qMax keeps the count at 0 when requestEnded is called more often than requestStarted; the
    // hide that follows then removes the spinner.
    view->setProperty(InFlightProperty, qMax(0, requestsInFlight(view) - 1));
    hide(view, true);
}

int ProgressHUD::requestsInFlight(const QWidget *view)
{
    // A view without the property reads as 0, because an invalid QVariant converts to 0.
    return view ? view->property(InFlightProperty).toInt() : 0;
}

void ProgressHUD::showWindowOverlay()
{
    Window *window = Window::keyWindow();
    if (!window || findChildNamed(window, OverlayName))
        return;
    auto *overlay = new WindowOverlay(window);
    overlay->show();
    overlay->raise();
}

void ProgressHUD::hideWindowOverlay()
{
    if (QWidget *overlay = findChildNamed(Window::keyWindow(), OverlayName)) {
        overlay->hide();
        overlay->setObjectName(QString());
        overlay->deleteLater();
    }
}

bool ProgressHUD::isWindowOverlayShown()
{
    return findChildNamed(Window::keyWindow(), OverlayName) != nullptr;
}
