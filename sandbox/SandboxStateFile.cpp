/*
 * Loads and saves the sandbox world as one JSON file. load() restores a saved world into
 * SandboxState and keeps the serialised result in m_written as the baseline. saveIfChanged()
 * serialises the current world and writes only when those bytes differ from the baseline, then
 * updates it. Without a prior load() the baseline is empty, so the first save writes even an
 * unchanged world.
 */
#include "SandboxStateFile.h"

#include "SandboxState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

namespace {
// A saved world is a few accounts and their records; anything far larger is not one.
constexpr qint64 kMaxStateBytes = 64 * 1024 * 1024;
}

SandboxStateFile::SandboxStateFile(const QString &path)
    : m_path(path)
{
}

bool SandboxStateFile::load(SandboxState &state, QString *error)
{
    QFile file(m_path);
    if (!file.exists()) {
        // With no file, the baseline is the seed world, so nothing is written until an action
        // changes it.
        m_written = QJsonDocument(state.toJson()).toJson();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(m_path, file.errorString());
        return false;
    }
    // The size is checked before reading, so an oversized file is never pulled into memory.
    if (file.size() > kMaxStateBytes) {
        *error = QStringLiteral("%1 is larger than %2 bytes").arg(m_path).arg(kMaxStateBytes);
        return false;
    }
    const QByteArray bytes = file.readAll();
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    QString reason;
    if (parseError.error != QJsonParseError::NoError)
        reason = QStringLiteral("%1 at offset %2").arg(parseError.errorString()).arg(parseError.offset);
    else if (!doc.isObject())
        reason = QStringLiteral("not a JSON object");
    else if (!state.restore(doc.object(), &reason))
        reason.prepend(QStringLiteral("not a saved sandbox world: "));
    if (!reason.isEmpty()) {
        *error = QStringLiteral("%1: %2 (remove the file to start from the sample world)").arg(m_path, reason);
        return false;
    }
    // The baseline is re-serialised from the restored world rather than taken from the file's
    // bytes, so formatting differences alone never cause a write.
    m_written = QJsonDocument(state.toJson()).toJson();
    return true;
}

bool SandboxStateFile::saveIfChanged(const SandboxState &state, QString *error)
{
    const QByteArray bytes = QJsonDocument(state.toJson()).toJson();
    if (bytes == m_written)
        return true;
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath())) {
        *error = QStringLiteral("cannot create the folder of %1").arg(m_path);
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place of the old one only on commit.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write %1: %2").arg(m_path, file.errorString());
        return false;
    }
    // Owner-only before any byte is written: the temporary file becomes the state file.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(bytes);
    if (!file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(m_path, file.errorString());
        return false;
    }
    // The baseline is updated only after a successful commit, so a failed save is tried again on
    // the next call.
    m_written = bytes;
    return true;
}
