/*
 * Keeps a flat list of observers, each with a guarded owner, a name, a handler and an increasing
 * id. The first registration of an owner connects its destroyed signal so that all its entries are
 * dropped with it. post calls the matching handlers in registration order and skips entries whose
 * owner is gone.
 */
#include "NotificationCenter.h"

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject *owner, const QString &name, Handler handler)
{
    // Only the first entry for an owner connects to destroyed, so an owner watching several names
    // is not connected once per name.
    const bool watched = std::any_of(m_observers.cbegin(), m_observers.cend(),
                                     [owner](const Observer &o) { return o.owner == owner; });
    m_observers.append({owner, name, std::move(handler), m_nextId++});
    if (!watched)
        connect(owner, &QObject::destroyed, this, [this, owner] { removeObserver(owner); });
}

void NotificationCenter::removeObserver(QObject *owner, const QString &name)
{
    m_observers.removeIf([&](const Observer &o) {
        return (o.owner.isNull() || o.owner == owner) && o.name == name;
    });
}

void NotificationCenter::removeObserver(QObject *owner)
{
    m_observers.removeIf([&](const Observer &o) { return o.owner.isNull() || o.owner == owner; });
}

void NotificationCenter::post(const QString &name, const QVariant &object)
{
    // Observers may add or remove observers while handling: walk a snapshot of ids and look
    // each one up again before calling it.
    QList<quint64> ids;
    for (const Observer &o : std::as_const(m_observers))
        if (o.name == name)
            ids.append(o.id);
    for (quint64 id : ids) {
        const auto it = std::find_if(m_observers.cbegin(), m_observers.cend(),
                                     [id](const Observer &o) { return o.id == id; });
        if (it == m_observers.cend() || it->owner.isNull())
            continue;
        // The handler is copied out before the call, because it may add or remove observers and
        // change the list the iterator points into.
        const Handler handler = it->handler;
        handler(object);
    }
}

int NotificationCenter::observerCount(const QString &name) const
{
    return int(std::count_if(m_observers.cbegin(), m_observers.cend(), [&](const Observer &o) {
        return o.name == name && !o.owner.isNull();
    }));
}

void NotificationCenter::removeAll()
{
    m_observers.clear();
}
