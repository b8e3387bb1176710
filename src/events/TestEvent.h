/*
 * Pairs a trace type with an indicator pointer that stays null unless it is assigned after
 * construction.
 */
#pragma once

#include "platform/Event.h"
#include <QSharedPointer>

class IndicatorVO;
class TestEvent : public Event
{
public:
    static constexpr QLatin1String TRACE_TEST {"traceTest"};

    explicit TestEvent(const QString &type, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable)
    {
    }

    QSharedPointer<IndicatorVO> vo;
};
