/*
 * Reports a failure by its type alone: no message, cause or failed item travels with it, so a
 * handler can only tell failures apart by the constant.
 */
#pragma once

#include "platform/Event.h"

class ErrorEvent : public Event
{
public:
    static constexpr QLatin1String EMAIL_SUBSCRIPTION_FAILURE {"emailSubscriptionFailure"};
    static constexpr QLatin1String SMS_SUBSCRIPTION_FAILURE {"smsSubscriptionFailure"};
    // The text is shorter than the constant's name, here and in the next line; a listener
    // registered with a literal must match the text.
    static constexpr QLatin1String NO_NETWORK_CONNECTION_DATA_INITIAL_LOAD {"noConnectionDataInitialLoad"};
    static constexpr QLatin1String NO_NETWORK_CONNECTION_DATA_UPDATE {"noConnectionDataUpdate"};
    static constexpr QLatin1String NO_NETWORK_CONNECTION {"noNetworkConnection"};
    // These two share one type: an event raised under either reaches handlers of both.
    static constexpr QLatin1String ERROR_DOWNLOADING_INDICATOR_DATA {"errorDownloadingData"};
    static constexpr QLatin1String ERROR_DOWNLOADING_SCHEDULE_DATA {"errorDownloadingData"};
    static constexpr QLatin1String FATAL_ERROR_DOWNLOADING_DATA {"fatalErrorDownloadingData"};
    static constexpr QLatin1String ERROR_LOADING_DATA_FROM_DATABASE {"errorLoadingDataFromDatabase"};

    // Bubbling is off unless the caller asks for it.
    explicit ErrorEvent(const QString &type, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable)
    {
    }
};
