#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class IndicatorModel;
class ScheduleVO;

// The texts of one release row, worked out in one call so that the row only copies them:
// the release calendar's row (indicator title, "MMM D, YYYY, L:NN A", "<time slot> Report")
// and the indicator schedule's row ("MM/DD/YY", the time slot when a period is covered).
class ReleaseRowValues : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(QString periodText READ periodText NOTIFY changed)
    Q_PROPERTY(bool showsPeriod READ showsPeriod NOTIFY changed)
public:
    using QObject::QObject;

    // A release whose indicator is no longer held gets an empty title.
    Q_INVOKABLE void readCalendarRow(QObject *release, IndicatorModel *indicators);
    Q_INVOKABLE void readScheduleRow(QObject *release);

    static QString calendarTitle(const ScheduleVO *release, const IndicatorModel *indicators);
    static QString calendarDate(const ScheduleVO *release);
    static QString calendarPeriod(const ScheduleVO *release);
    static QString scheduleDate(const ScheduleVO *release);
    static bool schedulePeriodShown(const ScheduleVO *release);

    QString title() const { return m_title; }
    QString dateText() const { return m_dateText; }
    QString periodText() const { return m_periodText; }
    bool showsPeriod() const { return m_showsPeriod; }

signals:
    void changed();

private:
    QString m_title;
    QString m_dateText;
    QString m_periodText;
    bool m_showsPeriod = false;
};
