/*
 * Checks the arithmetic behind a history chart on plain numbers, then the model that turns data
 * points into lines, ticks and read-out texts. Small builders make the points; updateData filters
 * them into one series per region, and draw, readOutAt and the text getters work from those
 * series, so a test calls updateData before it draws. A value of 0, NaN or an infinity counts as a
 * missing point: it is left out of the extremes, bridged in the path and read out as "N/A".
 */
#include "LocaleScope.h"
#include "utils/HistoryChartMath.h"
#include "utils/IndicatorHistoryChartPresentationModel.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();
using Model = IndicatorHistoryChartPresentationModel;

QSharedPointer<IndicatorDataPointVO> point(const QString &region, double value, bool adjusted = true,
    const QString &period = QStringLiteral("Jan2020"), const QString &unit = QStringLiteral("K"))
{
    auto p = QSharedPointer<IndicatorDataPointVO>::create();
    p->geoLevel = region;
    p->value = value;
    p->adjusted = adjusted;
    p->timePeriod = period;
    p->unit = unit;
    return p;
}

// One region's values in a row, periods "Jan2020", "Feb2020", ...
IndicatorDataPoints series(const QString &region, const QList<double> &values, bool adjusted = true)
{
    static const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    IndicatorDataPoints points;
    for (int i = 0; i < values.size(); ++i) {
        // The month wraps and the year goes up after twelve values: i = 13 gives "Feb2021".
        const QString period = QString::fromLatin1(months[i % 12]) + QString::number(2020 + i / 12);
        points.append(point(region, values[i], adjusted, period));
    }
    return points;
}

// Two lists of shared pointers compare by address, so tests compare the plain values instead. NaN
// is unequal to itself, so a series that holds one cannot be checked this way.
QList<double> valuesOf(const IndicatorDataPoints &points)
{
    QList<double> values;
    for (const auto &p : points)
        values.append(p->value);
    return values;
}
} // namespace

TEST(HistoryChartMath, RoundsHalvesTowardPositiveInfinity)
{
    // Halves go up on both sides of zero, as floor(x + 0.5) does: -2.5 gives floor(-2) = -2, where
    // std::round would give -3.
    EXPECT_EQ(HistoryChartMath::roundHalfUp(2.5), 3);
    EXPECT_EQ(HistoryChartMath::roundHalfUp(-2.5), -2);
    EXPECT_EQ(HistoryChartMath::roundHalfUp(-2.6), -3);
    // Numbers are written without a sign on zero, without grouping and without an exponent,
    // however large or small these examples are.
    EXPECT_EQ(HistoryChartMath::number(-0.0), "0");
    EXPECT_EQ(HistoryChartMath::number(12.5), "12.5");
    EXPECT_EQ(HistoryChartMath::number(1000000), "1000000");
    EXPECT_EQ(HistoryChartMath::number(1e-7), "0.0000001");
}

TEST(HistoryChartMath, TidyRangeExamples)
{
    // Take 3.2..5.1: the span of 1.9 adds a quarter, 0.475, at either end, and 2.725..5.575 rounds
    // to 3..6. Three steps would put the middle between two steps, so the top moves up to 7 and
    // the middle is 5.
    const struct
    {
        double low, high, min, max, mid;
    } cases[] = {
        {100, 200, 75, 225, 150},
        {3.2, 5.1, 3, 7, 5},
        {150000, 180000, 140000, 200000, 170000},
        {-2000, 500, -3000, 3000, 0},
        {1200, 1500, 1000, 2000, 1500},
        {990, 1010, 0, 2000, 1000},
        {-1.5, 2.5, -2, 4, 1}, // -2.5 rounds to -2; away from zero would give -3 to 5
        // Empty ranges widen by one step either side instead of leaving nothing to divide by.
        {5, 5, 4, 6, 5},
        {5.2, 5.3, 4, 6, 5},
        {5000, 5000, 4000, 6000, 5000},
        // Rounded inward, the range would miss a value; it widens by its own step until it holds them.
        {2.0, 3.1, 2, 4, 3},
        {473.85, 474.68, 473, 475, 474},
        {-29.1, -27.8, -30, -26, -28}, // even counts widen on both sides: the middle stays on a step
        {999.7, 1000.4, 0, 2000, 1000},
        // Wholly below -1000 the axis goes by thousands, as its mirror above +1000 does.
        {-62000, -48000, -70000, -30000, -50000},
        {48000, 62000, 40000, 80000, 60000},
    };
    for (const auto &c : cases) {
        const auto range = HistoryChartMath::tidyRange(c.low, c.high);
        EXPECT_EQ(range.min, c.min) << c.low << ".." << c.high;
        EXPECT_EQ(range.max, c.max) << c.low << ".." << c.high;
        EXPECT_EQ(range.mid, c.mid) << c.low << ".." << c.high;
    }
    // Every series of one-decimal values with a span up to 3 lies inside its range.
    for (int low = -300; low <= 300; low += 7) {
        // A span of 0 covers the flat series. The outer stride of 7 shares no factor with 10, so
        // the low ends run through every tenths digit.
        for (int span = 0; span <= 30; ++span) {
            // Both ends are divided from integers, so no rounding error builds up from one turn to
            // the next.
            const double lo = low / 10.0, hi = (low + span) / 10.0;
            const auto range = HistoryChartMath::tidyRange(lo, hi);
            ASSERT_LE(range.min, lo) << lo << ".." << hi;
            ASSERT_GE(range.max, hi) << lo << ".." << hi;
        }
    }
    // With no finite value there is no range, and all three marks are NaN. EXPECT_EQ cannot test
    // that, because NaN is not equal to NaN.
    const auto none = HistoryChartMath::tidyRange(NaN, NaN);
    EXPECT_TRUE(std::isnan(none.min) && std::isnan(none.max) && std::isnan(none.mid));
}

TEST(HistoryChartMath, MajorTicksByWindowCount)
{
    // The distance between marks need not be whole. For 8 points the expected indices are the
    // multiples of 8/6 rounded up: 0, 1.33 to 2, 2.67 to 3, 4, 5.33 to 6, 6.67 to 7. With 25
    // points the distance is 4, as with 24, which leaves room for a seventh mark.
    const struct
    {
        int n;
        QList<int> major;
    } cases[] = {
        {36, {0, 6, 12, 18, 24, 30}},
        {25, {0, 4, 8, 12, 16, 20, 24}},
        {24, {0, 4, 8, 12, 16, 20}},
        {18, {0, 3, 6, 9, 12, 15}},
        {12, {0, 2, 4, 6, 8, 10}},
        {8, {0, 2, 3, 4, 6, 7}},
        {7, {0, 1, 2, 3, 4, 5, 6}},
        {6, {0, 1, 2, 3, 4, 5}},
        {4, {0, 1, 2, 3}},
        {2, {0, 1}},
        {1, {0}},
    };
    for (const auto &c : cases) {
        QList<int> major;
        // The index passed in counts from the left edge of the window, not from the start of the
        // history.
        for (int i = 0; i < c.n; ++i)
            if (HistoryChartMath::isMajorTick(i, c.n))
                major.append(i);
        EXPECT_EQ(major, c.major) << "n = " << c.n;
    }
}

TEST(HistoryChartMath, PathTexts)
{
    // Plot 100 x 50 over the range 0..10; a window of five points, step 25.
    const auto path = [](const QList<double> &values, int minIndex = 0, int n = 5) {
        // y runs downward from the top of the plot: the value 2 stands at 50 - 2 / 10 * 50 = 40,
        // and the top of the range, 10, at 0.
        return HistoryChartMath::pathText(series("South", values), minIndex, n, 100, 50, 0, 10);
    };
    EXPECT_EQ(path({2, 4, 6, 8, 10}), "M 0 40 L 25 30 L 50 20 L 75 10 L 100 0");
    EXPECT_EQ(path({2, 4, 0, 8, 10}), "M 0 40 L 25 30 L 75 10 L 100 0") << "a 0 is bridged";
    EXPECT_EQ(path({2, NaN, 6, 8, 10}), "M 0 40 L 50 20 L 75 10 L 100 0") << "NaN is bridged";
    EXPECT_EQ(path({2, INF, 6, -INF, 10}), "M 0 40 L 50 20 L 100 0") << "infinities are bridged";
    EXPECT_EQ(path({0, 4, 6, 8, 10}), "M 25 30 L 50 20 L 75 10 L 100 0") << "a missing first point moves";
    // x counts from minIndex, so with minIndex -2 the point at index 0 stands two steps in, at 2 *
    // 25 = 50.
    EXPECT_EQ(path({2, 4, 6}, -2), "M 50 40 L 75 30 L 100 20") << "indices before the series";
    EXPECT_EQ(path({2, 4, 6}), "M 0 40 L 25 30 L 50 20") << "a short series goes as far as it goes";
    EXPECT_EQ(path({0, 0, NaN}), "") << "nothing to draw";
    EXPECT_EQ(path({}), "") << "an empty series";
    EXPECT_EQ(path({2, 4}, 5), "") << "a window past the series";
    EXPECT_EQ(HistoryChartMath::pathText(series("South", {2, 4}), 0, 2, 100, 50, NaN, NaN), "") << "no range";
    // Coordinates keep their fraction: 50 - 2.5 / 10 * 50 = 37.5. A single point gives a lone M
    // with no line after it.
    EXPECT_EQ(HistoryChartMath::pathText(series("South", {2.5}), 0, 2, 100, 50, 0, 10), "M 0 37.5");
}

TEST(HistoryChartMath, DegenerateWindowsAndRangesGiveFiniteCoordinates)
{
    // A step of width / (n - 1) has nothing to divide by at n = 1, so the step is 0 there and the
    // point stands at the left edge. Windows of no or negative length give no path at all.
    const struct
    {
        int n;
        double min, max;
        const char *expected;
    } cases[] = {
        {0, 0, 10, ""}, {1, 0, 10, "M 0 20"}, {-3, 0, 10, ""},
        {3, 6, 6, "M 0 25 L 50 25 L 100 25"}, // an empty range draws across the middle
    };
    for (const auto &c : cases) {
        const QString text = HistoryChartMath::pathText(series("South", {6, 6, 6}), 0, c.n, 100, 50, c.min, c.max);
        EXPECT_EQ(text, c.expected) << "n = " << c.n;
        EXPECT_FALSE(text.contains(QLatin1String("nan"), Qt::CaseInsensitive));
        EXPECT_FALSE(text.contains(QLatin1String("inf"), Qt::CaseInsensitive));
    }
    // A range wider than the largest double (values near ±8e307): no NaN coordinate.
    EXPECT_EQ(HistoryChartMath::yFor(0, 50, -1.2e308, 1.2e308), 25);
    // The difference of these ends, 2.4e308, is above the largest double, about 1.8e308. A plain
    // (value - min) / (max - min) would be infinity over infinity here, which is NaN.
    EXPECT_EQ(HistoryChartMath::yFor(1.2e308, 50, -1.2e308, 1.2e308), 0);
    EXPECT_EQ(HistoryChartMath::step(100, 1), 0);
    EXPECT_EQ(HistoryChartMath::step(100, 0), 0);
    // The step is 0 in a window of one point; the answer is then minIndex, without a division by
    // it.
    EXPECT_EQ(HistoryChartMath::indexAt(40, 3, 1, 100, 10), 3);
}

TEST(HistoryChartMath, IndexFromPositionUsesTheExactStep)
{
    // The index is x divided by the exact step w / (n - 1), rounded half up and added to minIndex:
    // 37.5 / 25 = 1.5 reads point 2, and 37.4 / 25 = 1.496 reads point 1.
    const struct
    {
        double x;
        int minIndex, n;
        double w;
        // The limit has to apply before the quotient becomes an int. In the last case it is about
        // 1e18, and converting a double beyond the range of int is undefined.
        int total, index;
    } cases[] = {
        {-20, 0, 5, 100, 5, 0}, // left of the first point: the first
        {0, 10, 5, 100, 15, 10},
        {37.4, 0, 5, 100, 5, 1},
        {37.5, 0, 5, 100, 5, 2}, // halves upward
        {500, 0, 5, 100, 5, 4}, // past the last point: the last point of the longest series
        {100, 0, 5, 100, 3, 2}, // never past totalPoints - 1
        // 400 points on 600 px: the rounded step 2 would read point 300 at the right edge.
        {600, 0, 400, 600, 400, 399},
        // 300 points on 600 px: point 200 stands at 401.34; the rounded step would read 201.
        {401.34, 0, 300, 600, 300, 200},
        // A touch far past a tiny step reads the last point, not a wrapped-around index.
        {1e12, 0, 1000, 0.001, 1000, 999},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HistoryChartMath::indexAt(c.x, c.minIndex, c.n, c.w, c.total), c.index) << "x = " << c.x;
}

TEST(HistoryChartMath, PopupStandsRightOfTheLineUntilItWouldPassTheEdge)
{
    // Chart 400 wide, pop-up 100 wide, m = 2.
    const auto right = HistoryChartMath::placePopup(250, 400, 100, 2);
    // The gap to the line is 10, so the pop-up ends at 260 + 100 = 360, inside the 400.
    // pointerLeft is true while the pop-up stands right of the line.
    EXPECT_EQ(right.x, 260);
    EXPECT_EQ(right.y, 54);
    EXPECT_TRUE(right.pointerLeft);
    const auto left = HistoryChartMath::placePopup(300, 400, 100, 2);
    // On the right it would end at 300 + 10 + 100 = 410, past the edge, so it flips: 300 - 10 -
    // 100 = 190.
    EXPECT_EQ(left.x, 190);
    EXPECT_FALSE(left.pointerLeft);
}

TEST(HistoryChartMath, DividePointAndZeroMarks)
{
    // The first four cases move zero upward: below the low mark, between low and mid, between mid
    // and high, above the high mark. The point falls from 86 to 6 on the way. In the last three,
    // zero is itself a mark, and the result of -4 lies outside the 0 to 100 of the plot.
    const struct
    {
        double low, mid, high, point;
    } cases[] = {
        {10, 20, 30, 86},
        {-10, 5, 20, 61},
        {-30, -5, 20, 31},
        {-30, -20, -10, 6},
        {0, 5, 10, -4},
        {-10, 0, 10, -4},
        {-20, -10, 0, -4},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(HistoryChartMath::getDividePoint(100, c.low, c.mid, c.high, 1), c.point) << c.low;
    EXPECT_TRUE(HistoryChartMath::zeroInYAxisMarks(-10, 0, 10));
    EXPECT_TRUE(HistoryChartMath::zeroInYAxisMarks(0, 5, 10));
    // A range that crosses zero is not enough; one of the three marks has to be 0.
    EXPECT_FALSE(HistoryChartMath::zeroInYAxisMarks(-10, -5, 10));
}

// googletest builds a new fixture for each TEST_F, so no test sees the series or the indicator id
// that another one left behind.
class HistoryChartModelTest : public ::testing::Test
{
protected:
    HistoryChartModelTest()
    {
        // The lambda reads the member at each call, so a test can assign indicatorId and the next
        // updateData follows it.
        model.setIndicatorIdSource([this] { return indicatorId; });
    }

    // Two regions, both variants, interleaved as a document lists them.
    IndicatorDataPoints twoRegions()
    {
        // The order fixes the positions that tests index: 0 to 3 United States adjusted, 4 to 7
        // unadjusted, 8 to 10 South adjusted, 11 to 13 unadjusted. The points are created anew in
        // each call, so a test may change them through their pointers.
        IndicatorDataPoints points;
        points += series(QStringLiteral("United States"), {10, 12, 14, 16});
        points += series(QStringLiteral("United States"), {11, 13, 15, 17}, false);
        points += series(QStringLiteral("South"), {3, 0, 5});
        points += series(QStringLiteral("South"), {4, 6, 8}, false);
        // A different unit on the very last point shows whether displayUnits reads the first point
        // of a series or its last.
        points.last()->unit = QStringLiteral("PCT");
        return points;
    }

    // A drawing of the window over the first n points, on a plot 100 x 50.
    Model::Drawing drawFirst(int n) const
    {
        // maxIndex is inclusive, hence n - 1. Tests that look at ticks or the read-out fill in the
        // remaining fields themselves.
        Model::Geometry g;
        g.minIndex = 0;
        g.maxIndex = n - 1;
        g.width = 100;
        g.height = 50;
        return model.draw(g);
    }

    // An id other than 2, 13 and 14, so updateData filters by variant unless a test changes it. It
    // is declared before the model and so outlives it, along with the lambda that reads it.
    QString indicatorId = QStringLiteral("7");
    Model model;
};

TEST_F(HistoryChartModelTest, FiltersByRegionAndVariant)
{
    model.updateData(twoRegions(), QStringLiteral("United States,South,Atlantis"), true);
    EXPECT_EQ(model.locationsArray(), QStringList({"United States", "South", "Atlantis"}));
    EXPECT_EQ(valuesOf(model.filteredDataPointsByLocation().value("United States")), QList<double>({10, 12, 14, 16}));
    EXPECT_EQ(valuesOf(model.filteredDataPointsByLocation().value("South")), QList<double>({3, 0, 5}));
    EXPECT_TRUE(model.filteredDataPointsByLocation().contains("Atlantis"));
    EXPECT_TRUE(model.filteredDataPointsByLocation().value("Atlantis").isEmpty());
    // The total is the length of the longest series, not the sum: 4 for United States against 3
    // for South.
    EXPECT_EQ(model.getTotalPoints(), 4);
    // South holds a 0, which would be the minimum if it were not a missing point.
    EXPECT_EQ(model.getFullMinValue(), 3);
    EXPECT_EQ(model.getFullMaxValue(), 16);
    EXPECT_EQ(model.displayUnits(), "K");

    model.updateData(twoRegions(), QStringLiteral("South"), false);
    EXPECT_EQ(valuesOf(model.filteredDataPointsByLocation().value("South")), QList<double>({4, 6, 8}));
    EXPECT_FALSE(model.filteredDataPointsByLocation().contains("United States"));
    EXPECT_EQ(model.displayUnits(), "K") << "the first point's unit";

    model.updateData({}, QStringLiteral("United States"), true);
    EXPECT_EQ(model.locationsArray(), QStringList({"South"})) << "an empty list keeps the series";
    EXPECT_EQ(model.getTotalPoints(), 3);

    // Unlike an empty list, a list with points but no match does replace the series: the totals
    // and extremes are reset, and the unit alone stays.
    model.updateData(twoRegions(), QStringLiteral("Atlantis"), true);
    EXPECT_EQ(model.getTotalPoints(), 0);
    EXPECT_TRUE(std::isnan(model.getFullMinValue()));
    EXPECT_TRUE(std::isnan(model.getFullMaxValue()));
    EXPECT_EQ(model.displayUnits(), "K") << "unchanged when every series is empty";

    // The unit comes from the last non-empty series in the order of the locations.
    IndicatorDataPoints units = twoRegions();
    units[8]->unit = QStringLiteral("%"); // the first adjusted point of South
    model.updateData(units, QStringLiteral("United States,South,Atlantis"), true);
    EXPECT_EQ(model.displayUnits(), "%");
    // With the order reversed United States comes last, so its "K" wins over the "%" of South.
    model.updateData(units, QStringLiteral("South,United States"), true);
    EXPECT_EQ(model.displayUnits(), "K");
}

TEST_F(HistoryChartModelTest, IndicatorsTwoThirteenAndFourteenKeepBothVariants)
{
    // "140" begins like "14" and must still be filtered, so the whole id has to match. With both
    // variants kept, the adjusted and unadjusted values follow each other in the order of the
    // document.
    const struct
    {
        const char *id;
        bool both;
    } cases[] = {{"2", true}, {"13", true}, {"14", true}, {"3", false}, {"140", false}, {"", false}};
    for (const auto &c : cases) {
        indicatorId = QString::fromLatin1(c.id);
        model.updateData(twoRegions(), QStringLiteral("South"), true);
        EXPECT_EQ(valuesOf(model.filteredDataPointsByLocation().value("South")),
            c.both ? QList<double>({3, 0, 5, 4, 6, 8}) : QList<double>({3, 0, 5}))
            << "indicator " << c.id;
    }
}

TEST_F(HistoryChartModelTest, ExtremeValuesDrawFiniteCoordinates)
{
    // The span of 1.6e308 still fits a double, but a quarter of it added at either end makes a
    // range of -1.2e308 to 1.2e308, whose width does not.
    model.updateData(series(QStringLiteral("South"), {8e307, -8e307, 1}), QStringLiteral("South"), true);
    const Model::Drawing drawing = drawFirst(3);
    // ASSERT leaves the test on failure; with EXPECT, the read of lines[0] below would go past the
    // end of an empty list.
    ASSERT_EQ(drawing.lines.size(), 1);
    const QString &path = drawing.lines[0].path;
    EXPECT_EQ(path.count(QLatin1Char('L')), 2) << path.toStdString();
    EXPECT_FALSE(path.contains(QLatin1String("nan"), Qt::CaseInsensitive)) << path.toStdString();
    EXPECT_FALSE(path.contains(QLatin1String("inf"), Qt::CaseInsensitive)) << path.toStdString();
}

// A history value of "inf" reads as an infinity: a missing point, like NaN, not a range of its own.
TEST_F(HistoryChartModelTest, ValuesThatAreNotFiniteAreMissingPoints)
{
    model.updateData(series(QStringLiteral("South"), {4, INF, 6, -INF, 8}), QStringLiteral("South"), true);
    EXPECT_EQ(model.getFullMinValue(), 4);
    EXPECT_EQ(model.getFullMaxValue(), 8);
    const Model::Drawing drawing = drawFirst(5);
    // 4..8 has a span of 4 and grows by 1 at either end. Three drawable points are left, one M and
    // two L.
    EXPECT_EQ(drawing.range.min, 3);
    EXPECT_EQ(drawing.range.max, 9);
    ASSERT_EQ(drawing.lines.size(), 1);
    EXPECT_EQ(drawing.lines[0].path.count(QLatin1Char('L')), 2) << drawing.lines[0].path.toStdString();
    EXPECT_EQ(model.getValueAndUnitsForLocationAtIndex("South", 1), "N/A");
    EXPECT_EQ(model.getValueAndUnitsForLocationAtIndex("South", 3), "N/A");
}

TEST_F(HistoryChartModelTest, LabelAndReadOutTexts)
{
    LocaleScope scope(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(model.getDateTitleAtIndex(0), "N/A") << "before any update";
    EXPECT_EQ(model.getValueAndUnitsForLocationAtIndex("South", 0), "N/A");

    IndicatorDataPoints points = twoRegions();
    // This is the first adjusted point of United States; the change reaches the model because it
    // is made before updateData.
    points.first()->value = 1234.5;
    model.updateData(points, QStringLiteral("South,United States"), true);
    EXPECT_EQ(model.getLabelForIndex(0), "JAN 2020");
    EXPECT_EQ(model.getLabelForIndex(3), "APR 2020") << "from the first series that has the index";
    // Outside the history an axis label is empty, while the title and the values say "N/A".
    EXPECT_EQ(model.getLabelForIndex(-1), "");
    EXPECT_EQ(model.getLabelForIndex(4), "");
    EXPECT_EQ(model.getDateTitleAtIndex(3), "Apr 2020");
    EXPECT_EQ(model.getDateTitleAtIndex(4), "N/A");
    EXPECT_EQ(model.getValueAndUnitsForLocationAtIndex("United States", 0), "1,234.5 K");
    EXPECT_EQ(model.getValueAndUnitsForLocationAtIndex("South", 2), "5 K");
    EXPECT_EQ(model.getValueAndUnitsForLocationAtIndex("South", 1), "N/A") << "a value of 0";
    EXPECT_EQ(model.getValueAndUnitsForLocationAtIndex("South", 3), "N/A") << "past the series";
    EXPECT_EQ(model.getValueAndUnitsForLocationAtIndex("West", 0), "N/A") << "no series";
}

TEST_F(HistoryChartModelTest, DrawingAndReadOut)
{
    // United States is listed twice and Atlantis has no points, so the count of lines and the
    // count of read-out rows differ.
    model.updateData(twoRegions(), QStringLiteral("United States,South,United States,Atlantis"), true);
    Model::Geometry g;
    g.minIndex = 0;
    g.maxIndex = 3;
    g.width = 300;
    g.height = 100;
    g.m = 1;
    g.baseNumber = 3;
    g.totalPoints = model.getTotalPoints();

    const Model::Drawing drawing = model.draw(g);
    // 3..16 → round(-0.25) = 0 .. round(19.25) = 19 → d 19 → 0..20
    EXPECT_EQ(drawing.range.min, 0);
    EXPECT_EQ(drawing.range.max, 20);
    ASSERT_EQ(drawing.lines.size(), 2) << "one line per distinct region that has something to draw";
    EXPECT_EQ(drawing.lines[0].region, "United States");
    EXPECT_EQ(drawing.lines[0].color, 0x2374ABu);
    // The step is 300 / 3 = 100 and a unit is 100 / 20 = 5 high: 10 stands at 100 - 50 = 50 and 16
    // at 20. In the South path the 0 at index 1 is skipped, so it goes from x = 0 straight to 200.
    EXPECT_EQ(drawing.lines[0].path, "M 0 50 L 100 40 L 200 30 L 300 20");
    EXPECT_EQ(drawing.lines[1].path, "M 0 85 L 200 75");
    ASSERT_EQ(drawing.ticks.size(), 4);
    EXPECT_EQ(drawing.ticks[1].x, 100);
    EXPECT_TRUE(drawing.ticks[1].major);
    EXPECT_EQ(drawing.ticks[1].length, 4);
    EXPECT_EQ(drawing.ticks[1].weight, 4);
    EXPECT_EQ(drawing.ticks[1].label, "FEB 2020");
    EXPECT_EQ(drawing.ticks[1].labelWidth, 100);
    // The label is centred under its tick: 100 - 100 / 2 = 50.
    EXPECT_EQ(drawing.ticks[1].labelX, 50);
    EXPECT_EQ(drawing.ticks[1].labelY, 8);

    const Model::ReadOut readOut = model.readOutAt(260, g);
    // 260 / 100 = 2.6 rounds to point 3, and the guide snaps to that point at 300 instead of
    // staying under the touch.
    EXPECT_EQ(readOut.index, 3);
    EXPECT_EQ(readOut.guideX, 300);
    EXPECT_EQ(readOut.title, "Apr 2020");
    ASSERT_EQ(readOut.rows.size(), 4) << "one row per entry of the locations";
    EXPECT_EQ(readOut.rows[0].abbreviation, "US");
    EXPECT_EQ(readOut.rows[0].value, "16 K");
    EXPECT_EQ(readOut.rows[1].abbreviation, "S");
    // South ends at index 2, so it has no value here, yet its row stays.
    EXPECT_EQ(readOut.rows[1].value, "N/A");
    EXPECT_EQ(readOut.rows[1].color, 0xF1AB35u);
    EXPECT_TRUE(readOut.rows[3].abbreviation.isNull()) << "no abbreviation for an unknown region";
    EXPECT_EQ(readOut.rows[3].color, 0u);

    // A window shorter than the history labels the points under it, ending at the last.
    g.minIndex = 2;
    const Model::Drawing window = model.draw(g);
    ASSERT_EQ(window.ticks.size(), 2);
    EXPECT_EQ(window.ticks[0].label, "MAR 2020");
    // The range still comes from the whole history, 0..20, not from the window: 14 stands at 100 -
    // 70 = 30. Two points leave one step of 300.
    EXPECT_EQ(window.lines[0].path, "M 0 30 L 300 20");
}
