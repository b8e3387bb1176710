/*
 * Checks EasternTime::toDeviceTime(), which takes a date and time on the agency's clock and
 * returns that instant in the device's local time. The first table is repeated under several
 * process zones and compared in UTC, the second holds the instant fixed and compares what the
 * device's clock shows, and the last test covers dates and times that do not exist. The
 * TimeZoneGuard must be alive while a result is converted and compared, since local times are
 * worked out in the current process zone.
 */
#include "utils/EasternTime.h"
#include "TimeZoneGuard.h"

#include <gtest/gtest.h>

namespace {
QDateTime utc(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

const char *const kDeviceZones[]
    = {"America/New_York", "America/Los_Angeles", "Europe/London", "Australia/Sydney", "Pacific/Auckland", "UTC"};
} // namespace

// The agency's wall-clock times are one instant on every device, summer and winter.
TEST(EasternTime, WallClockTimesAreTheSameInstantInEveryDeviceZone)
{
    struct Case
    {
        QDate date;
        QTime time;
        const char *word; // none: the wall-clock form
        QDateTime expected;
    };
    // New York is four hours behind UTC in summer and five in winter: 10:00 in August gives 14:00,
    // 8:30 in December gives 13:30. On 10 March 2013 clocks jump from 2:00 to 3:00, so 2:30 does
    // not exist; with the winter offset it gives 7:30.
    const Case cases[] = {
        {{2013, 8, 14}, {10, 0}, nullptr, utc(2013, 8, 14, 14, 0)}, // EDT
        {{2013, 12, 2}, {8, 30}, nullptr, utc(2013, 12, 2, 13, 30)}, // EST
        {{2013, 3, 10}, {3, 0}, nullptr, utc(2013, 3, 10, 7, 0)}, // first hour of summer time
        {{2013, 3, 10}, {2, 30}, nullptr, utc(2013, 3, 10, 7, 30)}, // skipped hour: read on winter time
        {{2013, 8, 14}, {10, 0}, "EDT", utc(2013, 8, 14, 14, 0)},
        {{2013, 12, 2}, {8, 30}, "EST", utc(2013, 12, 2, 13, 30)},
        {{2013, 8, 14}, {10, 0}, "EST", utc(2013, 8, 14, 15, 0)}, // the word wins over the date
        {{2013, 12, 2}, {8, 30}, "EDT", utc(2013, 12, 2, 12, 30)},
        {{2013, 12, 2}, {8, 30}, "GMT", utc(2013, 12, 2, 13, 30)}, // other words: New York time
        {{2013, 8, 14}, {10, 0}, "", utc(2013, 8, 14, 14, 0)},
    };
    for (const char *zone : kDeviceZones) {
        TimeZoneGuard tz(zone);
        for (const Case &c : cases) {
            const QDateTime device = c.word ? EasternTime::toDeviceTime(c.date, c.time, QString::fromLatin1(c.word))
                                            : EasternTime::toDeviceTime(c.date, c.time);
            // The comparison in UTC below would also pass for a result that is not in local time,
            // so the kind of time is checked separately.
            EXPECT_EQ(device.timeSpec(), Qt::LocalTime) << zone;
            EXPECT_EQ(device.toUTC(), c.expected)
                << zone << " " << qPrintable(c.date.toString(Qt::ISODate)) << " " << (c.word ? c.word : "-");
        }
    }
}

TEST(EasternTime, DeviceWallClockFollowsTheDeviceZone)
{
    struct Case
    {
        const char *zone;
        QDateTime local; // 14 August 2013, 10:00 in New York, on that device's clock
    };
    // The instant is 14:00 UTC. Sydney is ten hours ahead in August and Auckland twelve, so both
    // have already reached 15 August.
    const Case cases[] = {
        {"America/New_York", {{2013, 8, 14}, {10, 0}}},
        {"America/Los_Angeles", {{2013, 8, 14}, {7, 0}}},
        {"Europe/London", {{2013, 8, 14}, {15, 0}}},
        {"Australia/Sydney", {{2013, 8, 15}, {0, 0}}},
        {"Pacific/Auckland", {{2013, 8, 15}, {2, 0}}},
    };
    for (const Case &c : cases) {
        TimeZoneGuard tz(c.zone);
        const QDateTime device = EasternTime::toDeviceTime({2013, 8, 14}, {10, 0});
        // The expected value was built before the zone was set, so its date and time are compared,
        // not its instant.
        EXPECT_EQ(device.date(), c.local.date()) << c.zone;
        EXPECT_EQ(device.time(), c.local.time()) << c.zone;
    }
}

TEST(EasternTime, AnInvalidDateOrTimeGivesAnInvalidResult)
{
    // Covers a day the calendar lacks, a null time, and a null date given with a zone word.
    EXPECT_FALSE(EasternTime::toDeviceTime(QDate(2013, 2, 30), QTime(10, 0)).isValid());
    EXPECT_FALSE(EasternTime::toDeviceTime(QDate(2013, 2, 1), QTime()).isValid());
    EXPECT_FALSE(EasternTime::toDeviceTime(QDate(), QTime(10, 0), u"EDT").isValid());
}
