/*
 * Pulls release times out of iCalendar text by pattern matching, without building up its events.
 * For each of two start-line forms, `collect` runs the pattern over the whole text and passes the
 * captured digits to the parser for that form, appending to one shared list. The endpoint's reader
 * checks that the calendar is whole before it reads any date, while `read` itself makes no such
 * check.
 */
#include "ScheduleSerializationFilter.h"

#include "utils/EasternTime.h"

#include <QRegularExpression>

namespace {
// Reads "YYYYMMDDTHHMM…" by position; seconds and anything after the minutes are ignored.
bool readByPosition(const QString &value, QDate &date, QTime &time)
{
    // Eight date digits, the "T" and four time digits make 13 characters: "20130809T100000" gives
    // 9 August 2013, 10:00.
    if (value.size() < 13 || value.at(8) != QLatin1Char('T'))
        return false;
    auto number = [&value](int from, int length) { return QStringView(value).mid(from, length).toInt(); };
    date = QDate(number(0, 4), number(4, 2), number(6, 2));
    time = QTime(number(9, 2), number(11, 2));
    // Month 13 or hour 24 gives an invalid QDate or QTime and is refused here, not carried over.
    return date.isValid() && time.isValid();
}

QDateTime parseValueDate(const QString &value)
{
    QDate date;
    QTime time;
    if (!readByPosition(value, date, time))
        return {};
    // Windows' "Eastern Standard Time" is US Eastern time with daylight saving, not a fixed offset.
    return EasternTime::toDeviceTime(date, time);
}

QDateTime parseZuluDate(const QString &value)
{
    QDate date;
    QTime time;
    if (!readByPosition(value, date, time))
        return {};
    // Without Qt::UTC the digits would be taken as the device's local time.
    return QDateTime(date, time, Qt::UTC);
}

void collect(const QString &text, const QRegularExpression &pattern, QDateTime (*parse)(const QString &),
    ScheduleSerializationFilter::Schedules &out)
{
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QDateTime releaseDate = parse(it.next().captured(1));
        // An unreadable date costs only its own record.
        if (!releaseDate.isValid())
            continue;
        auto record = QSharedPointer<ScheduleVO>::create();
        record->setReleaseDate(releaseDate);
        out.append(record);
    }
}
} // namespace

ScheduleSerializationFilter::Schedules ScheduleSerializationFilter::deserializeResult(
    const QString &, const QVariant &result)
{
    if (result.typeId() != QMetaType::QString)
        return {};
    return read(result.toString());
}

ScheduleSerializationFilter::Schedules ScheduleSerializationFilter::read(const QString &calendarText)
{
    static const QRegularExpression localForm(
        QStringLiteral(R"(DTSTART;TZID="Eastern Standard Time":([0-9]+T[0-9]+))"));
    // A start line with neither the zone name nor the closing "Z" matches neither pattern and
    // gives no record.
    static const QRegularExpression zuluForm(QStringLiteral(R"(DTSTART:([0-9]+T[0-9]+)Z)"));
    Schedules out;
    collect(calendarText, localForm, &parseValueDate, out);
    collect(calendarText, zuluForm, &parseZuluDate, out);
    return out;
}

bool ScheduleSerializationFilter::isCalendar(const QString &text)
{
    QStringView rest(text);
    // trimmed() does not remove this mark, so the first line would not compare equal with it.
    if (rest.startsWith(QChar(0xFEFF)))
        rest = rest.mid(1);
    QStringView first, last;
    for (QStringView line : rest.tokenize(QLatin1Char('\n'))) {
        // Also removes the carriage return that CRLF line ends leave after the split.
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        // Set once, while `last` moves on with each non-blank line; a text of blank lines leaves
        // both empty and fails the comparison.
        if (first.isEmpty())
            first = line;
        last = line;
    }
    // A calendar cut short has lost events after the cut: without its closing line it is no answer.
    return first.compare(QLatin1String("BEGIN:VCALENDAR"), Qt::CaseInsensitive) == 0
        && last.compare(QLatin1String("END:VCALENDAR"), Qt::CaseInsensitive) == 0;
}

HttpRequest::ResultReader ScheduleSerializationFilter::resultReader()
{
    return [](const QByteArray &body, QString &error) {
        const QString text = QString::fromUtf8(body);
        if (!isCalendar(text)) {
            error = QStringLiteral("the answer is not an iCalendar document");
            return QVariant();
        }
        return QVariant::fromValue(deserializeResult(QStringLiteral("loadCalendar"), text));
    };
}
