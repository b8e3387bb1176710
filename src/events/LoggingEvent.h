/*
 * Carries a text under an event type; the text is empty when the sender gives none.
 */
#pragma once

#include "platform/Event.h"

class LoggingEvent : public Event
{
public:
    static constexpr QLatin1String LOG_EVENT {"logEvent"};

    // Always bubbling and cancelable.
    explicit LoggingEvent(const QString &type, QString data = {})
        : Event(type, true, true)
        , data(std::move(data))
    {
    }

    QString data;
};
