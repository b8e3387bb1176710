#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <memory>

class FrameClockTicks;

// The display's frames as the task runner sees them: a frame signal, the frame rate and a
// monotonic clock. The frames come with the ticks that advance the app's animations (Qt's
// animation timer, which a window drives from its display where the platform can); the app's
// clock places them after the window's frames (WindowFrameClock). Tests emit frames of their own.
class FrameClock : public QObject
{
    Q_OBJECT
public:
    // `frameRate`: the display's, which the animation timer follows.
    explicit FrameClock(double frameRate = 60, QObject *parent = nullptr);
    ~FrameClock() override;

    virtual double frameRate() const { return m_frameRate; }
    // Nanoseconds on a monotonic clock.
    virtual qint64 elapsedNs() const { return m_elapsed.nsecsElapsed(); }
    // The runner asks for frames only while it has work.
    virtual void setListening(bool listening);
    bool isListening() const { return m_listening; }

signals:
    void frame();

protected:
    // Each tick of the animation timer while listening: a frame.
    virtual void tick() { emit frame(); }

private:
    friend class FrameClockTicks;
    double m_frameRate;
    bool m_listening = false;
    QElapsedTimer m_elapsed;
    std::unique_ptr<FrameClockTicks> m_ticks;
};
