#include "AlipaySigner.h"

#include "AlipayOrder.h"

#include "platform/Configuration.h"

#include <QFile>

AlipaySigner &AlipaySigner::shared()
{
    static AlipaySigner signer;
    return signer;
}

AlipaySigner::Status AlipaySigner::load()
{
    if (!m_key.isNull())
        return Status::Ready;
    const QString path = Configuration::shared().filePath(SettingKey);
    if (path.isEmpty())
        return Status::Missing;
    QFile file(path);
    // A key file is a few kilobytes; anything larger is not one.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
        return Status::Unreadable;
    QByteArray pem = file.readAll();
    m_key = RsaKey::fromPrivatePem(pem);
    pem.fill('\0');
    return m_key.isNull() ? Status::Unreadable : Status::Ready;
}

QString AlipaySigner::signedOrder(const QString &orderString)
{
    if (load() != Status::Ready)
        return QString();
    const QByteArray signature = m_key.sign(orderString.toUtf8());
    if (signature.isEmpty())
        return QString();
    return AlipayOrder::finalString(orderString, AlipayOrder::escapedSignature(signature));
}
