#include "utils/CommonFunctions.h"
#include "LogCapture.h"
#include "platform/DeploymentSettings.h"

#include <gtest/gtest.h>

namespace {
const QString Key = QStringLiteral("MDEyMzQ1Njc4OQ=="); // the bytes "0123456789"
}

TEST(CommonFunctionsCipher, EmptyValueOrKeyGivesAnEmptyText)
{
    for (const auto &[value, key] :
        {std::pair {QString(), Key}, {QString(""), Key}, {QString("x"), QString()}, {QString("x"), QString("")}}) {
        const QString enciphered = CommonFunctions::encryptValue(value, key);
        EXPECT_FALSE(enciphered.isNull());
        EXPECT_TRUE(enciphered.isEmpty());
        const QString deciphered = CommonFunctions::decryptValue(value, key);
        EXPECT_FALSE(deciphered.isNull());
        EXPECT_TRUE(deciphered.isEmpty());
    }
}

TEST(CommonFunctionsCipher, KnownCipherTextOfTheByteLayout)
{
    // Length 0x0005, "hello", one byte of padding; Blowfish-ECB under "0123456789".
    EXPECT_EQ(CommonFunctions::encryptValue("hello", Key), "cg5oKlu62bU=");
    EXPECT_EQ(CommonFunctions::decryptValue("cg5oKlu62bU=", Key), "hello");
}

TEST(CommonFunctionsCipher, RoundTripsEveryTextUpToTheLengthLimit)
{
    const QString cases[] = {
        "a", QString::fromUtf8("Zoë ∑ 日本語 🙂"), QString(65535, u'x'),
        QString(21845, QChar(0x65E5)), // 3 UTF-8 bytes each: 65,535 bytes
    };
    for (const QString &value : cases) {
        const QString enciphered = CommonFunctions::encryptValue(value, "QnJldmFudG");
        ASSERT_FALSE(enciphered.isEmpty());
        EXPECT_EQ(CommonFunctions::decryptValue(enciphered, "QnJldmFudG"), value);
    }
}

TEST(CommonFunctionsCipher, CipherTextLengthFollowsTheBlocks)
{
    EXPECT_EQ(CommonFunctions::encryptValue("abcde", Key).size(), 12); // 2 + 5 + 1 pad = 8 bytes
    EXPECT_EQ(CommonFunctions::encryptValue("abcdef", Key).size(), 24); // 2 + 6 + 8 pad = 16 bytes
}

TEST(CommonFunctionsCipher, KeyTextDecodesLenientlyToTheSameBytes)
{
    EXPECT_EQ(CommonFunctions::cipherKeyBytes("QnJldmFudG"), "Brevant"); // 10 characters, 7 bytes
    EXPECT_EQ(CommonFunctions::cipherKeyBytes("MDEyMzQ1Njc4OQ"), "0123456789"); // fill left out
    EXPECT_EQ(CommonFunctions::cipherKeyBytes("MDEy MzQ1!Njc4OQ=="), "0123456789"); // others skipped
    EXPECT_EQ(DeploymentSettings::value("cipherKeyText").size(), 10);
}

TEST(CommonFunctionsCipher, FailuresGiveNullWithTheirDiagnosticLine)
{
    struct Case
    {
        const char *name;
        bool encrypt;
        QString value;
        QString key;
    };
    const QString valid = CommonFunctions::encryptValue("secret phone", Key);
    const Case cases[] = {
        {"too long", true, QString(65536, u'x'), Key},
        {"key without key bytes", true, "x", "!!!!"},
        {"another key", false, valid, "T3RoZXJLZX"},
        {"not Base64", false, "not base64 at all", Key},
        {"not whole blocks", false, "AAAAAAAA", Key},
        {"length beyond the data", false, CommonFunctions::encryptValue("x", Key).replace(0, 1, "Z"), Key},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const QString result
            = c.encrypt ? CommonFunctions::encryptValue(c.value, c.key) : CommonFunctions::decryptValue(c.value, c.key);
        EXPECT_TRUE(result.isNull());
        EXPECT_EQ(
            log.lines(), QStringList({c.encrypt ? "An encryption error occured." : "A decryption error occured."}));
    }
}
