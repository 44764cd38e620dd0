#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

// The application's registration for remote notifications: the notification types, the
// categories with their actions, and the device token that comes back. The desktop has no
// push service, so a registration ends in the failure report.
class RemoteNotifications : public QObject
{
    Q_OBJECT
public:
    enum Type { Badge = 1, Sound = 2, Alert = 4 };

    struct Action
    {
        QString identifier;
        QString title;
        bool activatesInBackground = true;
        bool destructive = false;
        bool authenticationRequired = false;
    };
    struct Category
    {
        QString identifier;
        QList<Action> actions;
    };

    static RemoteNotifications &shared();

    void registerForRemoteNotifications();
    void registerUserNotificationSettings(int types, const QList<Category> &categories);

    int registeredTypes() const { return m_types; }
    QList<Category> categories() const { return m_categories; }
    int registrationCount() const { return m_registrations; }

    // How a device token is written by the platform: hexadecimal in angle brackets, in
    // groups of four bytes separated by spaces ("<0a1b2c3d 4e5f6071>").
    static QString tokenDescription(const QByteArray &token);

    void reset();

signals:
    void didRegisterWithDeviceToken(const QByteArray &token);
    void didFailToRegister(const QString &error);

private:
    int m_types = 0;
    QList<Category> m_categories;
    int m_registrations = 0;
};
