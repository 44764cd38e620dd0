#include "UserDefaults.h"

#include "AppPaths.h"
#include "DataFile.h"
#include "FileMove.h"
#include "StorageNotice.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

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
    m_loaded = true;
    m_unsaved = false;
    // A folder others may write into (or no folder) holds nothing of the person's: nothing is
    // read from it and nothing is kept there.
    m_writable = m_fileIsRead = AppPaths::dataDirIsRead();
    if (!m_writable)
        return;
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
    if (keepAside())
        return;
    // What stands there is left as it is; the next start cannot read it either.
    m_writable = m_fileIsRead = false;
    StorageNotice::tell(
        StorageNotice::Kind::Defaults,
        QStringLiteral("%1 could not be read nor set aside; it is left as it is and this run's defaults are not saved")
            .arg(m_path),
        QStringLiteral("登录和设置文件“%1”无法读取，也无法移到一旁：本次运行的登录和设置不会保存。").arg(m_path));
}

bool UserDefaults::keepAside()
{
    // What stands in the file's place is kept as it is for a person to look at (it may hold a
    // login), under the first free name; the store starts afresh.
    const QByteArray path = QFile::encodeName(m_path);
    for (int copy = 0; copy <= MaxNumberedCopies; ++copy) {
        const QByteArray aside = path + ".bad" + (copy == 0 ? QByteArray() : '.' + QByteArray::number(copy));
        if (FileMove::withoutReplacing(path, aside)) {
            qWarning("velmora: %s could not be read; it is kept as %s and the defaults start afresh",
                     path.constData(), aside.constData());
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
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

bool UserDefaults::setString(const QString &key, const QString &value)
{
    ensureLoaded();
    const QJsonValue stored = m_values.value(key);
    if (stored.isString() && stored.toString() == value && !m_unsaved)
        return m_writable;
    m_values.insert(key, value);
    return write();
}

bool UserDefaults::remove(const QString &key)
{
    ensureLoaded();
    if (!m_values.contains(key) && !m_unsaved)
        return m_writable;
    m_values.remove(key);
    return write();
}

bool UserDefaults::removeFile()
{
    ensureLoaded();
    if (!m_fileIsRead)
        return true;
    m_unsaved = true;
    return ::unlink(QFile::encodeName(m_path).constData()) == 0 || errno == ENOENT;
}

bool UserDefaults::write()
{
    if (!m_writable)
        return false;
    m_unsaved = !DataFile::write(m_path, QJsonDocument(m_values).toJson(QJsonDocument::Indented));
    if (m_unsaved)
        qWarning("velmora: %s could not be written; the change holds for this run only", qPrintable(m_path));
    return !m_unsaved;
}
