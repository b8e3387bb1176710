/*
 * Names the steps of start-up, from loading the configuration to the final completion. The type is
 * the whole message, as no result or error is attached.
 */
#pragma once

#include "platform/Event.h"

class StartUpEvent : public Event
{
public:
    /* First load and reload have separate request and completion types, so a handler can tell the
       two passes apart. */
    static constexpr QLatin1String LOAD_CONFIG {"loadConfig"};
    static constexpr QLatin1String RELOAD_CONFIG {"reloadConfig"};
    static constexpr QLatin1String LOAD_INDICATORS {"loadIndicators"};
    static constexpr QLatin1String LOAD_INDICATOR_HISTORY {"loadIndicatorHistory"};
    static constexpr QLatin1String LOAD_SCHEDULES {"loadSchedules"};
    /* Unlike the configuration, indicator and schedule loads, this request has no completion type
       in this class. */
    static constexpr QLatin1String LOAD_SUBSCRIPTION_SERVICE {"loadSubscriptionService"};
    static constexpr QLatin1String CONFIG_LOAD_COMPLETE {"configLoadComplete"};
    static constexpr QLatin1String CONFIG_RELOAD_COMPLETE {"configReloadComplete"};
    static constexpr QLatin1String INDICATOR_LOAD_COMPLETE {"indicatorLoadComplete"};
    static constexpr QLatin1String SCHEDULE_LOAD_COMPLETE {"scheduleLoadComplete"};
    static constexpr QLatin1String START_UP_COMPLETE {"startUpComplete"};

    explicit StartUpEvent(const QString &type, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable)
    {
    }
};
