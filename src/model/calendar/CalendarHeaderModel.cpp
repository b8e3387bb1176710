/*
 * Builds the title and decides whether going back is allowed, then turns taps into events for
 * whoever listens on the header.
 */
#include "CalendarHeaderModel.h"

#include "events/CalendarEvent.h"
#include "platform/Clock.h"

#include <QLocale>

QString CalendarHeaderModel::monthName(int month)
{
    // English names on every device, as the app's other date texts.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return month >= 0 && month < 12 ? english.monthName(month + 1, QLocale::LongFormat) : QString();
}

void CalendarHeaderModel::setMonthAndYear(int month, int year)
{
    m_title = monthName(month) + u' ' + QString::number(year).rightJustified(4, u'0');
    const QDate today = Clock::now().toLocalTime().date();
    // Months counted on one scale, so year ends need no special case: December 2024 is 24299,
    // January 2025 is 24300.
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
