/*
 * One application-wide event filter turns a plain Enter or keypad Enter on a focused, enabled
 * button into a click.
 */
#include "ButtonKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

void ButtonKeys::install()
{
    // The QPointer clears itself when the filter is deleted with its application, so a later call
    // can install a new one.
    static QPointer<ButtonKeys> watcher;
    if (watcher || !qApp)
        return;
    watcher = new ButtonKeys(qApp);
    qApp->installEventFilter(watcher);
}

bool ButtonKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Any modifier but the keypad's, such as Shift or Ctrl, leaves the key to other handlers.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || !button->hasFocus() || !button->isEnabled())
        return false;
    // Default and auto-default push buttons are left to Qt's own Enter handling.
    if (auto *push = qobject_cast<QPushButton *>(button); push && (push->autoDefault() || push->isDefault()))
        return false;
    // Held down, the key presses the button once, as Space does.
    if (!key->isAutoRepeat())
        button->click();
    // An auto-repeat is still consumed, so it neither clicks again nor reaches other handlers.
    return true;
}
