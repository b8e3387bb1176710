#pragma once

#include "model/vo/IndicatorSettingsVO.h"
#include "model/vo/IndicatorVO.h"
#include "platform/EventDispatcher.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <optional>

class DBDelegate;
class IndicatorModel;

// The user's settings, one record per indicator number, shared in memory by every screen
// that shows them; announces each load of the table on itself ("settingLoaded").
class SettingsModel : public QObject, public EventDispatcher
{
    Q_OBJECT

public:
    using SettingsList = QList<QSharedPointer<IndicatorSettingsVO>>;

    SettingsModel(DBDelegate &store, IndicatorModel &indicatorModel, QObject *parent = nullptr);

    // The record held for the indicator; on a miss, with reload, the table is loaded first.
    QSharedPointer<IndicatorSettingsVO> getSettingsForIndicator(int dbId, bool reload = true);
    // Every record held, ordinal ascending (ties by indicator number), after giving each
    // indicator held without a titled record a stored default one.
    SettingsList getAllSettings();
    bool settingsIsEmpty() const;
    // Every record held carries an order number of 0 or more (true for an empty map).
    bool hasOrdinalSettings() const;
    QSharedPointer<IndicatorSettingsVO> createDefaultSettingsFor(const QString &title, int dbId) const;
    void saveSettingsForIndicator(const QSharedPointer<IndicatorSettingsVO> &settings);
    // Saves a default record for each of these indicators that has none in memory; the table
    // is not loaded for it.
    void saveDefaultsForMissing(const QList<QSharedPointer<IndicatorVO>> &indicators);

signals:
    // A record went to the store (also when the store refused it: the record in memory
    // stands as given). Screens that show figures of the stored records follow it.
    void settingsSaved(const QSharedPointer<IndicatorSettingsVO> &settings);

private:
    void loadTable();

    DBDelegate &m_store;
    IndicatorModel &m_indicatorModel;
    std::optional<QMap<int, QSharedPointer<IndicatorSettingsVO>>> m_settings;
};
