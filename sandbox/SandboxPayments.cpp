/*
 * Holds the sandbox's single merchant state, made on the first call of shared(). On construction
 * it gets a random WeChat signing secret for this run, and it holds an Alipay public key once one
 * is loaded from a PEM file. weChatSign uses the secret as an HMAC key. generateKeys works apart
 * from the shared object and writes a new RSA pair to disk.
 */
#include "SandboxPayments.h"

#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

SandboxPayments &SandboxPayments::shared()
{
    static SandboxPayments payments;
    return payments;
}

SandboxPayments::SandboxPayments()
{
    // 32 bytes, filled as eight 32-bit words. The secret is new on each run, so signatures from an
    // earlier run do not match.
    m_weChatSecret.resize(32);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(m_weChatSecret.data()), 8);
}

bool SandboxPayments::loadAlipayPublicKey(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A file that does not parse leaves a null key, replacing any key loaded before.
    m_alipayKey = RsaKey::fromPublicPem(file.readAll());
    return !m_alipayKey.isNull();
}

QString SandboxPayments::weChatSign(const QString &text) const
{
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(text.toUtf8(), m_weChatSecret, QCryptographicHash::Sha256).toHex());
}

namespace {
bool writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions, QString *error)
{
    // Made anew with its permissions from the start, so the private key is never readable by others.
    QFile::remove(path);
    QFile file(path);
    // NewOnly fails if a file is still there, so the permissions given here always apply. A short
    // write or a failed flush also counts as failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions) || file.write(bytes) != bytes.size()
        || !file.flush()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
} // namespace

bool SandboxPayments::generateKeys(const QString &dir, QString *error)
{
    if (!QDir().mkpath(dir)) {
        *error = QStringLiteral("cannot make %1").arg(dir);
        return false;
    }
    // 2048-bit RSA.
    const RsaKey key = RsaKey::generate(2048);
    if (key.isNull()) {
        *error = QStringLiteral("cannot generate a key pair");
        return false;
    }
    const QDir folder(dir);
    // The private key is written first. If that fails, && stops before the public file, and error
    // holds the reason.
    return writeFile(folder.filePath(QStringLiteral("alipay_private.pem")), key.privatePem(),
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner, error)
           && writeFile(folder.filePath(QStringLiteral("alipay_public.pem")), key.publicPem(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                            | QFileDevice::ReadOther,
                        error);
}
