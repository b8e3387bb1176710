/*
 * Requests a notification update or reports its success or failure by type, with a list of
 * indicators as payload.
 */
#pragma once

#include "platform/Event.h"
#include <QList>
#include <QSharedPointer>

class IndicatorVO;
class NotificationEvent : public Event
{
public:
    static constexpr QLatin1String UPDATE_NOTIFICATIONS {"updateNotifications"};
    static constexpr QLatin1String UPDATE_NOTIFICATIONS_SUCCESS {"updateNotificationsSuccess"};
    static constexpr QLatin1String UPDATE_NOTIFICATIONS_FAIL {"updateNotificationsFail"};

    // The list is the event's own, but its elements are shared pointers: a change to an indicator
    // shows through the event too.
    explicit NotificationEvent(const QString &type, QList<QSharedPointer<IndicatorVO>> indicators = {},
        bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable)
        , indicators(std::move(indicators))
    {
    }

    // The indicators that get a local notification (possibly none).
    QList<QSharedPointer<IndicatorVO>> indicators;
};
