#pragma once

#include <QLatin1String>

// Keys of the lookup lists that a history document gives each indicator.
class IndicatorHistoryDataTypes
{
public:
    static constexpr QLatin1String UNITS {"units"};
    static constexpr QLatin1String TIME_PERIODS {"timePeriods"};
    static constexpr QLatin1String ADJUSTED {"adjusted"};
    static constexpr QLatin1String GEO_LEVEL {"geoLevel"};
};
