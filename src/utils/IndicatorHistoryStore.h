#pragma once

#include "model/vo/IndicatorDataPointVO.h"

#include <QStringList>

// What the history processor needs of the indicator model: the lookup lists of a
// history and the cache of its points, both per indicator number.
class IndicatorHistoryStore
{
public:
    virtual ~IndicatorHistoryStore() = default;
    // Replaces the indicator's earlier list of that key.
    virtual void addHistoryMappingForIndicator(int dbId, const QString &key, const QStringList &list) = 0;
    virtual void cacheHistoryForIndicator(int dbId, const IndicatorDataPoints &points) = 0;
};
