#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class QWidget;

// The phone's soft keyboard as screens follow it: a notification before it shows and one
// before it hides, each with the keyboard's end frame in window coordinates (a QRect as the
// notification's object), posted on the default notification centre.
//
// A desktop has no soft keyboard. A text field given to attach() announces one of the
// phone's size from the user's tap on it until it loses the focus, so screens that make room
// for the keyboard behave and can be checked as on the phone.
class Keyboard
{
public:
    static inline const QString WillShowNotification = QStringLiteral("KeyboardWillShow");
    static inline const QString WillHideNotification = QStringLiteral("KeyboardWillHide");

    // The height of the phone's keyboard in portrait.
    static constexpr int Height = 216;

    // The keyboard's frame at the bottom of a window of this size.
    static QRect frameIn(const QSize &windowSize);
    // The frame a notification carries (an empty rectangle when it carries none).
    static QRect frameOf(const QVariant &notificationObject);

    // The field posts the show notification when a tap gives it the focus (or taps it while it
    // has the focus) and the hide notification when it loses the focus (not when only the
    // window or a popup takes it for a while).
    static void attach(QWidget *field);
};
