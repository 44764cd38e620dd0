#pragma once

#include <QString>

// Passwords of sandbox accounts are kept only as salted PBKDF2-SHA256 hashes, in memory and in
// the state file, so a password someone typed while trying the app never lies on disk.
namespace SandboxPassword {

// Accounts take no shorter password.
constexpr int MinimumLength = 6;

// "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>" with a fresh random salt.
QString hash(const QString &password);

// Whether the password matches a hash made by hash(); false for anything malformed.
bool matches(const QString &hash, const QString &password);

} // namespace SandboxPassword
