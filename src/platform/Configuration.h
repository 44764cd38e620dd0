#pragma once

#include <QHash>
#include <QString>

// The application's settings file (INI). Loaded once at start; values are read by
// "group/key". Nothing here is ever written back or printed: the file may hold secrets.
class Configuration
{
public:
    static Configuration &shared();

    // Reads the INI file at path, replacing what was loaded before. A missing file gives an
    // empty configuration (every reader then falls back to its built-in default).
    bool load(const QString &path);
    void clear();
    void setValue(const QString &key, const QString &value);

    QString value(const QString &key, const QString &fallback = QString()) const;
    bool flag(const QString &key, bool fallback = false) const;
    // A file named by a setting: a relative name is taken from the settings file's folder.
    // Empty when the setting is not there.
    QString filePath(const QString &key) const;
    QString path() const { return m_path; }

    // The settings file named by --config or VELMORA_CONFIG, else the user's configuration folder.
    static QString defaultPath();

private:
    QHash<QString, QString> m_values;
    QString m_path;
};
