#pragma once

#include <QString>

// The fixed table of the regions that history documents carry. Names match exactly.
class RegionMapper
{
public:
    // Null for a name outside the table.
    static QString getAbbreviationForRegion(const QString &region);
    // 24-bit RGB; 0 for a name outside the table.
    static uint getColorForRegion(const QString &region);
    // Icon paths for 160, 240 and 320 dpi; null for a name outside the table.
    static QString getLdpiIconForRegion(const QString &region);
    static QString getMdpiIconForRegion(const QString &region);
    static QString getHdpiIconForRegion(const QString &region);
};
