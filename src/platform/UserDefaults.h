#pragma once

#include <QJsonObject>
#include <QString>

// The user defaults: a small key-value store of texts in the data folder. Every change is
// written to disk at once (atomically, readable by the owner only), so nothing waits for a
// clean shutdown; setting a value a key already has on disk writes nothing. A write that fails
// leaves the file as it was, and the change is kept for this run only.
//
// A file that cannot be read as a JSON object of values (cut short, with garbage after it,
// nested too deep, a FIFO or a link in its place), or that is another user's and so never
// read, is kept beside it, never in place of an earlier kept copy: as "UserDefaults.json.bad",
// else the first free of ".bad.1" to ".bad.9"; then the store starts afresh. Should it not
// move aside (all those names taken, or no way to move it), it is left in place, this run's
// changes are kept in memory only and the person is told. A data folder that is not read
// (others may write into it, or it is no folder) gives a store in memory only, read from
// nothing.
class UserDefaults
{
public:
    // The kept copies beyond "UserDefaults.json.bad": ".bad.1" up to ".bad.<MaxNumberedCopies>".
    static constexpr int MaxNumberedCopies = 9;

    static UserDefaults &standard();

    // Points the store at the file in the current data folder and reads it again.
    void reload();

    QString stringForKey(const QString &key) const;   // null when absent
    bool contains(const QString &key) const;
    // Each true when the file holds the change (written now, or there already); false when it
    // could not be stored, and the change holds for this run only.
    bool setString(const QString &key, const QString &value);
    bool remove(const QString &key);
    // Removes the file itself, which needs no free space: what it held is not read at the next
    // start (a logout that cannot be written still ends the stored login this way). This run
    // keeps its values. True when no file of the store is left where the next start reads it.
    bool removeFile();

    QString filePath() const { return m_path; }

private:
    bool write();
    bool keepAside();
    void ensureLoaded() const;

    QJsonObject m_values;
    QString m_path;
    bool m_loaded = false;
    // Changes are written to the file.
    bool m_writable = true;
    // What stands at the file's path is what the next start reads as the defaults.
    bool m_fileIsRead = true;
    // The file does not hold this run's values (a write failed, or the file was removed).
    bool m_unsaved = false;
};
