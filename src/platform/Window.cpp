#include "Window.h"

#include "AlertController.h"
#include "ButtonKeys.h"
#include "EarlyKeys.h"
#include "NavigationController.h"
#include "SlidingPanel.h"
#include "ViewController.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>

namespace {
QPointer<Window> &currentKeyWindow()
{
    static QPointer<Window> window;
    return window;
}

// The keys that move the focus or the current row, after which the rings show.
bool isMovingKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}
} // namespace

Window::Window(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("window"));
    setWindowTitle(QStringLiteral("Velmora"));
    resize(Width, Height);
    setMinimumSize(320, 480);
    // Alt+Left (the platform's "back" keys) goes back from wherever the focus is, even from a
    // button that would take the arrow key to move the focus. Esc goes through the focused
    // widget first (keyPressEvent), so that a widget with a use for it keeps it.
    for (const QKeySequence &keys : QKeySequence::keyBindings(QKeySequence::Back))
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &Window::goBack);
    // The mouse's back button is seen before any widget under the pointer (a list, a scroll
    // view) takes the press for itself.
    qApp->installEventFilter(this);
    ButtonKeys::install();
    EarlyKeys::install();
}

Window::~Window()
{
    if (currentKeyWindow() == this)
        currentKeyWindow() = nullptr;
}

Window *Window::keyWindow()
{
    return currentKeyWindow();
}

Window *Window::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (auto *window = qobject_cast<const Window *>(w))
            return const_cast<Window *>(window);
    return keyWindow();
}

void Window::setRootViewController(ViewController *root)
{
    if (m_root == root)
        return;
    ViewController *previous = m_root;
    if (previous) {
        previous->endAppearance(false);
        previous->hide();
        previous->setParent(nullptr);
        previous->deleteLater();
    }
    m_root = root;
    if (!root)
        return;
    root->setParent(this);
    root->setGeometry(rect());
    root->loadViewIfNeeded();
    root->show();
    root->lower();
    if (isVisible())
        root->beginAppearance(false);
}

void Window::makeKeyAndVisible()
{
    currentKeyWindow() = this;
    show();
    // Key: the window takes the keyboard, also where no window manager gives it (a bare X
    // display, a kiosk), and shows where it is: the control the window starts on wears its ring
    // before the first key, as one reached by Tab does.
    raise();
    activateWindow();
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (m_root)
        m_root->beginAppearance(false);
}

void Window::present(ViewController *screen, bool animated)
{
    if (!screen)
        return;
    screen->setParent(this);
    screen->setGeometry(rect());
    screen->loadViewIfNeeded();
    screen->show();
    screen->raise();
    m_presented.append(screen);
    screen->beginAppearance(animated);
}

void Window::dismiss(ViewController *screen, bool animated)
{
    const int index = int(m_presented.indexOf(screen));
    if (index < 0)
        return;
    m_presented.removeAt(index);
    screen->endAppearance(animated);
    screen->hide();
    screen->deleteLater();
}

ViewController *Window::presentedViewController() const
{
    for (auto it = m_presented.crbegin(); it != m_presented.crend(); ++it)
        if (*it)
            return *it;
    return nullptr;
}

ViewController *Window::topScreen() const
{
    if (ViewController *presented = presentedViewController())
        return presented;
    return m_root;
}

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_root)
        m_root->setGeometry(rect());
    for (const auto &screen : std::as_const(m_presented))
        if (screen)
            screen->setGeometry(rect());
    for (QObject *child : children())
        if (auto *overlay = qobject_cast<QWidget *>(child))
            if (overlay->property("windowOverlay").toBool())
                overlay->setGeometry(rect());
}

NavigationController *Window::frontStack() const
{
    ViewController *top = topScreen();
    if (!top)
        return nullptr;
    if (auto *navigation = qobject_cast<NavigationController *>(top))
        return navigation;
    const auto stacks = top->findChildren<NavigationController *>();
    for (NavigationController *stack : stacks)
        if (stack->isVisibleTo(top))
            return stack;
    return nullptr;
}

ViewController *Window::frontScreen() const
{
    if (NavigationController *navigation = frontStack())
        return navigation->topViewController();
    return topScreen();
}

bool Window::goBack()
{
    if (!topScreen() || AlertController::topIn(this))
        return false;
    NavigationController *navigation = frontStack();
    return navigation && navigation->goBack();
}

// Offers Esc to an open layer as if it had the keyboard; true when the layer took it. A key
// the layer leaves alone travels up its parents to this window, which lets it pass.
bool Window::offerEscape(QWidget *layer)
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    m_offeringEscape = true;
    QCoreApplication::sendEvent(layer, &escape);
    m_offeringEscape = false;
    return escape.isAccepted();
}

bool Window::closeTopmost()
{
    // What is laid over the screens (alerts, pop-ups), front first. An alert takes every key,
    // so one without a cancel action holds the window.
    const QObjectList layers = children();
    for (auto it = layers.crbegin(); it != layers.crend(); ++it) {
        auto *layer = qobject_cast<QWidget *>(*it);
        if (!layer || !layer->isVisible())
            continue;
        if (qobject_cast<ViewController *>(layer))
            break;
        if (layer->property("windowOverlay").toBool() && offerEscape(layer))
            return true;
    }
    // Then a sheet or picker open on the screen in front.
    if (ViewController *screen = frontScreen()) {
        const auto panels = screen->findChildren<SlidingPanel *>();
        for (SlidingPanel *panel : panels)
            if (panel->isUp() && offerEscape(panel))
                return true;
    }
    return false;
}

void Window::keyPressEvent(QKeyEvent *event)
{
    // Keys come here when the focused widget (if any) left them alone.
    if (m_offeringEscape) {
        event->ignore();
        return;
    }
    const bool back = (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        || event->key() == Qt::Key_Back;
    if (back && (closeTopmost() || goBack())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Qt sends the focus on from a control that is disabled while it has it, to the next control
// of the window: often the navigation bar's back button, where the next Enter would leave the
// screen and what was typed in it. The control keeps the focus instead (it takes no key while
// disabled, and takes the keys again once enabled); only a Tab from it moves the focus on.
bool Window::focusNextPrevChild(bool next)
{
    QWidget *focused = focusWidget();
    if (focused && !focused->isEnabled() && focused != m_disabledFocus && focused->isVisible()) {
        m_disabledFocus = focused;
        return true;
    }
    m_disabledFocus = nullptr;
    return QWidget::focusNextPrevChild(next);
}

bool Window::eventFilter(QObject *watched, QEvent *event)
{
    // The control kept the focus while disabled; enabled again, it is kept again when next
    // disabled.
    if (event->type() == QEvent::EnabledChange && watched == m_disabledFocus && m_disabledFocus->isEnabled())
        m_disabledFocus = nullptr;
    // A click shows that the person works with the mouse: the focus rings go, until a key that
    // moves about (Tab, an arrow, Home, End, a page key) brings them back, as a browser does.
    const bool click = event->type() == QEvent::MouseButtonPress;
    if ((click || (event->type() == QEvent::KeyPress && isMovingKey(static_cast<QKeyEvent *>(event)->key())))
        && event->spontaneous() && testAttribute(Qt::WA_KeyboardFocusChange) == click) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this) {
            setAttribute(Qt::WA_KeyboardFocusChange, !click);
            update();
        }
    }
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::BackButton) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this) {
            goBack();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
