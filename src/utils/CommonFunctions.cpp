#include "CommonFunctions.h"

#include "platform/BlowfishCipher.h"
#include "platform/Diagnostics.h"

namespace {
constexpr qsizetype MaxValueBytes = 0xFFFF; // the length prefix has two bytes
}

QByteArray CommonFunctions::cipherKeyBytes(const QString &keyText)
{
    return QByteArray::fromBase64(keyText.toLatin1());
}

QString CommonFunctions::encryptValue(const QString &value, const QString &key)
{
    if (value.isEmpty() || key.isEmpty())
        return QStringLiteral("");
    const QByteArray utf8 = value.toUtf8();
    std::optional<QByteArray> cipherText;
    if (utf8.size() <= MaxValueBytes) {
        QByteArray plain;
        plain.reserve(utf8.size() + 2);
        plain.append(char((utf8.size() >> 8) & 0xFF));
        plain.append(char(utf8.size() & 0xFF));
        plain.append(utf8);
        cipherText = BlowfishCipher::encrypt(cipherKeyBytes(key), plain);
    }
    if (!cipherText) {
        diag(QStringLiteral("An encryption error occured."));
        return QString();
    }
    return QString::fromLatin1(cipherText->toBase64());
}

QString CommonFunctions::decryptValue(const QString &value, const QString &key)
{
    if (value.isEmpty() || key.isEmpty())
        return QStringLiteral("");
    const auto decoded = QByteArray::fromBase64Encoding(value.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    std::optional<QByteArray> plain;
    if (decoded && !decoded.decoded.isEmpty() && decoded.decoded.size() % 8 == 0)
        plain = BlowfishCipher::decrypt(cipherKeyBytes(key), decoded.decoded);
    if (plain && plain->size() >= 2) {
        const auto *bytes = reinterpret_cast<const unsigned char *>(plain->constData());
        const qsizetype length = (qsizetype(bytes[0]) << 8) | bytes[1];
        if (length <= plain->size() - 2)
            return QString::fromUtf8(plain->constData() + 2, length);
    }
    diag(QStringLiteral("A decryption error occured."));
    return QString();
}
