/*
 * Tests the error log, the AMF 3 encoding it is stored in, number formatting, the bitmap cache for
 * vector art, and the shared redraw timer. The log tests fix both the clock and the time zone,
 * because each record starts with a local time stamp, and then compare the file byte by byte. The
 * bitmap and timer tests work on state shared by the whole process, so the order of calls within
 * them matters.
 */
#include "Kestrix/com/Utils.h"
#include "Kestrix/com/Amf3.h"
#include "Kestrix/com/Globals.h"
#include "LogCapture.h"
#include "TempStorage.h"
#include "platform/Clock.h"

#include <QFile>
#include <QPainter>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

namespace {
// A file that cannot be opened reads as empty, so a missing log shows up as a failed comparison.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE returns from the enclosing function, which must be void; the caller carries on after
// a failure.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// 10:00 in a zone four hours behind universal time, 5 September 2013.
QDateTime septemberFifth()
{
    // The offset is given in seconds: -4 * 3600 is -14400, printed as GMT-0400.
    return QDateTime(QDate(2013, 9, 5), QTime(10, 0), QTimeZone(-4 * 3600));
}

class ErrorLog : public TempStorageTest
{
protected:
    void SetUp() override
    {
        TempStorageTest::SetUp();
        m_tz = qgetenv("TZ");
        // New York is on daylight time on this date, four hours behind, which agrees with the
        // offset of the fixed clock.
        qputenv("TZ", "America/New_York");
        tzset();
        Clock::setFixed(septemberFifth());
    }
    void TearDown() override
    {
        qputenv("TZ", m_tz);
        tzset();
        TempStorageTest::TearDown();
    }
    QByteArray m_tz;
};
} // namespace

TEST_F(ErrorLog, FirstRecordStandsAloneAndTheSecondIsJoinedByCrLf)
{
    const QByteArray record1 = "[Thu Sep 5 10:00:00 GMT-0400 2013] first";
    Utils::LogError("first");
    // An AMF 3 string is the marker 0x06, then its byte length doubled plus one, where the low bit
    // means that the text follows inline. Here 40 bytes give 81, which fits in one byte.
    QByteArray expected = QByteArray("\x06", 1) + char(record1.size() * 2 + 1) + record1;
    EXPECT_EQ(readFile(storagePath("errorLogFile.txt")).toHex(), expected.toHex());

    Clock::advance(1000);
    Utils::LogError("second");
    const QByteArray both = record1 + "\r\n[Thu Sep 5 10:00:01 GMT-0400 2013] second";
    ASSERT_GE(both.size(), 64); // two-byte length from here on
    const int u29 = both.size() * 2 + 1;
    // The length is now 83 bytes, so u29 is 167. It splits into 167 >> 7 = 1 with the continuation
    // bit, 0x81, and the low seven bits, 39 or 0x27.
    expected = QByteArray("\x06", 1) + char(0x80 | (u29 >> 7)) + char(u29 & 0x7F) + both;
    EXPECT_EQ(readFile(storagePath("errorLogFile.txt")).toHex(), expected.toHex());
}

TEST_F(ErrorLog, WritesTheRecordAsThreeDiagnosticLines)
{
    LogCapture log;
    Utils::LogError("hello");
    EXPECT_EQ(
        log.lines(), QStringList({QString(17, '-'), "[Thu Sep 5 10:00:00 GMT-0400 2013] hello", QString(17, '-')}));
}

TEST_F(ErrorLog, ForeignOrUnreadableFileStartsAfresh)
{
    const QByteArray foreign[] = {
        Amf3::encode(42), // a value that is not a string
        QByteArray("\x0A\x0B\x01", 3), // an AMF 3 object
        QByteArray("\x06\xFF\xFF", 3), // a string cut short
        QByteArray("\x06\x02x", 3), // a reference to an earlier string, which a lone value cannot have
        QByteArray("not amf at all"),
    };
    // Each round overwrites the file, so no case depends on the one before. Comparing the whole
    // text shows that nothing of the old content was kept.
    for (const QByteArray &bytes : foreign) {
        writeFile(storagePath("errorLogFile.txt"), bytes);
        Utils::LogError("fresh");
        EXPECT_EQ(Utils::ReadObjectFromFile("errorLogFile.txt").toString(), "[Thu Sep 5 10:00:00 GMT-0400 2013] fresh");
    }
}

TEST(Amf3, StringLengthBoundaries)
{
    struct Case
    {
        int length;
        QByteArray header;
    };
    // The header value is length * 2 + 1, seven bits to a byte. 63 gives 127, the last to fit in
    // one byte; 64 gives 129, or 81 01. 8191 gives 16383, the last for two bytes, and 8192 needs
    // three.
    const Case cases[] = {
        {0, QByteArray::fromHex("0601")},
        {63, QByteArray::fromHex("067f")},
        {64, QByteArray::fromHex("068101")},
        {8191, QByteArray::fromHex("06ff7f")},
        {8192, QByteArray::fromHex("06818001")},
    };
    for (const Case &c : cases) {
        const QString text(c.length, 'x');
        const QByteArray bytes = Amf3::encode(text);
        EXPECT_EQ(bytes.left(c.header.size()).toHex(), c.header.toHex()) << c.length;
        // The length counts encoded bytes; it equals the character count here because x takes one
        // byte in UTF-8.
        EXPECT_EQ(bytes.size(), c.header.size() + c.length);
        EXPECT_EQ(Amf3::decode(bytes)->toString(), text);
    }
    // Four-byte form: 2^21 bytes and more.
    EXPECT_EQ(Amf3::encodeU29((1 << 22) + 1).toHex(), "81808001");
}

TEST(Amf3, RoundTripsTheValuesTheAppWrites)
{
    // The two values around 1 << 28 are the limits of AMF 3's signed 29-bit integer.
    const QVariant values[]
        = {QVariant(), true, false, 0, -1, (1 << 28) - 1, -(1 << 28), 1.5, QString::fromUtf8("Zürich ✓")};
    for (const QVariant &v : values) {
        const auto back = Amf3::decode(Amf3::encode(v));
        // A null QVariant is a valid decoded value, so success is read from the optional and not
        // from the value.
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, v) << v.toString().toStdString();
    }
    // Too large for the integer form, the number travels as a double, which holds it exactly.
    EXPECT_EQ(Amf3::decode(Amf3::encode(qint64(1) << 30))->toDouble(), double(qint64(1) << 30));
}

TEST(Utils, AddCommas)
{
    // A fraction is brought to two digits, as in 1234.5, but a whole number gets none. The minus
    // sign does not count towards a group of three.
    const std::pair<const char *, const char *> cases[] = {
        {"1234567", "1,234,567"},
        {"1234.5", "1,234.50"},
        {"123", "123"},
        {"1000", "1,000"},
        {"12.34", "12.34"},
        {"-1234", "-1,234"},
        {"100000.25", "100,000.25"},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(Utils::AddCommas(in), out) << in;
}

TEST(Utils, VersionIsLabelAndNumber)
{
    // The build's values, as CMake has them, in the form the About screen shows.
    EXPECT_EQ(Utils::GetVersion(), QStringLiteral(BREVANTA_TEST_VERSION_LABEL_AND_NUMBER));
}

namespace {
struct CountingArt : VectorArt
{
    // Static because the bitmap function creates the art itself, leaving the test no instance to
    // ask.
    static inline int painted = 0;
    void paint(QPainter &p) const override
    {
        ++painted;
        p.fillRect(QRectF(0, 0, 848, 123), Qt::red);
    }
};
} // namespace

TEST(Utils, VectorArtBitmapIsDrawnOncePerClassUnlessForced)
{
    CountingArt::painted = 0;
    const QImage first = Utils::GetFXGBitmapData<CountingArt>(848, 123, 0.4);
    // 848 * 0.4 is 339.2 and 123 * 0.4 is 49.2, both cut to whole pixels.
    EXPECT_EQ(first.size(), QSize(339, 49));
    EXPECT_EQ(qRed(first.pixel(10, 10)), 255);
    // The size and scale passed here are ignored: the class alone selects the cached image, and
    // equal cache keys mean shared pixel data.
    const QImage again = Utils::GetFXGBitmapData<CountingArt>(10, 10, 2);
    EXPECT_EQ(again.cacheKey(), first.cacheKey());
    EXPECT_EQ(CountingArt::painted, 1);
    const QImage forced = Utils::GetFXGBitmapData<CountingArt>(10, 10, 1, 2, true);
    EXPECT_EQ(CountingArt::painted, 2);
    EXPECT_EQ(forced.size(), QSize(10, 10));
    // The forced drawing took the place of the first image, so an unforced call no longer returns
    // that one.
    EXPECT_NE(Utils::GetFXGBitmapData<CountingArt>(848, 123).cacheKey(), first.cacheKey());
}

TEST(Globals, RedrawTimerIsOneSharedOneShot)
{
    // Started by one caller, it fires for every listener, once.
    int fired = 0;
    QObject listener;
    // Passing listener as context drops the connection when the test ends; otherwise the shared
    // timer would keep a lambda that refers to a dead local.
    QObject::connect(&Globals::redrawTimer(), &QTimer::timeout, &listener, [&] { ++fired; });
    Globals::redrawTimer().start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired > 0; }, 5000));
    // Three more intervals are enough for a repeating timer to fire again.
    QTest::qWait(3 * Globals::redrawTimer().interval());
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(Globals::redrawTimer().isActive());
}
