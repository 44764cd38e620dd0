#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

struct evp_pkey_st;

// An RSA key read once from PEM text and kept in memory: signs with SHA-1 and PKCS#1 v1.5
// (the private half) and verifies such signatures (either half). Copies share the key.
//
// Uses only Qt Core and OpenSSL's EVP interface, so the sandbox and the benchmark build it too.
class RsaKey
{
public:
    RsaKey() = default;

    // A private key from PEM text (PKCS#8 "PRIVATE KEY" or PKCS#1 "RSA PRIVATE KEY"), unencrypted.
    // A key that does not read, is not RSA or fails its consistency check gives a null key.
    static RsaKey fromPrivatePem(const QByteArray &pem);
    // A public key from PEM text ("PUBLIC KEY"), or the public half of a private key's PEM text.
    static RsaKey fromPublicPem(const QByteArray &pem);
    // A new key pair of `bits` bits, private half included.
    static RsaKey generate(int bits);

    bool isNull() const { return !m_key; }
    bool hasPrivateHalf() const { return m_private; }
    // Size of a signature in bytes (the modulus size).
    int signatureSize() const;

    // The SHA-1 / PKCS#1 v1.5 signature of all of `data` (zero bytes included); empty when
    // the key is null, has no private half or the signing fails.
    QByteArray sign(const QByteArray &data) const;
    bool verify(const QByteArray &data, const QByteArray &signature) const;

    // PEM text of the private half (PKCS#8) and of the public half (SubjectPublicKeyInfo).
    QByteArray privatePem() const;
    QByteArray publicPem() const;

private:
    std::shared_ptr<evp_pkey_st> m_key;
    bool m_private = false;
};
