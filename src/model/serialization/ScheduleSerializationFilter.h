#pragma once

#include "model/vo/ScheduleVO.h"
#include "platform/HttpService.h"

#include <QList>
#include <QSharedPointer>
#include <QVariant>

// Reads a release calendar (iCalendar text) into release records that carry only
// their release date. Only two start-line forms are read: US Eastern wall-clock times
// (`DTSTART;TZID="Eastern Standard Time":`) and universal times (`DTSTART:…Z`); all of
// the first form come first, in file order, then all of the second. Seconds are dropped.
class ScheduleSerializationFilter
{
public:
    using Schedules = QList<QSharedPointer<ScheduleVO>>;

    // The reader of the calendar requests: `result` is the answer's text; anything that
    // is not text gives an empty list.
    static Schedules deserializeResult(const QString &operation, const QVariant &result);
    static Schedules read(const QString &calendarText);

    // Whether the text is a whole iCalendar document: its first non-blank line is
    // "BEGIN:VCALENDAR" (a byte-order mark before it is allowed) and its last one
    // "END:VCALENDAR".
    static bool isCalendar(const QString &text);
    // The reader as the HTTP service takes it: the answer body, decoded as UTF-8. An answer
    // that is not a whole calendar (an error page served with 200, a calendar cut short)
    // fails the request, so it cannot stand for a calendar with fewer releases or none and
    // replace the stored ones.
    static HttpRequest::ResultReader resultReader();
};

Q_DECLARE_METATYPE(ScheduleSerializationFilter::Schedules)
