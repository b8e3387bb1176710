/*
 * Keeps one cell's state and signals only real changes, except select, which reports each
 * selection to the grid.
 */
#include "DayModel.h"

DayModel::DayModel(int index, int columns, QObject *parent)
    : QObject(parent)
    , m_index(index)
    , m_row(index / columns)
    , m_column(index % columns)
{
}

void DayModel::setDate(const QDateTime &date)
{
    if (date == m_date && date.isValid() == m_date.isValid())
        return;
    m_date = date;
    emit dateChanged();
}

QString DayModel::label() const
{
    return isBlank() ? QString() : QString::number(m_date.date().day());
}

void DayModel::setSelected(bool selected)
{
    if (selected != m_selected) {
        m_selected = selected;
        emit selectedChanged();
    }
    // Repeated for a cell already selected, so that after re-dating the grid takes its new date.
    if (selected)
        emit select();
}

void DayModel::appendRelease(const QSharedPointer<ScheduleVO> &release)
{
    m_data.append(release);
    // Only the first release alters hasReleases, the property this signal serves.
    if (m_data.size() == 1)
        emit dataChanged();
}

void DayModel::clear()
{
    if (m_data.isEmpty())
        return;
    m_data.clear();
    emit dataChanged();
}

void DayModel::tap()
{
    if (!isBlank())
        setSelected(true);
}
