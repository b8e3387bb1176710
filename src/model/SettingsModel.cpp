/*
 * Keeps settings records in a map keyed by indicator number, filled from the store on demand.
 * Lookups read the map first and load the table on a miss if allowed. Saves go into the map, then
 * to the store, then out as a signal. Listing all records first fills gaps with defaults for the
 * indicators the indicator model holds.
 */
#include "SettingsModel.h"

#include "IndicatorModel.h"
#include "events/SettingEvent.h"
#include "model/proxies/DBDelegate.h"

#include <algorithm>
#include <cmath>

SettingsModel::SettingsModel(DBDelegate &store, IndicatorModel &indicatorModel, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_indicatorModel(indicatorModel)
{
}

void SettingsModel::loadTable()
{
    // Created even if the load yields nothing, because callers dereference the map right after
    // this call.
    if (!m_settings)
        m_settings.emplace();
    // Store order: the last row of an indicator wins; indicators without a row keep theirs.
    if (const auto rows = m_store.loadAll<IndicatorSettingsVO>())
        for (const auto &row : *rows)
            m_settings->insert(row->dbId(), row);
    dispatchEvent(SettingEvent(SettingEvent::SETTING_LOADED));
}

QSharedPointer<IndicatorSettingsVO> SettingsModel::getSettingsForIndicator(int dbId, bool reload)
{
    if (m_settings && m_settings->contains(dbId))
        return m_settings->value(dbId);
    if (!reload)
        return {};
    loadTable();
    return m_settings->value(dbId);
}

SettingsModel::SettingsList SettingsModel::getAllSettings()
{
    if (!m_settings || m_settings->isEmpty())
        loadTable();
    // Without an indicator list there is nothing to give defaults to.
    for (const auto &indicator : m_indicatorModel.indicators()) {
        if (!indicator)
            continue;
        // No reload here, or each indicator without a record would read the whole table again.
        const auto held = getSettingsForIndicator(indicator->dbId(), false);
        if (!held || held->title().isNull())
            saveSettingsForIndicator(createDefaultSettingsFor(indicator->title(), indicator->dbId()));
    }
    SettingsList all = m_settings->values();
    // The map yields ascending numbers and the stable sort keeps them for ties: indicators 3, 5, 9
    // with ordinals 2, -1, 2 come out as 5, 3, 9. NaN goes last explicitly, since plain < would
    // give the sort an inconsistent order.
    std::stable_sort(all.begin(), all.end(), [](const auto &a, const auto &b) {
        const double x = a->ordinal(), y = b->ordinal();
        if (std::isnan(x) || std::isnan(y))
            return !std::isnan(x) && std::isnan(y);
        return x < y;
    });
    return all;
}

bool SettingsModel::settingsIsEmpty() const
{
    return !m_settings || m_settings->isEmpty();
}

bool SettingsModel::hasOrdinalSettings() const
{
    if (!m_settings)
        return false;
    return std::all_of(m_settings->cbegin(), m_settings->cend(),
        [](const auto &settings) { return !std::isnan(settings->ordinal()) && settings->ordinal() >= 0; });
}

QSharedPointer<IndicatorSettingsVO> SettingsModel::createDefaultSettingsFor(const QString &title, int dbId) const
{
    auto settings = QSharedPointer<IndicatorSettingsVO>::create();
    settings->setTitle(title);
    settings->setDbId(dbId);
    settings->setAdjusted(true);
    // Sorts ahead of ordinals from 0 up, and makes hasOrdinalSettings false while such a record is
    // held.
    settings->setOrdinal(-1);
    settings->setPushNotifications(false);
    settings->setSmsNotifications(false);
    settings->setEmailNotifications(false);
    settings->setPlacement(0);
    return settings;
}

void SettingsModel::saveSettingsForIndicator(const QSharedPointer<IndicatorSettingsVO> &settings)
{
    if (!settings)
        return;
    if (!m_settings)
        m_settings.emplace();
    // Inserted before the signal, so a slot that looks the indicator up finds this record. It
    // replaces any earlier object for that number.
    m_settings->insert(settings->dbId(), settings);
    m_store.createEntity(settings.get());
    emit settingsSaved(settings);
}

void SettingsModel::saveDefaultsForMissing(const QList<QSharedPointer<IndicatorVO>> &indicators)
{
    // An indicator number listed twice gets one default, as the second pass finds the first one's
    // record.
    for (const auto &indicator : indicators)
        if (indicator && !getSettingsForIndicator(indicator->dbId(), false))
            saveSettingsForIndicator(createDefaultSettingsFor(indicator->title(), indicator->dbId()));
}
