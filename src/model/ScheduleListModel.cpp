/*
 * Serves a list of shared release records to views by row and role, swapping it whole between
 * reset signals.
 */
#include "ScheduleListModel.h"

ScheduleListModel::ScheduleListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int ScheduleListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_list.size());
}

QVariant ScheduleListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto &release = m_list.at(index.row());
    switch (role) {
    case ReleaseRole:
        return QVariant::fromValue(release.data());
    case DbIdRole:
        // A null entry still has a row: its number reads as 0 and its release as a null pointer.
        return release ? release->dbId() : 0;
    default:
        return {};
    }
}

QHash<int, QByteArray> ScheduleListModel::roleNames() const
{
    return {{ReleaseRole, "release"}, {DbIdRole, "dbId"}};
}

void ScheduleListModel::setList(const ScheduleList &list)
{
    beginResetModel();
    m_list = list;
    endResetModel();
    // Sent after the reset, so handlers reading count get the new size.
    emit listChanged();
}

ScheduleVO *ScheduleListModel::get(int row) const
{
    // The caller gets no share in ownership: the pointer may dangle once setList drops the record.
    return row >= 0 && row < m_list.size() ? m_list.at(row).data() : nullptr;
}
