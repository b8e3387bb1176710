/*
 * These tests feed calendar text to the filter and check which start times it extracts, in what
 * order and as which instants. Two line forms count: a quoted Eastern zone and a universal time
 * ending in Z. The results list the Eastern ones first, whatever their place in the text.
 * Extraction itself needs no calendar envelope, whereas the reader handed to a request demands a
 * complete one and reports an error otherwise. The device time zone is switched around the calls,
 * because Eastern times come back as device-local values.
 */
#include "model/serialization/ScheduleSerializationFilter.h"
#include "TimeZoneGuard.h"

#include <gtest/gtest.h>

namespace {
QDateTime utc(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

// Besides collecting the dates, this checks on each record that the filter fills in nothing but
// the date: indicator number, period and label stay at their defaults for a later step to set.
QList<QDateTime> releaseDates(const QString &text)
{
    QList<QDateTime> out;
    for (const auto &record : ScheduleSerializationFilter::read(text)) {
        EXPECT_EQ(record->dbId(), 0);
        EXPECT_EQ(record->periodCovered(), 0);
        EXPECT_TRUE(record->timeSlotName().isNull());
        out.append(record->releaseDate());
    }
    return out;
}

// Universal and Eastern events alternate here, so file order differs from the expected order. The
// DTSTART inside the time zone block has neither a zone nor a Z, and the DTEND lines have another
// name, so none of them may yield a record: six events give six dates.
const char *const kCalendar = "BEGIN:VCALENDAR\r\n"
                              "VERSION:2.0\r\n"
                              "BEGIN:VTIMEZONE\r\n"
                              "TZID:Eastern Standard Time\r\n"
                              "BEGIN:STANDARD\r\n"
                              "DTSTART:16011104T020000\r\n"
                              "END:STANDARD\r\n"
                              "END:VTIMEZONE\r\n"
                              "BEGIN:VEVENT\r\n"
                              "DTSTART:20130115T133000Z\r\n"
                              "DTEND:20130115T143000Z\r\n"
                              "SUMMARY:Zulu release\r\n"
                              "END:VEVENT\r\n"
                              "BEGIN:VEVENT\r\n"
                              "DTSTART;TZID=\"Eastern Standard Time\":20130301T083045\r\n"
                              "DTEND;TZID=\"Eastern Standard Time\":20130301T093000\r\n"
                              "END:VEVENT\r\n"
                              "BEGIN:VEVENT\r\n"
                              "DTSTART;TZID=\"Eastern Standard Time\":20130814T083000\r\n"
                              "END:VEVENT\r\n"
                              "BEGIN:VEVENT\r\n"
                              "DTSTART:20130220T100000Z\r\n"
                              "END:VEVENT\r\n"
                              "BEGIN:VEVENT\r\n" // both forms without seconds
                              "DTSTART;TZID=\"Eastern Standard Time\":20130410T0830\r\n"
                              "END:VEVENT\r\n"
                              "BEGIN:VEVENT\r\n"
                              "DTSTART:20130411T1230Z\r\n"
                              "END:VEVENT\r\n"
                              "END:VCALENDAR\r\n";
} // namespace

// Eastern wall-clock times are the same instants on every device; universal times too.
TEST(ScheduleSerializationFilter, LocalFormFirstThenUniversalFormInFileOrder)
{
    // Eastern standard time is five hours behind universal time and daylight time four, so 8:30
    // becomes 13:30 on 1 March but 12:30 in April and August. The first three entries are the
    // Eastern events, the last three the universal ones, each group in file order.
    const QList<QDateTime> expected {
        utc(2013, 3, 1, 13, 30), // 8:30 EST, seconds dropped
        utc(2013, 8, 14, 12, 30), // 8:30 EDT
        utc(2013, 4, 10, 12, 30),
        utc(2013, 1, 15, 13, 30),
        utc(2013, 2, 20, 10, 0),
        utc(2013, 4, 11, 12, 30),
    };
    for (const char *zone : {"America/New_York", "Europe/Berlin", "Asia/Tokyo", "UTC"}) {
        // The guard lives for one pass of the loop, so each zone is in force while the text is
        // read and while the results are converted.
        TimeZoneGuard tz(zone);
        const QList<QDateTime> dates = releaseDates(QString::fromLatin1(kCalendar));
        // Stops the test on a wrong count, since the loop and the fixed positions below index both
        // lists.
        ASSERT_EQ(dates.size(), expected.size()) << zone;
        for (int i = 0; i < dates.size(); ++i)
            EXPECT_EQ(dates[i].toUTC(), expected[i]) << zone << " record " << i;
        // Eastern records are device-local times; universal ones stay universal.
        EXPECT_EQ(dates[0].timeSpec(), Qt::LocalTime);
        // Position 3 is the first universal record, after the three Eastern ones.
        EXPECT_EQ(dates[3].timeSpec(), Qt::UTC);
    }
}

TEST(ScheduleSerializationFilter, OnAnEasternDeviceTheWallClockTimeIsKept)
{
    TimeZoneGuard tz("America/New_York");
    // The universal line comes first in the text but second in the result. Lines here end in a
    // bare line feed, which must work as well as the CRLF in the long calendar.
    const QList<QDateTime> dates
        = releaseDates("DTSTART:20130115T133000Z\nDTSTART;TZID=\"Eastern Standard Time\":20130301T083045\n");
    ASSERT_EQ(dates.size(), 2);
    EXPECT_EQ(dates[0].date(), QDate(2013, 3, 1));
    EXPECT_EQ(dates[0].time(), QTime(8, 30));
    EXPECT_EQ(dates[1], utc(2013, 1, 15, 13, 30));
}

TEST(ScheduleSerializationFilter, IgnoresEverythingButTheTwoForms)
{
    TimeZoneGuard tz("UTC");
    // Each string is a complete input of its own. Together they pin the match down: the zone must
    // be the quoted Eastern name, a time without a zone needs its Z, the property name is
    // case-sensitive, and the time needs at least hours and minutes.
    const char *const ignored[] = {
        "DTSTART;TZID=\"Pacific Standard Time\":20130301T083000",
        "DTSTART;TZID=Eastern Standard Time:20130301T083000",
        "DTSTART;VALUE=DATE:20130301",
        "DTSTART:20130301",
        "DTSTART:20130301T083000",
        "DTEND:20130301T083000Z",
        "dtstart:20130301T083000Z",
        "DTSTART:2013030\r\n 1T083000Z", // folded lines are not unfolded
        "DTSTART:20131301T083000Z", // no such month
        "DTSTART:20130301T08Z", // too short to read by position
        "DTSTART:20130301T083Z", // one digit short
        "DTSTART;TZID=\"Eastern Standard Time\":20130301T083",
        "SUMMARY:DTSTART 20130301T083000Z",
        "",
    };
    for (const char *text : ignored)
        EXPECT_TRUE(releaseDates(QString::fromLatin1(text)).isEmpty()) << text;
}

TEST(ScheduleSerializationFilter, AnswerThatIsNotTextGivesNoRecords)
{
    // An invalid value and a number both give an empty list instead of an error. A lone start line
    // without any envelope is still accepted by this entry point.
    EXPECT_TRUE(ScheduleSerializationFilter::deserializeResult("loadCalendar", QVariant()).isEmpty());
    EXPECT_TRUE(ScheduleSerializationFilter::deserializeResult("loadCalendar", QVariant(42)).isEmpty());
    EXPECT_EQ(
        ScheduleSerializationFilter::deserializeResult("loadCalendar", QString("DTSTART:20130115T133000Z")).size(), 1);

    QString error;
    // The reader takes raw bytes and answers in two ways: the records wrapped in a variant, and an
    // error text that stays empty on success.
    const QVariant read = ScheduleSerializationFilter::resultReader()(
        QByteArray("BEGIN:VCALENDAR\r\nDTSTART:20130115T133000Z\r\nEND:VCALENDAR\r\n"), error);
    EXPECT_TRUE(error.isEmpty());
    ASSERT_EQ(read.value<ScheduleSerializationFilter::Schedules>().size(), 1);
}

TEST(ScheduleSerializationFilter, TheRequestsReaderFailsAnAnswerThatIsNotACalendar)
{
    struct Case
    {
        const char *body;
        bool calendar;
        int records;
    };
    // An answer counts as a calendar when its first non-blank line opens one and its last
    // non-blank line closes it, in either letter case and with an optional byte-order mark. The
    // mark is a separate literal because a hex escape takes in as many hex digits as follow, and
    // the "be" of "begin" would be read as part of it.
    const Case cases[] = {
        {"BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n", true, 0}, // a calendar without events
        {"\r\n  \r\nBEGIN:VCALENDAR\r\nDTSTART:20130115T133000Z\r\nEND:VCALENDAR", true, 1},
        {"\xEF\xBB\xBF"
         "begin:vcalendar\nDTSTART:20130115T133000Z\nend:vcalendar\n",
            true, 1}, // byte-order mark, lower case
        {"BEGIN:VCALENDAR\r\nDTSTART:20130115T133000Z\r\nEND:VCALENDAR\r\n\r\n  \r\n", true, 1},
        // cut short: the events before the cut are not the whole calendar
        {"BEGIN:VCALENDAR\r\nDTSTART:20130115T133000Z\r\n", false, 0},
        {"BEGIN:VCALENDAR\r\nDTSTART:20130115T133000Z\r\nEND:VEVENT\r\n", false, 0},
        {"BEGIN:VCALENDAR\r\nDTSTART:20130115T133000Z\r\nEND:VCALEN", false, 0},
        {"BEGIN:VCALENDAR\r\nDTSTART:20130115T133000Z\r\nDTSTART:201302", false, 0},
        {"<!DOCTYPE html><html><body>Service page</body></html>", false, 0},
        {"<html>\nBEGIN:VCALENDAR\nDTSTART:20130115T133000Z\n", false, 0},
        {"DTSTART:20130115T133000Z\r\n", false, 0},
        {"", false, 0},
        {"\r\n\r\n", false, 0},
    };
    for (const Case &c : cases) {
        QString error;
        const QVariant read = ScheduleSerializationFilter::resultReader()(QByteArray(c.body), error);
        // A valid result and an empty error must go together. The record count alone can't tell an
        // empty calendar from a rejected answer, since an invalid variant also converts to an
        // empty list.
        EXPECT_EQ(read.isValid(), c.calendar) << c.body;
        EXPECT_EQ(error.isEmpty(), c.calendar) << c.body;
        EXPECT_EQ(read.value<ScheduleSerializationFilter::Schedules>().size(), c.records) << c.body;
    }
}
