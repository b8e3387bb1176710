#pragma once

#include "model/vo/ScheduleVO.h"

#include <QAbstractListModel>
#include <QList>
#include <QSharedPointer>

// A list of release records that QML shows or hands on; every change is a reset, since
// screens replace the whole list at once.
class ScheduleListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY listChanged)
public:
    enum Role { ReleaseRole = Qt::UserRole + 1, DbIdRole };
    using ScheduleList = QList<QSharedPointer<ScheduleVO>>;

    explicit ScheduleListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    const ScheduleList &list() const { return m_list; }
    void setList(const ScheduleList &list);
    int count() const { return int(m_list.size()); }
    // Not for scripts: the engine would take a parentless record handed back by a call and
    // free it under the shared list. QML reads records through the "release" role.
    ScheduleVO *get(int row) const;

signals:
    void listChanged();

private:
    ScheduleList m_list;
};
