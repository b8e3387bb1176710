/*
 * Splits a list of indicator points into one series per chosen region and turns those series into
 * line paths, tick positions, labels and read-out texts. updateData has to come first: it fills
 * m_filtered and m_locations, and the const methods only read them. An index is a position within
 * a region's own series, so with series of unequal length one region can have a point where
 * another has none. m_locations sets the order of lines, rows and label lookups, because QHash has
 * no defined order.
 */
#include "IndicatorHistoryChartPresentationModel.h"

#include "utils/FormatHelper.h"
#include "utils/RegionMapper.h"

#include <QSet>
#include <algorithm>
#include <limits>

namespace {
const QString NOT_AVAILABLE = QStringLiteral("N/A");

// Indicators whose history mixes both variants in one line.
bool keepsBothVariants(const QString &dbId)
{
    return dbId == QLatin1String("2") || dbId == QLatin1String("13") || dbId == QLatin1String("14");
}

// The bounds check behind the lookups by index: null stands for a negative index as well as for
// one past the end of the series.
const IndicatorDataPoint *pointAt(const IndicatorDataPoints &series, int index)
{
    return index >= 0 && index < series.size() ? series[index] : nullptr;
}
} // namespace

IndicatorHistoryChartPresentationModel::IndicatorHistoryChartPresentationModel(QObject *parent)
    : QObject(parent)
{
}

void IndicatorHistoryChartPresentationModel::updateData(
    const IndicatorDataPoints &points, const QString &locations, bool adjusted)
{
    // Returns before anything is cleared, so the locations and units stay as they were, and
    // m_updated stays false if no points have ever arrived.
    if (points.isEmpty())
        return;
    m_filtered.clear();
    m_locations = locations.split(QLatin1Char(','));
    m_updated = true;
    // The id source may be unset, and calling an empty std::function throws. Without a source the
    // points are filtered by variant.
    const bool bothVariants = m_indicatorId && keepsBothVariants(m_indicatorId());
    const QStringList &geoLevels = points.texts().geoLevels;
    QString units = m_displayUnits;
    for (const QString &region : std::as_const(m_locations)) {
        // The region's positions in the points' list of names (the first entry for points
        // without one, which an empty name matches as an empty text does).
        std::vector<bool> named(size_t(geoLevels.size()) + 1);
        named[0] = region.isEmpty();
        for (qsizetype i = 0; i < geoLevels.size(); ++i)
            named[size_t(i) + 1] = geoLevels.at(i) == region;
        IndicatorDataPoints series = points.filtered([&](const IndicatorDataPoint &point) {
            // geoLevel is a position in geoLevels, shifted by one so that -1 lands on slot 0. With
            // the names South and West and the region West, named is {false, false, true}, and a
            // point with geoLevel 1 reads slot 2. The sum is done in 64 bits to rule out overflow,
            // and a value below -1 turns into a huge size_t that fails the bound.
            const size_t at = size_t(qint64(point.geoLevel) + 1);
            return at < named.size() && named[at] && (bothVariants || point.adjusted == adjusted);
        });
        // Every region with points overwrites the units, so the last such region decides. If none
        // has points, the old units stay.
        if (!series.isEmpty())
            units = series.unit(0);
        m_filtered.insert(region, series);
    }
    // Signalled only after all series are stored, so a directly connected slot that reads back
    // sees the new data.
    if (units != m_displayUnits) {
        m_displayUnits = units;
        emit displayUnitsChanged();
    }
}

int IndicatorHistoryChartPresentationModel::getTotalPoints() const
{
    qsizetype longest = 0;
    for (const auto &series : m_filtered)
        longest = std::max(longest, series.size());
    return int(longest);
}

double IndicatorHistoryChartPresentationModel::getFullMinValue() const
{
    double min = std::numeric_limits<double>::quiet_NaN();
    for (const auto &series : m_filtered) {
        for (const auto &point : series) {
            // The test is negated because min starts as NaN: "value >= NaN" is false, so the first
            // value that counts is taken. A plain "value < min" would never become true.
            if (HistoryChartMath::counts(point->value) && !(point->value >= min))
                min = point->value;
        }
    }
    return min;
}

double IndicatorHistoryChartPresentationModel::getFullMaxValue() const
{
    double max = std::numeric_limits<double>::quiet_NaN();
    for (const auto &series : m_filtered) {
        for (const auto &point : series) {
            if (HistoryChartMath::counts(point->value) && !(point->value <= max))
                max = point->value;
        }
    }
    return max;
}

// The pointer leads into m_filtered and must not be kept past the next updateData, which clears
// it.
const IndicatorDataPoints *IndicatorHistoryChartPresentationModel::firstSeriesAt(int index) const
{
    for (const QString &region : m_locations) {
        const auto series = m_filtered.constFind(region);
        if (series != m_filtered.cend() && pointAt(*series, index))
            return &*series;
    }
    return nullptr;
}

QString IndicatorHistoryChartPresentationModel::getLabelForIndex(int index) const
{
    const IndicatorDataPoints *series = index < 0 ? nullptr : firstSeriesAt(index);
    return series ? FormatHelper::formatTimePeriod(series->timePeriod(index)).toUpper() : QString(QLatin1String(""));
}

QString IndicatorHistoryChartPresentationModel::getDateTitleAtIndex(int index) const
{
    const IndicatorDataPoints *series = m_updated ? firstSeriesAt(index) : nullptr;
    return series ? FormatHelper::formatTimePeriod(series->timePeriod(index)) : NOT_AVAILABLE;
}

QString IndicatorHistoryChartPresentationModel::getValueAndUnitsForLocationAtIndex(
    const QString &region, int index) const
{
    // value() returns a copy, and this local keeps it alive while the point pointer below is in
    // use.
    const IndicatorDataPoints series = m_updated ? m_filtered.value(region) : IndicatorDataPoints();
    const IndicatorDataPoint *point = pointAt(series, index);
    if (!point || !HistoryChartMath::counts(point->value))
        return NOT_AVAILABLE;
    return FormatHelper::FormatLongNumber(HistoryChartMath::number(point->value)) + QLatin1Char(' ')
        + series.unit(index);
}

IndicatorHistoryChartPresentationModel::Drawing IndicatorHistoryChartPresentationModel::draw(const Geometry &g) const
{
    Drawing drawing;
    drawing.range = HistoryChartMath::tidyRange(getFullMinValue(), getFullMaxValue());
    const int n = g.n();
    const double w = g.width;

    QSet<QString> drawn;
    for (const QString &region : m_locations) {
        if (drawn.contains(region) || !m_filtered.contains(region))
            continue;
        drawn.insert(region);
        const QString path = HistoryChartMath::pathText(
            m_filtered.value(region), g.minIndex, n, w, g.height, drawing.range.min, drawing.range.max);
        if (!path.isEmpty())
            drawing.lines.append({region, RegionMapper::getColorForRegion(region), path});
    }

    const double s = g.step();
    // The lower bound of 1 keeps a baseNumber of 0 from dividing by zero.
    const double labelWidth = w / std::max(1, g.baseNumber);
    for (int i = 0; i < n; ++i) {
        Tick tick;
        tick.x = i * s;
        tick.major = HistoryChartMath::isMajorTick(i, n);
        // Length grows with the density factor, weight does not. With m at 2 a major tick is 8
        // long and its label starts at 8 + 8 = 16.
        tick.length = (tick.major ? 4 : 2) * g.m;
        tick.weight = tick.major ? 4 : 2;
        if (tick.major) {
            tick.label = getLabelForIndex(g.totalPoints - (n - i));
            tick.labelWidth = labelWidth;
            tick.labelX = tick.x - labelWidth / 2;
            tick.labelY = tick.length + 4 * g.m;
        }
        drawing.ticks.append(tick);
    }
    return drawing;
}

IndicatorHistoryChartPresentationModel::ReadOut IndicatorHistoryChartPresentationModel::readOutAt(
    double x, const Geometry &g) const
{
    ReadOut readOut;
    readOut.index = HistoryChartMath::indexAt(x, g.minIndex, g.n(), g.width, g.totalPoints);
    // The guide snaps to the chosen point instead of staying at x: with minIndex 48, index 51 and
    // a step of 20 it stands at 60.
    readOut.guideX = (readOut.index - g.minIndex) * g.step();
    readOut.title = getDateTitleAtIndex(readOut.index);
    // One row per entry of the locations, repeated names included, whereas draw gives a repeated
    // name one line.
    for (const QString &region : m_locations) {
        readOut.rows.append({RegionMapper::getAbbreviationForRegion(region),
            getValueAndUnitsForLocationAtIndex(region, readOut.index), RegionMapper::getColorForRegion(region)});
    }
    return readOut;
}
