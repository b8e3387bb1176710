/*
 * Holds the state that the trend screens share and keeps it in step with the indicator and
 * settings models. setIndicator comes first, because the record, region and history steps all work
 * on the current indicator and do nothing useful without one. processHistory reads the history
 * asynchronously or at once through its callback, readRegions then takes the region and variant
 * lists from the indicator model, and findOrCreateRecord supplies a settings record with a default
 * region. A null m_bus marks the object as destroyed, which blocks saving and drops late history
 * results.
 */
#include "TrendSettingsPresentationModel.h"

#include "Brevanta.h"
#include "events/SettingEvent.h"
#include "model/IndicatorModel.h"
#include "model/SettingsModel.h"
#include "model/types/IndicatorHistoryDataTypes.h"
#include "utils/IndicatorDataPointProcessor.h"

TrendSettingsPresentationModel::TrendSettingsPresentationModel(
    EventDispatcher &bus, IndicatorModel &indicatorModel, SettingsModel &settingsModel, QObject *parent)
    : QObject(parent)
    , m_bus(&bus)
    , m_indicatorModel(&indicatorModel)
    , m_settingsModel(&settingsModel)
{
    // Dropping the processor abandons its reading; the next processHistory call makes a fresh one
    // for the new list.
    connect(&indicatorModel, &IndicatorModel::indicatorsChanged, this, [this] { m_processor.reset(); });
}

TrendSettingsPresentationModel::~TrendSettingsPresentationModel()
{
    // Covers a model deleted without destroy(). After destroy() the id is 0, so the listener is
    // not removed a second time.
    if (m_settingsModel && m_loadListener)
        m_settingsModel->removeEventListener(m_loadListener);
}

QString TrendSettingsPresentationModel::cleanRegions(const QString &joined)
{
    // Traced: ",A,,B," becomes ",A,B,", then ",A,B", then "A,B". The trailing comma goes first, so
    // a lone "," ends up empty and the leading check finds nothing to remove.
    QString text = joined;
    const qsizetype doubled = text.indexOf(QLatin1String(",,"));
    if (doubled >= 0)
        text.replace(doubled, 2, QLatin1String(","));
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    if (text.startsWith(QLatin1Char(',')))
        text.remove(0, 1);
    return text;
}

void TrendSettingsPresentationModel::setIndicator(IndicatorVO *indicator)
{
    // m_indicator is a QPointer, so it reads null once its object is deleted, and a new indicator
    // at the same address still counts as a change.
    if (indicator == m_indicator)
        return;
    m_indicator = indicator;
    // The header titles the screen by the shared index and the chart filters by the shared
    // number, which a detail screen of another indicator may have moved since this screen
    // was left (a screen rebuilt by Back). A record that a refresh replaced is found by its
    // number: the old index may name another indicator of the new list, or none.
    const int position
        = m_indicatorModel && indicator ? m_indicatorModel->getIndicatorIndexByDbId(indicator->dbId()) : -1;
    // The shared index and number are moved before indicatorChanged is emitted, so that whatever
    // reacts to the signal reads the new ones. With position -1 the shared index stays where it
    // was.
    if (position >= 0)
        m_indicatorModel->setCurrentIndicatorIndex(position);
    if (indicator && Brevanta::instance())
        Brevanta::instance()->setIndicatorDBid(QString::number(indicator->dbId()));
    emit indicatorChanged();
}

void TrendSettingsPresentationModel::setIndicatorData(const QVariant &data)
{
    // Data that holds no IndicatorVO casts to null and so clears the indicator.
    setIndicator(qobject_cast<IndicatorVO *>(data.value<QObject *>()));
}

void TrendSettingsPresentationModel::init()
{
    if (m_settingsModel && !m_loadListener)
        m_loadListener
            = m_settingsModel->on(SettingEvent::SETTING_LOADED, this, &TrendSettingsPresentationModel::settingsLoaded);
}

void TrendSettingsPresentationModel::destroy()
{
    if (m_settingsModel && m_loadListener)
        m_settingsModel->removeEventListener(m_loadListener);
    m_loadListener = 0;
    m_bus = nullptr;
}

void TrendSettingsPresentationModel::saveSettings()
{
    // The bus sends nothing here; it is tested only as the sign that destroy() has not run.
    if (m_bus && m_settingsModel && m_settings)
        m_settingsModel->saveSettingsForIndicator(m_settings);
}

QString TrendSettingsPresentationModel::defaultRegion() const
{
    return m_indicatorModel && m_indicator
        ? m_indicatorModel->getHistoryData(dbId(), IndicatorHistoryDataTypes::GEO_LEVEL, 0)
        : QString();
}

void TrendSettingsPresentationModel::setSettingsRecord(const QSharedPointer<IndicatorSettingsVO> &record)
{
    if (record == m_settings)
        return;
    m_settings = record;
    emit indicatorSettingsChanged();
}

void TrendSettingsPresentationModel::findOrCreateRecord()
{
    if (!m_settingsModel || !m_indicator)
        return;
    auto record = m_settingsModel->getSettingsForIndicator(dbId(), false);
    if (!record) {
        // The region is set before the record is published and stored, so bindings first see it
        // complete. If the history gives no region yet, the record is stored with an empty one,
        // and giveDefaultRegion tries again on a later call.
        record = m_settingsModel->createDefaultSettingsFor(m_indicator->title(), dbId());
        record->setRegionsToShow(defaultRegion());
        setSettingsRecord(record);
        saveSettings();
        return;
    }
    setSettingsRecord(record);
    giveDefaultRegion();
}

void TrendSettingsPresentationModel::giveDefaultRegion()
{
    if (!m_settings || !m_settings->regionsToShow().isEmpty())
        return;
    m_settings->setRegionsToShow(defaultRegion());
    saveSettings();
}

void TrendSettingsPresentationModel::readRegions()
{
    if (!m_indicatorModel || !m_indicator)
        return;
    const auto regions
        = m_indicatorModel->getHistoryDataMappingForIndicator(dbId(), IndicatorHistoryDataTypes::GEO_LEVEL);
    const auto variants
        = m_indicatorModel->getHistoryDataMappingForIndicator(dbId(), IndicatorHistoryDataTypes::ADJUSTED);
    m_allRegions = regions ? cleanRegions(regions->join(QLatin1Char(','))) : QString();
    m_numRegions = regions ? int(regions->size()) : 0;
    // Exactly two variants are required, so a history with a single one offers no choice.
    m_showAdjusted = variants && variants->size() == 2;
    emit regionsChanged();
}

void TrendSettingsPresentationModel::processHistory(
    std::function<void(const std::optional<IndicatorDataPoints> &)> done)
{
    if (!m_indicator || !m_indicatorModel)
        return;
    if (!m_processor)
        m_processor = std::make_unique<IndicatorDataPointProcessor>();
    // The callback may run after this object is deleted, so it holds a QPointer instead of relying
    // on `this`, and tests it before asking isDestroyed(). On the early return above, `done` is
    // not called at all.
    QPointer<TrendSettingsPresentationModel> self(this);
    m_processor->processIndicator(m_indicatorModel->recordForHistory(*m_indicator), *m_indicatorModel,
        [self, done = std::move(done)](const auto &points) {
            if (self && !self->isDestroyed())
                done(points);
        });
}
