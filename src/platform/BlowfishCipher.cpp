#include "BlowfishCipher.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/provider.h>

namespace {

// Blowfish lives in the legacy provider; loading any provider switches the automatic default
// off, so both are loaded, into a private context that lives for the whole run.
class CipherLibrary
{
public:
    CipherLibrary()
        : m_context(OSSL_LIB_CTX_new())
    {
        if (!m_context)
            return;
        m_legacy = OSSL_PROVIDER_load(m_context, "legacy");
        m_default = OSSL_PROVIDER_load(m_context, "default");
        if (m_legacy && m_default)
            m_cipher = EVP_CIPHER_fetch(m_context, "BF-ECB", nullptr);
    }
    ~CipherLibrary()
    {
        EVP_CIPHER_free(m_cipher);
        if (m_default)
            OSSL_PROVIDER_unload(m_default);
        if (m_legacy)
            OSSL_PROVIDER_unload(m_legacy);
        OSSL_LIB_CTX_free(m_context);
    }
    CipherLibrary(const CipherLibrary &) = delete;
    CipherLibrary &operator=(const CipherLibrary &) = delete;

    const EVP_CIPHER *cipher() const { return m_cipher; }

private:
    OSSL_LIB_CTX *m_context = nullptr;
    OSSL_PROVIDER *m_legacy = nullptr;
    OSSL_PROVIDER *m_default = nullptr;
    EVP_CIPHER *m_cipher = nullptr;
};

const EVP_CIPHER *blowfishEcb()
{
    static const CipherLibrary library;
    return library.cipher();
}

constexpr int MaxKeyBytes = 72; // what Blowfish's key schedule can take in

} // namespace

std::optional<QByteArray> BlowfishCipher::encrypt(const QByteArray &key, const QByteArray &plain)
{
    return run(key, plain, true);
}

std::optional<QByteArray> BlowfishCipher::decrypt(const QByteArray &key, const QByteArray &cipherText)
{
    return run(key, cipherText, false);
}

std::optional<QByteArray> BlowfishCipher::run(const QByteArray &key, const QByteArray &input, bool encrypt)
{
    const EVP_CIPHER *cipher = blowfishEcb();
    if (!cipher || key.isEmpty() || key.size() > MaxKeyBytes)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX *)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const int enc = encrypt ? 1 : 0;
    // The key length must be set before the key: a key given in the first call is read as 16 bytes.
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, nullptr, nullptr, enc) != 1
        || EVP_CIPHER_CTX_set_key_length(ctx.get(), int(key.size())) != 1
        || EVP_CipherInit_ex(
               ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()), nullptr, enc)
            != 1)
        return std::nullopt;

    QByteArray output(input.size() + EVP_CIPHER_CTX_get_block_size(ctx.get()), Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    int written = 0;
    int final = 0;
    if (EVP_CipherUpdate(
            ctx.get(), out, &written, reinterpret_cast<const unsigned char *>(input.constData()), int(input.size()))
            != 1
        || EVP_CipherFinal_ex(ctx.get(), out + written, &final) != 1)
        return std::nullopt;
    output.truncate(written + final);
    return output;
}
