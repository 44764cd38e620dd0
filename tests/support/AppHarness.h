#pragma once

#include "FakeHttpServer.h"

#include <QEvent>
#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>

class AlertController;
class AppDelegate;
class NavigationController;
class QAbstractButton;
class QAbstractItemView;
class TableView;
class QLineEdit;
class TabBarController;
class ViewController;
#include "platform/Window.h"

// Starts the application the way the binary does, against a fake server (or any base URL),
// in a fresh data folder, with every process-wide piece (session, user defaults, kits,
// notification observers) back at its starting state. Then it finds, taps and types as a
// person would, reads alerts, and saves screenshots.
class AppHarness
{
public:
    AppHarness();
    ~AppHarness();

    FakeHttpServer &server() { return *m_server; }
    QString dataDir() const { return m_dataDir.path(); }

    // Before launch(): settings file entries ("server/main", "push/clientId", ...) and
    // stored user defaults.
    void setConfig(const QString &key, const QString &value);
    void setStoredDefault(const QString &key, const QString &value);
    // Points both servers elsewhere (the sandbox) instead of the fake server.
    void useServer(const QString &baseUrl);

    AppDelegate *launch();
    // A later start: the welcome pages were seen before, so the tab bar shows at once.
    AppDelegate *launchToTabBar();
    // A later start with the home page's own requests (home data, city) held back, so that the
    // screen under test is the only one whose replies change the session.
    AppDelegate *launchWithHomeHeld();
    AppDelegate *delegate() const { return m_delegate.get(); }
    Window *window() const;

    TabBarController *tabBar() const;
    NavigationController *navigation() const;   // the selected tab's stack
    ViewController *topScreen() const;
    template <class T> T *top() const { return qobject_cast<T *>(topScreen()); }

    template <class T = QWidget> T *find(const QString &objectName) const
    {
        return window() ? window()->template findChild<T *>(objectName) : nullptr;
    }
    // A visible button with this text.
    QAbstractButton *button(const QString &text) const;

    AlertController *alert() const;
    // The waits return as soon as their condition holds; their limits are generous so that a
    // suite under the sanitizers' slowdown on a busy machine still passes.
    bool waitForAlert(int timeoutMs = 30000) const;
    void tapAlert(const QString &actionTitle);

    void click(QAbstractButton *button);
    // In the open photo picker: chooses this picture file as a person would, typing its path
    // into the file-name field and pressing Enter; or closes the picker without a choice.
    // False when no picker is open.
    static bool pickPhoto(const QString &path);
    static bool cancelPhotoPicker();
    // Scrolls the row into view and clicks its middle with the mouse, delivered to whatever
    // widget lies there (a cell widget's label, the list itself), as a person's click is.
    // False when the list has no such row.
    static bool tapRow(QAbstractItemView *view, int row);
    // Presses a row of the platform's list as a person without a mouse does: "enter" or
    // "space" with the keyboard (the list given the focus as Tab gives it, then End and Up to
    // the row), or "accessible" with assistive technology's press on the row. False when the
    // row cannot be reached.
    static bool pressRow(TableView *view, int row, const QString &how);
    // Types into a field as a person would: keys, and an input method for Chinese.
    void type(QLineEdit *field, const QString &text);
    // A key pressed on the keyboard: it goes to the widget that has the focus, or to the
    // window when nothing has it, as the window system would send it.
    static void pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A click where a person clicks: the widget under that point of the window gets it, as the
    // window system would send it (whatever covers the point, an alert for instance).
    static void clickAt(QWidget *window, const QPoint &point, Qt::MouseButton button = Qt::LeftButton);
    // A drag with the left button held: pressed at from on the widget under it, moved there in
    // steps and let go at to, every move and the release going to the pressed widget (the
    // window system's mouse grab).
    static void dragAt(QWidget *window, const QPoint &from, const QPoint &to, int steps = 4);
    // The same along a path of points of the window: pressed at the first, let go at the last.
    static void dragAlong(QWidget *window, const QList<QPoint> &path);
    // A turn of the mouse wheel (120 per notch; negative turns down or right) over that point
    // of the window, passed up from the widget under it as the window system's would be.
    // timestampMs is the window system's time of the turn (0: none given); turns further apart
    // than a pause are separate gestures.
    static void wheelAt(QWidget *window, const QPoint &point, const QPoint &angleDelta, quint64 timestampMs = 0);
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // One key event as the window system sends it at timestampMs: a press, a release, or with
    // autoRepeat a repeat of a key held down, with the modifiers down at that moment and the
    // physical key's scan code (0: none, as for a key a program made). It goes to the window's
    // shortcuts first, then to the widget that has the focus (else the window) and on to its
    // parents while none takes it. Enter and the printable keys carry their text (a letter in
    // capitals with Shift).
    static void keyAt(QWidget *window, QEvent::Type type, Qt::Key key, quint64 timestampMs, bool autoRepeat = false,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier, quint32 scanCode = 0);
    // keyAt for one step of a run of events of this key that began at start, written "P 200"
    // (pressed 200 ms after start), "A 500" (a repeat while it is held) or "R 280" (let go);
    // "P I+100" is 100 ms after the platform's double-press interval.
    static void keyStepAt(QWidget *window, Qt::Key key, quint64 start, const QString &step);
    // A time of the window system's clock for a run of keyAt and mouseAt events: later than any
    // given before, with a minute of room after it, as the clock goes on between two runs.
    static quint64 nextEventTime();
    // A press or a release of the left mouse button at that point of the window, as the window
    // system sends it at timestampMs: a second press soon after the first, close to it, is the
    // second click of a double click.
    static void mouseAt(QWidget *window, QEvent::Type type, const QPoint &point, quint64 timestampMs);
    // Presses Tab (Shift+Tab when backwards) this many times and returns where the focus is
    // after each press (nullptr where it is nowhere).
    QList<QWidget *> tabThrough(int presses, bool backwards = false);
    // Presses Tab in target's window until the focus is on target; false when the presses run
    // out first.
    static bool tabTo(QWidget *target, int maxPresses = 60);
    static bool waitFor(const std::function<bool()> &condition, int timeoutMs = 30000);

    // Saves what the window shows as <build>/screenshots/<name>.png; returns the path.
    QString screenshot(const QString &name) const;

    // The desktop the opened links go to (UrlOpener records them either way): one that has an
    // application for every link, as after a launch, or one that has none.
    static void desktopTakesLinks(bool takes);

    // Resets the process-wide state: session, defaults, kits, observers, network.
    static void resetGlobals();

private:
    void writeConfig();

    QTemporaryDir m_dataDir;
    std::unique_ptr<FakeHttpServer> m_server;
    QList<QPair<QString, QString>> m_config;
    std::unique_ptr<AppDelegate> m_delegate;
};
