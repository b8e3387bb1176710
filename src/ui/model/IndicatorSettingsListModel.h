#pragma once

#include "model/vo/IndicatorSettingsVO.h"

#include <QAbstractListModel>
#include <QList>
#include <QSharedPointer>
#include <QtQml/qqmlregistration.h>

// A list of settings records for a screen, in the screen's own order, holding the settings
// model's record objects. Rows move within the list (drag and drop) and carry a selected
// flag (multiple selection); neither reaches a record until its screen saves.
class IndicatorSettingsListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a presentation model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { SettingsRole = Qt::UserRole + 1, TitleRole, DbIdRole, SelectedRole };
    using SettingsList = QList<QSharedPointer<IndicatorSettingsVO>>;

    explicit IndicatorSettingsListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    const SettingsList &records() const { return m_rows; }
    // Replaces every row; nothing stays selected.
    void setRecords(const SettingsList &records);

    // Moves the row at `from` to the place `to` (both row numbers of the list before the
    // move); out-of-range or equal places change nothing.
    Q_INVOKABLE bool move(int from, int to);

    // The selected rows, in list order.
    SettingsList selectedRecords() const;
    // Exactly the rows holding one of these records become selected.
    void setSelectedRecords(const SettingsList &records);
    Q_INVOKABLE void toggleSelected(int row);
    Q_INVOKABLE bool isSelected(int row) const;

signals:
    void countChanged();
    // A row's selection changed through the list (not through setSelectedRecords).
    void selectionChanged();

private:
    void watchTitle(IndicatorSettingsVO *record);

    SettingsList m_rows;
    QList<bool> m_selected;
};
