/*
 * Keeps two lists for the calendar screen: all releases, and those of one chosen day. The first is
 * refilled from the shared model at construction and on each schedulesChanged; the second is
 * filtered from the first when updateScheduleList() is called. A tapped release goes out as a
 * navigation event carrying its dbId, until destroy() clears the bus.
 */
#include "ReleaseCalendarPresentationModel.h"

#include "configuration/beans/Beans.h"
#include "events/NavigationEvent.h"
#include "model/IndicatorModel.h"
#include "model/ScheduleModel.h"

ReleaseCalendarPresentationModel::ReleaseCalendarPresentationModel(Beans &beans, QObject *parent)
    : ReleaseCalendarPresentationModel(beans.bus, *beans.scheduleModel, *beans.indicatorModel, parent)
{
}

ReleaseCalendarPresentationModel::ReleaseCalendarPresentationModel(
    EventDispatcher &bus, ScheduleModel &scheduleModel, IndicatorModel &indicatorModel, QObject *parent)
    : QObject(parent)
    , m_bus(&bus)
    , m_scheduleModel(&scheduleModel)
    , m_indicatorModel(&indicatorModel)
{
    connect(
        &scheduleModel, &ScheduleModel::schedulesChanged, this, &ReleaseCalendarPresentationModel::followSharedList);
    // The signal reports only later changes, so a list loaded before this point has to be fetched
    // here.
    followSharedList();
}

ReleaseCalendarPresentationModel::~ReleaseCalendarPresentationModel() = default;

void ReleaseCalendarPresentationModel::followSharedList()
{
    m_allSchedules.setList(m_scheduleModel ? m_scheduleModel->schedules() : ScheduleListModel::ScheduleList());
}

void ReleaseCalendarPresentationModel::updateScheduleList(const QDateTime &date)
{
    if (!date.isValid())
        return;
    // Both sides are turned into local time before the days are compared. At UTC+2 a release at
    // 23:00 UTC on 4 May belongs to 5 May.
    const QDate day = date.toLocalTime().date();
    ScheduleListModel::ScheduleList list;
    for (const auto &release : m_allSchedules.list())
        if (release && release->releaseDate().isValid() && release->releaseDate().toLocalTime().date() == day)
            list.append(release);
    m_schedules.setList(list);
}

void ReleaseCalendarPresentationModel::goToIndicatorSchedule(QObject *release)
{
    const auto *vo = qobject_cast<ScheduleVO *>(release);
    if (!vo || !m_bus)
        return;
    m_bus->dispatchEvent(NavigationEvent(NavigationEvent::NAVIGATE_TO_INDICATOR_SCHEDULE, vo->dbId()));
}

void ReleaseCalendarPresentationModel::destroy()
{
    m_bus = nullptr;
}
