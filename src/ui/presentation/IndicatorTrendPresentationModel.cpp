/*
 * Supplies the trend screen with its points, settings line and date range, and keeps the settings
 * record in step with what the history offers. Points come through startProcessing() and settings
 * through loadSettings(), in either order, and checkAdjustedAndRequestHeader() is where they meet.
 * That check needs the history's lookup lists; if the settings come first it sets a flag, and
 * historyRead() finishes the work when the points arrive. The settings line is built on each read,
 * so connections to the current record and indicator announce when it must be read again.
 */
#include "IndicatorTrendPresentationModel.h"

#include "configuration/beans/Beans.h"
#include "events/HeaderBarEvent.h"
#include "events/NavigationEvent.h"
#include "model/IndicatorModel.h"
#include "model/SettingsModel.h"
#include "model/types/IndicatorHistoryDataTypes.h"
#include "utils/FormatHelper.h"
#include "utils/RegionMapper.h"

#include <algorithm>

IndicatorTrendPresentationModel::IndicatorTrendPresentationModel(Beans &beans, QObject *parent)
    : IndicatorTrendPresentationModel(beans.bus, *beans.indicatorModel, *beans.settingsModel, parent)
{
}

IndicatorTrendPresentationModel::IndicatorTrendPresentationModel(
    EventDispatcher &bus, IndicatorModel &indicatorModel, SettingsModel &settingsModel, QObject *parent)
    : TrendSettingsPresentationModel(bus, indicatorModel, settingsModel, parent)
{
    // Runs for each new indicator, so a range chosen for the previous one is not carried over. The
    // range counts points: 8 for a quarterly indicator, 24 for any other or for none.
    connect(this, &TrendSettingsPresentationModel::indicatorChanged, this, [this] {
        // The bar's longest range until one is chosen.
        m_dateRange = rangeType() == RANGE_TYPE_QUARTERLY ? 8 : 24;
        emit dateRangeChanged();
        // Without this the previous indicator's captions would go on refreshing the line. On the
        // first run the connections are still empty, and disconnecting those does nothing.
        disconnect(m_captionWatch);
        disconnect(m_otherCaptionWatch);
        if (m_indicator) {
            // The history's captions arrive with its processing.
            m_captionWatch = connect(m_indicator, &IndicatorVO::adjustedHistoryLabelChanged, this,
                &IndicatorTrendPresentationModel::settingsHeaderChanged);
            m_otherCaptionWatch = connect(m_indicator, &IndicatorVO::nonAdjustedHistoryLabelChanged, this,
                &IndicatorTrendPresentationModel::settingsHeaderChanged);
        }
        emit settingsHeaderChanged();
    });
    connect(this, &TrendSettingsPresentationModel::indicatorSettingsChanged, this,
        &IndicatorTrendPresentationModel::watchRecord);
}

IndicatorTrendPresentationModel::~IndicatorTrendPresentationModel() = default;

QVariant IndicatorTrendPresentationModel::chartDataPoints() const
{
    return m_points ? QVariant::fromValue(*m_points) : QVariant();
}

void IndicatorTrendPresentationModel::setPoints(const std::optional<IndicatorDataPoints> &points)
{
    m_points = points;
    emit chartDataPointsChanged();
}

QString IndicatorTrendPresentationModel::rangeType() const
{
    // Every periodicity other than "Q", and a missing indicator, counts as semiannual.
    return m_indicator && m_indicator->periodicity() == QLatin1String("Q") ? QString(RANGE_TYPE_QUARTERLY)
                                                                           : QString(RANGE_TYPE_SEMIANNUAL);
}

void IndicatorTrendPresentationModel::startProcessing()
{
    if (!m_indicator || !m_indicatorModel)
        return;
    const auto cached = m_indicatorModel->getDataPointsForIndicator(dbId());
    // A cached but empty list is treated as a miss, and the history is processed again.
    if (cached && !cached->isEmpty()) {
        setPoints(cached);
        return;
    }
    processHistory([this](const std::optional<IndicatorDataPoints> &points) {
        // A missing result is passed on as well, so the chart gets null and not the earlier
        // points.
        setPoints(points);
        if (points)
            historyRead();
    });
}

void IndicatorTrendPresentationModel::loadSettings()
{
    if (!m_indicator || !m_settingsModel)
        return;
    // On a miss the reload raises "settingLoaded" first, whose handler finds or makes the record.
    setSettingsRecord(m_settingsModel->getSettingsForIndicator(dbId(), true));
    // If the history's lists are known, this settles the variant and the header now. If not, it
    // only marks the check as waiting, and historyRead() repeats this call and the next.
    checkAdjustedAndRequestHeader();
    giveDefaultRegion();
}

void IndicatorTrendPresentationModel::settingsLoaded()
{
    if (isDestroyed())
        return;
    findOrCreateRecord();
    checkAdjustedAndRequestHeader();
}

void IndicatorTrendPresentationModel::historyRead()
{
    // A long history is read on another thread: its lists come with its points, after the
    // settings were loaded without them.
    if (!m_checkWaiting)
        return;
    // The check clears the waiting flag itself once it finds the lists, so later reads return
    // early above; if they are still missing, it goes on waiting.
    checkAdjustedAndRequestHeader();
    giveDefaultRegion();
}

void IndicatorTrendPresentationModel::checkAdjustedAndRequestHeader()
{
    if (!m_indicatorModel || !m_indicator || isDestroyed())
        return;
    const auto variants
        = m_indicatorModel->getHistoryDataMappingForIndicator(dbId(), IndicatorHistoryDataTypes::ADJUSTED);
    // Missing lists mean an unread history. A list that exists but is empty counts as read and
    // offers neither variant.
    m_checkWaiting = !variants;
    if (!variants)
        return; // the history has not been read: no correction, no header request
    const bool offersAdjusted
        = std::any_of(variants->cbegin(), variants->cend(), IndicatorHistoryDataTypes::isAdjustedValue);
    const bool offersNotAdjusted
        = std::any_of(variants->cbegin(), variants->cend(), IndicatorHistoryDataTypes::isNotAdjustedValue);
    // Only the variant the record asks for is tested. A record set to adjusted over a history with
    // only unadjusted points finds offersAdjusted false, so it is switched to false and saved.
    // With both variants on offer the user's choice stays untouched.
    if (m_settings && !(m_settings->adjusted() ? offersAdjusted : offersNotAdjusted)) {
        // The variant the history has: a one-variant history of adjusted points stays adjusted.
        m_settings->setAdjusted(offersAdjusted);
        saveSettings();
    }
    // Read before the header is built, because the button depends on the number of regions.
    readRegions();
    HeaderBarModel header;
    // The Options button is asked for only if the screen behind it has a choice to offer;
    // otherwise NONE is sent explicitly, so the header does not depend on what it showed before.
    header.actionContent = {
        numRegions() > 1 || showAdjusted() ? QString(HeaderBarModel::OPTIONS_BUTTON) : QString(HeaderBarModel::NONE)};
    m_bus->dispatchEvent(HeaderBarEvent(HeaderBarEvent::SET_CUSTOM_STATE, header));
}

void IndicatorTrendPresentationModel::watchRecord()
{
    // The old record may live on in other hands, so its signals must be cut before the new one is
    // watched. The closing emit covers the swap itself, which no signal of the new record would
    // report.
    disconnect(m_regionsWatch);
    disconnect(m_adjustedWatch);
    if (m_settings) {
        m_regionsWatch = connect(m_settings.get(), &IndicatorSettingsVO::regionsToShowChanged, this,
            &IndicatorTrendPresentationModel::settingsHeaderChanged);
        m_adjustedWatch = connect(m_settings.get(), &IndicatorSettingsVO::adjustedChanged, this,
            &IndicatorTrendPresentationModel::settingsHeaderChanged);
    }
    emit settingsHeaderChanged();
}

QString IndicatorTrendPresentationModel::settingsHeader() const
{
    return m_settings ? formatSettingsHeader(m_settings->regionsToShow(), m_settings->adjusted()) : QString();
}

QString IndicatorTrendPresentationModel::formatSettingsHeader(const QString &regions, bool adjusted) const
{
    // No regions means no line at all, not a caption standing alone.
    if (regions.isEmpty())
        return QString();
    // For "A,B", with "Aa" known for A and nothing for B, the line becomes "Aa, B, " and the
    // caption follows. Names are looked up exactly as split, with no blanks trimmed.
    QStringList abbreviations;
    for (const QString &region : regions.split(QLatin1Char(','))) {
        const QString abbreviation = RegionMapper::getAbbreviationForRegion(region);
        abbreviations.append(abbreviation.isNull() ? region : abbreviation); // a name the table lacks shows itself
    }
    QString line = abbreviations.join(QLatin1String(", "));
    if (!line.isEmpty())
        line += QLatin1String(", ");
    const QString caption = !m_indicator ? QString()
        : adjusted                       ? m_indicator->adjustedHistoryLabel()
                                         : m_indicator->nonAdjustedHistoryLabel();
    // The history's own label wins. While it is empty, as before the history is processed, the
    // fixed captions stand in, and the label's change signal later refreshes the line.
    if (!caption.isEmpty())
        return line + caption;
    return line + (adjusted ? QString(ADJUSTED_CAPTION) : QString(NOT_ADJUSTED_CAPTION));
}

void IndicatorTrendPresentationModel::goToTrendOptions()
{
    if (!isDestroyed())
        m_bus->dispatchEvent(NavigationEvent(
            NavigationEvent::NAVIGATE_TO_INDICATOR_TREND_OPTIONS, QVariant::fromValue<QObject *>(m_indicator.data())));
}

void IndicatorTrendPresentationModel::selectDateRange(const QVariant &data)
{
    // The flag tells a real "0" from text that is not a whole number, which toInt() also turns
    // into 0. Such text and a repeat of the current range leave everything as it is, without a
    // signal.
    bool ok = false;
    const int range = data.toString().toInt(&ok);
    if (!ok || range == m_dateRange)
        return;
    m_dateRange = range;
    emit dateRangeChanged();
}

int IndicatorTrendPresentationModel::minIndexFor(int totalPoints, int range)
{
    // With 30 points and a range of 24 the window starts at 6 and covers 6 to 29. With 10 points
    // the difference is -14, raised to 0 so the index stays valid.
    return std::max(0, totalPoints - range);
}

namespace {
// Gives null for an empty list, and for a QVariant that cannot be read as points, since value()
// then returns an empty list. The list is a local copy, so the raw pointer relies on the caller's
// QVariant still holding the points.
const IndicatorDataPointVO *endPoint(const QVariant &points, bool last)
{
    const auto list = points.value<IndicatorDataPoints>();
    if (list.isEmpty())
        return nullptr;
    return (last ? list.last() : list.first()).get();
}
} // namespace

QString IndicatorTrendPresentationModel::firstYear(const QVariant &points) const
{
    const IndicatorDataPointVO *point = endPoint(points, false);
    return point ? FormatHelper::getYear(point->timePeriod) : QString(QLatin1String(""));
}

QString IndicatorTrendPresentationModel::lastYear(const QVariant &points) const
{
    const IndicatorDataPointVO *point = endPoint(points, true);
    return point ? FormatHelper::getYear(point->timePeriod) : QString(QLatin1String(""));
}

QString IndicatorTrendPresentationModel::getMonthFromData(const QString &text)
{
    if (text.isEmpty())
        return text;
    // The first word in capitals: "March 2020" gives "MARCH". Text without a blank comes back
    // whole, in capitals.
    return text.section(QLatin1Char(' '), 0, 0).toUpper();
}

QString IndicatorTrendPresentationModel::getYearFromData(const QString &text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (text.isEmpty() || blank < 0)
        return text;
    // The second word only: in "March 2020 x" the blank is at 5, the rest is "2020 x" and the
    // result "2020". Text without a blank was returned unchanged above.
    return text.mid(blank + 1).section(QLatin1Char(' '), 0, 0);
}
