#pragma once

#include "platform/Event.h"
#include <QVariant>
class CommandEvent : public Event
{
public:
    static constexpr QLatin1String CHECK_FOR_DATA_REFRESH {"checkForDataRefresh"};

    explicit CommandEvent(const QString &type, QVariant data = {}, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable)
        , data(std::move(data))
    {
    }

    // For "checkForDataRefresh": true at the end of the first start-up pass, false on re-invocation.
    QVariant data;
};
