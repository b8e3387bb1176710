#pragma once

#include "platform/Command.h"

class EventDispatcher;
class IndicatorModel;
class ScheduleModel;

// The data-refresh rule: the data are stale when an indicator has no next publication
// date or it has been reached, or when fewer than 10 indicators are held; stale data
// are downloaded again. On the first start-up pass (event data true) current data end
// start-up instead.
class CheckForDataRefreshCommand : public Command
{
public:
    static constexpr int MINIMUM_INDICATORS = 10;

    CheckForDataRefreshCommand(
        EventDispatcher &dispatcher, ScheduleModel &scheduleModel, IndicatorModel &indicatorModel);

    void execute(const Event &event) override;

    // The end of a load with current data: a recorded download error is reported (and the
    // schedules are no longer out of date), then start-up completes.
    static void reportErrorsAndCompleteStartUp(
        EventDispatcher &dispatcher, IndicatorModel &indicatorModel, ScheduleModel &scheduleModel);

private:
    EventDispatcher &m_dispatcher;
    ScheduleModel &m_scheduleModel;
    IndicatorModel &m_indicatorModel;
};
