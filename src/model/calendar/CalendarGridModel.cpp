/*
 * Lays a month over a fixed set of cells, works out their geometry and keeps one selected date.
 * setMonthAndYear dates the cells, then attachReleases fills them by m_offset, the index of the
 * cell for the 1st. A cell's select signal leads to daySelected, which stores its date, deselects
 * the others and emits change.
 */
#include "CalendarGridModel.h"

#include <algorithm>

namespace {
bool sameDay(const QDateTime &a, const QDateTime &b)
{
    // An invalid date, as a blank cell has, matches nothing, not even another invalid one.
    return a.isValid() && b.isValid() && a.toLocalTime().date() == b.toLocalTime().date();
}
} // namespace

CalendarGridModel::CalendarGridModel(QObject *parent)
    : QObject(parent)
{
    m_days.reserve(CELLS);
    for (int i = 0; i < CELLS; ++i) {
        auto *day = new DayModel(i, COLUMNS, this);
        connect(day, &DayModel::select, this, [this, day] { daySelected(day); });
        m_days.append(day);
    }
}

int CalendarGridModel::daysInMonth(int month, int year)
{
    return QDate(year, month + 1, 1).daysInMonth();
}

int CalendarGridModel::firstWeekday(int month, int year)
{
    return QDate(year, month + 1, 1).dayOfWeek() % 7; // Qt counts Monday 1 ... Sunday 7
}

int CalendarGridModel::rowsFor(int month, int year)
{
    // A 31-day month starting on Friday needs 5 + 31 = 36 cells, so a sixth row; the most is 6 +
    // 31 = 37 of 42.
    return firstWeekday(month, year) + daysInMonth(month, year) > (MAX_ROWS - 1) * COLUMNS ? MAX_ROWS : MAX_ROWS - 1;
}

qreal CalendarGridModel::cellWidth(qreal gridWidth)
{
    return std::max<qreal>(0, (gridWidth - (COLUMNS + 1) * PADDING) / COLUMNS);
}

qreal CalendarGridModel::cellHeight(qreal gridWidth)
{
    return cellWidth(gridWidth) / RATIO;
}

QRectF CalendarGridModel::cellRect(int index, qreal gridWidth)
{
    const qreal w = cellWidth(gridWidth);
    const qreal h = cellHeight(gridWidth);
    const int column = index % COLUMNS;
    const int row = index / COLUMNS;
    return {PADDING + (w + PADDING) * column, PADDING + (h + PADDING) * row, w, h};
}

qreal CalendarGridModel::gridHeight(qreal gridWidth, int rows)
{
    return PADDING + (cellHeight(gridWidth) + PADDING) * rows;
}

QRectF CalendarGridModel::markerRect(qreal cellWidth, qreal cellHeight)
{
    const qreal inset = std::max(cellWidth, cellHeight) / 18;
    const qreal w = cellWidth / 6;
    const qreal h = cellHeight / 6;
    return {cellWidth - inset - w, cellHeight - inset - h, w, h};
}

void CalendarGridModel::setMonthAndYear(int month, int year)
{
    m_month = month;
    m_year = year;
    m_offset = firstWeekday(month, year);
    const int length = daysInMonth(month, year);
    m_rowCount = rowsFor(month, year);
    for (DayModel *day : std::as_const(m_days)) {
        const int i = day->index();
        // With offset 3 and 30 days, cells 3 to 32 carry the 1st to the 30th.
        const bool inMonth = i >= m_offset && i < m_offset + length;
        // startOfDay: where summer time begins at midnight, 00:00 does not exist.
        day->setDate(inMonth ? QDate(year, month + 1, i - m_offset + 1).startOfDay() : QDateTime());
        day->clear();
    }
    attachReleases();
    emit monthChanged();
    // Dated first, then selected, so that the selection chain never sees half a month.
    for (DayModel *day : std::as_const(m_days))
        day->setSelected(sameDay(day->date(), m_selectedDate));
}

void CalendarGridModel::setSchedules(const ScheduleList &schedules)
{
    for (DayModel *day : std::as_const(m_days))
        day->clear();
    m_schedules = schedules;
    // Before the first month there is no offset to place by; setMonthAndYear attaches the kept
    // list.
    if (m_year != 0)
        attachReleases();
}

// Only appends, so both callers empty the cells first. With offset 3, a release on the 10th goes
// to cell 12.
void CalendarGridModel::attachReleases()
{
    for (const auto &release : std::as_const(m_schedules)) {
        if (!release || !release->releaseDate().isValid())
            continue;
        const QDate local = release->releaseDate().toLocalTime().date();
        if (local.year() == m_year && local.month() == m_month + 1)
            m_days.at(m_offset + local.day() - 1)->appendRelease(release);
    }
}

void CalendarGridModel::setCurrentDate(const QDateTime &date)
{
    // Kept even when no cell has the day, so that setMonthAndYear can select it later.
    m_selectedDate = date;
    if (DayModel *day = cellOf(date))
        day->setSelected(true);
}

DayModel *CalendarGridModel::cellOf(const QDateTime &date) const
{
    for (DayModel *day : m_days)
        if (sameDay(day->date(), date))
            return day;
    return nullptr;
}

void CalendarGridModel::daySelected(DayModel *selected)
{
    // The cell's date is the start of the local day, so a time given to setCurrentDate is dropped
    // here.
    m_selectedDate = selected->date();
    // Deselecting emits no select, so this does not re-enter.
    for (DayModel *day : std::as_const(m_days))
        if (day != selected)
            day->setSelected(false);
    emit change();
}
