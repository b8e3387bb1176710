#pragma once

#include <QLatin1String>

// The kinds the overlay pop-up's open() accepts.
struct PopupType
{
    static constexpr QLatin1String LOADER {"loader"};
    static constexpr QLatin1String NOTICE {"notice"};
    static constexpr QLatin1String ERROR {"error"};
};
