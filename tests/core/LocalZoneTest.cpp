/*
 * Checks how LocalZone::readOncePerRun treats the TZ environment variable: an unset one is filled
 * in without changing local times, and a named one stays as it is. TZ belongs to the whole
 * process, so scoped guards set it and put it back.
 */
#include "platform/LocalZone.h"
#include "TimeZoneGuard.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {
// Local texts of instants in winter, summer and around a change, as the device shows them.
QStringList localTexts()
{
    QStringList texts;
    // The UTC offset is added because an hour repeated at the end of summer time gives the same
    // clock text twice.
    for (qint64 ms : {1357043400000LL, 1378384200000LL, 1383460200000LL, 1394330400000LL})
        texts << QDateTime::fromMSecsSinceEpoch(ms).toString(Qt::ISODate)
                + QString::number(QDateTime::fromMSecsSinceEpoch(ms).offsetFromUtc());
    return texts;
}

// Leaves TZ unset afterwards, as the process had it.
struct UnsetZone
{
    UnsetZone()
    {
        qunsetenv("TZ");
        // The C library takes up a changed TZ only when tzset or a conversion makes it look again.
        tzset();
    }
    ~UnsetZone()
    {
        qunsetenv("TZ");
        tzset();
    }
};
} // namespace

TEST(LocalZone, AnUnsetZoneIsReadOnceAsTheSameDefaultZone)
{
    TimeZoneGuard outer("UTC"); // restores whatever the process had
    // Declared after the outer guard and so destroyed before it, which leaves the outer guard the
    // last word on TZ.
    UnsetZone unset;
    const QStringList before = localTexts();
    const QByteArray systemZone = QTimeZone::systemTimeZoneId();
    LocalZone::readOncePerRun();
    EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    EXPECT_EQ(localTexts(), before);
    EXPECT_EQ(QTimeZone::systemTimeZoneId(), systemZone);
}

TEST(LocalZone, AZoneNamedInTzIsLeftAloneAndFollowsItsChanges)
{
    TimeZoneGuard newYork("America/New_York");
    LocalZone::readOncePerRun();
    EXPECT_EQ(qgetenv("TZ"), QByteArray("America/New_York"));
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(1378384200000LL).toString(Qt::ISODate), "2013-09-05T08:30:00");
    {
        TimeZoneGuard berlin("Europe/Berlin");
        // 12:30 universal time is 08:30 in New York and 14:30 in Berlin, both on summer time.
        EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(1378384200000LL).toString(Qt::ISODate), "2013-09-05T14:30:00");
    }
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(1378384200000LL).toString(Qt::ISODate), "2013-09-05T08:30:00");
}
