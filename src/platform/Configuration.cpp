/*
 * Holds settings as text by "group/key", read from an INI file by load and read back through
 * value, flag and filePath; setValue changes only what is held in memory. load replaces all values
 * and keeps the path, which filePath resolves relative names against.
 */
#include "Configuration.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

Configuration &Configuration::shared()
{
    static Configuration configuration;
    return configuration;
}

bool Configuration::load(const QString &path)
{
    // Cleared and the path kept before the checks, so a failed load leaves none of the earlier
    // values.
    m_values.clear();
    m_path = path;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    QSettings settings(path, QSettings::IniFormat);
    for (const QString &key : settings.allKeys()) {
        const QVariant value = settings.value(key);
        // An unquoted value with commas comes back as a list; keep the text as written.
        m_values.insert(key, value.typeId() == QMetaType::QStringList
                                 ? value.toStringList().join(QLatin1Char(','))
                                 : value.toString());
    }
    return settings.status() == QSettings::NoError;
}

void Configuration::clear()
{
    m_values.clear();
    m_path.clear();
}

void Configuration::setValue(const QString &key, const QString &value)
{
    m_values.insert(key, value);
}

QString Configuration::value(const QString &key, const QString &fallback) const
{
    const auto it = m_values.constFind(key);
    // An empty value counts as missing: a stored "" with fallback "x" gives "x".
    return it == m_values.constEnd() || it->isEmpty() ? fallback : it.value();
}

bool Configuration::flag(const QString &key, bool fallback) const
{
    const QString text = value(key).trimmed().toLower();
    if (text.isEmpty())
        return fallback;
    // Any other text, such as "on" or "2", is false rather than the fallback.
    return text == QLatin1String("1") || text == QLatin1String("true") || text == QLatin1String("yes");
}

QString Configuration::filePath(const QString &key) const
{
    const QString name = value(key).trimmed();
    if (name.isEmpty() || QDir::isAbsolutePath(name) || m_path.isEmpty())
        return name;
    // E.g. path /etc/app/velmora.ini and name keys/a.pem give /etc/app/keys/a.pem.
    return QFileInfo(m_path).dir().filePath(name);
}

QString Configuration::defaultPath()
{
    const QString fromEnvironment = qEnvironmentVariable("VELMORA_CONFIG");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
           + QStringLiteral("/velmora.ini");
}
