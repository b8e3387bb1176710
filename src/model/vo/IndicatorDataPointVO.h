#pragma once

#include <QList>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>

// One point of an indicator's history; never stored.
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

// The points of one history in row order, as the indicator model caches them.
using IndicatorDataPoints = QList<QSharedPointer<IndicatorDataPointVO>>;

Q_DECLARE_METATYPE(IndicatorDataPointVO)
