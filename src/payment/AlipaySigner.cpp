#include "AlipaySigner.h"

#include "AlipayOrder.h"

#include "platform/Configuration.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

AlipaySigner &AlipaySigner::shared()
{
    static AlipaySigner signer;
    return signer;
}

namespace {
// Base64 text long enough to be a key; a file name is never taken for one.
bool isBase64Key(const QByteArray &text)
{
    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/]+={0,2}$"));
    return text.size() >= 64 && text.size() % 4 == 0 && base64.match(QLatin1String(text)).hasMatch();
}
} // namespace

QByteArray AlipaySigner::pemFromBase64(const QByteArray &base64)
{
    QByteArray pem("-----BEGIN PRIVATE KEY-----\n");
    int onLine = 0;
    for (const char c : base64) {
        if (c == '\r' || c == '\n')
            continue;
        pem.append(c);
        if (++onLine == 79) {
            pem.append('\n');
            onLine = 0;
        }
    }
    pem.append("\n-----END PRIVATE KEY-----");
    return pem;
}

AlipaySigner::Status AlipaySigner::fail(const QString &problem)
{
    m_problem = problem;
    return Status::Unreadable;
}

AlipaySigner::Status AlipaySigner::load()
{
    if (!m_key.isNull())
        return Status::Ready;
    const Configuration &settings = Configuration::shared();
    if (settings.value(SettingKey).trimmed().isEmpty()) {
        m_problem = QStringLiteral("%1 is not set").arg(SettingKey);
        return Status::Missing;
    }
    const QString path = settings.filePath(SettingKey);
    if (QFileInfo(path).isFile()) {
        QFile file(path);
        // A key file is a few kilobytes; anything larger is not one.
        if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
            return fail(QStringLiteral("%1: the file %2 cannot be read").arg(SettingKey, path));
        QByteArray pem = file.readAll();
        m_key = RsaKey::fromPrivatePem(pem);
        pem.fill('\0');
        if (m_key.isNull())
            return fail(QStringLiteral("%1: the file %2 holds no readable RSA private key").arg(SettingKey, path));
    } else {
        QByteArray text = settings.value(SettingKey).toLatin1();
        text.removeIf([](char c) { return QChar::isSpace(uchar(c)); });
        const bool base64 = isBase64Key(text);
        QByteArray pem = base64 ? pemFromBase64(text) : QByteArray();
        text.fill('\0');
        if (!base64)
            return fail(QStringLiteral("%1 names no key file and holds no Base64 key text").arg(SettingKey));
        m_key = RsaKey::fromPrivatePem(pem);
        pem.fill('\0');
        if (m_key.isNull())
            return fail(QStringLiteral("%1: its Base64 key text is no readable PKCS#8 RSA private key").arg(SettingKey));
    }
    m_problem.clear();
    return Status::Ready;
}

QString AlipaySigner::signedOrder(const QString &orderString)
{
    if (load() != Status::Ready)
        return QString();
    const QByteArray signature = m_key.sign(orderString.toUtf8());
    if (signature.isEmpty()) {
        m_problem = QStringLiteral("%1: the key did not sign the order").arg(SettingKey);
        return QString();
    }
    return AlipayOrder::finalString(orderString, AlipayOrder::escapedSignature(signature));
}
