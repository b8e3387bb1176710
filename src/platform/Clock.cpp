/*
 * Gives the fixed time, converted to local time, while a valid one is set, and the system time
 * otherwise.
 */
#include "Clock.h"

namespace {
QDateTime g_fixed;
}

QDateTime Clock::now()
{
    return g_fixed.isValid() ? g_fixed.toLocalTime() : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime &fixed)
{
    g_fixed = fixed;
}

void Clock::advance(qint64 ms)
{
    if (g_fixed.isValid())
        g_fixed = g_fixed.addMSecs(ms);
}

void Clock::reset()
{
    g_fixed = QDateTime();
}
