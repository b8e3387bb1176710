#include "HistoryChartMath.h"

#include <QLocale>
#include <algorithm>
#include <limits>

double HistoryChartMath::roundHalfUp(double value)
{
    return std::floor(value + 0.5);
}

QString HistoryChartMath::number(double value)
{
    // Fixed notation: path parsers read it whatever the magnitude.
    return QString::number(value + 0.0, 'f', QLocale::FloatingPointShortest);
}

HistoryChartMath::Range HistoryChartMath::tidyRange(double low, double high)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    if (!std::isfinite(low) || !std::isfinite(high))
        return {nan, nan, nan};
    const double r = high - low;
    double min = roundHalfUp(low - 0.25 * r);
    double max = roundHalfUp(high + 0.25 * r);
    const bool thousands = max > 1000 || min < -1000;
    if (thousands) {
        min = std::floor(min / 1000);
        max = std::ceil(max / 1000);
    }
    const double d = max - min;
    // The steps of 25 and 10, and of 1 over more than one step, come in even counts so that
    // the middle falls on a step; a range of a single step does not.
    double step = 1;
    bool evenSteps = true;
    if (d > 100) {
        step = 25;
        min = std::floor(min / 25) * 25;
        max = min + 50 * std::ceil((max - min) / 50);
    } else if (d > 10) {
        step = 10;
        min = std::floor(min / 10) * 10;
        max = min + 20 * std::ceil((max - min) / 20);
    } else if (d > 1) {
        min = std::floor(min);
        max = min + 2 * std::ceil((max - min) / 2);
    } else {
        evenSteps = false;
        max = std::ceil(max);
        min = std::floor(min);
    }
    if (max == min) {
        min -= 1;
        max += 1;
    }
    if (thousands) {
        min *= 1000;
        max *= 1000;
        step *= 1000;
    }
    // The rounding above can leave the lowest or highest value outside (2.0 to 3.1 gives 2
    // to 3): widen by whole steps until both lie inside, on both sides where counts are even.
    const double below = std::max(0.0, std::ceil((min - low) / step));
    const double above = std::max(0.0, std::ceil((high - max) / step));
    if (evenSteps) {
        min -= std::max(below, above) * step;
        max += std::max(below, above) * step;
    } else {
        min -= below * step;
        max += above * step;
    }
    return {min, max, (min + max) / 2};
}

bool HistoryChartMath::isMajorTick(int i, int n)
{
    if (n == 1)
        return true;
    const int e = n % 2 == 0 ? n : n - 1;
    return std::fmod(double(i), e / 6.0) < 1;
}

double HistoryChartMath::yFor(double value, double h, double minValue, double maxValue)
{
    if (!(maxValue > minValue))
        return h / 2;
    const double span = maxValue - minValue;
    if (!std::isfinite(span)) // wider than the largest double: halves keep the fraction a number
        return h - (value / 2 - minValue / 2) / (maxValue / 2 - minValue / 2) * h;
    return h - (value - minValue) / span * h;
}

QString HistoryChartMath::pathText(
    const IndicatorDataPoints &series, int minIndex, int n, double w, double h, double minValue, double maxValue)
{
    QString path;
    if (!std::isfinite(minValue) || !std::isfinite(maxValue))
        return path;
    for (int k = 0; k < n; ++k) {
        const qsizetype index = qsizetype(minIndex) + k;
        if (index < 0 || index >= series.size() || !series[index])
            continue;
        const double value = series[index]->value;
        if (!counts(value))
            continue;
        const double x = n > 1 ? k / double(n - 1) * w : 0;
        const double y = yFor(value, h, minValue, maxValue);
        path += path.isEmpty() ? QStringLiteral("M ") : QStringLiteral(" L ");
        path += number(x) + QLatin1Char(' ') + number(y);
    }
    return path;
}

int HistoryChartMath::indexAt(double x, int minIndex, int n, double w, int totalPoints)
{
    const double s = step(w, n);
    const double k = s > 0 ? roundHalfUp(std::max(0.0, x) / s) : 0;
    // Capped before it becomes an int: a large x over a tiny step would not fit.
    return int(std::min(minIndex + k, double(totalPoints - 1)));
}

HistoryChartMath::PopupPlacement HistoryChartMath::placePopup(double p, double chartWidth, double popupWidth, double m)
{
    const double y = 27 * m;
    if (p < chartWidth - popupWidth)
        return {p + 5 * m, y, true};
    return {p - popupWidth - 5 * m, y, false};
}

double HistoryChartMath::getDividePoint(double height, double low, double middle, double high, double m)
{
    double point = 0;
    if (low > 0)
        point = 0.9 * height;
    else if (low < 0 && middle > 0)
        point = 0.65 * height;
    else if (middle < 0 && high > 0)
        point = 0.35 * height;
    else if (high < 0)
        point = 0.1 * height;
    return point - 4 * m;
}
