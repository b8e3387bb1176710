#pragma once

#include <QString>

// Number texts with grouping, period labels of the history data, and compact chart values.
// Numbers are read locale-independently; the device locale only decides how they are shown.
class FormatHelper
{
public:
    // The level text without its commas, shown with grouping; the text's own fraction
    // digits are kept ("485.0" stays "485.0"). Empty text or no number gives "".
    static QString FormatLongNumber(const QString &text);
    // Name + " " + year of a label whose last four characters are its year.
    static QString formatTimePeriod(const QString &period, bool expand = false);
    static QString getYear(const QString &period);
    static QString getMonthFromAbbreviation(const QString &name);
    // A value for chart axes: thousands and more as "1.5k"; not a number gives "".
    static QString formatChartValue(double value, bool oneDecimal);
};
