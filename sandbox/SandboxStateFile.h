#pragma once

#include <QByteArray>
#include <QString>

class SandboxState;

// Keeps the sandbox's world in one JSON file, so that a later start goes on where the last one
// stopped (the app's saved session stays valid, registered accounts and added cars remain).
// The file is replaced atomically on each change and is readable by its owner only: it holds
// session tokens.
class SandboxStateFile
{
public:
    explicit SandboxStateFile(const QString &path);

    QString path() const { return m_path; }

    // Lays the saved world over `state` when the file exists; a missing file is a fresh start.
    // Returns false, with a reason, when the file cannot be read or is not a saved world.
    bool load(SandboxState &state, QString *error);

    // Writes the world when it differs from what the file last received (or, before the first
    // write, from the world as loaded). Returns false, with a
    // reason, when the file cannot be written; the old file then stays whole.
    bool saveIfChanged(const SandboxState &state, QString *error);

private:
    QString m_path;
    QByteArray m_written;
};
