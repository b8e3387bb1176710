/*
 * Holds the shown month and drives header and grid from it. Arrow events step the month and call
 * updateView; the grid's change comes back through gridChanged, which copies the selected date.
 * Schedules pass straight through to the grid.
 */
#include "CalendarModel.h"

#include "events/CalendarEvent.h"
#include "model/ScheduleListModel.h"
#include "platform/Clock.h"

CalendarModel::CalendarModel(QObject *parent)
    : QObject(parent)
{
    const QDateTime now = Clock::now().toLocalTime();
    m_month = now.date().month() - 1;
    m_year = now.date().year();
    m_currentDate = now;
    // No cell is dated yet, so this only stores the date; the first updateView selects today's
    // cell.
    m_grid.setCurrentDate(now);
    m_header.on(CalendarEvent::PREVIOUS_MONTH_SELECTED, this, &CalendarModel::previousMonth);
    m_header.on(CalendarEvent::NEXT_MONTH_SELECTED, this, &CalendarModel::nextMonth);
    connect(&m_grid, &CalendarGridModel::change, this, &CalendarModel::gridChanged);
}

void CalendarModel::setSchedules(ScheduleListModel *schedules)
{
    if (schedules == m_schedules)
        return;
    // Otherwise the former list would still trigger passSchedules.
    disconnect(m_schedulesReset);
    m_schedules = schedules;
    if (schedules)
        m_schedulesReset = connect(schedules, &ScheduleListModel::listChanged, this, &CalendarModel::passSchedules);
    passSchedules();
    emit schedulesChanged();
}

void CalendarModel::passSchedules()
{
    m_grid.setSchedules(m_schedules ? m_schedules->list() : CalendarGridModel::ScheduleList());
}

void CalendarModel::updateView()
{
    // The header goes first: selecting a cell in the grid can already emit change.
    m_header.setMonthAndYear(m_month, m_year);
    m_grid.setMonthAndYear(m_month, m_year);
    emit change();
}

void CalendarModel::previousMonth()
{
    if (m_month == 0) {
        m_month = 11;
        --m_year;
    } else {
        --m_month;
    }
    updateView();
}

void CalendarModel::nextMonth()
{
    if (m_month == 11) {
        m_month = 0;
        ++m_year;
    } else {
        ++m_month;
    }
    updateView();
}

void CalendarModel::gridChanged()
{
    // Tapping the selected day again leaves the date equal, so only change is emitted.
    if (m_grid.currentDate() != m_currentDate) {
        m_currentDate = m_grid.currentDate();
        emit currentDateChanged();
    }
    emit change();
}
