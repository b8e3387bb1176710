/*
 * Turns loosely typed feed values into text, numbers and times, and strips tags from text. Errors
 * are not reported: unusable input comes back as an empty text, NaN, 0 or an invalid time,
 * depending on the function. wholeNumber builds on number, which hands strings that are not blank
 * to parseNumber.
 */
#include "FeedValue.h"

#include "utils/EasternTime.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

QString FeedValue::text(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double: {
        // Plain decimals as a script's number-to-text gives them ("0.0001", not "1e-04");
        // only the very large and the very small keep an exponent.
        const double d = v.toDouble();
        const double magnitude = std::abs(d);
        // Zero fails the lower bound, so it is let in by itself. 1e-7 is written "0.0000001"; 5e-8
        // and 1e21 keep an exponent.
        const bool plain = d == 0 || (magnitude >= 1e-7 && magnitude < 1e21);
        return QString::number(d, plain ? 'f' : 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

double FeedValue::parseNumber(const QString &text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    return ok ? d : std::numeric_limits<double>::quiet_NaN();
}

double FeedValue::number(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Double:
        return v.toDouble();
    case QJsonValue::Null:
        return 0;
    case QJsonValue::Bool:
        return v.toBool() ? 1 : 0;
    case QJsonValue::String:
        // A blank string counts as 0, like null; parseNumber alone would give NaN for it.
        return v.toString().trimmed().isEmpty() ? 0 : parseNumber(v.toString());
    default:
        return std::numeric_limits<double>::quiet_NaN();
    }
}

int FeedValue::wholeNumber(const QJsonValue &v)
{
    const double d = number(v);
    // Checked before the cast, which is undefined for a double outside int. The bounds allow for
    // truncation: 2147483647.9 still gives 2147483647.
    if (!std::isfinite(d) || d >= 2147483648.0 || d <= -2147483649.0)
        return 0;
    return int(std::trunc(d));
}

QDateTime FeedValue::releaseTime(const QString &text)
{
    const QStringList words = text.split(QLatin1Char(' '));
    if (words.size() < 2)
        return {};
    const QStringList date = words[0].split(QLatin1Char('-'));
    const QStringList time = words[1].split(QLatin1Char(':'));
    if (date.size() < 3 || time.size() < 3)
        return {};
    int v[6];
    const QString parts[6] = {date[0], date[1], date[2], time[0], time[1], time[2]};
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        v[i] = parts[i].toInt(&ok);
        if (!ok || std::abs(v[i]) > 100000)
            return {};
    }
    // Month and day roll over instead of being rejected: "2024-13-32" goes to 2025-01-01, then 31
    // days on to 2025-02-01.
    const QDate day = QDate(v[0], 1, 1).addMonths(v[1] - 1).addDays(v[2] - 1);
    if (!day.isValid())
        return {};
    // wall-clock fields, not elapsed time: 10:00 stays 10:00 on a day that changes the clock
    const qint64 seconds = qint64(v[3]) * 3600 + qint64(v[4]) * 60 + v[5];
    // Rounds down, so the rest stays within 0 to 86399: 25:30:00 is 91800 seconds, carry 1 and
    // rest 5400 (01:30 the next day); -1 second gives carry -1 and rest 86399.
    const qint64 carry = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const qint64 rest = seconds - carry * 86400;
    return EasternTime::toDeviceTime(day.addDays(carry), QTime::fromMSecsSinceStartOfDay(int(rest * 1000)));
}

QString FeedValue::removeTags(const QString &html)
{
    // A tag begins with a letter, "/" or "!" ("<b>", "</p>", "<!-- -->"): "rose <5%" is text.
    static const QRegularExpression tag(QStringLiteral("<[A-Za-z/!][^\\n\\r\\x{2028}\\x{2029}]*?>"));
    static const QRegularExpression lineBreak(
        QStringLiteral("^</?(?:br|p)(?![A-Za-z0-9])"), QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    auto it = tag.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(html).mid(from, m.capturedStart() - from);
        // Moved past the tag first, since the test below looks at the character after it. In
        // "a<br><br>b" the first tag adds a newline and the second finds it there, so just one is
        // added.
        from = m.capturedEnd();
        // A line break or paragraph keeps the words apart, unless a blank already does.
        if (lineBreak.match(m.capturedView()).hasMatch() && !out.isEmpty() && !out.back().isSpace()
            && from < html.size() && !html.at(from).isSpace())
            out += QLatin1Char('\n');
    }
    // The text behind the last tag, or the whole input when no tag matched.
    out += QStringView(html).mid(from);
    return out;
}
