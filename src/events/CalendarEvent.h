/*
 * Tags a calendar action with its type and an untyped payload, which each handler has to convert
 * according to that type.
 */
#pragma once

#include "platform/Event.h"
#include <QVariant>
class CalendarEvent : public Event
{
public:
    static constexpr QLatin1String NEXT_MONTH_SELECTED {"nextMonthSelected"};
    static constexpr QLatin1String PREVIOUS_MONTH_SELECTED {"previousMonthSelected"};
    static constexpr QLatin1String DATE_SELECTED {"dateSelected"};
    static constexpr QLatin1String SCHEDULE_SELECTED {"scheduleSelected"};
    static constexpr QLatin1String ADD_EVENT {"addEvent"};

    // Without a payload, data is an invalid QVariant, so a handler of a type sent that way must
    // not count on a converted value.
    explicit CalendarEvent(const QString &type, QVariant data = {}, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable)
        , data(std::move(data))
    {
    }

    // For "addEvent": the ScheduleVO of one release.
    QVariant data;
};
