#pragma once

#include "model/vo/IndicatorDataPointVO.h"

#include <QString>
#include <cmath>

// Monthly history points for charts: `count` points of one region and variant from
// "Jan2010" on, on a gentle wave around `base`.
inline IndicatorDataPoints chartSeries(
    const QString &region, int count, double base, double swing, bool adjusted = true, const QString &unit = "K")
{
    static const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QList<IndicatorDataPointVO> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        IndicatorDataPointVO p;
        p.geoLevel = region;
        p.adjusted = adjusted;
        p.unit = unit;
        p.timePeriod = QString::fromLatin1(months[i % 12]) + QString::number(2010 + i / 12);
        p.value
            = std::round((base + swing * std::sin(i / 4.0) + swing * 0.02 * i) * 10) / 10; // one decimal, as published
        points.append(p);
    }
    return IndicatorDataPoints::fromRecords(points);
}
