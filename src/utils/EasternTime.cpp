#include "EasternTime.h"

#include <QTimeZone>

namespace {
const QTimeZone &newYork()
{
    static const QTimeZone zone("America/New_York");
    return zone;
}
} // namespace

QDateTime EasternTime::toDeviceTime(const QDate &date, const QTime &time)
{
    if (!date.isValid() || !time.isValid())
        return {};
    QDateTime eastern(date, time, newYork());
    if (!eastern.isValid()) {
        // Inside the spring-forward gap: the clock still showed winter time.
        const int winter = newYork().standardTimeOffset(QDateTime(date, time, Qt::UTC));
        eastern = QDateTime(date, time, Qt::OffsetFromUTC, winter);
    }
    return eastern.toLocalTime();
}

QDateTime EasternTime::toDeviceTime(const QDate &date, const QTime &time, QStringView zoneWord)
{
    if (!date.isValid() || !time.isValid())
        return {};
    if (zoneWord == u"EDT")
        return QDateTime(date, time, Qt::OffsetFromUTC, -4 * 3600).toLocalTime();
    if (zoneWord == u"EST")
        return QDateTime(date, time, Qt::OffsetFromUTC, -5 * 3600).toLocalTime();
    return toDeviceTime(date, time);
}
