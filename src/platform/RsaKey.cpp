/*
 * Wraps an OpenSSL RSA key held in a shared EVP_PKEY, read from PEM or generated, or empty when
 * either fails, with a flag for whether private use is allowed. Signing and the private PEM need
 * that flag, and signing uses SHA-1 with PKCS#1 v1.5 padding. Verifying and the public PEM work
 * with any loaded key.
 */
#include "RsaKey.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

namespace {

using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;

Bio readBio(const QByteArray &pem)
{
    // A read-only memory BIO over pem's own bytes, so pem must outlive it.
    return Bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), &BIO_free);
}

std::shared_ptr<EVP_PKEY> own(EVP_PKEY *key)
{
    return key ? std::shared_ptr<EVP_PKEY>(key, &EVP_PKEY_free) : nullptr;
}

bool isSoundRsa(EVP_PKEY *key, bool withPrivate)
{
    // For a private key, EVP_PKEY_check also tests that its parts agree, so a damaged key reads as
    // no key.
    if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA)
        return false;
    if (!withPrivate)
        return true;
    KeyContext check(EVP_PKEY_CTX_new(key, nullptr), &EVP_PKEY_CTX_free);
    return check && EVP_PKEY_check(check.get()) == 1;
}

QByteArray drain(BIO *bio)
{
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // Copies the BIO's buffer, which the BIO still owns and frees.
    return size > 0 ? QByteArray(data, int(size)) : QByteArray();
}

} // namespace

RsaKey RsaKey::fromPrivatePem(const QByteArray &pem)
{
    RsaKey key;
    Bio bio = readBio(pem);
    // An empty pass phrase and no callback: an encrypted key does not read.
    EVP_PKEY *read = bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, const_cast<char *>("")) : nullptr;
    if (!isSoundRsa(read, true)) {
        // EVP_PKEY_free accepts null, which covers a PEM that did not read.
        EVP_PKEY_free(read);
        return key;
    }
    key.m_key = own(read);
    key.m_private = true;
    return key;
}

RsaKey RsaKey::fromPublicPem(const QByteArray &pem)
{
    RsaKey key;
    Bio bio = readBio(pem);
    EVP_PKEY *read = bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    if (!read) {
        // A private key PEM also yields its public key, but m_private stays false, so the result
        // verifies but neither signs nor exports a private PEM.
        const RsaKey privateKey = fromPrivatePem(pem);
        key.m_key = privateKey.m_key;
        return key;
    }
    if (!isSoundRsa(read, false)) {
        EVP_PKEY_free(read);
        return key;
    }
    key.m_key = own(read);
    return key;
}

RsaKey RsaKey::generate(int bits)
{
    RsaKey key;
    KeyContext context(EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr), &EVP_PKEY_CTX_free);
    EVP_PKEY *made = nullptr;
    // Any failing step returns the empty key; made is only set by a successful keygen.
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1
        || EVP_PKEY_CTX_set_rsa_keygen_bits(context.get(), bits) != 1
        || EVP_PKEY_keygen(context.get(), &made) != 1)
        return key;
    key.m_key = own(made);
    key.m_private = true;
    return key;
}

int RsaKey::signatureSize() const
{
    return m_key ? EVP_PKEY_get_size(m_key.get()) : 0;
}

QByteArray RsaKey::sign(const QByteArray &data) const
{
    if (!m_key || !m_private)
        return {};
    DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // keyContext belongs to the digest context and is freed with it.
    EVP_PKEY_CTX *keyContext = nullptr;
    if (!context || EVP_DigestSignInit(context.get(), &keyContext, EVP_sha1(), nullptr, m_key.get()) != 1
        || EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING) != 1)
        return {};
    // The buffer is sized from the key, whatever its length.
    size_t length = size_t(signatureSize());
    // For a 2048-bit key the size is 256 bytes; EVP_DigestSign writes the real length back, and
    // the resize trims to it.
    QByteArray signature(int(length), Qt::Uninitialized);
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &length,
                       reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size())) != 1)
        return {};
    signature.resize(int(length));
    return signature;
}

bool RsaKey::verify(const QByteArray &data, const QByteArray &signature) const
{
    if (!m_key || signature.isEmpty())
        return false;
    DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    EVP_PKEY_CTX *keyContext = nullptr;
    if (!context || EVP_DigestVerifyInit(context.get(), &keyContext, EVP_sha1(), nullptr, m_key.get()) != 1
        || EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING) != 1)
        return false;
    // Any result other than 1, including an error, counts as a failed check.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char *>(data.constData()),
                            size_t(data.size())) == 1;
}

QByteArray RsaKey::privatePem() const
{
    if (!m_key || !m_private)
        return {};
    Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
    // Written as unencrypted PKCS#8, so fromPrivatePem reads it back with its empty pass phrase.
    if (!bio || PEM_write_bio_PKCS8PrivateKey(bio.get(), m_key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return {};
    return drain(bio.get());
}

QByteArray RsaKey::publicPem() const
{
    if (!m_key)
        return {};
    Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
    // Also works for a private key, writing only its public part.
    if (!bio || PEM_write_bio_PUBKEY(bio.get(), m_key.get()) != 1)
        return {};
    return drain(bio.get());
}
