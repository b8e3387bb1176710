#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QString>

// Conversions of the members of the services' JSON answers, where most values come as texts.
class FeedValue
{
public:
    // A text as it stands, a number as its decimal text (an exponent only below 1e-7 or from 1e21), a Boolean as
    // "true"/"false"; null, absent and anything else give the null text.
    static QString text(const QJsonValue &v);
    // A number, or a text read as one (blanks around it allowed); null and the empty
    // text give 0; absent and anything else NaN.
    static double number(const QJsonValue &v);
    // As number(), truncated toward zero; 0 for anything that is not a number or lies beyond int.
    static int wholeNumber(const QJsonValue &v);
    // A decimal text as a number, or NaN.
    static double parseNumber(const QString &text);

    // "2013-08-09 10:00:00", the agency's US Eastern wall-clock time, as device time: year,
    // month, day, hours, minutes and seconds, values beyond their range carried over as
    // calendars do (month 13 is January of the next year). Invalid when a part is missing
    // or not a number.
    static QDateTime releaseTime(const QString &text);

    // Deletes every tag: a shortest run within one line from "<" followed by a letter, "/" or
    // "!" to the next ">". A line-break or paragraph tag leaves a line break, unless a blank
    // or line break stands there already (or it stands at the start or the end).
    static QString removeTags(const QString &html);
};
