#pragma once

#include "model/IndicatorModel.h"
#include "model/vo/IndicatorDataPointVO.h"
#include "model/vo/IndicatorVO.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class EventDispatcher;
class GreenThread;
class HistoryProcessing;
class ScheduleModel;
class SettingsModel;
class SocialSharing;
struct Beans;

// The detail screen's logic: the indicator shown and its place in the dashboard order, the
// chart's points, regions, variant and heading, the texts and marks of the level and change,
// the buttons, sharing and the swipe to the neighbours. A new instance for every screen.
class IndicatorDetailPresentationModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the bean context for each detail screen")
    Q_PROPERTY(IndicatorVO *indicator READ indicator WRITE setIndicator NOTIFY indicatorChanged)
    Q_PROPERTY(IndicatorModel *indicators READ indicators NOTIFY indicatorsChanged)
    // The icon by density class: 160, 240 and 320 give "assets/images/{low,med,high}Res/…".
    Q_PROPERTY(QVariantMap indicatorIcon READ indicatorIcon NOTIFY indicatorIconChanged)
    Q_PROPERTY(QVariant chartDataPoints READ chartDataPointsValue NOTIFY chartDataPointsChanged)
    Q_PROPERTY(QString defaultIndicatorLocation READ defaultIndicatorLocation NOTIFY defaultIndicatorLocationChanged)
    Q_PROPERTY(bool defaultAdjusted READ defaultAdjusted NOTIFY defaultAdjustedChanged)
    Q_PROPERTY(QString currentChartLocations READ currentChartLocations NOTIFY currentChartLocationsChanged)
    Q_PROPERTY(bool currentChartAdjusted READ currentChartAdjusted NOTIFY currentChartAdjustedChanged)
    Q_PROPERTY(QString graphHeading READ graphHeading NOTIFY graphHeadingChanged)
    Q_PROPERTY(bool showChart READ showChart NOTIFY showChartChanged)
    Q_PROPERTY(bool showScheduleData READ showScheduleData NOTIFY showScheduleDataChanged)
    Q_PROPERTY(bool showNextArrow READ showNextArrow NOTIFY showNextArrowChanged)
    Q_PROPERTY(bool showPrevArrow READ showPrevArrow NOTIFY showPrevArrowChanged)
public:
    static constexpr QLatin1String CURRENT_DATA_PATH {"/econ/currentdata/?programCode="};

    explicit IndicatorDetailPresentationModel(Beans &beans, QObject *parent = nullptr);
    IndicatorDetailPresentationModel(EventDispatcher &bus, IndicatorModel &indicatorModel, ScheduleModel &scheduleModel,
        SettingsModel &settingsModel, QObject *parent = nullptr);
    ~IndicatorDetailPresentationModel() override;

    IndicatorVO *indicator() const { return m_indicator; }
    void setIndicator(IndicatorVO *indicator);
    IndicatorModel *indicators() const { return m_indicators; }
    QVariantMap indicatorIcon() const { return m_indicatorIcon; }
    // The icon of that density class as a resource address; empty when the app has none.
    Q_INVOKABLE QString iconSource(int densityClass) const;
    const IndicatorDataPoints &chartDataPoints() const { return m_chartDataPoints; }
    QVariant chartDataPointsValue() const { return QVariant::fromValue(m_chartDataPoints); }
    QString defaultIndicatorLocation() const { return m_defaultIndicatorLocation; }
    bool defaultAdjusted() const { return m_defaultAdjusted; }
    QString currentChartLocations() const { return m_currentChartLocations; }
    bool currentChartAdjusted() const { return m_currentChartAdjusted; }
    QString graphHeading() const { return m_graphHeading; }
    bool showChart() const { return m_showChart; }
    bool showScheduleData() const { return m_showScheduleData; }
    bool showNextArrow() const { return m_showNextArrow; }
    bool showPrevArrow() const { return m_showPrevArrow; }

    // The screen's creation step with its navigation data: the indicator recorded as the one
    // on view, then shown, its history processed when nothing is cached.
    Q_INVOKABLE void creationComplete(QObject *data);
    void startProcessing();
    void setCurrentChartLocations();
    void setCurrentChartAdjusted();
    // "United States, South" and adjusted give "US, S, Seasonally Adjusted".
    Q_INVOKABLE QString formatSettingsHeader(const QString &regions, bool adjusted) const;
    bool checkAdjustedSettings(bool adjusted) const;

    // The texts and marks of the layout.
    Q_INVOKABLE static QString rateChangeValue(IndicatorVO *indicator);
    Q_INVOKABLE static QString rateChangeUnitofMeasure(IndicatorVO *indicator);
    Q_INVOKABLE static bool displayDash(double displaySymbol, const QString &change);
    Q_INVOKABLE static int getRotation(double displaySymbol, const QString &change);
    Q_INVOKABLE static bool showSeePressReleaseDisclaimer(IndicatorVO *indicator);
    Q_INVOKABLE static QString replaceUrls(const QString &text);
    Q_INVOKABLE static bool hasPDF(IndicatorVO *indicator);
    // The long title when the feed gives one, else the title.
    Q_INVOKABLE static QString titleText(IndicatorVO *indicator);
    // "Released " + the release time; "Period: " + the period covered (empty without one).
    Q_INVOKABLE static QString pubDateText(IndicatorVO *indicator);
    Q_INVOKABLE static QString reportDateText(IndicatorVO *indicator);

    Q_INVOKABLE void goToDefinition();
    Q_INVOKABLE void goToIndicatorPDF();
    Q_INVOKABLE void goToSchedule();
    Q_INVOKABLE void goToQuorvelSearch();
    Q_INVOKABLE void goToTrend();
    Q_INVOKABLE void onEmailClick();
    Q_INVOKABLE void onTwitterClick();
    // A link of the highlight, opened with the system.
    Q_INVOKABLE void openLink(const QString &link);
    // A swipe: offset -1 toward the left (next indicator), +1 toward the right (previous).
    Q_INVOKABLE void onSwipe(int offsetX, int offsetY = 0);

    // "mailto:?subject=" + title + "&body=" + message, both percent-encoded.
    static QString mailtoAddress(const QString &subject, const QString &body);

    // Where the Twitter composer comes from; by default the main application's.
    void setSocialSharing(SocialSharing *sharing);
    // The runner of the history processing; by default the app's shared one.
    void setRunner(GreenThread *runner) { m_runner = runner; }

    // The teardown: from here on the model sends nothing and a late history result is
    // dropped. (QML reaches it as tearDown(), since QML's own destroy() shadows the name.)
    void destroy();
    Q_INVOKABLE void tearDown() { destroy(); }
    bool isDestroyed() const { return m_bus == nullptr; }

signals:
    void indicatorChanged();
    void indicatorsChanged();
    void indicatorIconChanged();
    void chartDataPointsChanged();
    void defaultIndicatorLocationChanged();
    void defaultAdjustedChanged();
    void currentChartLocationsChanged();
    void currentChartAdjustedChanged();
    void graphHeadingChanged();
    void showChartChanged();
    void showScheduleDataChanged();
    void showNextArrowChanged();
    void showPrevArrowChanged();

private:
    void historyProcessed(const std::optional<IndicatorDataPoints> &points);
    void showPoints(const IndicatorDataPoints &points);
    void setDefaults();
    QString settingsHeading();
    void setShowChart(bool value);
    void setArrows(bool next, bool prev);
    void navigate(const QString &type, const QVariant &data, const QString &transition);
    SocialSharing *socialSharing() const;

    EventDispatcher *m_bus;
    QPointer<IndicatorModel> m_indicatorModel;
    QPointer<ScheduleModel> m_scheduleModel;
    QPointer<SettingsModel> m_settingsModel;
    QPointer<IndicatorVO> m_indicator;
    QMetaObject::Connection m_indicatorGone;
    QPointer<IndicatorModel> m_indicators;
    QVariantMap m_indicatorIcon;
    IndicatorDataPoints m_chartDataPoints;
    QString m_defaultIndicatorLocation;
    bool m_defaultAdjusted = false;
    QString m_currentChartLocations;
    bool m_currentChartAdjusted = false;
    QString m_graphHeading;
    bool m_showChart = true;
    bool m_showScheduleData = true;
    bool m_showNextArrow = true;
    bool m_showPrevArrow = true;
    // The processing started by this screen; it finishes on its own when the screen leaves
    // first, so that its points still reach the cache.
    QPointer<HistoryProcessing> m_processing;
    GreenThread *m_runner = nullptr;
    QPointer<SocialSharing> m_socialSharing;
    bool m_sharingSet = false;
};
