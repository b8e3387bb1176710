#pragma once

#include <QString>

// Stateless helpers shared across the app.
class CommonFunctions
{
public:
    // The value as Base64 text of its Blowfish cipher text (2-byte big-endian length, UTF-8,
    // PKCS#5 padding) under the key text; "" for an empty value or key, null on failure.
    static QString encryptValue(const QString &value, const QString &key);
    // The reverse of encryptValue; "" for an empty value or key, null on failure.
    static QString decryptValue(const QString &value, const QString &key);

    // The cipher key bytes of a key text: its Base64 decoding, standard alphabet, read leniently
    // and always the same way: characters outside the alphabet are skipped, the "=" fill may be
    // missing, and the bits of a last incomplete byte are dropped. A 10-character key text thus
    // gives 7 key bytes ("QnJldmFudG" -> "Brevant").
    static QByteArray cipherKeyBytes(const QString &keyText);
};
