#include "UserDefaults.h"

#include "AppPaths.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

UserDefaults &UserDefaults::standard()
{
    static UserDefaults defaults;
    return defaults;
}

void UserDefaults::reload()
{
    m_path = AppPaths::dataDir() + QStringLiteral("/UserDefaults.json");
    m_values = {};
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly))
        m_values = QJsonDocument::fromJson(file.readAll()).object();
    m_loaded = true;
}

void UserDefaults::ensureLoaded() const
{
    if (!m_loaded)
        const_cast<UserDefaults *>(this)->reload();
}

QString UserDefaults::stringForKey(const QString &key) const
{
    ensureLoaded();
    const QJsonValue value = m_values.value(key);
    return value.isString() ? value.toString() : QString();
}

bool UserDefaults::contains(const QString &key) const
{
    ensureLoaded();
    return m_values.contains(key);
}

void UserDefaults::setString(const QString &key, const QString &value)
{
    ensureLoaded();
    const QJsonValue stored = m_values.value(key);
    if (stored.isString() && stored.toString() == value)
        return;
    m_values.insert(key, value);
    write();
}

void UserDefaults::remove(const QString &key)
{
    ensureLoaded();
    if (!m_values.contains(key))
        return;
    m_values.remove(key);
    write();
}

void UserDefaults::write() const
{
    QSaveFile file(m_path);
    if (!AppPaths::openPrivate(file))
        return;
    file.write(QJsonDocument(m_values).toJson(QJsonDocument::Indented));
    file.commit();
}
