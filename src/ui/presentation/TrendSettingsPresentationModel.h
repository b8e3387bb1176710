#pragma once

#include "model/vo/IndicatorDataPointVO.h"
#include "model/vo/IndicatorSettingsVO.h"
#include "model/vo/IndicatorVO.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class EventDispatcher;
class IndicatorDataPointProcessor;
class IndicatorModel;
class SettingsModel;
struct Beans;

// What the trend screen and its options screen share: the indicator, its settings record
// (the settings model's own object), the regions and variants its history offers, and the
// reaction to every load of the settings table while the screen exists.
class TrendSettingsPresentationModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the trend screens' models")
    Q_PROPERTY(IndicatorVO *indicator READ indicator WRITE setIndicator NOTIFY indicatorChanged)
    Q_PROPERTY(IndicatorSettingsVO *indicatorSettings READ indicatorSettings NOTIFY indicatorSettingsChanged)
    Q_PROPERTY(QString allIndicatorRegions READ allIndicatorRegions NOTIFY regionsChanged)
    Q_PROPERTY(int numRegions READ numRegions NOTIFY regionsChanged)
    Q_PROPERTY(bool showAdjusted READ showAdjusted NOTIFY regionsChanged)
public:
    TrendSettingsPresentationModel(
        EventDispatcher &bus, IndicatorModel &indicatorModel, SettingsModel &settingsModel, QObject *parent = nullptr);
    ~TrendSettingsPresentationModel() override;

    // The history's region list joined by ",": the first ",," becomes ",", then one trailing
    // and one leading "," go.
    static QString cleanRegions(const QString &joined);

    IndicatorVO *indicator() const { return m_indicator; }
    void setIndicator(IndicatorVO *indicator);
    // Also accepts the navigation data as it comes (an IndicatorVO in a QVariant).
    Q_INVOKABLE void setIndicatorData(const QVariant &data);
    IndicatorSettingsVO *indicatorSettings() const { return m_settings.get(); }
    QString allIndicatorRegions() const { return m_allRegions; }
    int numRegions() const { return m_numRegions; }
    bool showAdjusted() const { return m_showAdjusted; }

    // Post-construct step: listens to the settings model's loads.
    void init();
    // Stops listening; from here on the model sends and stores nothing.
    void destroy();
    Q_INVOKABLE void tearDown() { destroy(); }
    bool isDestroyed() const { return m_bus == nullptr; }

    Q_INVOKABLE void saveSettings();

signals:
    void indicatorChanged();
    void indicatorSettingsChanged();
    void regionsChanged();

protected:
    int dbId() const { return m_indicator ? m_indicator->dbId() : 0; }
    // The first region of the history; null when the history has not been read.
    QString defaultRegion() const;
    void setSettingsRecord(const QSharedPointer<IndicatorSettingsVO> &record);
    // The record held for the indicator, or a new stored one with defaults; in either case
    // with the default region when it names none.
    void findOrCreateRecord();
    // A record without regions gets the default region, and is stored.
    void giveDefaultRegion();
    // allIndicatorRegions, numRegions and showAdjusted from the history's lists.
    void readRegions();
    // Reads the history (IndicatorModel::recordForHistory) with this screen's own processor,
    // which leaves its lists and points in the indicator model; `done` gets the points (none
    // when the history is not usable) unless the screen has gone meanwhile. A new indicator
    // list ends the reading unfinished: the rows need the lookup lists it takes away, and
    // points made from then on would be cached for the new list.
    void processHistory(std::function<void(const std::optional<IndicatorDataPoints> &)> done);
    virtual void settingsLoaded() = 0;

    EventDispatcher *m_bus;
    QPointer<IndicatorModel> m_indicatorModel;
    QPointer<SettingsModel> m_settingsModel;
    QPointer<IndicatorVO> m_indicator;
    QSharedPointer<IndicatorSettingsVO> m_settings;

private:
    QString m_allRegions;
    int m_numRegions = 0;
    bool m_showAdjusted = false;
    quint64 m_loadListener = 0;
    std::unique_ptr<IndicatorDataPointProcessor> m_processor;
};
