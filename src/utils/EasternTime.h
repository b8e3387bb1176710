#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringView>
#include <QTime>

// The agency dates its releases in US Eastern wall-clock time (America/New_York,
// daylight saving included). These turn such a time into the device's time, so that
// the same release is the same instant in every zone.
class EasternTime
{
public:
    // The wall-clock time in New York, as device-local time. A time that the clocks
    // skip when summer time begins is read on winter time (2:30 becomes 3:30 EDT).
    // Invalid when the date or the time is.
    static QDateTime toDeviceTime(const QDate &date, const QTime &time);
    // As above, honouring a zone word: "EDT" is four hours behind universal time, "EST"
    // five; any other word, or none, gives New York wall time.
    static QDateTime toDeviceTime(const QDate &date, const QTime &time, QStringView zoneWord);
};
