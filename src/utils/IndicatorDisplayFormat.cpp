/*
 * Turns an indicator's raw figures and unit codes into display text, and its symbol and change
 * into a direction, a rotation and a degree mark. The dashboard and detail variants share one
 * level formatter and one change-figure helper, differing in how they treat plus signs and unit
 * words. Direction comes from the numeric symbol first and from the sign of the change text only
 * when the symbol decides nothing. No state is kept between calls, so the order of calls doesn't
 * matter.
 */
#include "IndicatorDisplayFormat.h"

#include "FormatHelper.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {
QString replaceFirst(QString text, QLatin1String from, QLatin1String to)
{
    const qsizetype at = text.indexOf(from);
    if (at >= 0)
        text.replace(at, from.size(), to);
    return text;
}

// The symbol as one of the codes the feed sends, or -1 for none or anything else.
int symbolCode(double displaySymbol)
{
    // The range is tested before the cast because converting an out-of-range double to int is
    // undefined. A fraction is refused, not rounded: 2.5 gives -1, not 2.
    if (!std::isfinite(displaySymbol) || displaySymbol != std::floor(displaySymbol) || displaySymbol < 0
        || displaySymbol > 9)
        return -1;
    return int(displaySymbol);
}
} // namespace

QString IndicatorDisplayFormat::levelText(const QString &rateChange, const QString &unitCode, bool plusDollar)
{
    const QString n = FormatHelper::FormatLongNumber(rateChange);
    if (unitCode == QLatin1String("BLN$")) {
        QString text = QLatin1Char('$') + n + QLatin1String(" Billion");
        // The dollar sign was put before the whole number, so a negative one starts "$-"; the swap
        // turns "$-1.5 Billion" into "-$1.5 Billion".
        text = replaceFirst(text, QLatin1String("$-"), QLatin1String("-$"));
        // Only the detail text moves a plus sign too; the dashboard keeps "$+1.5 Billion".
        if (plusDollar)
            text = replaceFirst(text, QLatin1String("$+"), QLatin1String("+$"));
        return text;
    }
    if (unitCode == QLatin1String("UNITS"))
        return n + QLatin1String(" Units");
    if (unitCode == QLatin1String("CP$"))
        return n + QStringLiteral(" ¢");
    if (unitCode == QLatin1String("PCT"))
        return n + QLatin1String(" %");
    if (unitCode == QLatin1String("IDX"))
        return QString(QLatin1String(""));
    if (unitCode == QLatin1String("K"))
        return n + QLatin1Char('K');
    return n;
}

QString IndicatorDisplayFormat::dashboardLevelText(const QString &rateChange, const QString &unitCode)
{
    return levelText(rateChange, unitCode, false);
}

QString IndicatorDisplayFormat::detailLevelText(const QString &rateChange, const QString &unitCode)
{
    return levelText(rateChange, unitCode, true);
}

QString IndicatorDisplayFormat::changeFigure(const QString &percentChange, const QString &unitCode)
{
    // The dollar sign is inserted behind an existing sign, "-0.3" becoming "-$0.3"; a figure
    // without a sign gets none.
    if (unitCode != QLatin1String("BLN$"))
        return percentChange;
    QString figure = replaceFirst(percentChange, QLatin1String("-"), QLatin1String("-$"));
    return replaceFirst(figure, QLatin1String("+"), QLatin1String("+$"));
}

QString IndicatorDisplayFormat::dashboardChangeUnit(const QString &unitCode)
{
    if (unitCode == QLatin1String("CENTS"))
        return QStringLiteral("¢");
    if (unitCode == QLatin1String("PCT"))
        return QStringLiteral("%");
    if (unitCode == QLatin1String("%PTS"))
        return QStringLiteral("%pts");
    if (unitCode == QLatin1String("BLN$"))
        return QStringLiteral("B");
    if (unitCode == QLatin1String("K"))
        return QStringLiteral("K");
    return QString(QLatin1String(""));
}

QString IndicatorDisplayFormat::detailChangeText(const QString &percentChange, const QString &unitCode)
{
    QString unit;
    if (unitCode == QLatin1String("UNITS"))
        unit = QStringLiteral("Units");
    else if (unitCode == QLatin1String("BLN$"))
        unit = QStringLiteral(" Billion");
    else
        unit = dashboardChangeUnit(unitCode);
    return changeFigure(percentChange, unitCode) + unit;
}

IndicatorDisplayFormat::Direction IndicatorDisplayFormat::direction(double displaySymbol, const QString &percentChange)
{
    switch (symbolCode(displaySymbol)) {
    case 1:
    case 3:
    case 7:
        return Direction::Up;
    case 2:
    case 4:
    case 8:
        return Direction::Down;
    case 5:
    case 9:
    case 0:
        return Direction::Unchanged;
    // Code 6 and the -1 of an unusable symbol end here, and the change text decides.
    default:
        break;
    }
    const double change = changeAsNumber(percentChange); // NaN: neither below nor equal to 0
    if (change < 0)
        return Direction::Down;
    // Text that is no number gives Up, since NaN fails both comparisons; empty text counts as 0
    // and gives Unchanged.
    return change == 0 ? Direction::Unchanged : Direction::Up;
}

int IndicatorDisplayFormat::detailRotation(double displaySymbol, const QString &percentChange)
{
    const Direction d = direction(displaySymbol, percentChange);
    if (d != Direction::Unchanged)
        return rotation(d);
    // Reached only when the direction is Unchanged: symbol 5 with "-0.2" gives 0, while a zero,
    // positive or unreadable change gives 180.
    return changeAsNumber(percentChange) < 0 ? 0 : 180;
}

double IndicatorDisplayFormat::changeAsNumber(const QString &percentChange)
{
    const QString text = percentChange.trimmed();
    if (text.isEmpty())
        return 0;
    static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    if (!decimal.match(text).hasMatch())
        return std::numeric_limits<double>::quiet_NaN();
    return text.toDouble();
}

bool IndicatorDisplayFormat::hasDegreeMark(double displaySymbol)
{
    const int code = symbolCode(displaySymbol);
    return code == 7 || code == 8 || code == 9;
}

bool IndicatorDisplayFormat::isNewRelease(const QDateTime &pubDate, const QDateTime &now)
{
    if (!pubDate.isValid() || !now.isValid())
        return false;
    // Epoch milliseconds make the two times comparable across time zones. An age of exactly
    // NEW_RELEASE_MS is no longer new, while a publication date later than now counts as new.
    return now.toMSecsSinceEpoch() - pubDate.toMSecsSinceEpoch() < NEW_RELEASE_MS;
}
