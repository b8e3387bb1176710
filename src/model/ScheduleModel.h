#pragma once

#include "model/vo/ScheduleVO.h"
#include "platform/EventDispatcher.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <optional>

class DBDelegate;

// Every release date, also grouped per indicator; announces its loads and saves on itself.
class ScheduleModel : public QObject, public EventDispatcher
{
    Q_OBJECT
    Q_PROPERTY(bool hasSchedules READ hasSchedules NOTIFY schedulesChanged)
    Q_PROPERTY(bool hasDataLoadError READ hasDataLoadError WRITE setHasDataLoadError NOTIFY hasDataLoadErrorChanged)
    Q_PROPERTY(bool isOutOfDate READ isOutOfDate WRITE setIsOutOfDate NOTIFY isOutOfDateChanged)

public:
    using ScheduleList = QList<QSharedPointer<ScheduleVO>>;

    explicit ScheduleModel(DBDelegate &store, QObject *parent = nullptr);

    // Every release in stored order; empty also when there is no list (see hasScheduleList).
    const ScheduleList &schedules() const { return m_schedules; }
    bool hasScheduleList() const { return m_hasList; }
    bool hasSchedules() const { return m_hasList && !m_schedules.isEmpty(); }

    bool hasDataLoadError() const { return m_hasDataLoadError; }
    void setHasDataLoadError(bool value);
    bool isOutOfDate() const { return m_isOutOfDate; }
    void setIsOutOfDate(bool value);

    void loadSchedules();
    // Replaces every stored release by the list; none changes nothing and announces nothing.
    void saveSchedules(const std::optional<ScheduleList> &list);
    void clear();
    // That indicator's releases in the order of schedules(), or none.
    std::optional<ScheduleList> getScheduleByDbId(int dbId) const;

signals:
    void schedulesChanged();
    void hasDataLoadErrorChanged();
    void isOutOfDateChanged();

private:
    void setList(const ScheduleList &list, bool hasList);

    DBDelegate &m_store;
    ScheduleList m_schedules;
    bool m_hasList = false;
    QHash<int, ScheduleList> m_byIndicator;
    bool m_hasDataLoadError = false;
    bool m_isOutOfDate = false;
};
