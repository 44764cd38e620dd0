#pragma once

#include "platform/RsaKey.h"

#include <QString>

// The application's Alipay signing key and the signing of order strings with it.
//
// The key is a secret: the settings entry "alipay/privateKey" names a PEM file holding it (a
// relative name is taken from the settings file's folder). It is read from there the first
// time a payment needs it and then kept in memory; it is never logged, shown or written
// anywhere else. Without the entry, or with a file that does not hold a sound RSA private
// key, nothing can be signed.
class AlipaySigner
{
public:
    enum class Status { Ready, Missing, Unreadable };

    static AlipaySigner &shared();

    // Reads the key when it is not in memory yet.
    Status load();
    bool isReady() { return load() == Status::Ready; }

    // The final string for an order string (the order, its escaped signature and the
    // signature type); empty when there is no key or the signing fails.
    QString signedOrder(const QString &orderString);

    // Uses this key instead of the settings' (benchmarks, tests).
    void useKey(const RsaKey &key) { m_key = key; }
    // Forgets the key, so that the next payment reads the settings again.
    void reset() { m_key = RsaKey(); }

    // The settings entry naming the key file.
    static inline const QString SettingKey = QStringLiteral("alipay/privateKey");

private:
    RsaKey m_key;
};
