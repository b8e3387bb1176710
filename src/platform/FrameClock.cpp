#include "FrameClock.h"

#include <cmath>

FrameClock::FrameClock(double frameRate, QObject *parent)
    : QObject(parent)
    , m_frameRate(frameRate)
{
    m_elapsed.start();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(int(std::lround(1000.0 / std::max(1.0, frameRate))));
    connect(&m_timer, &QTimer::timeout, this, &FrameClock::frame);
}

void FrameClock::setListening(bool listening)
{
    m_listening = listening;
    if (listening)
        m_timer.start();
    else
        m_timer.stop();
}
