#pragma once

#include "model/IndicatorModel.h"
#include "model/vo/IndicatorVO.h"

#include <QtQml/qqmlregistration.h>

// The core's indicator record and list model as QML types, so that screens and rows can
// declare typed properties (`required property IndicatorVO indicator`). QML never makes them.
struct IndicatorVOForeign
{
    Q_GADGET
    QML_FOREIGN(IndicatorVO)
    QML_NAMED_ELEMENT(IndicatorVO)
    QML_UNCREATABLE("indicators come from the indicator model")
};

struct IndicatorModelForeign
{
    Q_GADGET
    QML_FOREIGN(IndicatorModel)
    QML_NAMED_ELEMENT(IndicatorModel)
    QML_UNCREATABLE("the one indicator model is a bean")
};
