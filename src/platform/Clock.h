#pragma once

#include <QDateTime>

// "Now" for everything in the app. Tests fix it or move it; the app leaves it alone.
class Clock
{
public:
    static QDateTime now();
    static qint64 currentMSecsSinceEpoch() { return now().toMSecsSinceEpoch(); }

    static void setFixed(const QDateTime &fixed);
    static void advance(qint64 ms); // only while fixed
    static void reset();
};
