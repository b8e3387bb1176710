/*
 * Lets the chart options screen edit the indicator's settings record in place. Loading takes the
 * record, gives it the default region and reads the region list, then has the history processed if
 * its lists are not there yet. The setters change the record directly, and goToTrendOptions() is
 * the step that saves it and navigates back.
 */
#include "IndicatorTrendOptionsPresentationModel.h"

#include "configuration/beans/Beans.h"
#include "events/NavigationEvent.h"
#include "model/IndicatorModel.h"
#include "model/SettingsModel.h"
#include "model/types/IndicatorHistoryDataTypes.h"

IndicatorTrendOptionsPresentationModel::IndicatorTrendOptionsPresentationModel(Beans &beans, QObject *parent)
    : IndicatorTrendOptionsPresentationModel(beans.bus, *beans.indicatorModel, *beans.settingsModel, parent)
{
}

IndicatorTrendOptionsPresentationModel::IndicatorTrendOptionsPresentationModel(
    EventDispatcher &bus, IndicatorModel &indicatorModel, SettingsModel &settingsModel, QObject *parent)
    : TrendSettingsPresentationModel(bus, indicatorModel, settingsModel, parent)
{
}

void IndicatorTrendOptionsPresentationModel::loadSettings()
{
    if (!m_indicator || !m_settingsModel || isDestroyed())
        return;
    setSettingsRecord(m_settingsModel->getSettingsForIndicator(dbId(), true));
    giveDefaultRegion();
    if (m_settings)
        emit change();
    readRegions();
    // A screen rebuilt by Back after a refresh finds the new list's lookup lists empty until
    // a screen reads the history again: this one reads it for its rows.
    if (m_indicatorModel
        && !m_indicatorModel->getHistoryDataMappingForIndicator(dbId(), IndicatorHistoryDataTypes::GEO_LEVEL)) {
        // The default region and the region list are done again here, because the first pass ran
        // without the history's region lookup. Without points the first pass's result stands.
        processHistory([this](const std::optional<IndicatorDataPoints> &points) {
            if (!points)
                return;
            giveDefaultRegion();
            readRegions();
        });
    }
}

void IndicatorTrendOptionsPresentationModel::settingsLoaded()
{
    if (isDestroyed())
        return;
    // The record has to be in place before the signal, since its handlers may read it.
    findOrCreateRecord();
    emit settingLoaded();
}

void IndicatorTrendOptionsPresentationModel::setSelectedRegions(const QString &regions)
{
    // Without a loaded record the choice is dropped, not kept for later.
    if (m_settings)
        m_settings->setRegionsToShow(regions);
}

void IndicatorTrendOptionsPresentationModel::setAdjusted(bool adjusted)
{
    if (m_settings)
        m_settings->setAdjusted(adjusted);
}

void IndicatorTrendOptionsPresentationModel::goToTrendOptions()
{
    if (isDestroyed())
        return;
    // Saved before the event goes out, so the navigation starts with the choices already handed
    // over.
    saveSettings();
    m_bus->dispatchEvent(
        NavigationEvent(NavigationEvent::NAVIGATE_BACK, QVariant::fromValue<QObject *>(m_indicator.data())));
}
