#pragma once

#include <QByteArray>
#include <optional>

// Blowfish in ECB mode with PKCS#5 padding, through OpenSSL's legacy provider loaded into a
// library context of our own (so the process-wide default providers stay as they are).
// Keys may be 1 to 72 bytes; none on any failure (an empty key, bad padding on decryption).
class BlowfishCipher
{
public:
    static std::optional<QByteArray> encrypt(const QByteArray &key, const QByteArray &plain);
    static std::optional<QByteArray> decrypt(const QByteArray &key, const QByteArray &cipherText);

private:
    static std::optional<QByteArray> run(const QByteArray &key, const QByteArray &input, bool encrypt);
};
