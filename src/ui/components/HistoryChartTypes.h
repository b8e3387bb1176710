#pragma once

#include "utils/IndicatorHistoryChartPresentationModel.h"

#include <QtQml/qqmlregistration.h>

// The core's chart model as a QML type, so that the chart's file reads it typed.
struct IndicatorHistoryChartPresentationModelForeign
{
    Q_GADGET
    QML_FOREIGN(IndicatorHistoryChartPresentationModel)
    QML_NAMED_ELEMENT(IndicatorHistoryChartPresentationModel)
    QML_UNCREATABLE("each chart makes its own")
};
