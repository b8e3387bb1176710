/*
 * Turns number texts, period labels and chart values into display text without keeping state
 * between calls. Both number paths parse or compute first and then print through the same grouping
 * locale, so separators follow the device. Input that gives no finite number ends as empty text,
 * while labels are cut by position and never checked.
 */
#include "FormatHelper.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {
// The device locale with grouping switched on (the C locale omits it by default).
QLocale groupingLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale;
}

// Rounds to `digits` fraction digits, halves toward positive infinity.
double roundHalfUp(double value, int digits)
{
    const double scale = std::pow(10.0, digits);
    // Halves go up, not away from zero: with one digit 1.25 gives floor(13.0) / 10 = 1.3, but
    // -1.25 gives floor(-12.0) / 10 = -1.2.
    return std::floor(value * scale + 0.5) / scale;
}

QString stripTrailingZeros(QString text, QChar decimalPoint)
{
    // Without a decimal point the zeros are part of the whole number: "100" must not shrink to
    // "1".
    if (!text.contains(decimalPoint))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(decimalPoint))
        text.chop(1);
    return text;
}
} // namespace

QString FormatHelper::FormatLongNumber(const QString &text)
{
    const QString plain = QString(text).remove(QLatin1Char(',')).trimmed();
    bool ok = false;
    const double value = plain.toDouble(&ok); // C locale: "." is the decimal point
    if (!ok || !std::isfinite(value))
        return QString(QLatin1String(""));

    // Plain decimal texts keep their own number of fraction digits; anything else
    // (an exponent form) shows its shortest exact form.
    int digits = QLocale::FloatingPointShortest;
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    // "1,234.50" is "1234.50" here: size 7, point at 4, so 7 - 4 - 1 = 2 digits, and the last zero
    // survives.
    if (!plain.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        digits = point < 0 ? 0 : int(plain.size() - point - 1);
    QString shown = groupingLocale().toString(value, 'f', digits);
    if (value == 0 && shown.startsWith(QLatin1Char('-')))
        shown.remove(0, 1);
    return shown;
}

QString FormatHelper::formatTimePeriod(const QString &period, bool expand)
{
    // "Jan2024" splits into "Jan" and "2024"; a label of four characters or fewer has an empty
    // name and starts with the space.
    QString name = period.left(std::max<qsizetype>(0, period.size() - 4)); // left() of a negative count is all of it
    if (expand)
        name = getMonthFromAbbreviation(name);
    return name + QLatin1Char(' ') + getYear(period);
}

QString FormatHelper::getYear(const QString &period)
{
    return period.right(4);
}

QString FormatHelper::getMonthFromAbbreviation(const QString &name)
{
    static const QHash<QString, QString> months {
        {QStringLiteral("Jan"), QStringLiteral("January")},
        {QStringLiteral("Feb"), QStringLiteral("February")},
        {QStringLiteral("Mar"), QStringLiteral("March")},
        {QStringLiteral("Apr"), QStringLiteral("April")},
        {QStringLiteral("May"), QStringLiteral("May")},
        {QStringLiteral("Jun"), QStringLiteral("June")},
        {QStringLiteral("Jul"), QStringLiteral("July")},
        {QStringLiteral("Aug"), QStringLiteral("August")},
        {QStringLiteral("Sep"), QStringLiteral("September")},
        {QStringLiteral("Oct"), QStringLiteral("October")},
        {QStringLiteral("Nov"), QStringLiteral("November")},
        {QStringLiteral("Dec"), QStringLiteral("December")},
    };
    // The lookup is case-sensitive, and a name without an entry comes back unchanged.
    return months.value(name, name);
}

QString FormatHelper::formatChartValue(double value, bool oneDecimal)
{
    if (!std::isfinite(value))
        return QString(QLatin1String(""));
    const int digits = oneDecimal ? 1 : 0;
    // Both 1000 and -1000 themselves take the "k" form.
    const bool thousands = !(value > -1000 && value < 1000);
    const double shownValue = roundHalfUp(thousands ? value / 1000 : value, digits) + 0.0; // no "-0"
    const QLocale locale = groupingLocale();
    // The locale's own decimal point is needed: where "." groups digits, as in German, "1.000"
    // would otherwise lose its zeros.
    QString text = stripTrailingZeros(locale.toString(shownValue, 'f', digits), locale.decimalPoint().front());
    return thousands ? text + QLatin1Char('k') : text;
}
