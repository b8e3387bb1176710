/*
 * Marks schedule requests and their completion by type only. It holds no schedules, so a handler
 * of a completion has to fetch the data itself.
 */
#pragma once

#include "platform/Event.h"

class ScheduleEvent : public Event
{
public:
    static constexpr QLatin1String UPDATE_LOCAL_SCHEDULES {"updateLocalSchedules"};
    static constexpr QLatin1String GET_LOCAL_SCHEDULES {"getLocalSchedules"};
    static constexpr QLatin1String GET_LOCAL_SCHEDULES_COMPLETE {"getLocalSchedulesComplete"};
    static constexpr QLatin1String SAVE_SCHEDULES_COMPLETE {"saveSchedulesComplete"};
    static constexpr QLatin1String UPDATE_REMOTE_SCHEDULES {"updateRemoteSchedules"};
    static constexpr QLatin1String REMOTE_SCHEDULE_UPDATE_COMPLETE {"remoteScheduleUpdateComplete"};

    /* Every type is built the same way, with bubbling and cancelling off by default. */
    explicit ScheduleEvent(const QString &type, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable)
    {
    }
};
