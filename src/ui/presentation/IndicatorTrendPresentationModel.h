#pragma once

#include "model/vo/IndicatorDataPointVO.h"
#include "presentation/TrendSettingsPresentationModel.h"

#include <QVariant>

// The trend screen's logic: the indicator's points (cached or processed here), its settings
// record made sure of (created, given a default region, its variant corrected), the header's
// Options button, the settings line and the chosen date range.
class IndicatorTrendPresentationModel : public TrendSettingsPresentationModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the bean context for each trend screen")
    // IndicatorDataPoints in a QVariant, for the chart; null while none are ready.
    Q_PROPERTY(QVariant chartDataPoints READ chartDataPoints NOTIFY chartDataPointsChanged)
    // The settings line for the record's regions and variant, following both.
    Q_PROPERTY(QString settingsHeader READ settingsHeader NOTIFY settingsHeaderChanged)
    Q_PROPERTY(QString rangeType READ rangeType NOTIFY indicatorChanged)
    // The chosen range's point count; the chart's window is the last this many points.
    Q_PROPERTY(int dateRange READ dateRange NOTIFY dateRangeChanged)
public:
    static constexpr QLatin1String RANGE_TYPE_SEMIANNUAL {"semiAnnual"};
    static constexpr QLatin1String RANGE_TYPE_QUARTERLY {"quarterly"};
    static constexpr QLatin1String ADJUSTED_CAPTION {"Seasonally Adjusted"};
    static constexpr QLatin1String NOT_ADJUSTED_CAPTION {"Not Seasonally Adjusted"};

    explicit IndicatorTrendPresentationModel(Beans &beans, QObject *parent = nullptr);
    IndicatorTrendPresentationModel(
        EventDispatcher &bus, IndicatorModel &indicatorModel, SettingsModel &settingsModel, QObject *parent = nullptr);
    ~IndicatorTrendPresentationModel() override;

    QVariant chartDataPoints() const;
    const std::optional<IndicatorDataPoints> &points() const { return m_points; }
    QString settingsHeader() const;
    QString rangeType() const;
    int dateRange() const { return m_dateRange; }

    Q_INVOKABLE void startProcessing();
    Q_INVOKABLE void loadSettings();
    Q_INVOKABLE QString formatSettingsHeader(const QString &regions, bool adjusted) const;
    // Handler of the header's Options button.
    Q_INVOKABLE void goToTrendOptions();
    // A "dateRangeSelected" of the bar: its data read as the range's point count.
    Q_INVOKABLE void selectDateRange(const QVariant &data);
    // The window's first index for a range: the last `range` points, all of a shorter history.
    Q_INVOKABLE static int minIndexFor(int totalPoints, int range);

    Q_INVOKABLE QString firstYear(const QVariant &points) const;
    Q_INVOKABLE QString lastYear(const QVariant &points) const;
    Q_INVOKABLE static QString getMonthFromData(const QString &text);
    Q_INVOKABLE static QString getYearFromData(const QString &text);

signals:
    void chartDataPointsChanged();
    void settingsHeaderChanged();
    void dateRangeChanged();

protected:
    void settingsLoaded() override;

private:
    void setPoints(const std::optional<IndicatorDataPoints> &points);
    // Corrects a variant the history does not offer, reads the regions, asks for the header's buttons.
    void checkAdjustedAndRequestHeader();
    // The points have come: the check and the default region, when they waited for the lists.
    void historyRead();
    void watchRecord();

    std::optional<IndicatorDataPoints> m_points;
    int m_dateRange = 0;
    // The settings were loaded before the history's lists were known.
    bool m_checkWaiting = false;
    QMetaObject::Connection m_regionsWatch;
    QMetaObject::Connection m_adjustedWatch;
    QMetaObject::Connection m_captionWatch;
    QMetaObject::Connection m_otherCaptionWatch;
};
