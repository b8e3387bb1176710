#pragma once

#include "platform/Event.h"

#include <QVariant>

// A date-range button's tap on the trend screen's bar; `data` is the range's point count as
// text. Raised on the bar (the QML signal of the same name) and handled by its screen.
class DateRangeSelectedEvent : public Event
{
public:
    static constexpr QLatin1String DATE_RANGE_SELECTED {"dateRangeSelected"};

    explicit DateRangeSelectedEvent(
        const QString &type, QVariant data = {}, bool bubbles = true, bool cancelable = false)
        : Event(type, bubbles, cancelable)
        , data(std::move(data))
    {
    }

    QVariant data;
};
