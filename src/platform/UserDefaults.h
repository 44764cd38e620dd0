#pragma once

#include <QJsonObject>
#include <QString>

// The user defaults: a small key-value store of texts in the data folder. Every change is
// written to disk at once (atomically, readable by the owner only), so nothing waits for a
// clean shutdown; setting a value a key already has writes nothing. A write that fails leaves
// the file as it was. A file that cannot be read as a JSON object of values (cut short, with
// garbage after it, nested too deep, a FIFO or a link in its place) is kept beside it as
// "UserDefaults.json.bad" (in place of an earlier one) and the store starts afresh; should it
// not move aside, it is left in place and this run's changes are kept in memory only.
class UserDefaults
{
public:
    static UserDefaults &standard();

    // Points the store at the file in the current data folder and reads it again.
    void reload();

    QString stringForKey(const QString &key) const;   // null when absent
    bool contains(const QString &key) const;
    void setString(const QString &key, const QString &value);
    void remove(const QString &key);

    QString filePath() const { return m_path; }

private:
    void write() const;
    void keepAside();

    QJsonObject m_values;
    QString m_path;
    bool m_loaded = false;
    bool m_writable = true;
    void ensureLoaded() const;
};
