#include "FrameClock.h"

#include <QAbstractAnimation>

// An animation without end: each of its ticks is one of the clock's. Starting it sets its
// time to 0, which is no tick: the first comes with the animation timer's next one.
class FrameClockTicks : public QAbstractAnimation
{
public:
    explicit FrameClockTicks(FrameClock &clock)
        : m_clock(clock)
    {
    }
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int time) override
    {
        if (time == m_lastTime)
            return;
        m_lastTime = time;
        m_clock.tick();
    }
    void updateState(State newState, State) override
    {
        if (newState == Running)
            m_lastTime = 0;
    }

private:
    FrameClock &m_clock;
    int m_lastTime = 0;
};

FrameClock::FrameClock(double frameRate, QObject *parent)
    : QObject(parent)
    , m_frameRate(frameRate)
    , m_ticks(std::make_unique<FrameClockTicks>(*this))
{
    m_elapsed.start();
}

FrameClock::~FrameClock() = default;

void FrameClock::setListening(bool listening)
{
    m_listening = listening;
    if (listening)
        m_ticks->start();
    else
        m_ticks->stop();
}
