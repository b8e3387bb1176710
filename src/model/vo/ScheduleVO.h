/*
 * Holds one record's values and reports changes to them. Each setter hands its member, the new
 * value and its own signal to RecordField::assign, which returns early when the two values are the
 * same. While isTrackingChanges() is false a new value is stored silently; otherwise the change is
 * noted on the record first and signalled after that.
 */
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <limits>

#include "RecordField.h"

// One scheduled release of an indicator.
// Stored fields are the Q_PROPERTYs in declared order; the table mapper reads them,
// and the class infos below mark what is not stored as it stands.
class ScheduleVO : public StoredRecord
{
    Q_OBJECT
    Q_PROPERTY(int id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(int dbId READ dbId WRITE setDbId NOTIFY dbIdChanged)
    Q_PROPERTY(QDateTime releaseDate READ releaseDate WRITE setReleaseDate NOTIFY releaseDateChanged)
    Q_PROPERTY(int periodCovered READ periodCovered WRITE setPeriodCovered NOTIFY periodCoveredChanged)
    Q_PROPERTY(QString timeSlotName READ timeSlotName WRITE setTimeSlotName NOTIFY timeSlotNameChanged)

public:
    explicit ScheduleVO(QObject *parent = nullptr)
        : StoredRecord(parent)
    {
    }

    int id() const { return m_id; }
    void setId(int value) { RecordField::assign(this, m_id, value, &ScheduleVO::idChanged); }
    int dbId() const { return m_dbId; }
    void setDbId(int value) { RecordField::assign(this, m_dbId, value, &ScheduleVO::dbIdChanged); }
    QDateTime releaseDate() const { return m_releaseDate; }
    // QDateTime compares by instant, so the same moment given in another time zone counts as
    // unchanged and the stored value keeps its old zone.
    void setReleaseDate(const QDateTime &value)
    {
        RecordField::assign(this, m_releaseDate, value, &ScheduleVO::releaseDateChanged);
    }
    int periodCovered() const { return m_periodCovered; }
    void setPeriodCovered(int value)
    {
        RecordField::assign(this, m_periodCovered, value, &ScheduleVO::periodCoveredChanged);
    }
    QString timeSlotName() const { return m_timeSlotName; }
    void setTimeSlotName(const QString &value)
    {
        RecordField::assign(this, m_timeSlotName, value, &ScheduleVO::timeSlotNameChanged);
    }

signals:
    void idChanged();
    void dbIdChanged();
    void releaseDateChanged();
    void periodCoveredChanged();
    void timeSlotNameChanged();

private:
    // The numbers start at 0, so setting 0 on a new record emits nothing, while an empty, non-null
    // slot name does count as a change from the initial null text.
    int m_id = 0;
    int m_dbId = 0;
    QDateTime m_releaseDate;
    int m_periodCovered = 0;
    QString m_timeSlotName;
};
