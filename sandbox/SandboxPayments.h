#pragma once

#include "platform/RsaKey.h"

#include <QByteArray>
#include <QString>

// What the sandbox knows as the payment providers' merchant: the application's Alipay public
// key (when given, notifications must carry an order the application signed) and the secret
// it signs WeChat prepay parameters with.
class SandboxPayments
{
public:
    static SandboxPayments &shared();

    // Reads the application's public key from a PEM file; false when it does not hold one.
    bool loadAlipayPublicKey(const QString &path);
    const RsaKey &alipayPublicKey() const { return m_alipayKey; }

    // HMAC-SHA256 of the text with this run's WeChat secret, in lower-case hex.
    QString weChatSign(const QString &text) const;

    // Writes a new key pair for a run: <dir>/alipay_private.pem (owner-only) and
    // <dir>/alipay_public.pem. False, with a reason, when it cannot.
    static bool generateKeys(const QString &dir, QString *error);

private:
    SandboxPayments();

    RsaKey m_alipayKey;
    QByteArray m_weChatSecret;
};
