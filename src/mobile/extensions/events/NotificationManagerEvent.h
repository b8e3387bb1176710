#pragma once

#include "platform/Event.h"

// A tapped local notification, announced on the notification bridge only.
class NotificationManagerEvent : public Event
{
public:
    static constexpr QLatin1String NOTIFICATION_SELECTED {"notificationSelected"};

    explicit NotificationManagerEvent(const QString &type, int id, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable)
        , id(id)
    {
    }

    int id; // the tapped notification's identifier (an indicator's dbId)
};
