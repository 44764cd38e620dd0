#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

// An account of the sandbox. Fields the actions do not know yet stay in `extra`, as they were
// in the seed file.
struct SandboxUser
{
    QString phone;
    QString passwordHash; // SandboxPassword::hash() of the password
    QString token;        // the login token the app keeps; empty when the user has no session
    QString inviteCode;   // the user's own invitation code
    QJsonObject extra;
};

// A device as the second server's "getHomepage" report registers it.
struct DeviceRegistration
{
    QString username;   // the login token, or the app's logged-out placeholder
    QString uuid;
    QString clientId;
};

// The world of the sandbox: accounts, sessions, registered devices, and per-feature tables.
// Seed data come from the JSON files under <data-dir>/data/, so every start begins from the
// same world, unless a saved world is restored over it (SandboxStateFile).
//
// Everything a later start should remember lives in the accounts (with their `extra` fields),
// the devices and the tables: toJson() writes exactly these, so a new feature that keeps its
// records in a table() or in a user's `extra` is remembered without further code.
class SandboxState
{
public:
    // Reads every *.json file under `dataDir` (each becomes seed(<base name>)) and builds the
    // accounts from "users". Returns false, with a reason, when a file cannot be read or parsed.
    bool load(const QString &dataDir, QString *error);

    // The world as JSON: {"version", "users", "devices", "tables"}. Tables still equal to their
    // seed are left out, so a changed seed file shows through them.
    QJsonObject toJson() const;
    // Replaces the accounts, sessions and devices with those of `saved` (from toJson()) and
    // lays its tables over the seed. Returns false, with a reason and nothing changed, when
    // `saved` is not of that shape.
    bool restore(const QJsonObject &saved, QString *error);

    // The account whose session the token opens; nullptr for " ", "" (the app's logged-out
    // values) and any token with no session.
    SandboxUser *userForToken(const QString &token) const;
    SandboxUser *userForPhone(const QString &phone) const;
    const std::vector<std::unique_ptr<SandboxUser>> &users() const { return m_users; }
    SandboxUser *addUser(const SandboxUser &user);

    // Gives the user a fresh token (ending the session of the old one) and returns it.
    QString startSession(SandboxUser *user);
    // Ends the session of a token; unknown tokens are ignored.
    void endSession(const QString &token);

    void recordDevice(const DeviceRegistration &device);
    // Registered devices by uuid; a later report of the same device replaces the earlier one.
    const QHash<QString, DeviceRegistration> &devices() const { return m_devices; }

    // The parsed contents of data/<name>.json, or undefined when there is no such file.
    QJsonValue seed(const QString &name) const { return m_seed.value(name); }

    // A mutable list of records for a feature ("cars", "favourites", "orders", ...). On first
    // use it starts as a copy of data/<name>.json when that file holds an array, else empty.
    QJsonArray &table(const QString &name);

    // Moves the records of every table that belong to an account by its phone number (under
    // one of `keys`, such as "phone" or "owner") from the old number to the new one.
    void renameOwner(const QStringList &keys, const QString &from, const QString &to);

private:
    std::vector<std::unique_ptr<SandboxUser>> m_users;
    QHash<QString, SandboxUser *> m_sessions;
    QHash<QString, DeviceRegistration> m_devices;
    QHash<QString, QJsonValue> m_seed;
    QHash<QString, QJsonArray> m_tables;
};
