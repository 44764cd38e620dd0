/*
 * Drives the application under test as a person would, against a fake HTTP server. The constructor
 * starts the server, points both configured server URLs at it, resets process-wide singletons and
 * writes the INI file the application is configured from; launch then creates the AppDelegate, and
 * the window, tab bar, navigation stack and top screen are reached through it. Input helpers send
 * synthetic clicks, keys, drags, wheel turns and input-method text, most of them ending by
 * processing pending events so a test sees the effect at once. The destructor removes the delegate
 * and network state, then resets the globals again.
 */
#include "AppHarness.h"

#include "app/AppScreens.h"
#include "app/VelmoraApplication.h"
#include "payment/AlipaySigner.h"
#include "payment/PaymentRequest.h"
#include "platform/AlipayClient.h"
#include "platform/AlertController.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationController.h"
#include "platform/LocationManager.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/PushClient.h"
#include "platform/Reachability.h"
#include "platform/RemoteNotifications.h"
#include "platform/ShareClient.h"
#include "platform/StorageNotice.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "platform/WeChatBridge.h"
#include "platform/Window.h"
#include "shell/AppDelegate.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAbstractItemView>
#include <QListView>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QApplication>
#include <QFileDialog>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>

AppHarness::AppHarness() : m_server(std::make_unique<FakeHttpServer>())
{
    m_server->listen();
    m_config = {{QStringLiteral("server/main"), m_server->baseUrl()},
                {QStringLiteral("server/app"), m_server->baseUrl()}};
    resetGlobals();
    writeConfig();
}

AppHarness::~AppHarness()
{
    // The delegate goes first, so its window and screens are gone before the network and image
    // loader are reset under them.
    m_delegate.reset();
    // Requests and picture downloads still out end with the run, as they do when the
    // application quits; what the network leaves to be deleted later goes now, not after the
    // event loop has stopped.
    HttpRequest::resetNetwork();
    ImageLoader::shared().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetGlobals();
}

void AppHarness::resetGlobals()
{
    *IsLogin::sharedManager() = IsLogin();
    NotificationCenter::defaultCenter().removeAll();
    ShareClient::shared().reset();
    WeChatBridge::shared().reset();
    AlipayClient::shared().reset();
    AlipaySigner::shared().reset();
    PaymentRequest::reset();
    UrlOpener::shared().reset();
    desktopTakesLinks(true);
    PushClient::shared().reset();
    RemoteNotifications::shared().reset();
    // Reachability goes back to Unknown, so no test inherits a network state reported by the
    // previous one.
    Reachability::shared().report(Reachability::Unknown);
    LocationManager::resetSource();
    StorageNotice::reset();
    // resetGlobals runs in every constructor and destructor, but screen registration,
    // translations, font and theme are set up only once per process.
    static bool screensRegistered = false;
    if (!screensRegistered) {
        screensRegistered = true;
        AppScreens::registerAll();
        VelmoraApplication::loadTranslations();
        VelmoraApplication::applyFont();
        VelmoraApplication::applyTheme();
    }
}

void AppHarness::desktopTakesLinks(bool takes)
{
    // The desktop opener answers every URL at once with the fixed flag; each reset sets it back to
    // true.
    UrlOpener::shared().setDesktop([takes](const QUrl &, const UrlOpener::Answer &answer) { answer(takes); });
}

void AppHarness::setConfig(const QString &key, const QString &value)
{
    // Removing any entry with the same key first keeps each key once, with the new value at the
    // end of the list.
    m_config.removeIf([&](const auto &entry) { return entry.first == key; });
    m_config.append({key, value});
    writeConfig();
}

void AppHarness::useServer(const QString &baseUrl)
{
    setConfig(QStringLiteral("server/main"), baseUrl);
    setConfig(QStringLiteral("server/app"), baseUrl);
}

void AppHarness::writeConfig()
{
    const QString path = m_dataDir.filePath(QStringLiteral("velmora.ini"));
    // The file is removed first so keys dropped from the list do not linger from an earlier write.
    QFile::remove(path);
    {
        // The settings object is destroyed at the end of this block, writing the file before
        // configure is handed its path.
        QSettings settings(path, QSettings::IniFormat);
        for (const auto &entry : std::as_const(m_config))
            settings.setValue(entry.first, entry.second);
    }
    VelmoraApplication::configure(path, m_dataDir.filePath(QStringLiteral("data")));
}

void AppHarness::setStoredDefault(const QString &key, const QString &value)
{
    UserDefaults::standard().setString(key, value);
}

AppDelegate *AppHarness::launch()
{
    m_delegate = std::make_unique<AppDelegate>();
    m_delegate->didFinishLaunching();
    return m_delegate.get();
}

AppDelegate *AppHarness::launchToTabBar()
{
    // The stored value must be in place before launch, because didFinishLaunching runs inside
    // launch and reads stored defaults there.
    setStoredDefault(QStringLiteral("firstIn"), QStringLiteral("1"));
    return launch();
}

AppDelegate *AppHarness::launchWithHomeHeld()
{
    // Both requests are held before launch, so they are already held when the first screen asks
    // for them.
    server().hold(QStringLiteral("index_data"));
    server().hold(QStringLiteral("get_city_id"));
    return launchToTabBar();
}

Window *AppHarness::window() const
{
    return m_delegate ? m_delegate->window() : nullptr;
}

TabBarController *AppHarness::tabBar() const
{
    // Null when nothing is launched or when the root is not a TabBarController.
    return window() ? qobject_cast<TabBarController *>(window()->rootViewController()) : nullptr;
}

NavigationController *AppHarness::navigation() const
{
    TabBarController *tabs = tabBar();
    return tabs ? qobject_cast<NavigationController *>(tabs->selectedViewController()) : nullptr;
}

// A presented screen wins over the selected tab's navigation stack, which wins over the bare root.
ViewController *AppHarness::topScreen() const
{
    if (!window())
        return nullptr;
    if (ViewController *presented = window()->presentedViewController())
        return presented;
    if (NavigationController *stack = navigation())
        return stack->topViewController();
    return window()->rootViewController();
}

QAbstractButton *AppHarness::button(const QString &text) const
{
    if (!window())
        return nullptr;
    // Returns the first button in findChildren order whose text matches exactly; buttons hidden
    // within the window are skipped.
    const auto buttons = window()->findChildren<QAbstractButton *>();
    for (QAbstractButton *candidate : buttons)
        if (candidate->text() == text && candidate->isVisibleTo(window()))
            return candidate;
    return nullptr;
}

AlertController *AppHarness::alert() const
{
    return AlertController::top();
}

bool AppHarness::waitForAlert(int timeoutMs) const
{
    return waitFor([] { return AlertController::top() != nullptr; }, timeoutMs);
}

void AppHarness::tapAlert(const QString &actionTitle)
{
    if (AlertController *current = alert())
        current->tapAction(actionTitle);
    QCoreApplication::processEvents();
}

namespace {
QFileDialog *openPhotoPicker()
{
    QFileDialog *picker = nullptr;
    // Polls the top-level widgets with waitFor's default timeout; if several visible PhotoPicker
    // dialogs exist, the last one in the list wins, and null comes back on timeout.
    AppHarness::waitFor([&picker] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QFileDialog *>(widget);
            if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String("PhotoPicker"))
                picker = dialog;
        }
        return picker != nullptr;
    });
    return picker;
}
} // namespace

bool AppHarness::pickPhoto(const QString &path)
{
    QFileDialog *picker = openPhotoPicker();
    auto *field = picker ? picker->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!field)
        return false;
    // selectAll makes the typed path replace any prefilled name, and Return accepts it; true means
    // the path was typed, not that the dialog accepted it.
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, path);
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    return true;
}

bool AppHarness::cancelPhotoPicker()
{
    QFileDialog *picker = openPhotoPicker();
    if (!picker)
        return false;
    QTest::keyClick(picker, Qt::Key_Escape);
    QCoreApplication::processEvents();
    return true;
}

void AppHarness::click(QAbstractButton *button)
{
    if (button)
        QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

bool AppHarness::tapRow(QAbstractItemView *view, int row)
{
    // The row is checked against the children of the view's root index; a list view uses its model
    // column instead of column 0.
    if (!view || !view->model() || row < 0 || row >= view->model()->rowCount(view->rootIndex()))
        return false;
    auto *list = qobject_cast<QListView *>(view);
    const QModelIndex index = view->model()->index(row, list ? list->modelColumn() : 0, view->rootIndex());
    view->scrollTo(index);
    QCoreApplication::processEvents();
    QWidget *viewport = view->viewport();
    // The row's rectangle clipped to the viewport; empty when scrollTo still left it out of sight,
    // which fails the tap.
    const QRect shown = view->visualRect(index).intersected(viewport->rect());
    if (shown.isEmpty())
        return false;
    const QPoint point = shown.center();
    // A widget placed on the row receives the click at the mapped point; otherwise the viewport
    // does.
    QWidget *target = viewport->childAt(point);
    if (!target)
        target = viewport;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(viewport, point));
    QCoreApplication::processEvents();
    return true;
}

bool AppHarness::pressRow(TableView *view, int row, const QString &how)
{
    if (!view || !view->model() || row < 0 || row >= view->model()->rowCount())
        return false;
    // "accessible" presses through the row's accessible action; any other value drives the
    // keyboard and ends with Space for "space", Return otherwise.
    if (how == QLatin1String("accessible")) {
        QAccessibleInterface *item = view->accessibleRow(row);
        if (!item || !item->actionInterface())
            return false;
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        return true;
    }
    view->setFocus(Qt::TabFocusReason);
    pressKey(view->window(), Qt::Key_End);
    // End moves to the last row, then Up walks back: with five rows and row 1, End lands on 4 and
    // three Up presses reach 1. The row-count cap ends the loop even if Up stops moving.
    for (int up = 0; up < view->model()->rowCount() && view->currentIndex().row() > row; ++up)
        pressKey(view->window(), Qt::Key_Up);
    if (view->currentIndex().row() != row)
        return false;
    pressKey(view->window(), how == QLatin1String("space") ? Qt::Key_Space : Qt::Key_Return);
    return true;
}

void AppHarness::type(QLineEdit *field, const QString &text)
{
    if (!field)
        return;
    field->clear();
    // Latin-1 text is typed key by key; other text (Chinese) arrives as a person's input
    // method sends it: one committed string per run of such characters.
    QString composed;
    auto commit = [&] {
        if (composed.isEmpty())
            return;
        QInputMethodEvent event;
        event.setCommitString(composed);
        QCoreApplication::sendEvent(field, &event);
        composed.clear();
    };
    // Given "ab中文c", a and b are typed as keys, then 中文 is committed as one string just before c
    // is typed.
    for (const QChar c : text) {
        // Code points below 0x100 are exactly the Latin-1 range.
        if (c.unicode() < 0x100) {
            commit();
            QTest::keyClicks(field, QString(c));
        } else {
            composed += c;
        }
    }
    commit();
}

void AppHarness::pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!window)
        return;
    // Key clicks go to the active window's focus widget, so the window is activated and awaited
    // first; with no focus widget the window itself takes the key.
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QTest::qWaitForWindowActive(window);
    }
    QWidget *target = window->focusWidget();
    QTest::keyClick(target ? target : window, key, modifiers);
    QCoreApplication::processEvents();
}

void AppHarness::clickAt(QWidget *window, const QPoint &point, Qt::MouseButton button)
{
    QWidget *target = window->childAt(point);
    if (!target)
        target = window;
    QTest::mouseClick(target, button, Qt::NoModifier, target->mapFrom(window, point));
    QCoreApplication::processEvents();
}

void AppHarness::dragAt(QWidget *window, const QPoint &from, const QPoint &to, int steps)
{
    QList<QPoint> path{from};
    // From (0,0) to (100,40) in 4 steps the path is (0,0), (25,10), (50,20), (75,30), (100,40);
    // zero steps leaves only the start, so press and release happen there.
    for (int step = 1; step <= steps; ++step)
        path.append(from + (to - from) * step / steps);
    dragAlong(window, path);
}

void AppHarness::dragAlong(QWidget *window, const QList<QPoint> &path)
{
    if (path.isEmpty())
        return;
    QWidget *pressed = window->childAt(path.first());
    if (!pressed)
        pressed = window;
    // The QPointer turns null if the pressed widget is deleted mid-drag, and moves then go to
    // whatever lies under the point.
    QPointer<QWidget> grab(pressed);
    // The grab holds while the pressed widget is on screen; positions are the window's, so a
    // widget that moves under the mouse (a row that scrolls) gets them where they now fall.
    const auto receiverAt = [&](const QPoint &point) -> QWidget * {
        if (grab && grab->isVisible())
            return grab;
        QWidget *under = window->childAt(point);
        return under ? under : window;
    };
    QTest::mousePress(pressed, Qt::LeftButton, Qt::NoModifier, pressed->mapFrom(window, path.first()));
    for (const QPoint &point : path.mid(1)) {
        QWidget *receiver = receiverAt(point);
        QTest::mouseMove(receiver, receiver->mapFrom(window, point));
    }
    QWidget *receiver = receiverAt(path.last());
    QTest::mouseRelease(receiver, Qt::LeftButton, Qt::NoModifier, receiver->mapFrom(window, path.last()));
    QCoreApplication::processEvents();
}

void AppHarness::wheelAt(QWidget *window, const QPoint &point, const QPoint &angleDelta, quint64 timestampMs)
{
    QWidget *target = window->childAt(point);
    if (!target)
        target = window;
    const QPointF local = target->mapFrom(window, point);
    // The wheel carries the target-local and global positions and no pixel delta, only the angle
    // delta.
    QWheelEvent wheel(local, window->mapToGlobal(QPointF(point)), QPoint(), angleDelta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    wheel.setTimestamp(timestampMs);
    // Only a wheel turn from the window system goes on to the parents of a widget that
    // leaves it alone.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(target, &wheel);
    QCoreApplication::processEvents();
}

void AppHarness::keyAt(QWidget *window, QEvent::Type type, Qt::Key key, quint64 timestampMs, bool autoRepeat,
                       Qt::KeyboardModifiers modifiers, quint32 scanCode)
{
    // Return and Enter carry "\r"; printable ASCII keys carry their character, lower case unless
    // Shift is held, so Key_A alone gives "a". Other keys carry no text.
    QString text;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        text = QStringLiteral("\r");
    else if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        text = (modifiers & Qt::ShiftModifier) ? QString(QChar(key)) : QString(QChar(key)).toLower();
    QKeyEvent event(type, key, modifiers, scanCode, 0, 0, text, autoRepeat);
    event.setTimestamp(timestampMs);
    QSpontaneKeyEvent::setSpontaneous(&event);
    // With a native window, a press first goes through shortcut override, and a shortcut that
    // takes it stops delivery; without one the event goes straight to the focus widget or the
    // window.
    if (QWindow *handle = window->windowHandle()) {
        if (type == QEvent::KeyPress
            && qt_sendShortcutOverrideEvent(handle, ulong(timestampMs), key, modifiers, text, autoRepeat))
            return;
        QApplication::instance()->notify(handle, &event);
    } else {
        QApplication::instance()->notify(window->focusWidget() ? window->focusWidget() : window, &event);
    }
    QCoreApplication::processEvents();
}

void AppHarness::keyStepAt(QWidget *window, Qt::Key key, quint64 start, const QString &step)
{
    const QStringList parts = step.split(QLatin1Char(' '));
    const QString at = parts.value(1);
    const quint64 after = at.startsWith(QLatin1Char('I'))
                              ? quint64(QGuiApplication::styleHints()->keyboardInputInterval()) + at.mid(2).toULongLong()
                              : at.toULongLong();
    keyAt(window, parts.at(0) == QLatin1String("R") ? QEvent::KeyRelease : QEvent::KeyPress, key, start + after,
          parts.at(0) == QLatin1String("A"));
}

quint64 AppHarness::nextEventTime()
{
    // Clear of the times QTest gives its own mouse events.
    static quint64 clock = 1000000000;
    clock += 60000;
    return clock;
}

void AppHarness::mouseAt(QWidget *window, QEvent::Type type, const QPoint &point, quint64 timestampMs)
{
    QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    const bool press = type == QEvent::MouseButtonPress;
    // The event enters as window-system input: a press reports the left button held, any other
    // type none.
    qt_handleMouseEvent(handle, point, handle->mapToGlobal(point), press ? Qt::LeftButton : Qt::NoButton,
                        Qt::LeftButton, type, Qt::NoModifier, int(timestampMs));
    QCoreApplication::processEvents();
}

void AppHarness::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    pressKey(window(), key, modifiers);
}

QList<QWidget *> AppHarness::tabThrough(int presses, bool backwards)
{
    QList<QWidget *> visited;
    for (int i = 0; i < presses; ++i) {
        // Backtab is sent with Shift; the list records the focus widget after each press, so
        // repeats or null show where focus stalled or left.
        pressKey(backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        visited.append(QApplication::focusWidget());
    }
    return visited;
}

bool AppHarness::tabTo(QWidget *target, int maxPresses)
{
    if (!target)
        return false;
    // Stops as soon as the target has focus; presses go to the target's own window, and false
    // means maxPresses were not enough.
    for (int i = 0; i < maxPresses && QApplication::focusWidget() != target; ++i)
        pressKey(target->window(), Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

bool AppHarness::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

QString AppHarness::screenshot(const QString &name) const
{
    // The directory comes from VELMORA_SCREENSHOTS, or screenshots under the current directory,
    // and is created if absent.
    QString dir = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    if (dir.isEmpty())
        dir = QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    // The path is returned even when there is no window and nothing was saved.
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    if (window()) {
        QCoreApplication::processEvents();
        window()->grab().save(path);
    }
    return path;
}
