#pragma once

#include <QMetaType>
#include <QString>

// One point of an indicator's history as a plain record; never stored. The indicator model
// caches a history's points in the compact form of IndicatorDataPoints, which gives them as
// records on request.
class IndicatorDataPointVO
{
    Q_GADGET
    Q_PROPERTY(QString unit MEMBER unit)
    Q_PROPERTY(QString timePeriod MEMBER timePeriod)
    Q_PROPERTY(bool adjusted MEMBER adjusted)
    Q_PROPERTY(QString geoLevel MEMBER geoLevel)
    Q_PROPERTY(double value MEMBER value)

public:
    QString unit; // null: the document gave none for the row's index
    QString timePeriod;
    bool adjusted = false;
    QString geoLevel;
    double value = 0; // 0 and NaN are missing values

    friend bool operator==(const IndicatorDataPointVO &, const IndicatorDataPointVO &) = default;
};

Q_DECLARE_METATYPE(IndicatorDataPointVO)

// The list of a history's points.
#include "IndicatorDataPoints.h"
