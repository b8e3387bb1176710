#pragma once

#include <QLatin1String>

// Source keys that code compares.
struct ServiceSource
{
    static constexpr QLatin1String QUORVEL {"quorvel"};
    static constexpr QLatin1String GOV_DELIVERY {"govdelivery"};
};
