/*
 * Holds the sandbox world in memory. load() reads seed files and builds accounts, toJson() and
 * restore() convert the world to and from its saved form, and the other methods serve actions.
 * Users are owned through unique_ptr in m_users, so the raw pointers kept in m_sessions and handed
 * to callers stay valid as the vector grows. m_sessions maps each live token to its user and is
 * kept in step with each user's token by addUser, startSession and endSession. Tables are created
 * lazily from seeds by table().
 */
#include "SandboxState.h"

#include "SandboxPassword.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRandomGenerator>

namespace {
// Fills 16 bytes as four 32-bit words from the system generator; toHex doubles that to 32
// characters.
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

constexpr int kStateVersion = 1;
// These keys are read into SandboxUser's own fields, and userFromJson strips them so they never
// also sit in `extra`.
const char *const kUserKeys[] = {"phone", "password", "password_hash", "token", "invite_code"};

// A user record of users.json or of a saved world. A seed gives "password" (the demo account's
// is documented); a saved world only ever holds "password_hash".
SandboxUser userFromJson(QJsonObject object)
{
    SandboxUser user;
    user.phone = text(object, "phone");
    // A stored hash wins. Otherwise the plain seed password is hashed here, so only hashes are
    // held in memory and written back.
    user.passwordHash = object.contains(QLatin1String("password_hash"))
                            ? text(object, "password_hash")
                            : SandboxPassword::hash(text(object, "password"));
    user.token = text(object, "token");
    user.inviteCode = text(object, "invite_code");
    // Example: {"phone":"1","password":"x","nick":"n"} leaves extra as {"nick":"n"}.
    for (const char *key : kUserKeys)
        object.remove(QLatin1String(key));
    user.extra = object;
    return user;
}

QJsonObject userToJson(const SandboxUser &user)
{
    // Starts from `extra` and then sets the four fields, so they win over any same-named extra
    // key. No plain "password" is ever written.
    QJsonObject object = user.extra;
    object.insert(QStringLiteral("phone"), user.phone);
    object.insert(QStringLiteral("password_hash"), user.passwordHash);
    object.insert(QStringLiteral("token"), user.token);
    object.insert(QStringLiteral("invite_code"), user.inviteCode);
    return object;
}

// An empty array passes.
bool allObjects(const QJsonArray &array)
{
    for (const QJsonValue &value : array) {
        if (!value.isObject())
            return false;
    }
    return true;
}
}

bool SandboxState::load(const QString &dataDir, QString *error)
{
    const QDir dir(dataDir);
    // A missing data folder is not an error: the world starts with no seeds and no accounts.
    if (dir.exists()) {
        // Files are read in name order and keyed by completeBaseName, so "users.json" becomes seed
        // "users" and "a.b.json" becomes "a.b".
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
    // Both shapes give the same list. Any other shape, or no users.json at all, gives an empty
    // list and no accounts.
    const QJsonArray users = usersSeed.isArray() ? usersSeed.toArray()
                                                 : usersSeed.toObject().value(QLatin1String("users")).toArray();
    for (const QJsonValue &value : users)
        addUser(userFromJson(value.toObject()));
    return true;
}

QJsonObject SandboxState::toJson() const
{
    QJsonArray users;
    // Users are written in m_users order, so a restore rebuilds them in the same order.
    for (const auto &user : m_users)
        users.append(userToJson(*user));

    QJsonArray devices;
    for (const DeviceRegistration &device : m_devices) {
        devices.append(QJsonObject{{QStringLiteral("username"), device.username},
                                   {QStringLiteral("uuid"), device.uuid},
                                   {QStringLiteral("client_id"), device.clientId}});
    }

    QJsonObject tables;
    for (auto it = m_tables.constBegin(); it != m_tables.constEnd(); ++it) {
        // A table with no seed is compared with an empty array, so an empty unseeded table is left
        // out as well.
        if (it.value() != seed(it.key()).toArray())
            tables.insert(it.key(), it.value());
    }

    return QJsonObject{{QStringLiteral("version"), kStateVersion},
                       {QStringLiteral("users"), users},
                       {QStringLiteral("devices"), devices},
                       {QStringLiteral("tables"), tables}};
}

bool SandboxState::restore(const QJsonObject &saved, QString *error)
{
    const QJsonValue users = saved.value(QLatin1String("users"));
    const QJsonValue devices = saved.value(QLatin1String("devices"));
    const QJsonValue tables = saved.value(QLatin1String("tables"));
    // Every check runs before anything is cleared, so a rejected world leaves the current one
    // untouched. A missing version reads as 0 and is rejected.
    if (saved.value(QLatin1String("version")).toInt() != kStateVersion) {
        *error = QStringLiteral("unknown version %1").arg(saved.value(QLatin1String("version")).toVariant().toString());
        return false;
    }
    if (!users.isArray() || !allObjects(users.toArray()) || !devices.isArray()
        || !allObjects(devices.toArray()) || !tables.isObject()) {
        *error = QStringLiteral("\"users\" and \"devices\" must be lists of objects, \"tables\" an object");
        return false;
    }
    const QJsonObject tableObject = tables.toObject();
    for (auto it = tableObject.constBegin(); it != tableObject.constEnd(); ++it) {
        if (!it.value().isArray()) {
            *error = QStringLiteral("table \"%1\" is not a list").arg(it.key());
            return false;
        }
    }

    // addUser rebuilds the sessions from the restored users' tokens, so a token saved with its
    // account logs straight back in. Seeds are kept, so tables absent from `saved` still come from
    // them.
    m_users.clear();
    m_sessions.clear();
    for (const QJsonValue &value : users.toArray())
        addUser(userFromJson(value.toObject()));

    m_devices.clear();
    for (const QJsonValue &value : devices.toArray()) {
        const QJsonObject object = value.toObject();
        // Devices go through recordDevice, so two saved entries with the same uuid collapse to the
        // later one.
        recordDevice({text(object, "username"), text(object, "uuid"), text(object, "client_id")});
    }

    m_tables.clear();
    for (auto it = tableObject.constBegin(); it != tableObject.constEnd(); ++it)
        m_tables.insert(it.key(), it.value().toArray());
    return true;
}

SandboxUser *SandboxState::userForToken(const QString &token) const
{
    // Whitespace-only tokens never match, which agrees with addUser, since it never registers such
    // a token.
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
    // The copy lives on the heap, so the returned pointer stays valid when the vector later
    // reallocates.
    m_users.push_back(std::make_unique<SandboxUser>(user));
    SandboxUser *added = m_users.back().get();
    // A seeded token is a live session, so an app that kept it stays logged in.
    if (!added->token.trimmed().isEmpty())
        m_sessions.insert(added->token, added);
    return added;
}

QString SandboxState::startSession(SandboxUser *user)
{
    // The old mapping is removed first, so a stale token cannot still open this account.
    if (!user->token.isEmpty())
        m_sessions.remove(user->token);
    user->token = newToken();
    m_sessions.insert(user->token, user);
    return user->token;
}

void SandboxState::endSession(const QString &token)
{
    // The user's token is cleared only while the user still holds this token.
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
    // A missing or non-array seed gives an empty array. The returned reference points into the
    // hash, so it must not be kept across a later table() call that may insert.
    if (it == m_tables.end())
        it = m_tables.insert(name, seed(name).toArray());
    return it.value();
}

void SandboxState::renameOwner(const QStringList &keys, const QString &from, const QString &to)
{
    // Tables not used yet still lie in their seeds; each one that holds records is taken up.
    QStringList names = m_tables.keys();
    // Array seeds never opened yet are added so their records get renamed too. table() then
    // materialises them, but toJson() still omits those left equal to their seed.
    for (auto it = m_seed.cbegin(); it != m_seed.cend(); ++it)
        if (it.value().isArray() && !names.contains(it.key()))
            names.append(it.key());
    for (const QString &name : std::as_const(names)) {
        QJsonArray &records = table(name);
        for (qsizetype i = 0; i < records.size(); ++i) {
            QJsonObject record = records.at(i).toObject();
            bool changed = false;
            for (const QString &key : keys) {
                // An empty `from` matches nothing, so records without an owner are never claimed.
                // Example: keys {"phone","owner"}, from "138", to "139" turns {"owner":"138"} into
                // {"owner":"139"}.
                if (record.value(key).toString() == from && !from.isEmpty()) {
                    record.insert(key, to);
                    changed = true;
                }
            }
            // QJsonArray hands out copies, so a changed record has to be written back by replace.
            if (changed)
                records.replace(i, record);
        }
    }
}
