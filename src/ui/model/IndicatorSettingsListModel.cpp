/*
 * Presents shared settings records as a flat list with a selected flag beside each. m_rows and
 * m_selected are parallel, so each reset or move changes both between the same begin and end
 * calls. Title changes in a record are passed on as dataChanged for its row, while flags live here
 * alone.
 */
#include "IndicatorSettingsListModel.h"

IndicatorSettingsListModel::IndicatorSettingsListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int IndicatorSettingsListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant IndicatorSettingsListModel::data(const QModelIndex &index, int role) const
{
    // Turns away invalid indexes and rows out of range, so the lookups below need no check of
    // their own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto &record = m_rows.at(index.row());
    switch (role) {
    case SettingsRole:
        // A bare pointer; the shared pointer in m_rows keeps the record alive while its row stays.
        return QVariant::fromValue(record.get());
    case Qt::DisplayRole:
    case TitleRole:
        return record->title();
    case DbIdRole:
        return record->dbId();
    case SelectedRole:
        return m_selected.at(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> IndicatorSettingsListModel::roleNames() const
{
    return {{SettingsRole, "settings"}, {TitleRole, "title"}, {DbIdRole, "dbId"}, {SelectedRole, "selected"}};
}

void IndicatorSettingsListModel::setRecords(const SettingsList &records)
{
    const bool countChanges = records.size() != m_rows.size();
    beginResetModel();
    // The records are shared and can outlive their rows here; without this, a record that is set
    // again would report each title change twice.
    for (const auto &record : std::as_const(m_rows))
        if (record)
            disconnect(record.get(), nullptr, this, nullptr);
    m_rows.clear();
    // Null records are dropped, which lets data() and watchTitle() use every row unchecked.
    for (const auto &record : records)
        if (record)
            m_rows.append(record);
    m_selected = QList<bool>(m_rows.size(), false);
    for (const auto &record : std::as_const(m_rows))
        watchTitle(record.get());
    endResetModel();
    if (countChanges)
        emit countChanged();
}

void IndicatorSettingsListModel::watchTitle(IndicatorSettingsVO *record)
{
    // The row is looked up when the title changes, not remembered, because move() may have shifted
    // it. The search goes on after a match, since one record may fill several rows.
    connect(record, &IndicatorSettingsVO::titleChanged, this, [this, record] {
        for (qsizetype row = 0; row < m_rows.size(); ++row)
            if (m_rows.at(row).get() == record) {
                const QModelIndex i = index(int(row));
                emit dataChanged(i, i, {TitleRole, Qt::DisplayRole});
            }
    });
}

// Moving row 1 to place 3 gives Qt destination 4, as the row lands before old row 4; moving 3 to 1
// gives plain 1. The lists themselves take `to` unchanged.
bool IndicatorSettingsListModel::move(int from, int to)
{
    const int n = count();
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return false;
    // Qt's destination row is the row before which the moved row lands.
    if (!beginMoveRows({}, from, from, {}, to > from ? to + 1 : to))
        return false;
    m_rows.move(from, to);
    m_selected.move(from, to);
    endMoveRows();
    return true;
}

IndicatorSettingsListModel::SettingsList IndicatorSettingsListModel::selectedRecords() const
{
    SettingsList out;
    for (qsizetype row = 0; row < m_rows.size(); ++row)
        if (m_selected.at(row))
            out.append(m_rows.at(row));
    return out;
}

void IndicatorSettingsListModel::setSelectedRecords(const SettingsList &records)
{
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        // Shared pointers compare by address, so a different object with the same dbId does not
        // match.
        const bool selected = records.contains(m_rows.at(row));
        if (m_selected.at(row) == selected)
            continue;
        m_selected[row] = selected;
        const QModelIndex i = index(int(row));
        emit dataChanged(i, i, {SelectedRole});
    }
}

void IndicatorSettingsListModel::toggleSelected(int row)
{
    if (row < 0 || row >= count())
        return;
    m_selected[row] = !m_selected.at(row);
    const QModelIndex i = index(row);
    emit dataChanged(i, i, {SelectedRole});
    emit selectionChanged();
}

bool IndicatorSettingsListModel::isSelected(int row) const
{
    return row >= 0 && row < count() && m_selected.at(row);
}
