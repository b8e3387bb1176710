#pragma once

#include "presentation/TrendSettingsPresentationModel.h"

// The chart options screen's logic: the region and variant choices go straight into the
// shared settings record; Done stores it and goes back to the trend screen.
class IndicatorTrendOptionsPresentationModel : public TrendSettingsPresentationModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the bean context for each chart options screen")
public:
    explicit IndicatorTrendOptionsPresentationModel(Beans &beans, QObject *parent = nullptr);
    IndicatorTrendOptionsPresentationModel(
        EventDispatcher &bus, IndicatorModel &indicatorModel, SettingsModel &settingsModel, QObject *parent = nullptr);

    Q_INVOKABLE void loadSettings();
    // The record's regions, in memory only.
    Q_INVOKABLE void setSelectedRegions(const QString &regions);
    // The record's variant, in memory only.
    Q_INVOKABLE void setAdjusted(bool adjusted);
    // Handler of the header's Done button: stores the record, then goes back.
    Q_INVOKABLE void goToTrendOptions();

signals:
    // A record was loaded (the plain "change" notice).
    void change();
    // After each load of the settings table, once the record is there.
    void settingLoaded();

protected:
    void settingsLoaded() override;
};
