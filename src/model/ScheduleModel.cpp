#include "ScheduleModel.h"

#include "events/ScheduleEvent.h"
#include "model/proxies/DBDelegate.h"

#include <algorithm>

ScheduleModel::ScheduleModel(DBDelegate &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{
    // A save that a batch held fails with the batch, like one rolled back at once.
    store.onBatchFailed(this, [this](const QSet<const QObject *> &unsaved) {
        if (std::any_of(m_schedules.cbegin(), m_schedules.cend(),
                [&unsaved](const QSharedPointer<ScheduleVO> &held) { return unsaved.contains(held.get()); }))
            setHasDataLoadError(true);
    });
}

void ScheduleModel::setHasDataLoadError(bool value)
{
    if (m_hasDataLoadError == value)
        return;
    m_hasDataLoadError = value;
    emit hasDataLoadErrorChanged();
}

void ScheduleModel::setIsOutOfDate(bool value)
{
    if (m_isOutOfDate == value)
        return;
    m_isOutOfDate = value;
    emit isOutOfDateChanged();
}

void ScheduleModel::setList(const ScheduleList &list, bool hasList)
{
    m_schedules = list;
    m_hasList = hasList;
    m_byIndicator.clear();
    for (const auto &release : std::as_const(m_schedules))
        if (release)
            m_byIndicator[release->dbId()].append(release);
    emit schedulesChanged();
}

void ScheduleModel::loadSchedules()
{
    const auto loaded = m_store.loadAll<ScheduleVO>();
    setList(loaded.value_or(ScheduleList()), loaded.has_value());
    dispatchEvent(ScheduleEvent(ScheduleEvent::GET_LOCAL_SCHEDULES_COMPLETE));
}

void ScheduleModel::clear()
{
    m_store.clearTable<ScheduleVO>();
    setList({}, true);
}

void ScheduleModel::saveSchedules(const std::optional<ScheduleList> &list)
{
    if (!list)
        return;
    // The clear and every insert go to the file as one transaction, so a failure leaves the
    // release dates stored before in place.
    setList(*list, true);
    if (!m_store.replaceAll(*list))
        setHasDataLoadError(true); // release dates that could not be stored count as a failed load
    dispatchEvent(ScheduleEvent(ScheduleEvent::SAVE_SCHEDULES_COMPLETE));
}

std::optional<ScheduleModel::ScheduleList> ScheduleModel::getScheduleByDbId(int dbId) const
{
    const auto it = m_byIndicator.constFind(dbId);
    if (it == m_byIndicator.cend())
        return std::nullopt;
    return *it;
}
