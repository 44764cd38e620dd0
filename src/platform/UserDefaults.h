#pragma once

#include <QJsonObject>
#include <QString>

// The user defaults: a small key-value store of texts in the data folder. Every change is
// written to disk at once (atomically, readable by the owner only), so nothing waits for a
// clean shutdown; setting a value a key already has writes nothing.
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

    QJsonObject m_values;
    QString m_path;
    bool m_loaded = false;
    void ensureLoaded() const;
};
