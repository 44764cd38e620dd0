#include "Keyboard.h"

#include "NotificationCenter.h"
#include "Window.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFocusEvent>
#include <QVariant>
#include <QWidget>

namespace {

// Watches one field's focus and announces the keyboard for it.
class KeyboardAnnouncer : public QObject
{
public:
    explicit KeyboardAnnouncer(QWidget *field) : QObject(field), m_field(field)
    {
        field->installEventFilter(this);
        if (auto *area = qobject_cast<QAbstractScrollArea *>(field))
            area->viewport()->installEventFilter(this);
    }

protected:
    // The keyboard comes up when the user taps the field (or reaches it by a shortcut), as a
    // phone's does, not when the focus merely lands on it (a screen that shows up passes the
    // focus on as if by Tab; a desktop keyboard is there anyway). It goes with the focus; the
    // window or a popup taking the focus for a while changes nothing.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && !m_shown && m_field->hasFocus()) {
            m_shown = true;
            announce(m_field, true);
        } else if (event->type() == QEvent::FocusIn && watched == m_field) {
            switch (static_cast<QFocusEvent *>(event)->reason()) {
            case Qt::MouseFocusReason:
            case Qt::ShortcutFocusReason:
                m_shown = true;
                announce(m_field, true);
                break;
            default:
                break;
            }
        } else if (event->type() == QEvent::FocusOut && watched == m_field && m_shown) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                m_shown = false;
                announce(m_field, false);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_field;
    bool m_shown = false;

    static void announce(QWidget *field, bool showing)
    {
        const QWidget *window = Window::of(field);
        if (!window)
            window = field->window();
        NotificationCenter::defaultCenter().post(showing ? Keyboard::WillShowNotification
                                                         : Keyboard::WillHideNotification,
                                                 Keyboard::frameIn(window->size()));
    }
};

} // namespace

QRect Keyboard::frameIn(const QSize &windowSize)
{
    return QRect(0, windowSize.height() - Height, windowSize.width(), Height);
}

QRect Keyboard::frameOf(const QVariant &notificationObject)
{
    return notificationObject.toRect();
}

void Keyboard::attach(QWidget *field)
{
    if (field)
        new KeyboardAnnouncer(field);
}
