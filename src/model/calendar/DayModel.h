#pragma once

#include "model/vo/ScheduleVO.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSharedPointer>

// One cell of the month grid: its date (local midnight; none for a blank cell), whether it
// is the selected day, and the releases that fall on it. Cells are made once and re-dated
// for every month.
class DayModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int index READ index CONSTANT)
    Q_PROPERTY(int row READ row CONSTANT)
    Q_PROPERTY(int column READ column CONSTANT)
    Q_PROPERTY(QDateTime date READ date NOTIFY dateChanged)
    Q_PROPERTY(bool blank READ isBlank NOTIFY dateChanged)
    Q_PROPERTY(QString label READ label NOTIFY dateChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(bool hasReleases READ hasReleases NOTIFY dataChanged)
public:
    using ScheduleList = QList<QSharedPointer<ScheduleVO>>;

    DayModel(int index, int columns, QObject *parent = nullptr);

    int index() const { return m_index; }
    int row() const { return m_row; }
    int column() const { return m_column; }

    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date);
    bool isBlank() const { return !m_date.isValid(); }
    // The day of the month without a leading zero; empty for a blank cell.
    QString label() const;

    bool selected() const { return m_selected; }
    // Setting true announces "select" every time, also when the cell was selected already.
    void setSelected(bool selected);

    const ScheduleList &data() const { return m_data; }
    void appendRelease(const QSharedPointer<ScheduleVO> &release);
    bool hasReleases() const { return !m_data.isEmpty(); }
    // Removes the cell's releases (and so its marker).
    void clear();

    // A tap selects the day; a blank cell ignores it.
    Q_INVOKABLE void tap();

signals:
    void select();
    void dateChanged();
    void selectedChanged();
    void dataChanged();

private:
    const int m_index;
    const int m_row;
    const int m_column;
    QDateTime m_date;
    bool m_selected = false;
    ScheduleList m_data;
};
