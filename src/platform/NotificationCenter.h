#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

// The default notification centre: named notifications posted synchronously on the main
// thread to the observers registered for that name. An observer is tied to an owner object
// and goes away with it, so a destroyed screen is never called.
class NotificationCenter : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const QVariant &object)>;

    static NotificationCenter &defaultCenter();

    void addObserver(QObject *owner, const QString &name, Handler handler);
    void removeObserver(QObject *owner, const QString &name);
    void removeObserver(QObject *owner);
    void post(const QString &name, const QVariant &object = QVariant());

    int observerCount(const QString &name) const;
    void removeAll();

private:
    struct Observer
    {
        QPointer<QObject> owner;
        QString name;
        Handler handler;
        quint64 id;
    };
    QList<Observer> m_observers;
    quint64 m_nextId = 1;
};
