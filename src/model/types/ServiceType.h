/*
 * Fixes the spelling of the service type keys in one place, as compile-time Latin-1 constants that
 * compare with a QString without a conversion.
 */
#pragma once

#include <QLatin1String>

// Keys of a configured service's `type`.
struct ServiceType
{
    static constexpr QLatin1String INDICATOR_SERVICE {"indicators"};
    static constexpr QLatin1String HISTORICAL_DATA_SERVICE {"historical"};
    static constexpr QLatin1String MAP_EXTERNALS_TO_INDICATOR_DBID {"mapExternalsToIndicatorDbId"};
    static constexpr QLatin1String ADD_SUBSCRIPTION {"addSubscription"};
    static constexpr QLatin1String SUBSCRIBER_TOPICS {"subscriberTopics"};
};
