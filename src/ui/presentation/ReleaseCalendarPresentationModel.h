#pragma once

#include "model/ScheduleListModel.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class EventDispatcher;
class IndicatorModel;
class ScheduleModel;
class ScheduleVO;
struct Beans;

// The release calendar's logic: every release (following each replacement of the shared
// list), the releases of the selected day, and the tap that opens an indicator's schedule.
// A new instance for every placement of the screen.
class ReleaseCalendarPresentationModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the bean context for each release calendar")
    Q_PROPERTY(ScheduleListModel *allSchedules READ allSchedules CONSTANT)
    Q_PROPERTY(ScheduleListModel *schedules READ schedules CONSTANT)
    Q_PROPERTY(ScheduleModel *scheduleModel READ scheduleModel CONSTANT)
    Q_PROPERTY(IndicatorModel *indicatorModel READ indicatorModel CONSTANT)
public:
    explicit ReleaseCalendarPresentationModel(Beans &beans, QObject *parent = nullptr);
    ReleaseCalendarPresentationModel(
        EventDispatcher &bus, ScheduleModel &scheduleModel, IndicatorModel &indicatorModel, QObject *parent = nullptr);
    ~ReleaseCalendarPresentationModel() override;

    ScheduleListModel *allSchedules() { return &m_allSchedules; }
    ScheduleListModel *schedules() { return &m_schedules; }
    ScheduleModel *scheduleModel() const { return m_scheduleModel; }
    IndicatorModel *indicatorModel() const { return m_indicatorModel; }

    // The day's list: every release of that local day, in the order of the shared list.
    // No date: nothing changes.
    Q_INVOKABLE void updateScheduleList(const QDateTime &date);
    // Opens the schedule of the release's indicator; no release: nothing.
    Q_INVOKABLE void goToIndicatorSchedule(QObject *release);
    // Kept for its callers; the shared list comes in by itself.
    Q_INVOKABLE void loadSchedules() { }
    // The teardown: from here on the model sends nothing (QML: tearDown()).
    void destroy();
    Q_INVOKABLE void tearDown() { destroy(); }

private:
    void followSharedList();

    EventDispatcher *m_bus;
    QPointer<ScheduleModel> m_scheduleModel;
    QPointer<IndicatorModel> m_indicatorModel;
    ScheduleListModel m_allSchedules;
    ScheduleListModel m_schedules;
};
