/*
 * Saves TZ, applies another zone through tzset, and puts the old state back on destruction, so
 * nested guards must end in reverse order.
 */
#pragma once

#include <QByteArray>
#include <ctime>

// Sets the process time zone (the device's zone) for one scope.
class TimeZoneGuard
{
public:
    explicit TimeZoneGuard(const char *zone)
        : m_had(qEnvironmentVariableIsSet("TZ"))
        , m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneGuard()
    {
        // An empty TZ is not the same as an unset one, hence the separate flag.
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZoneGuard(const TimeZoneGuard &) = delete;
    TimeZoneGuard &operator=(const TimeZoneGuard &) = delete;

private:
    bool m_had;
    QByteArray m_old;
};
