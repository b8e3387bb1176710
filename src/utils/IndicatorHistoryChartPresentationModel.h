#pragma once

#include "model/vo/IndicatorDataPointVO.h"
#include "utils/HistoryChartMath.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// The history chart's work on the series: the points of each chosen region in the chosen
// adjustment variant, their totals and extremes, and the texts and coordinates that a
// drawing and a touch read-out need. Each chart has its own; it reads no shared model and
// stores nothing.
class IndicatorHistoryChartPresentationModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString displayUnits READ displayUnits NOTIFY displayUnitsChanged)
public:
    // The main application's `indicatorDBid`, read at every update.
    using IndicatorIdSource = std::function<QString()>;

    // What a drawing depends on in the current layout.
    struct Geometry
    {
        int minIndex = -1;
        int maxIndex = -1;
        double width = 0; // w: the plot width
        double height = 0; // h: the plot height
        double m = 1; // the density factor
        int baseNumber = 1;
        int totalPoints = 0;

        int n() const { return maxIndex - minIndex + 1; }
        double step() const { return HistoryChartMath::step(width, n()); }
    };
    struct Line
    {
        QString region;
        uint color = 0;
        QString path;
    };
    struct Tick
    {
        double x = 0;
        bool major = false;
        double length = 0;
        double weight = 0;
        QString label; // major ticks only
        double labelX = 0;
        double labelY = 0;
        double labelWidth = 0;
    };
    struct Drawing
    {
        HistoryChartMath::Range range;
        QList<Line> lines;
        QList<Tick> ticks;
    };
    struct ReadOutRow
    {
        QString abbreviation;
        QString value;
        uint color = 0;
    };
    struct ReadOut
    {
        int index = 0;
        double guideX = 0;
        QString title;
        QList<ReadOutRow> rows;
    };

    explicit IndicatorHistoryChartPresentationModel(QObject *parent = nullptr);

    void setIndicatorIdSource(IndicatorIdSource source) { m_indicatorId = std::move(source); }

    // Refilters the points: per region of `locations` (joined by ","), its points of the
    // wanted variant in list order; for indicators 2, 13 and 14 both variants stay. An empty
    // point list keeps the previous series.
    void updateData(const IndicatorDataPoints &points, const QString &locations, bool adjusted = true);
    // The length of the longest series; 0 without any.
    int getTotalPoints() const;
    // Extremes over every point of every series, 0 and NaN passed over; NaN when none counts.
    double getFullMinValue() const;
    double getFullMaxValue() const;
    // The time label under a tick: the period of the first series that has the index, upper case.
    QString getLabelForIndex(int index) const;
    // The read-out's title and region values; "N/A" where there is nothing to show.
    QString getDateTitleAtIndex(int index) const;
    QString getValueAndUnitsForLocationAtIndex(const QString &region, int index) const;

    const QHash<QString, IndicatorDataPoints> &filteredDataPointsByLocation() const { return m_filtered; }
    const QStringList &locationsArray() const { return m_locations; }
    QString displayUnits() const { return m_displayUnits; }

    // The range, one line per distinct region with something to draw (in the order of the
    // locations), and the ticks with their labels.
    Drawing draw(const Geometry &geometry) const;
    // The read-out for a touch at x in the coordinates of the lines.
    ReadOut readOutAt(double x, const Geometry &geometry) const;

signals:
    void displayUnitsChanged();

private:
    // The first series, in the order of the locations, that has a point at the index.
    const IndicatorDataPoints *firstSeriesAt(int index) const;

    IndicatorIdSource m_indicatorId;
    QHash<QString, IndicatorDataPoints> m_filtered;
    QStringList m_locations;
    QString m_displayUnits;
    bool m_updated = false;
};
