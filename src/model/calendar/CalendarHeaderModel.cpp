#include "CalendarHeaderModel.h"

#include "events/CalendarEvent.h"
#include "platform/Clock.h"

#include <array>

QString CalendarHeaderModel::monthName(int month)
{
    static const std::array<const char *, 12> names {"January", "February", "March", "April", "May", "June", "July",
        "August", "September", "October", "November", "December"};
    return month >= 0 && month < 12 ? QString::fromLatin1(names[size_t(month)]) : QString();
}

void CalendarHeaderModel::setMonthAndYear(int month, int year)
{
    m_title = monthName(month) + u' ' + QString::number(year).rightJustified(4, u'0');
    const QDate today = Clock::now().toLocalTime().date();
    m_previousVisible = year * 12 + month > today.year() * 12 + (today.month() - 1);
    emit monthChanged();
}

void CalendarHeaderModel::previousTapped()
{
    if (m_previousVisible)
        dispatchEvent(CalendarEvent(CalendarEvent::PREVIOUS_MONTH_SELECTED));
}

void CalendarHeaderModel::nextTapped()
{
    dispatchEvent(CalendarEvent(CalendarEvent::NEXT_MONTH_SELECTED));
}
