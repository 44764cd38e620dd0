#pragma once

#include "platform/RsaKey.h"

#include <QString>

// The application's Alipay signing key and the signing of order strings with it.
//
// The key is a secret. The settings entry "alipay/privateKey" holds it in one of two forms:
// the Base64 text of the PKCS#8 key on one line, without PEM marker lines (the form the
// payment provider hands out), or the name of a PEM file holding it (a relative name is
// taken from the settings file's folder; a file of that name wins). It is read the first
// time a payment needs it and then kept in memory; it is never logged, shown or written
// anywhere else. Without the entry, or with one that does not give a sound RSA private key,
// nothing can be signed, and problem() says which form could not be read without quoting it.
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
    void useKey(const RsaKey &key) { m_key = key; m_problem.clear(); }
    // Forgets the key, so that the next payment reads the settings again.
    void reset() { m_key = RsaKey(); m_problem.clear(); }

    // Why the last load() found no key, naming the setting and the form tried (never the key
    // itself); empty once a key is in memory.
    QString problem() const { return m_problem; }

    // The PEM text of a Base64 PKCS#8 key: the marker lines around the key's characters, line
    // breaks left out and one put after every 79th character.
    static QByteArray pemFromBase64(const QByteArray &base64);

    // The settings entry holding the key or naming its file.
    static inline const QString SettingKey = QStringLiteral("alipay/privateKey");

private:
    Status fail(const QString &problem);

    RsaKey m_key;
    QString m_problem;
};
