#pragma once

#include <QDateTime>
#include <QString>

// How an indicator's level, change and direction read on the dashboard rows and the
// detail screen. Both screens share the rules; where their unit tables differ, each
// has its own function. Unknown codes fall back to the bare number and no unit.
class IndicatorDisplayFormat
{
public:
    enum class Direction { Up, Down, Unchanged };

    // The level line of a dashboard row, by `rateChangeUnitOfMeasure`.
    static QString dashboardLevelText(const QString &rateChange, const QString &unitCode);
    // The detail screen's level: as the row, and a leading "$+" also reads "+$".
    static QString detailLevelText(const QString &rateChange, const QString &unitCode);

    // The change figure, by `percentChangeUnit`: unchanged, but "BLN$" puts the dollar
    // sign after the first "-" and the first "+".
    static QString changeFigure(const QString &percentChange, const QString &unitCode);
    // The dashboard's own change-unit field ("B" for billions, nothing for units).
    static QString dashboardChangeUnit(const QString &unitCode);
    // The detail screen's change text: figure directly followed by its unit.
    static QString detailChangeText(const QString &percentChange, const QString &unitCode);

    // The change read as a decimal number: blanks around it and a leading sign allowed,
    // empty gives 0, anything else (also "inf" or "nan") NaN. The share texts read it so too.
    static double changeAsNumber(const QString &percentChange);

    // Display symbols 1/3/7 up, 2/4/8 down, 5/9/0 unchanged; anything else (NaN: none)
    // by the change read as a number: below 0 down, 0 or empty unchanged, else up.
    static Direction direction(double displaySymbol, const QString &percentChange);
    // Degrees to turn the arrow picture, which is drawn pointing down.
    static int rotation(Direction direction) { return direction == Direction::Up ? 180 : 0; }
    // The detail screen's turn of its arrow: as the direction for an arrow, and for a dash
    // by the change (0 below 0, else 180), so that it is defined for every symbol.
    static int detailRotation(double displaySymbol, const QString &percentChange);
    // Display symbols 7, 8 and 9 carry the "º" mark.
    static bool hasDegreeMark(double displaySymbol);

    static constexpr qint64 NEW_RELEASE_MS = 604800000; // seven days
    // The "new" strip: released less than seven days before `now`; no valid date, no strip.
    static bool isNewRelease(const QDateTime &pubDate, const QDateTime &now);

private:
    static QString levelText(const QString &rateChange, const QString &unitCode, bool plusDollar);
};
