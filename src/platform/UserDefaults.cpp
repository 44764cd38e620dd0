#include "UserDefaults.h"

#include "AppPaths.h"
#include "DataFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cstdio>

namespace {
// A few texts take a few hundred bytes; a larger file is not the store's.
constexpr qint64 MaxDefaultsFileBytes = 1024 * 1024;
} // namespace

UserDefaults &UserDefaults::standard()
{
    static UserDefaults defaults;
    return defaults;
}

void UserDefaults::reload()
{
    m_path = AppPaths::dataDir() + QStringLiteral("/UserDefaults.json");
    m_values = {};
    m_writable = true;
    m_loaded = true;
    QFile file;
    const DataFile::Opened opened = DataFile::open(file, m_path);
    if (opened == DataFile::Opened::Absent)
        return;
    if (opened == DataFile::Opened::Open) {
        const QByteArray content = file.read(MaxDefaultsFileBytes + 1);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(content, &error);
        if (content.size() <= MaxDefaultsFileBytes && error.error == QJsonParseError::NoError && document.isObject()) {
            m_values = document.object();
            return;
        }
    }
    keepAside();
}

void UserDefaults::keepAside()
{
    // What stands in the file's place is kept as it is for a person to look at (it may hold a
    // login); the store starts afresh. rename() moves a link or a FIFO itself, never what it
    // leads to.
    const QByteArray path = QFile::encodeName(m_path);
    const QByteArray aside = path + ".bad";
    if (std::rename(path.constData(), aside.constData()) == 0) {
        qWarning("velmora: %s could not be read; it is kept as %s and the defaults start afresh", path.constData(),
                 aside.constData());
        return;
    }
    m_writable = false;
    qWarning("velmora: %s could not be read nor set aside; it is left as it is and this run's defaults are not saved",
             path.constData());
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
    if (m_writable)
        DataFile::write(m_path, QJsonDocument(m_values).toJson(QJsonDocument::Indented));
}
