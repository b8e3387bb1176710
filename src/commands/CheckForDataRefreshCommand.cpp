/*
 * Decides whether the held indicators are still current. Stale data mark both models out of date
 * and send a request for new indicators, and the run ends there without completing start-up.
 * Current data lead on to reportErrorsAndCompleteStartUp(), but only for a CommandEvent whose data
 * is true.
 */
#include "CheckForDataRefreshCommand.h"

#include "events/CommandEvent.h"
#include "events/ErrorEvent.h"
#include "events/IndicatorEvent.h"
#include "events/StartUpEvent.h"
#include "model/IndicatorModel.h"
#include "model/ScheduleModel.h"
#include "platform/Clock.h"
#include "platform/EventDispatcher.h"

CheckForDataRefreshCommand::CheckForDataRefreshCommand(
    EventDispatcher &dispatcher, ScheduleModel &scheduleModel, IndicatorModel &indicatorModel)
    : m_dispatcher(dispatcher)
    , m_scheduleModel(scheduleModel)
    , m_indicatorModel(indicatorModel)
{
}

void CheckForDataRefreshCommand::execute(const Event &event)
{
    // Compared as time values: no zone conversion per indicator.
    const qint64 now = Clock::currentMSecsSinceEpoch();
    bool stale = false;
    int held = 0;
    for (const QSharedPointer<IndicatorVO> &indicator : m_indicatorModel.indicators()) {
        if (!indicator)
            continue;
        // Null entries do not count: a list of 12 with 3 nulls holds 9, which is below the minimum
        // and starts a download.
        ++held;
        const QDateTime next = indicator->nextPublishDate();
        if (!next.isValid() || now >= next.toMSecsSinceEpoch())
            stale = true;
    }

    if (stale || held < MINIMUM_INDICATORS) {
        // Both flags are set before the event goes out, so its listeners find them in place.
        m_indicatorModel.setIsOutOfDate(true);
        m_scheduleModel.setIsOutOfDate(true);
        m_dispatcher.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_LOCAL_INDICATORS));
        return;
    }

    // The pointer form of the cast gives null for another event type instead of throwing, and such
    // an event ends here quietly.
    const auto *command = dynamic_cast<const CommandEvent *>(&event);
    if (!command || !command->data.toBool())
        return;
    reportErrorsAndCompleteStartUp(m_dispatcher, m_indicatorModel, m_scheduleModel);
}

void CheckForDataRefreshCommand::reportErrorsAndCompleteStartUp(
    EventDispatcher &dispatcher, IndicatorModel &indicatorModel, ScheduleModel &scheduleModel)
{
    // An indicator error hides a schedule error: with both recorded, only the first is reported.
    // START_UP_COMPLETE is sent last, after failures too.
    const bool failed = indicatorModel.hasDataLoadError() || scheduleModel.hasDataLoadError();
    if (indicatorModel.hasDataLoadError()) {
        scheduleModel.setIsOutOfDate(false);
        dispatcher.dispatchEvent(ErrorEvent(ErrorEvent::ERROR_DOWNLOADING_INDICATOR_DATA));
    } else if (scheduleModel.hasDataLoadError()) {
        scheduleModel.setIsOutOfDate(false);
        dispatcher.dispatchEvent(ErrorEvent(ErrorEvent::ERROR_DOWNLOADING_SCHEDULE_DATA));
    }
    // A start that ends with nothing to show says why, instead of leaving an empty list.
    if (failed && !indicatorModel.hasIndicators())
        dispatcher.dispatchEvent(ErrorEvent(ErrorEvent::FATAL_ERROR_DOWNLOADING_DATA));
    dispatcher.dispatchEvent(StartUpEvent(StartUpEvent::START_UP_COMPLETE));
}
