#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// The display's frames as the task runner sees them: a frame signal, the frame rate
// and a millisecond clock. In the core the frames come from a timer at the given rate;
// the app replaces it with the window's frame signal, tests with frames they emit.
class FrameClock : public QObject
{
    Q_OBJECT
public:
    explicit FrameClock(double frameRate = 60, QObject *parent = nullptr);

    virtual double frameRate() const { return m_frameRate; }
    // Milliseconds on a monotonic clock.
    virtual qint64 elapsedMs() const { return m_elapsed.elapsed(); }
    // The runner asks for frames only while it has work.
    virtual void setListening(bool listening);
    bool isListening() const { return m_listening; }

signals:
    void frame();

private:
    double m_frameRate;
    bool m_listening = false;
    QElapsedTimer m_elapsed;
    QTimer m_timer;
};
