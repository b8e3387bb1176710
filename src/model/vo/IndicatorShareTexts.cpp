/*
 * Fills an indicator's two post templates with its current figures. Both messages settle the
 * direction first, then put in the value and the percentage, and end with a space and the link.
 * They work on a copy, so the stored template keeps its placeholders.
 */
#include "IndicatorVO.h"

#include "utils/CommonFunctions.h"
#include "utils/FormatHelper.h"
#include "utils/IndicatorDisplayFormat.h"

namespace {
// Replaces only the first occurrence, as plain text.
void replaceFirst(QString &text, QLatin1String what, const QString &with)
{
    const qsizetype at = text.indexOf(what);
    if (at >= 0)
        text.replace(at, what.size(), with);
}

// Symbols 1 and 3 mean up, 2 and 4 down, whatever the percentage says. Other values, the unset NaN
// among them, leave the choice to the percentage.
void fillDirection(QString &text, double displaySymbol, const QString &percentChange)
{
    constexpr QLatin1String direction {"&changeDirection"};
    if (displaySymbol == 1 || displaySymbol == 3) {
        replaceFirst(text, direction, QStringLiteral("up"));
        return;
    }
    if (displaySymbol == 2 || displaySymbol == 4) {
        replaceFirst(text, direction, QStringLiteral("down"));
        return;
    }
    const double change = IndicatorDisplayFormat::changeAsNumber(percentChange);
    // A zero change takes the percentage away too: "&changeDirection &changePercent%" becomes
    // "unchanged".
    if (change > 0)
        replaceFirst(text, direction, QStringLiteral("up"));
    else if (change == 0)
        replaceFirst(text, QLatin1String("&changeDirection &changePercent%"), QStringLiteral("unchanged"));
    else
        replaceFirst(text, direction, QStringLiteral("down"));
}
} // namespace

QString IndicatorVO::twitterPostMessage() const
{
    if (m_twitterPostTemplate.isEmpty())
        return QString(QLatin1String(""));
    QString text = m_twitterPostTemplate;
    fillDirection(text, m_displaySymbol, m_percentChange);
    replaceFirst(text, QLatin1String("&changeValue"), FormatHelper::FormatLongNumber(m_rateChange));
    replaceFirst(text, QLatin1String("&changePercent"), m_percentChange);
    return text + QLatin1Char(' ') + m_postLinkURL;
}

QString IndicatorVO::emailMessage() const
{
    if (m_facebookPostTemplate.isEmpty())
        return QString(QLatin1String(""));
    QString text = m_facebookPostTemplate;
    fillDirection(text, m_displaySymbol, m_percentChange);
    // Must follow fillDirection, whose zero case looks for the literal percent sign.
    if (CommonFunctions::getOS() == QLatin1String("ANDROID"))
        replaceFirst(text, QLatin1String("%"), QStringLiteral(" percent"));
    replaceFirst(text, QLatin1String("&changeValue"), FormatHelper::FormatLongNumber(m_rateChange));
    // The longer placeholder goes first; the shorter one is its beginning and would leave the "%"
    // behind.
    replaceFirst(text, QLatin1String("&changePercent%"), m_percentChange + QStringLiteral(" percent"));
    replaceFirst(text, QLatin1String("&changePercent"), m_percentChange);
    return text + QLatin1Char(' ') + m_postLinkURL;
}
