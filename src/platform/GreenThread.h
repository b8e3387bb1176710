#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include "FrameClock.h"
class GreenThread;

// A job that the runner advances step by step inside display frames.
class GreenTask
{
public:
    // Timing figures that the runner keeps for a task that asked for them.
    struct Statistics
    {
        int frames = 0; // frames in which the task ran
        qint64 steps = 0;
        qint64 totalMs = 0; // time spent in its steps
        qint64 longestFrameMs = 0; // most time spent in one frame
    };

    explicit GreenTask(bool collectStatistics = false)
        : m_collectStatistics(collectStatistics)
    {
    }
    virtual ~GreenTask();
    GreenTask(const GreenTask &) = delete;
    GreenTask &operator=(const GreenTask &) = delete;

    // One unit of work; true while there is more.
    virtual bool step() = 0;
    // Called once the last step has reported that it is done.
    virtual void completed() { }
    // A task waiting for work done elsewhere (a parse on another thread) runs no step; it
    // keeps its place, and the frame is shared among the tasks that can run.
    virtual bool isWaiting() const { return false; }

    bool collectsStatistics() const { return m_collectStatistics; }
    const Statistics &statistics() const { return m_statistics; }
    bool isRunning() const { return m_runner != nullptr; }

private:
    friend class GreenThread;
    bool m_collectStatistics;
    Statistics m_statistics;
    GreenThread *m_runner = nullptr;
};

// The cooperative task runner: every frame it shares a budget of half the frame (plus 1 ms)
// among its tasks, the last registered first, and pays back overruns in later frames. The
// other half is the drawing's: the frame's work and its drawing run on the same thread, so
// a budget of the whole frame would make every frame with work a frame too late.
class GreenThread : public QObject
{
    Q_OBJECT
public:
    static constexpr double SHARE = 0.5;

    // The frame rate is read from the clock, as a whole number.
    explicit GreenThread(FrameClock *clock, QObject *parent = nullptr);
    ~GreenThread() override;

    // The app's runner, made at first use on the clock installed with setAppFrameClock
    // (the animation timer at 60 frames per second when none is installed).
    static GreenThread &shared();
    // The app's clock from now on; the shared runner moves onto it, and onto a default clock
    // when the app's is destroyed.
    static void setAppFrameClock(FrameClock *clock);

    // Appends the task; its steps run from the next frame on.
    void start(GreenTask *task);
    // Drops the task without completing it.
    void stop(GreenTask *task);

    int frameRate() const { return m_frameRate; }
    // Milliseconds per frame for all tasks together (at least 1 per active task).
    int budget() const;
    int overrun() const { return m_overrun; }
    int activeCount() const { return int(m_tasks.size()) - m_vacated; }
    FrameClock *clock() const { return m_clock; }

private:
    void setClock(FrameClock *clock);
    void runFrame();
    void compact();
    int readyCount() const; // active tasks that are not waiting

    QPointer<FrameClock> m_clock;
    int m_frameRate;
    int m_overrun = 0;
    QList<GreenTask *> m_tasks; // registration order; entries of dropped tasks are null inside a frame
    int m_vacated = 0;
    bool m_inFrame = false;
};
