#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// Calls and map directions handed to other apps, which never fail silently: when nothing on
// this device takes the link (no dialler, no map app, no handler on the desktop), an alert
// over the screen shows the number or the place so that the person can use it by hand.
class OutsideLink
{
public:
    // Dials the first telephone number of the text (UrlOpener::telephoneUrl). False, and
    // nothing shown, when the text holds no number.
    static bool call(QWidget *screen, const QString &number);
    // Opens directions to a place in a map app.
    static void openMap(QWidget *screen, const QUrl &url, const QString &place);

    static QString cannotCallMessage(const QString &number);
    static QString cannotOpenMapMessage(const QString &place);
};
