#include "GreenThread.h"

#include "FrameClock.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <exception>

namespace {
QPointer<FrameClock> s_appClock;
QPointer<FrameClock> s_ownClock; // the shared runner's while the app has none
QPointer<GreenThread> s_shared;
} // namespace

GreenTask::~GreenTask()
{
    if (m_runner)
        m_runner->stop(this);
}

GreenThread::GreenThread(FrameClock *clock, QObject *parent)
    : QObject(parent)
    , m_frameRate(1)
{
    setClock(clock);
}

void GreenThread::setClock(FrameClock *clock)
{
    if (m_clock == clock)
        return;
    if (m_clock) {
        disconnect(m_clock, nullptr, this, nullptr);
        m_clock->setListening(false);
    }
    m_clock = clock;
    m_frameRate = std::max(1, int(clock->frameRate()));
    connect(clock, &FrameClock::frame, this, &GreenThread::runFrame);
    if (activeCount() > 0)
        clock->setListening(true);
}

GreenThread::~GreenThread()
{
    for (GreenTask *task : std::as_const(m_tasks))
        if (task)
            task->m_runner = nullptr;
    if (m_clock)
        m_clock->setListening(false);
}

void GreenThread::setAppFrameClock(FrameClock *clock)
{
    s_appClock = clock;
    if (s_shared && clock)
        s_shared->setClock(clock);
}

GreenThread &GreenThread::shared()
{
    // The runner and its own clock live as long as the application object.
    QObject *owner = QCoreApplication::instance();
    const auto clock = [owner] {
        if (s_appClock)
            return s_appClock.data();
        if (!s_ownClock)
            s_ownClock = new FrameClock(60, owner);
        return s_ownClock.data();
    };
    if (!s_shared)
        s_shared = new GreenThread(clock(), owner);
    else if (!s_shared->m_clock)
        s_shared->setClock(clock()); // the app's clock went with its window
    return *s_shared;
}

int GreenThread::budget() const
{
    const int perFrame = int(std::floor(1000.0 / m_frameRate * SHARE + 1));
    return std::max(perFrame, activeCount());
}

void GreenThread::start(GreenTask *task)
{
    if (task->m_runner == this)
        return;
    if (task->m_runner)
        task->m_runner->stop(task);
    const bool wasIdle = activeCount() == 0;
    task->m_runner = this;
    m_tasks.append(task);
    if (wasIdle) {
        // What the last frame with work lent or owed was for the frame after it, which had
        // none: work that starts later starts with the whole budget.
        if (!m_inFrame)
            m_overrun = 0;
        if (m_clock)
            m_clock->setListening(true);
    }
}

void GreenThread::stop(GreenTask *task)
{
    const qsizetype at = m_tasks.indexOf(task);
    if (at < 0)
        return;
    task->m_runner = nullptr;
    if (m_inFrame) {
        m_tasks[at] = nullptr; // the frame loop walks the list by position
        ++m_vacated;
    } else {
        m_tasks.removeAt(at);
    }
    if (activeCount() == 0 && m_clock)
        m_clock->setListening(false);
}

void GreenThread::compact()
{
    m_tasks.removeAll(nullptr);
    m_vacated = 0;
}

int GreenThread::readyCount() const
{
    return int(std::count_if(
        m_tasks.cbegin(), m_tasks.cend(), [](const GreenTask *task) { return task && !task->isWaiting(); }));
}

void GreenThread::runFrame()
{
    // A frame in which every task waits uses no time: it neither pays back nor lends any
    // (lent time would pile up over a long wait and stretch the next frames).
    if (m_inFrame || activeCount() == 0 || !m_clock || readyCount() == 0)
        return;
    const int frameBudget = budget();
    if (m_overrun > frameBudget - 1) {
        m_overrun = 0; // pay the debt by skipping this frame
        return;
    }

    constexpr qint64 NS_PER_MS = 1000000;
    const qint64 frameStart = m_clock->elapsedNs();
    const int available = frameBudget - m_overrun;
    // Shared among the tasks that can run, in whole milliseconds; a waiting one leaves its
    // part to them.
    int slice = available / readyCount();
    m_inFrame = true;
    try {
        for (qsizetype i = m_tasks.size() - 1; i >= 0; --i) {
            GreenTask *task = m_tasks[i];
            if (!task || task->isWaiting())
                continue;
            const qint64 turnStart = m_clock->elapsedNs();
            qint64 steps = 0;
            bool more = true;
            // A task that begins to wait in a step (its work handed to another thread) yields.
            while (m_tasks[i] == task && !task->isWaiting() && m_clock->elapsedNs() - turnStart < slice * NS_PER_MS) {
                ++steps;
                more = task->step();
                if (!more)
                    break;
            }
            if (m_tasks[i] != task) {
                // Dropped (or destroyed) during its steps; one that finished, as the history
                // processor whose callback deletes it, still leaves its time to the rest.
                if (!more && readyCount() > 0)
                    slice = available / readyCount();
                continue;
            }
            if (task->m_collectStatistics) {
                const qint64 spent = (m_clock->elapsedNs() - turnStart) / NS_PER_MS;
                GreenTask::Statistics &s = task->m_statistics;
                ++s.frames;
                s.steps += steps;
                s.totalMs += spent;
                s.longestFrameMs = std::max(s.longestFrameMs, spent);
            }
            if (!more) {
                stop(task);
                task->completed();
                if (readyCount() > 0)
                    slice = available / readyCount();
            }
        }
    } catch (...) {
        // A failing step ends this frame's work; the tasks not yet visited wait for the next frame.
    }
    m_inFrame = false;
    compact();

    const double used = double(m_clock->elapsedNs() - frameStart) / NS_PER_MS;
    m_overrun = int(std::floor((m_overrun + used - frameBudget) / 2.0));
}
