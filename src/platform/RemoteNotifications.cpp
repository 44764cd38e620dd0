/*
 * Keeps the notification types and categories it is given and counts registration calls. It
 * answers each call with a failure report on a later turn of the event loop.
 */
#include "RemoteNotifications.h"

#include <QTimer>

RemoteNotifications &RemoteNotifications::shared()
{
    static RemoteNotifications notifications;
    return notifications;
}

void RemoteNotifications::registerForRemoteNotifications()
{
    ++m_registrations;
    // Queued, so a receiver connected right after the call still gets the report.
    QTimer::singleShot(0, this, [this] {
        emit didFailToRegister(QStringLiteral("remote notifications are not available on this system"));
    });
}

void RemoteNotifications::registerUserNotificationSettings(int types, const QList<Category> &categories)
{
    m_types = types;
    m_categories = categories;
}

QString RemoteNotifications::tokenDescription(const QByteArray &token)
{
    QString text = QStringLiteral("<");
    const QByteArray hex = token.toHex();
    // Eight hex digits are four bytes: a six-byte token 0a1b2c3d4e5f gives "<0a1b2c3d 4e5f>", and
    // an empty token gives "<>".
    for (int i = 0; i < hex.size(); i += 8) {
        if (i > 0)
            text += QLatin1Char(' ');
        text += QString::fromLatin1(hex.mid(i, 8));
    }
    return text + QLatin1Char('>');
}

void RemoteNotifications::reset()
{
    m_types = 0;
    m_categories.clear();
    m_registrations = 0;
}
