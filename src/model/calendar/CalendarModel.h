#pragma once

#include "model/calendar/CalendarGridModel.h"
#include "model/calendar/CalendarHeaderModel.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

class ScheduleListModel;

// The month calendar: the header over the grid, the shown month and the selected date.
// It opens on the current month with today selected and announces "change" on every
// redraw, month change and selection; the selected date survives month changes.
class CalendarModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ScheduleListModel *schedules READ schedules WRITE setSchedules NOTIFY schedulesChanged)
    Q_PROPERTY(QDateTime currentDate READ currentDate NOTIFY currentDateChanged)
    Q_PROPERTY(CalendarHeaderModel *header READ header CONSTANT)
    Q_PROPERTY(CalendarGridModel *grid READ grid CONSTANT)
public:
    // The shown month and currentDate come from Clock.
    explicit CalendarModel(QObject *parent = nullptr);

    ScheduleListModel *schedules() const { return m_schedules; }
    // The list's content goes to the grid now and after every replacement.
    void setSchedules(ScheduleListModel *schedules);
    QDateTime currentDate() const { return m_currentDate; }
    CalendarHeaderModel *header() { return &m_header; }
    CalendarGridModel *grid() { return &m_grid; }
    int shownMonth() const { return m_month; }
    int shownYear() const { return m_year; }

    // Header and grid set to the shown month, then "change".
    Q_INVOKABLE void updateView();
    void previousMonth();
    void nextMonth();

signals:
    // A new selected date is announced before the change notice that follows it, so that
    // bindings on currentDate are up to date when "change" is handled.
    void currentDateChanged();
    void change();
    void schedulesChanged();

private:
    void gridChanged();
    void passSchedules();

    CalendarHeaderModel m_header;
    CalendarGridModel m_grid;
    QPointer<ScheduleListModel> m_schedules;
    QMetaObject::Connection m_schedulesReset;
    int m_month = 0;
    int m_year = 0;
    QDateTime m_currentDate;
};
