/*
 * Signals the steps of loading, saving and updating indicators by type. The constructor takes no
 * indicators, so a handler has to get them from elsewhere.
 */
#pragma once

#include "platform/Event.h"
#include <QSharedPointer>

class IndicatorVO;
class IndicatorEvent : public Event
{
public:
    static constexpr QLatin1String GET_ALL_LOCAL_INDICATORS {"getAllLocalIndicators"};
    static constexpr QLatin1String GET_ALL_LOCAL_INDICATORS_COMPLETE {"getAllLocalIndicatorsComplete"};
    static constexpr QLatin1String SAVE_INDICATORS_COMPLETE {"saveIndicatorsComplete"};
    // The text has no "Local" in it, unlike the constant, so a listener using the literal
    // "updateLocalIndicators" would not match.
    static constexpr QLatin1String UPDATE_LOCAL_INDICATORS {"updateIndicators"};
    static constexpr QLatin1String INDICATOR_ITEM_CHOSEN {"indicatorItemChosen"};
    static constexpr QLatin1String UPDATE_REMOTE_INDICATORS {"updateRemoteIndicators"};
    static constexpr QLatin1String REMOTE_INDICATOR_UPDATE_COMPLETE {"remoteIndicatorUpdateComplete"};

    explicit IndicatorEvent(const QString &type, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable)
    {
    }

    QSharedPointer<IndicatorVO> indicatorVO; // nothing sets or reads it
};
