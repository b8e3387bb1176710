/*
 * Pins down the text cipher, device checks, date formats, address signing and logging helpers of
 * CommonFunctions against fixed expected values. The cipher tests are plain tests that pass the
 * key in as an argument. The others run on a temporary-storage fixture and first set process-wide
 * state, such as the device texts, the time zone or the fixed clock, because the helpers read it
 * themselves. That state has to be in place before the call under test. Signing takes its login
 * from a ConfigModel and its hour stamp from the clock.
 */
#include "utils/CommonFunctions.h"
#include "LogCapture.h"
#include "SampleServices.h"
#include "TempStorage.h"
#include "TimeZoneGuard.h"
#include "model/ConfigModel.h"
#include "platform/Clock.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {
const QString Key = QStringLiteral("MDEyMzQ1Njc4OQ=="); // the bytes "0123456789"
}

// An empty input is not a failure: the result is empty but not null, whereas the failure cases
// further down give null. Code that tells the two apart depends on this difference.
TEST(CommonFunctionsCipher, EmptyValueOrKeyGivesAnEmptyText)
{
    // Null and empty texts are both tried, for the value and for the key, since QString
    // distinguishes them while the cipher must not.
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
    // The two length bytes tell the decryption where the text ends, so the padding byte does not
    // show up in the result.
    EXPECT_EQ(CommonFunctions::decryptValue("cg5oKlu62bU=", Key), "hello");
}

// The limit counts UTF-8 bytes, not characters, because the length is stored in two bytes: 0xFFFF
// is 65,535. The 21,845 three-byte characters reach exactly that, as do the 65,535 single-byte
// ones.
TEST(CommonFunctionsCipher, RoundTripsEveryTextUpToTheLengthLimit)
{
    const QString cases[] = {
        "a", QString::fromUtf8("Zoë ∑ 日本語 🙂"), QString(65535, u'x'),
        QString(21845, QChar(0x65E5)), // 3 UTF-8 bytes each: 65,535 bytes
    };
    for (const QString &value : cases) {
        // This key text has 10 characters and no fill, so the round trip also covers a key whose
        // Base64 length is not a multiple of four.
        const QString enciphered = CommonFunctions::encryptValue(value, "QnJldmFudG");
        ASSERT_FALSE(enciphered.isEmpty());
        EXPECT_EQ(CommonFunctions::decryptValue(enciphered, "QnJldmFudG"), value);
    }
}

// Padding is added even when length and text already fill whole blocks: "abcdef" takes 2 + 6 = 8
// bytes and still gets a further block. Base64 then turns 8 bytes into 12 characters and 16 bytes
// into 24.
TEST(CommonFunctionsCipher, CipherTextLengthFollowsTheBlocks)
{
    EXPECT_EQ(CommonFunctions::encryptValue("abcde", Key).size(), 12); // 2 + 5 + 1 pad = 8 bytes
    EXPECT_EQ(CommonFunctions::encryptValue("abcdef", Key).size(), 24); // 2 + 6 + 8 pad = 16 bytes
}

TEST(CommonFunctionsCipher, KeyTextDecodesLenientlyToTheSameBytes)
{
    // Ten Base64 characters carry 60 bits, which makes 7 whole bytes; the 4 bits left over are
    // dropped.
    EXPECT_EQ(CommonFunctions::cipherKeyBytes("QnJldmFudG"), "Brevant"); // 10 characters, 7 bytes
    EXPECT_EQ(CommonFunctions::cipherKeyBytes("MDEyMzQ1Njc4OQ"), "0123456789"); // fill left out
    EXPECT_EQ(CommonFunctions::cipherKeyBytes("MDEy MzQ1!Njc4OQ=="), "0123456789"); // others skipped
    EXPECT_EQ(DeploymentSettings::value("cipherKeyText").size(), 10);
}

// Each failure gives a null text plus one general line that does not reveal the cause, the value
// or the key.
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
    // "!!!!" is not an empty key text, but it decodes to no bytes, so it counts as a failure and
    // not as empty input. "AAAAAAAA" decodes to 6 bytes, less than one 8-byte block. Enciphered
    // "x" fills a single block, so changing its first character garbles the length field along
    // with the rest.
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
        // The whole list is compared, so a second diagnostic line would fail the case just as a
        // missing one would.
        EXPECT_EQ(
            log.lines(), QStringList({c.encrypt ? "An encryption error occured." : "A decryption error occured."}));
    }
}

namespace {

class CommonFunctionsTest : public TempStorageTest
{
};

// Builds a login without a key; the signing tests need just the source, the user name and the
// password.
QSharedPointer<LoginVO> login(const QString &source, const QString &user, const QString &password)
{
    auto l = QSharedPointer<LoginVO>::create();
    l->source = source;
    l->username = user;
    l->password = password;
    return l;
}

} // namespace

TEST_F(CommonFunctionsTest, PlatformTests)
{
    struct Case
    {
        const char *platform;
        const char *os;
        double dpi;
        const char *expectedOs;
        bool minIOS7;
        int padding;
        bool atLeastICS;
    };
    // "IOS 10,3" needs a numeric comparison, as "10" sorts before "7" as text. "IOS AND" has no
    // version number, so it fails the iOS 7 check despite the 7 in its OS text, and it is not
    // taken for Android either. The padding follows the density: 40 at 326 dpi, 20 at 163, and 0
    // below iOS 7.
    const Case cases[] = {
        {"IOS 7,0,0", "iPhone OS 7.0.4", 326, "IOS", true, 40, false},
        {"IOS 7,0,0", "iPhone OS 7.0.4", 163, "IOS", true, 20, false},
        {"IOS 6,1,0", "iPhone OS 6.1", 326, "IOS", false, 0, false},
        {"IOS 10,3", "iPhone OS 10.3", 326, "IOS", true, 40, false},
        {"IOS AND", "iPhone 7", 326, "IOS", false, 0, false},
        {"QNX 10", "QNX 10.2", 356, "BB", false, 0, false},
        {"AND 4,4", "Linux 3.4.0-perf-g1234", 320, "ANDROID", false, 0, true},
        {"AND 2,3", "Linux 2.6.35-cyanogen", 240, "ANDROID", false, 0, false},
        {"Windows 10", "", 96, "", false, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.os);
        // Device is one shared instance, so each case sets all three values and inherits none from
        // the case before.
        Device::instance().setPlatformVersion(c.platform);
        Device::instance().setOsText(c.os);
        Device::instance().setScreenDpi(c.dpi);
        EXPECT_EQ(CommonFunctions::getOS(), c.expectedOs);
        EXPECT_EQ(CommonFunctions::isMinIOS7(), c.minIOS7);
        EXPECT_EQ(CommonFunctions::getStatusBarPadding(), c.padding);
        EXPECT_EQ(CommonFunctions::getIsAtLeastICS(), c.atLeastICS);
    }
}

TEST_F(CommonFunctionsTest, DateFormatWithTheClassicPatternLetters)
{
    struct Case
    {
        QTime time;
        const char *pattern;
        const char *expected;
    };
    // L is the hour from 1 to 12 without a leading zero, so 0:05 becomes 12:05 AM and noon 12:00
    // PM. NN stands for the minutes, and a letter without a meaning, such as Q, is copied as it
    // is.
    const Case cases[] = {
        {QTime(8, 30), "MMMM YYYY", "September 2013"},
        {QTime(8, 30), "MMM D, YYYY, L:NN A", "Sep 5, 2013, 8:30 AM"},
        {QTime(8, 30), "MM/DD/YY", "09/05/13"},
        {QTime(0, 5), "L:NN A", "12:05 AM"},
        {QTime(12, 0), "L:NN A", "12:00 PM"},
        {QTime(15, 7), "L:NN A (Q)", "3:07 PM (Q)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CommonFunctions::DateFormat(QDateTime(QDate(2013, 9, 5), c.time), c.pattern), c.expected);
    // An invalid date gives an empty text.
    EXPECT_EQ(CommonFunctions::DateFormat(QDateTime(), "MM/DD/YY"), "");
}

TEST_F(CommonFunctionsTest, DateFormatBetterShowsHoursOneToTwelveAndTheZonesOwnAbbreviation)
{
    struct Case
    {
        const char *zone;
        QDateTime utc;
        const char *expected;
    };
    // The inputs are universal times and the output is local: 19:07 UTC in New York in September
    // is 3:07 PM EDT, while 5:30 UTC in January is 12:30 AM EST.
    const Case cases[] = {
        {"America/New_York", QDateTime(QDate(2013, 9, 5), QTime(19, 7), QTimeZone::utc()), "Sep 5, 2013, 3:07 PM EDT"},
        {"America/New_York", QDateTime(QDate(2014, 1, 15), QTime(5, 30), QTimeZone::utc()),
            "Jan 15, 2014, 12:30 AM EST"},
        {"UTC", QDateTime(QDate(2014, 1, 15), QTime(0, 30), QTimeZone::utc()), "Jan 15, 2014, 12:30 AM UTC"},
        {"Europe/Berlin", QDateTime(QDate(2014, 1, 15), QTime(11, 0), QTimeZone::utc()), "Jan 15, 2014, 12:00 PM CET"},
    };
    for (const Case &c : cases) {
        // DateFormatBetter takes no zone argument, so the guard must be in force before the call.
        TimeZoneGuard zone(c.zone);
        EXPECT_EQ(CommonFunctions::DateFormatBetter(c.utc), c.expected) << c.zone;
    }
}

TEST_F(CommonFunctionsTest, SignsTheAddressWithTheLoginAndTheHourStamp)
{
    TimeZoneGuard zone("America/New_York"); // the hour stamp is universal time, whatever the device's zone
    Clock::setFixed(QDateTime(QDate(2013, 9, 5), QTime(9, 5), QTimeZone::utc()));
    ConfigModel config;
    // The matching login stands second, so taking the first entry instead of looking up the source
    // would change both id and hash.
    config.logins = ConfigModel::Logins {
        login("govdelivery", "other", "wrong"), login("quorvel", "user1", "0123456789abcdef0123456789abcdef01234567")};
    struct Case
    {
        const char *url;
        const char *expected;
    };
    // The id is joined with "&" when the address already has a query and with "?" when it has
    // none. The third address contains ".gov" twice and the loopback one not at all, which fixes
    // the hash for both forms.
    const Case cases[] = {
        {"https://api.agency.gov/indicators/v1?x=1",
            "https://api.agency.gov/indicators/v1?x=1&id=user1&hash=3e4d3e588a87a749359ff00210f7e0390397366f"},
        {"https://api.agency.gov/indicators",
            "https://api.agency.gov/indicators?id=user1&hash=30096d906537ad1f0d21637df616f44a5257165c"},
        {"https://data.gov/x.gov/y", "https://data.gov/x.gov/y?id=user1&hash=9b5ef42602b71e46a32f0123cf7e6674ff3b2fe8"},
        {"http://127.0.0.1:18080/feed/indicators?programCode=RESSALES&dbId=252&startYear=2011",
            "http://127.0.0.1:18080/feed/indicators?programCode=RESSALES&dbId=252&startYear=2011"
            "&id=user1&hash=183ffca8bf00d970278c9231a181eb97c6b42427"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CommonFunctions::applyAuthToServiceURL(config, c.url), c.expected);

    // Moving from 9:05 to 10:00 changes the hour stamp and so the hash, though address and login
    // stay the same.
    Clock::setFixed(QDateTime(QDate(2013, 9, 5), QTime(10, 0), QTimeZone::utc()));
    EXPECT_NE(CommonFunctions::applyAuthToServiceURL(config, cases[0].url), cases[0].expected); // another hour

    // With no logins loaded the address comes back unchanged, without id or hash.
    ConfigModel withoutLogin;
    EXPECT_EQ(
        CommonFunctions::applyAuthToServiceURL(withoutLogin, "https://api.agency.gov/x"), "https://api.agency.gov/x");
}

TEST_F(CommonFunctionsTest, PadZeroAndLogTime)
{
    // Zero becomes "00", while -5 stays "-5" and gets no extra zero.
    for (const auto &[n, text] : {std::pair {7, "07"}, {0, "00"}, {12, "12"}, {-5, "-5"}})
        EXPECT_EQ(CommonFunctions::padZero(n), text);
    // logTime writes the clock's milliseconds since the epoch, so the clock is fixed to make the
    // line predictable.
    Clock::setFixed(QDateTime::fromMSecsSinceEpoch(1378371900123));
    LogCapture log;
    CommonFunctions::logTime("parse");
    EXPECT_EQ(log.lines(), QStringList({"parse - time: 1378371900123"}));
}

TEST_F(CommonFunctionsTest, TheSamplePeerAcceptsTheSignature)
{
    Clock::setFixed(QDateTime(QDate(2013, 9, 5), QTime(14, 20), QTimeZone::utc()));
    ConfigModel config;
    config.logins = ConfigModel::Logins {login("quorvel", "user1", "9f2c6a41d07e3b85c4e1a9d2f60b7c3e8a5d1f42")};
    for (const QString address : {"http://127.0.0.1:18080/data.quorvel.gov/history?programCode=RESSALES&dbId=252",
             "http://127.0.0.1:18080/feed/indicators?x=1"}) {
        const QString signedAddress = CommonFunctions::applyAuthToServiceURL(config, address);
        // The peer's hash is computed from the unsigned address, the same password and the same
        // fixed time. Client and peer must agree on all three, and the hash must be the last
        // parameter.
        EXPECT_TRUE(signedAddress.endsWith("&hash="
            + SampleServices::signatureHash("9f2c6a41d07e3b85c4e1a9d2f60b7c3e8a5d1f42", Clock::now(), address)))
            << signedAddress.toStdString();
    }
}
