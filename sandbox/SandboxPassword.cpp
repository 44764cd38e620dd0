/*
 * Hashes passwords with PBKDF2-SHA256 under a random 16-byte salt, and checks them later. hash
 * joins the scheme name, the iteration count, the salt and the derived key with "$". matches
 * splits such a text, derives the key again with the stored salt and count, and compares the two
 * keys. Because the count is read back from the text, stored hashes still match after kIterations
 * changes.
 */
#include "SandboxPassword.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {
const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kIterations = 10000;
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// Largest iteration count matches accepts from a stored text, which bounds how long one check can
// take.
constexpr int kMaxIterations = 1000000;

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, kKeyBytes);
}

// Compares in time that does not depend on where the two differ.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}
}

namespace SandboxPassword {

QString hash(const QString &password)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // Four 32-bit words fill the 16 salt bytes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), kSaltBytes / 4);
    return QStringList{kScheme, QString::number(kIterations), QString::fromLatin1(salt.toHex()),
                       QString::fromLatin1(derive(password, salt, kIterations).toHex())}
        .join(QLatin1Char('$'));
}

bool matches(const QString &hash, const QString &password)
{
    const QStringList parts = hash.split(QLatin1Char('$'));
    // Anything other than exactly four fields under this scheme name is rejected.
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool valid = false;
    const int iterations = parts[1].toInt(&valid);
    if (!valid || iterations < 1 || iterations > kMaxIterations)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray key = QByteArray::fromHex(parts[3].toLatin1());
    // The stored key must have the 32 bytes that derive produces, or no password can match.
    if (salt.isEmpty() || key.size() != kKeyBytes)
        return false;
    return sameBytes(derive(password, salt, iterations), key);
}

} // namespace SandboxPassword
