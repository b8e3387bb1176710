#pragma once

#include <QLatin1String>
#include <QStringView>

// Keys of the lookup lists that a history document gives each indicator.
class IndicatorHistoryDataTypes
{
public:
    static constexpr QLatin1String UNITS {"units"};
    static constexpr QLatin1String TIME_PERIODS {"timePeriods"};
    static constexpr QLatin1String ADJUSTED {"adjusted"};
    static constexpr QLatin1String GEO_LEVEL {"geoLevel"};

    // Values of the "adjusted" list: "yes" or "1" is the seasonally adjusted variant, "no" or
    // "0" the other one.
    static bool isAdjustedValue(QStringView value) { return value == u"yes" || value == u"1"; }
    static bool isNotAdjustedValue(QStringView value) { return value == u"no" || value == u"0"; }
};
