#pragma once

#include "model/calendar/DayModel.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QRectF>

// The month grid: 6 x 7 day cells, Sunday first, made once and re-dated for every month;
// the days that have releases; and one selection, which survives month changes.
class CalendarGridModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int rowCount READ rowCount NOTIFY monthChanged)
    Q_PROPERTY(int month READ month NOTIFY monthChanged)
    Q_PROPERTY(int year READ year NOTIFY monthChanged)
    Q_PROPERTY(QDateTime currentDate READ currentDate WRITE setCurrentDate NOTIFY change)
public:
    using ScheduleList = QList<QSharedPointer<ScheduleVO>>;

    static constexpr int MAX_ROWS = 6;
    static constexpr int COLUMNS = 7;
    static constexpr int CELLS = MAX_ROWS * COLUMNS;
    static constexpr qreal PADDING = 1;
    static constexpr qreal RATIO = 1.07;

    explicit CalendarGridModel(QObject *parent = nullptr);

    // Month 0 (January) to 11 (December).
    static int daysInMonth(int month, int year);
    // Weekday of the month's first day, Sunday 0 to Saturday 6.
    static int firstWeekday(int month, int year);
    // Five rows, or six when the month reaches into cells 35-41.
    static int rowsFor(int month, int year);
    // Cell sizes and places for a grid of width W: w = (W - 8) / 7, h = w / 1.07, the cell in
    // column c and row r at x = 1 + (w + 1) c, y = 1 + (h + 1) r.
    Q_INVOKABLE static qreal cellWidth(qreal gridWidth);
    Q_INVOKABLE static qreal cellHeight(qreal gridWidth);
    Q_INVOKABLE static QRectF cellRect(int index, qreal gridWidth);
    Q_INVOKABLE static qreal gridHeight(qreal gridWidth, int rows);
    // A day's release marker: a sixth of the cell each way, set in from its right and bottom
    // edges by max(w, h) / 18.
    Q_INVOKABLE static QRectF markerRect(qreal cellWidth, qreal cellHeight);

    void setMonthAndYear(int month, int year);
    int month() const { return m_month; }
    int year() const { return m_year; } // 0 until a month is set
    int rowCount() const { return m_rowCount; }

    const ScheduleList &schedules() const { return m_schedules; }
    void setSchedules(const ScheduleList &schedules);

    QDateTime currentDate() const { return m_selectedDate; }
    // Selects the cell that carries that day, if the shown month has it.
    void setCurrentDate(const QDateTime &date);

    QList<DayModel *> days() const { return m_days; }
    Q_INVOKABLE DayModel *day(int index) const { return index >= 0 && index < CELLS ? m_days.at(index) : nullptr; }
    // The cell of that day in the shown month, or null.
    DayModel *cellOf(const QDateTime &date) const;

signals:
    void change();
    void monthChanged();

private:
    void daySelected(DayModel *day);
    void attachReleases();

    QList<DayModel *> m_days;
    int m_month = 0;
    int m_year = 0;
    int m_offset = 0;
    int m_rowCount = MAX_ROWS;
    ScheduleList m_schedules;
    QDateTime m_selectedDate;
};
