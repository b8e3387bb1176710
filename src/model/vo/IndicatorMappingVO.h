#pragma once

#include <QMetaType>
#include <QString>

// One row of the code mapping: an indicator's alert topic code and release-calendar address.
struct IndicatorMappingVO
{
    int indicatorDbId = 0;
    QString deliveryCode;
    QString iCalFile;
};

Q_DECLARE_METATYPE(IndicatorMappingVO)
