#include "SandboxState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRandomGenerator>

namespace {
QString newToken()
{
    // 32 lower-case hexadecimal digits, the shape of the tokens the app stores.
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), 4);
    return QString::fromLatin1(bytes.toHex());
}

QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}
}

bool SandboxState::load(const QString &dataDir, QString *error)
{
    const QDir dir(dataDir);
    if (dir.exists()) {
        const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        for (const QFileInfo &info : files) {
            QFile file(info.filePath());
            if (!file.open(QIODevice::ReadOnly)) {
                *error = QStringLiteral("cannot read %1: %2").arg(info.filePath(), file.errorString());
                return false;
            }
            QJsonParseError parseError;
            const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
            if (parseError.error != QJsonParseError::NoError) {
                *error = QStringLiteral("%1: %2 at offset %3")
                             .arg(info.filePath(), parseError.errorString())
                             .arg(parseError.offset);
                return false;
            }
            m_seed.insert(info.completeBaseName(),
                          doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
        }
    }

    // users.json: {"users": [{"phone", "password", "token", "invite_code", ...}]} or a bare array.
    const QJsonValue usersSeed = seed(QStringLiteral("users"));
    const QJsonArray users = usersSeed.isArray() ? usersSeed.toArray()
                                                 : usersSeed.toObject().value(QLatin1String("users")).toArray();
    for (const QJsonValue &value : users) {
        QJsonObject object = value.toObject();
        SandboxUser user;
        user.phone = text(object, "phone");
        user.password = text(object, "password");
        user.token = text(object, "token");
        user.inviteCode = text(object, "invite_code");
        for (const char *key : {"phone", "password", "token", "invite_code"})
            object.remove(QLatin1String(key));
        user.extra = object;
        addUser(user);
    }
    return true;
}

SandboxUser *SandboxState::userForToken(const QString &token) const
{
    if (token.trimmed().isEmpty())
        return nullptr;
    return m_sessions.value(token, nullptr);
}

SandboxUser *SandboxState::userForPhone(const QString &phone) const
{
    for (const auto &user : m_users) {
        if (user->phone == phone)
            return user.get();
    }
    return nullptr;
}

SandboxUser *SandboxState::addUser(const SandboxUser &user)
{
    m_users.push_back(std::make_unique<SandboxUser>(user));
    SandboxUser *added = m_users.back().get();
    // A seeded token is a live session, so an app that kept it stays logged in.
    if (!added->token.trimmed().isEmpty())
        m_sessions.insert(added->token, added);
    return added;
}

QString SandboxState::startSession(SandboxUser *user)
{
    if (!user->token.isEmpty())
        m_sessions.remove(user->token);
    user->token = newToken();
    m_sessions.insert(user->token, user);
    return user->token;
}

void SandboxState::endSession(const QString &token)
{
    SandboxUser *user = m_sessions.take(token);
    if (user && user->token == token)
        user->token.clear();
}

void SandboxState::recordDevice(const DeviceRegistration &device)
{
    m_devices.insert(device.uuid, device);
}

QJsonArray &SandboxState::table(const QString &name)
{
    auto it = m_tables.find(name);
    if (it == m_tables.end())
        it = m_tables.insert(name, seed(name).toArray());
    return it.value();
}
