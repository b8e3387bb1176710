#pragma once

#include "model/vo/IndicatorDataPointVO.h"

#include <QString>
#include <cmath>
#include <limits>

// The numbers of the history chart's drawing, free of any UI: the tidy vertical range,
// the tick pattern, the text of one line's path, the point under a touch, the read-out's
// placement and the axis divider. Rounding is halves toward positive infinity throughout.
class HistoryChartMath
{
public:
    struct Range
    {
        double min = std::numeric_limits<double>::quiet_NaN();
        double max = std::numeric_limits<double>::quiet_NaN();
        double mid = std::numeric_limits<double>::quiet_NaN();
    };

    struct PopupPlacement
    {
        double x;
        double y;
        bool pointerLeft; // the pop-up stands right of the guide line, pointing left at it
    };

    static double roundHalfUp(double value);
    // Shortest decimal text of a number ("150", "12.5"); never "-0".
    static QString number(double value);
    // A value that counts: finite and not 0 (NaN and infinities are missing points).
    static bool counts(double value) { return value != 0 && std::isfinite(value); }

    // Fits [low, high] to a range of an even number of steps of 25, 10 or 1 (in thousands
    // when it reaches past ±1000), so that the middle falls on a step. NaN in gives NaN out.
    // A range that comes out empty (all values about equal) widens by one step either side,
    // so that the chart never divides by zero; one that misses the lowest or highest value
    // widens by whole steps until it holds both.
    static Range tidyRange(double low, double high);

    // The distance between two points of a window of n points over the width w; 0 when
    // the window has fewer than two points (no spacing to draw with).
    static double step(double w, int n) { return n > 1 ? w / (n - 1) : 0; }
    // Tick i of a window of n: a major tick when i mod (e / 6) < 1 (real remainder), e being
    // n rounded down to an even count. A lone point's tick is major.
    static bool isMajorTick(int i, int n);

    // The path text of one series over the window [minIndex, minIndex + n): "M x y" at the
    // first drawn point, " L x y" for each later one; 0, NaN and points the series does not
    // have are skipped and bridged. Empty when nothing is drawn or the range is not a number.
    static QString pathText(
        const IndicatorDataPoints &series, int minIndex, int n, double w, double h, double minValue, double maxValue);
    // The y of a value in a plot of height h (0 at the top of the range); the middle for an
    // empty range.
    static double yFor(double value, double h, double minValue, double maxValue);

    // The point index under x (in the coordinates of the lines): the exact step decides, the
    // touch left of the first point reads the first, and no index passes totalPoints - 1.
    static int indexAt(double x, int minIndex, int n, double w, int totalPoints);
    // The read-out beside the guide line at p (chart coordinates): right of it while it fits
    // in the chart's width, else left of it.
    static PopupPlacement placePopup(double p, double chartWidth, double popupWidth, double m);

    // The divider's height from the top for the axis values low, middle, high, less 4 x m.
    static double getDividePoint(double height, double low, double middle, double high, double m);
    static bool zeroInYAxisMarks(double low, double middle, double high)
    {
        return low == 0 || middle == 0 || high == 0;
    }
};
