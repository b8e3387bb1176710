/*
 * The tests drive the month calendar through its models and compare cells, markers, titles and
 * dates with known months. CalendarModel joins a header and a grid: updateView opens it on the
 * clock's month, month changes reach both parts, and a tapped day comes back as the current date.
 * Releases go in as a list and are attached to the cell of their local day. The clock and the time
 * zone are global, so a test that depends on one sets it before building dates or models.
 */
#include "TempStorage.h"
#include "TimeZoneGuard.h"
#include "events/CalendarEvent.h"
#include "model/ScheduleListModel.h"
#include "model/calendar/CalendarGridModel.h"
#include "model/calendar/CalendarHeaderModel.h"
#include "model/calendar/CalendarModel.h"
#include "platform/Clock.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTimeZone>
#include <gtest/gtest.h>

// The month calendar's logic without QtQuick: grid placement, markers by device-local day,
// the header's arrows and the selection through month changes.
namespace {

QSharedPointer<ScheduleVO> releaseAt(const QDateTime &when, int dbId = 1)
{
    auto vo = QSharedPointer<ScheduleVO>::create();
    vo->setDbId(dbId);
    vo->setReleaseDate(when);
    return vo;
}

// Months count from 1 here, as in QDate, while the calendar models count from 0. The result is in
// device time, so it depends on the zone in force when it is used.
QDateTime local(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Dated cells as "index:day", blank cells left out.
QStringList datedCells(const CalendarGridModel &grid)
{
    QStringList out;
    for (const DayModel *day : grid.days())
        if (!day->isBlank())
            out << QStringLiteral("%1:%2").arg(day->index()).arg(day->label());
    return out;
}

// A cell counts once however many releases it holds, and the days come out in grid order, not in
// list order.
QList<int> markedDays(const CalendarGridModel &grid)
{
    QList<int> out;
    for (const DayModel *day : grid.days())
        if (day->hasReleases())
            out << day->date().date().day();
    return out;
}

// Gives cell indexes, not days: with March 2014 beginning at cell 6, the 20th is cell 6 + 19 = 25.
QList<int> selectedCells(const CalendarGridModel &grid)
{
    QList<int> out;
    for (const DayModel *day : grid.days())
        if (day->selected())
            out << day->index();
    return out;
}

class MonthCalendarTest : public TempStorageTest
{
};

} // namespace

TEST_F(MonthCalendarTest, PlacesTheMonthByItsFirstWeekdayInFiveOrSixRows)
{
    struct Case
    {
        const char *name;
        int month, year; // month 0-11
        // The offset counts blank cells before day 1, with Sunday as 0. The last cell is offset +
        // days - 1, so 6 + 31 - 1 = 36, which lies in the sixth row. Rows never drop below five:
        // the February of 28 days would fit in four.
        int offset, days, lastCell, rows;
    };
    const Case cases[] = {
        {"28-day February beginning on a Sunday", 1, 2015, 0, 28, 27, 5},
        {"31-day month beginning on a Saturday", 2, 2014, 6, 31, 36, 6},
        {"30-day month beginning on a Saturday", 10, 2014, 6, 30, 35, 6},
        {"30-day month beginning on a Sunday", 8, 2013, 0, 30, 29, 5},
        {"31-day month beginning on a Friday", 7, 2014, 5, 31, 35, 6},
        {"31-day month beginning on a Thursday", 4, 2014, 4, 31, 34, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CalendarGridModel grid;
        grid.setMonthAndYear(c.month, c.year);
        EXPECT_EQ(CalendarGridModel::firstWeekday(c.month, c.year), c.offset);
        EXPECT_EQ(grid.rowCount(), c.rows);
        const QStringList dated = datedCells(grid);
        ASSERT_EQ(dated.size(), c.days);
        EXPECT_EQ(dated.first(), QStringLiteral("%1:1").arg(c.offset));
        EXPECT_EQ(dated.last(), QStringLiteral("%1:%2").arg(c.lastCell).arg(c.days));
        // The month goes from 0-11 to the 1-12 of QDate, and a cell's date is local midnight.
        EXPECT_EQ(grid.day(c.offset)->date(), local(c.year, c.month + 1, 1));
        // Goes through all cells, including those of a row that is not shown, so blanks are
        // checked on both sides of the month.
        for (int i = 0; i < CalendarGridModel::CELLS; ++i)
            EXPECT_EQ(grid.day(i)->isBlank(), i < c.offset || i > c.lastCell) << i;
    }
}

TEST_F(MonthCalendarTest, FebruaryFollowsTheLeapYearRule)
{
    EXPECT_EQ(CalendarGridModel::daysInMonth(1, 2012), 29); // divisible by 4, not by 100
    EXPECT_EQ(CalendarGridModel::daysInMonth(1, 2000), 29); // divisible by 400
    EXPECT_EQ(CalendarGridModel::daysInMonth(1, 1900), 28); // divisible by 100, not by 400
    EXPECT_EQ(CalendarGridModel::daysInMonth(1, 2013), 28);
    for (int month : {3, 5, 8, 10})
        EXPECT_EQ(CalendarGridModel::daysInMonth(month, 2013), 30) << month;
    for (int month : {0, 2, 4, 6, 7, 9, 11})
        EXPECT_EQ(CalendarGridModel::daysInMonth(month, 2013), 31) << month;
}

TEST_F(MonthCalendarTest, LaysCellsOutFromTheGridWidth)
{
    // Seven columns of 51 with a gap of 1 after each, plus 1 at the left edge, fill the width
    // exactly: 7 * 52 + 1 = 365.
    const qreal W = 365; // w = 51, h = 51 / 1.07
    const qreal h = 51 / 1.07;
    EXPECT_DOUBLE_EQ(CalendarGridModel::cellWidth(W), 51);
    EXPECT_DOUBLE_EQ(CalendarGridModel::cellHeight(W), h);
    // Cells run row by row, so the column is index % 7 and the row is index / 7. Index 41 gives
    // column 6, row 5, the last cell of a sixth row.
    EXPECT_EQ(CalendarGridModel::cellRect(0, W), QRectF(1, 1, 51, h));
    EXPECT_EQ(CalendarGridModel::cellRect(9, W), QRectF(1 + 52 * 2, 1 + (h + 1), 51, h)); // column 2, row 1
    EXPECT_EQ(CalendarGridModel::cellRect(41, W), QRectF(1 + 52 * 6, 1 + (h + 1) * 5, 51, h));
    // Each row adds its height and one gap, and the leading 1 is the top edge.
    EXPECT_DOUBLE_EQ(CalendarGridModel::gridHeight(W, 5), 1 + (h + 1) * 5);
    EXPECT_DOUBLE_EQ(CalendarGridModel::gridHeight(W, 6), 1 + (h + 1) * 6);
    // A sixth of the cell, set in by max(w, h) / 18 from the right and bottom.
    const QRectF marker = CalendarGridModel::markerRect(54, 36);
    // For 54 by 36 the marker is 9 by 6 and the inset is 54 / 18 = 3, which puts its corner at 42,
    // 27.
    EXPECT_EQ(marker, QRectF(54 - 3 - 9, 36 - 3 - 6, 9, 6));
}

TEST_F(MonthCalendarTest, MarksReleasesOnTheirDeviceLocalDay)
{
    // The same universal instants, seen east and west of universal time.
    const QDateTime lateOnMarch31 = QDateTime(QDate(2014, 3, 31), QTime(22, 0), QTimeZone::utc());
    struct Case
    {
        const char *zone;
        // Only the fixed instant moves between these days. The releases built with local() keep
        // their day in both zones.
        int marchDay, aprilDay; // where the instant falls, 0 for not in that month
    };
    const Case cases[] = {
        {"Asia/Tokyo", 0, 1}, // 1 April 07:00
        {"America/Los_Angeles", 31, 0}, // 31 March 15:00
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        // Must come before the releases are built, since their local times are read in the zone of
        // this guard.
        TimeZoneGuard zone(c.zone);
        // 23:30 device time on 31 March, twice on 5 March, and the instant above.
        const auto first = releaseAt(local(2014, 3, 5, 8, 30), 1);
        const auto second = releaseAt(local(2014, 3, 5, 10, 0), 2);
        const auto lateLocal = releaseAt(local(2014, 3, 31, 23, 30), 3);
        const auto instant = releaseAt(lateOnMarch31, 4);
        CalendarGridModel grid;
        // The two releases of 5 March are kept apart in the list, so the check below shows that a
        // cell gathers them in list order.
        grid.setSchedules({first, lateLocal, instant, second});
        grid.setMonthAndYear(2, 2014);
        // 1 March 2014 is a Saturday in every zone: weekdays follow the local calendar.
        EXPECT_EQ(grid.day(6)->label(), "1");
        EXPECT_EQ(markedDays(grid), QList<int>({5, 31})); // the instant, if in March, is on the 31st too
        // Day d of March sits at cell 6 + d - 1, so this is the 31st. It holds the instant in Los
        // Angeles but not in Tokyo.
        EXPECT_EQ(grid.day(6 + 30)->data().contains(instant), c.marchDay == 31);
        const DayModel *fifth = grid.day(6 + 4);
        EXPECT_EQ(fifth->data(), DayModel::ScheduleList({first, second})); // list order, one cell
        EXPECT_TRUE(grid.day(6 + 30)->data().contains(lateLocal));

        grid.setMonthAndYear(3, 2014); // April 2014 begins on a Tuesday
        // The release at 23:30 on 31 March must not spill into April in either zone.
        EXPECT_EQ(markedDays(grid), c.aprilDay ? QList<int> {c.aprilDay} : QList<int> {});
        if (c.aprilDay) {
            // A Tuesday start means two blank cells, so cell 2 is 1 April.
            EXPECT_EQ(grid.day(2)->data(), DayModel::ScheduleList({instant}));
        }
    }
}

TEST_F(MonthCalendarTest, ReplacingTheReleasesMovesTheMarkers)
{
    CalendarGridModel grid;
    grid.setSchedules({releaseAt(local(2014, 3, 5, 8, 30))});
    EXPECT_TRUE(markedDays(grid).isEmpty()); // no month yet: kept for later
    grid.setMonthAndYear(2, 2014);
    EXPECT_EQ(markedDays(grid), QList<int>({5}));
    // The April release is in the list but leaves no mark while March is shown, and the 5th loses
    // its marker.
    grid.setSchedules({releaseAt(local(2014, 3, 12, 8, 30)), releaseAt(local(2014, 4, 2, 8, 30))});
    EXPECT_EQ(markedDays(grid), QList<int>({12}));
    grid.setSchedules({});
    EXPECT_TRUE(markedDays(grid).isEmpty());
}

TEST_F(MonthCalendarTest, HeaderNamesTheMonthAndNeverGoesBackPastTheCurrentMonth)
{
    // The clock decides which month is current, and so where going back has to stop.
    Clock::setFixed(local(2013, 12, 10, 9, 0));
    CalendarModel calendar;
    calendar.updateView();
    CalendarHeaderModel &header = *calendar.header();
    EXPECT_EQ(header.title(), "December 2013");
    EXPECT_FALSE(header.previousVisible());

    QStringList events;
    for (auto type : {CalendarEvent::PREVIOUS_MONTH_SELECTED, CalendarEvent::NEXT_MONTH_SELECTED})
        header.addEventListener(type, [&events](const Event &e) { events << e.type(); });
    header.previousTapped(); // hidden: nothing
    // Months count from 0, so 11 is still December.
    EXPECT_EQ(calendar.shownMonth(), 11);

    header.nextTapped();
    EXPECT_EQ(header.title(), "January 2014");
    EXPECT_TRUE(header.previousVisible());
    header.nextTapped();
    EXPECT_EQ(header.title(), "February 2014");
    header.previousTapped();
    header.previousTapped();
    EXPECT_EQ(header.title(), "December 2013");
    EXPECT_FALSE(header.previousVisible());
    // Four events for five taps: the tap on the hidden arrow sends none.
    EXPECT_EQ(events,
        QStringList({"nextMonthSelected", "nextMonthSelected", "previousMonthSelected", "previousMonthSelected"}));

    // An earlier month than the clock's also hides it.
    header.setMonthAndYear(5, 2013);
    EXPECT_FALSE(header.previousVisible());
    for (int month = 0; month < 12; ++month)
        EXPECT_FALSE(CalendarHeaderModel::monthName(month).isEmpty());
    EXPECT_EQ(CalendarHeaderModel::monthName(8), "September");
}

TEST_F(MonthCalendarTest, OpensOnTodayAndKeepsTheSelectedDayThroughMonthChanges)
{
    Clock::setFixed(local(2014, 3, 10, 15, 45));
    CalendarModel calendar;
    // Until updateView runs, the current date is the clock's own time, hours included.
    EXPECT_EQ(calendar.currentDate(), local(2014, 3, 10, 15, 45)); // before the first redraw
    QSignalSpy changes(&calendar, &CalendarModel::change);
    calendar.updateView();
    CalendarGridModel &grid = *calendar.grid();
    EXPECT_EQ(calendar.currentDate(), local(2014, 3, 10)); // today at local midnight
    EXPECT_EQ(selectedCells(grid), QList<int>({6 + 9}));
    // Only a lower bound: opening may report more than one change, while the tap below must report
    // exactly one.
    EXPECT_GE(changes.size(), 1);

    // A tap on 20 March selects it alone.
    changes.clear();
    grid.day(6 + 19)->tap();
    EXPECT_EQ(calendar.currentDate(), local(2014, 3, 20));
    EXPECT_EQ(selectedCells(grid), QList<int>({6 + 19}));
    EXPECT_EQ(changes.size(), 1);

    // April: nothing selected, the date stays; back in March 20 March is selected again.
    calendar.nextMonth();
    EXPECT_EQ(calendar.shownMonth(), 3);
    // The selection belongs to a date and not to a cell position, so the same index in April is
    // not selected.
    EXPECT_TRUE(selectedCells(grid).isEmpty());
    EXPECT_EQ(calendar.currentDate(), local(2014, 3, 20));
    calendar.previousMonth();
    EXPECT_EQ(selectedCells(grid), QList<int>({6 + 19}));
    EXPECT_EQ(calendar.currentDate(), local(2014, 3, 20));

    // A blank cell takes no tap.
    changes.clear();
    ASSERT_TRUE(grid.day(0)->isBlank());
    grid.day(0)->tap();
    EXPECT_EQ(changes.size(), 0);
    EXPECT_EQ(selectedCells(grid), QList<int>({6 + 19}));
    EXPECT_EQ(calendar.currentDate(), local(2014, 3, 20));

    // Setting the grid's date selects the cell that carries it.
    grid.setCurrentDate(local(2014, 3, 2, 11, 0));
    EXPECT_EQ(selectedCells(grid), QList<int>({6 + 1}));
    // The time of day is dropped to midnight, and a date set on the grid also becomes the
    // calendar's.
    EXPECT_EQ(calendar.currentDate(), local(2014, 3, 2));
}

TEST_F(MonthCalendarTest, YearChangesBothWays)
{
    // One minute before the new year, so the step from month 11 to month 0 has to raise the year
    // as well.
    Clock::setFixed(local(2013, 12, 31, 23, 59));
    CalendarModel calendar;
    calendar.updateView();
    calendar.nextMonth();
    EXPECT_EQ(calendar.shownMonth(), 0);
    EXPECT_EQ(calendar.shownYear(), 2014);
    calendar.previousMonth();
    EXPECT_EQ(calendar.shownMonth(), 11);
    EXPECT_EQ(calendar.shownYear(), 2013);
}

TEST_F(MonthCalendarTest, FollowsEveryReplacementOfItsReleaseList)
{
    Clock::setFixed(local(2014, 3, 10, 9, 0));
    ScheduleListModel list;
    // Watches the model's signals and stops the run at once if a reset or row change breaks the
    // item model contract.
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.setList({releaseAt(local(2014, 3, 14, 8, 30))});
    CalendarModel calendar;
    // Handed over once; the later setList calls reach the calendar through the list itself, with
    // no new updateView.
    calendar.setSchedules(&list);
    calendar.updateView();
    EXPECT_EQ(markedDays(*calendar.grid()), QList<int>({14}));
    list.setList({releaseAt(local(2014, 3, 21, 8, 30)), releaseAt(local(2014, 3, 3, 8, 30))});
    EXPECT_EQ(markedDays(*calendar.grid()), QList<int>({3, 21}));
    // Taking the list away clears the markers and leaves the calendar without releases.
    calendar.setSchedules(nullptr);
    EXPECT_TRUE(markedDays(*calendar.grid()).isEmpty());
}
