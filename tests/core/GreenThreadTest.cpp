#include "platform/GreenThread.h"
#include "platform/FrameClock.h"

#include <QAbstractAnimation>
#include <QEventLoop>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
// Frames emitted by the test; time moves only when a step spends it.
class FakeFrameClock : public FrameClock
{
public:
    explicit FakeFrameClock(double rate = 60)
        : FrameClock(rate)
    {
    }
    qint64 elapsedNs() const override { return now * 1000000; }
    void setListening(bool on) override { listening = on; }
    void tick() { emit frame(); }

    qint64 now = 0;
    bool listening = false;
};

// Does `steps` steps of `cost` ms each and records every step in a shared log.
class StepTask : public GreenTask
{
public:
    StepTask(FakeFrameClock &clock, QStringList &log, QString name, int steps, int cost = 1, bool stats = false)
        : GreenTask(stats)
        , m_clock(clock)
        , m_log(log)
        , m_name(std::move(name))
        , m_left(steps)
        , m_cost(cost)
    {
    }
    bool step() override
    {
        m_clock.now += m_cost;
        m_log.append(m_name);
        ++done;
        if (done == waitAfterSteps)
            waiting = true;
        if (throwOnce) {
            throwOnce = false;
            throw std::runtime_error("broken row");
        }
        return --m_left > 0;
    }
    void completed() override
    {
        ++completions;
        if (onCompleted)
            onCompleted();
    }

    bool isWaiting() const override { return waiting; }

    int done = 0;
    int completions = 0;
    bool throwOnce = false;
    bool waiting = false;
    int waitAfterSteps = 0; // the step after which it waits (0: never)
    std::function<void()> onCompleted;

private:
    FakeFrameClock &m_clock;
    QStringList &m_log;
    QString m_name;
    int m_left;
    int m_cost;
};
} // namespace

TEST(GreenThread, BudgetFollowsTheFrameRateWithAtLeastOneMsPerTask)
{
    const struct
    {
        double rate;
        int budget;
    } cases[] = {{24, 21}, {30, 17}, {60, 9}, {59.94, 9}, {1000, 1}};
    for (const auto &c : cases) {
        FakeFrameClock clock(c.rate);
        GreenThread runner(&clock);
        EXPECT_EQ(runner.budget(), c.budget) << c.rate;
    }
    FakeFrameClock clock(1000);
    GreenThread runner(&clock);
    QStringList log;
    StepTask a(clock, log, "a", 5), b(clock, log, "b", 5), c(clock, log, "c", 5);
    for (StepTask *t : {&a, &b, &c})
        runner.start(t);
    EXPECT_EQ(runner.budget(), 3);
}

TEST(GreenThread, ListensToFramesOnlyWhileTasksAreActive)
{
    FakeFrameClock clock;
    GreenThread runner(&clock);
    QStringList log;
    StepTask task(clock, log, "t", 2);
    EXPECT_FALSE(clock.listening);
    runner.start(&task);
    EXPECT_TRUE(clock.listening);
    EXPECT_EQ(task.done, 0); // steps begin with the next frame
    clock.tick();
    EXPECT_EQ(task.done, 2);
    EXPECT_EQ(task.completions, 1);
    EXPECT_FALSE(task.isRunning());
    EXPECT_FALSE(clock.listening);
    clock.tick(); // nothing left to run
    EXPECT_EQ(task.done, 2);
}

TEST(GreenThread, TwoTasksShareTheFrameLaterOneFirst)
{
    FakeFrameClock clock; // 9 ms per frame
    GreenThread runner(&clock);
    QStringList log;
    StepTask first(clock, log, "first", 100), later(clock, log, "later", 100);
    runner.start(&first);
    runner.start(&later);

    clock.tick();
    QStringList expected;
    for (int i = 0; i < 4; ++i)
        expected << "later";
    for (int i = 0; i < 4; ++i)
        expected << "first";
    EXPECT_EQ(log, expected);
    EXPECT_EQ(runner.overrun(), -1); // (0 + 8 - 9) / 2 rounded down: lends the next frame a ms

    log.clear();
    clock.tick(); // 10 ms available: 5 each
    EXPECT_EQ(log.count("later"), 5);
    EXPECT_EQ(log.count("first"), 5);
    EXPECT_EQ(log.first(), "later");
}

TEST(GreenThread, AWaitingTaskRunsNoStepAndLeavesItsShareButKeepsItsPlace)
{
    FakeFrameClock clock; // 9 ms per frame
    GreenThread runner(&clock);
    QStringList log;
    StepTask first(clock, log, "first", 1000), later(clock, log, "later", 1000);
    runner.start(&first);
    runner.start(&later);
    later.waiting = true;

    clock.tick();
    EXPECT_EQ(log, QStringList(9, "first"));
    EXPECT_EQ(runner.activeCount(), 2);
    EXPECT_EQ(runner.overrun(), 0);

    // Frames in which every task waits use no time and lend none to the frames after them.
    first.waiting = true;
    log.clear();
    for (int i = 0; i < 10; ++i)
        clock.tick();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(runner.overrun(), 0);
    EXPECT_TRUE(clock.listening);

    first.waiting = later.waiting = false;
    clock.tick();
    EXPECT_EQ(log.first(), "later");
    EXPECT_EQ(log.count("later"), 4);
    EXPECT_EQ(log.count("first"), 4);

    // One that begins to wait in a step (a read handed to another thread) runs no more steps
    // in that frame.
    log.clear();
    first.waitAfterSteps = first.done + 2;
    clock.tick();
    EXPECT_EQ(log.count("first"), 2);
    EXPECT_TRUE(first.waiting);
}

TEST(GreenThread, AFinishedTaskLeavesItsTimeToTheRest)
{
    FakeFrameClock clock;
    GreenThread runner(&clock);
    QStringList log;
    StepTask first(clock, log, "first", 100), later(clock, log, "later", 3);
    runner.start(&first);
    runner.start(&later);
    clock.tick();
    EXPECT_EQ(later.done, 3);
    EXPECT_EQ(later.completions, 1);
    EXPECT_EQ(first.done, 9); // the whole 9 ms once it is alone
    EXPECT_EQ(runner.activeCount(), 1);
}

TEST(GreenThread, ATaskDestroyedByItsLastStepAlsoLeavesItsTime)
{
    // The history processor's last step calls back, and the callback may delete it.
    struct SelfDeleting : StepTask
    {
        using StepTask::StepTask;
        bool step() override
        {
            if (StepTask::step())
                return true;
            delete this;
            return false;
        }
    };
    FakeFrameClock clock;
    GreenThread runner(&clock);
    QStringList log;
    StepTask first(clock, log, "first", 100);
    runner.start(&first);
    runner.start(new SelfDeleting(clock, log, "later", 3));
    clock.tick();
    EXPECT_EQ(log.count("later"), 3);
    EXPECT_EQ(first.done, 9);
    EXPECT_EQ(runner.activeCount(), 1);
}

TEST(GreenThread, WorkThatStartsAfterAnIdleSpellHasTheWholeBudget)
{
    FakeFrameClock clock; // 9 ms per frame
    GreenThread runner(&clock);
    QStringList log;
    StepTask shortOne(clock, log, "short", 3);
    runner.start(&shortOne);
    clock.tick();
    EXPECT_EQ(runner.overrun(), -3); // (0 + 3 - 9) / 2: lent to the next frame, which has no work
    ASSERT_FALSE(clock.listening);

    StepTask later(clock, log, "later", 100);
    runner.start(&later);
    clock.tick();
    EXPECT_EQ(later.done, 9) << "9 ms, not the 12 that the lent time would give";

    // The same for a debt: an overrun does not make later work skip or shorten a frame.
    StepTask slow(clock, log, "slow", 1, 30);
    GreenThread other(&clock);
    other.start(&slow);
    clock.tick();
    ASSERT_GT(other.overrun(), 0);
    StepTask next(clock, log, "next", 100);
    other.start(&next);
    clock.tick();
    EXPECT_EQ(next.done, 9);
}

TEST(GreenThread, OverrunIsPaidBackAndABigOneSkipsAFrame)
{
    FakeFrameClock clock;
    GreenThread runner(&clock);
    QStringList log;
    StepTask slow(clock, log, "slow", 100, 20);
    runner.start(&slow);

    clock.tick(); // one 20 ms step: the time test comes first
    EXPECT_EQ(slow.done, 1);
    EXPECT_EQ(runner.overrun(), 5); // (0 + 20 - 9) / 2
    clock.tick(); // 4 ms available, still one step
    EXPECT_EQ(slow.done, 2);
    EXPECT_EQ(runner.overrun(), 8); // (5 + 20 - 9) / 2
    clock.tick(); // 8 is not over 8: 1 ms available
    EXPECT_EQ(slow.done, 3);
    EXPECT_EQ(runner.overrun(), 9); // (8 + 20 - 9) / 2
    clock.tick(); // 9 > 8: no task runs, the debt is cleared
    EXPECT_EQ(slow.done, 3);
    EXPECT_EQ(runner.overrun(), 0);
    clock.tick();
    EXPECT_EQ(slow.done, 4);
}

TEST(GreenThread, AThrowingStepEndsTheFrameAndItsTaskStays)
{
    FakeFrameClock clock;
    GreenThread runner(&clock);
    QStringList log;
    StepTask first(clock, log, "first", 3), later(clock, log, "later", 3);
    later.throwOnce = true;
    runner.start(&first);
    runner.start(&later);
    clock.tick();
    EXPECT_EQ(log, QStringList {"later"});
    EXPECT_TRUE(later.isRunning());
    clock.tick();
    EXPECT_EQ(later.completions, 1);
    EXPECT_EQ(first.completions, 1);
}

TEST(GreenThread, TasksMayBeDestroyedDuringAFrame)
{
    FakeFrameClock clock;
    GreenThread runner(&clock);
    QStringList log;
    auto *victim = new StepTask(clock, log, "victim", 100);
    StepTask killer(clock, log, "killer", 1);
    runner.start(victim);
    runner.start(&killer); // visited first; its completion destroys the other task
    killer.onCompleted = [&] { delete victim; };
    clock.tick();
    EXPECT_EQ(log, QStringList {"killer"});
    EXPECT_EQ(runner.activeCount(), 0);
    EXPECT_FALSE(clock.listening);

    // A task that destroys itself in its own completion.
    auto *self = new StepTask(clock, log, "self", 1);
    self->onCompleted = [self] { delete self; };
    runner.start(self);
    clock.tick();
    EXPECT_EQ(runner.activeCount(), 0);
}

TEST(GreenThread, StatisticsOnlyForTasksThatAskForThem)
{
    FakeFrameClock clock;
    GreenThread runner(&clock);
    QStringList log;
    StepTask plain(clock, log, "plain", 30), counted(clock, log, "counted", 30, 1, true);
    runner.start(&plain);
    runner.start(&counted);
    clock.tick();
    clock.tick();
    EXPECT_EQ(plain.statistics().steps, 0);
    const GreenTask::Statistics &s = counted.statistics();
    EXPECT_EQ(s.frames, 2);
    EXPECT_EQ(s.steps, 4 + 5);
    EXPECT_EQ(s.totalMs, 9);
    EXPECT_EQ(s.longestFrameMs, 5);
}

namespace {
// An animation of the app's that notes each of its ticks until the event loop turns again.
class TickProbe : public QAbstractAnimation
{
public:
    int duration() const override { return -1; }
    bool inTick = false;
    int ticks = 0;

protected:
    void updateCurrentTime(int) override
    {
        ++ticks;
        inTick = true;
        QTimer::singleShot(0, [this] { inTick = false; });
    }
};
} // namespace

TEST(FrameClock, FramesComeWithTheTicksOfTheAnimationTimer)
{
    // Work done in a frame then runs where the app's animations advance, just before the
    // window draws, not at a moment of a timer of its own.
    TickProbe probe;
    probe.start();
    QTest::qWait(5);
    FrameClock clock;
    int frames = 0, inTicks = 0;
    QObject::connect(&clock, &FrameClock::frame, [&] {
        ++frames;
        inTicks += probe.inTick ? 1 : 0;
    });
    const int ticksBefore = probe.ticks;
    clock.setListening(true);
    EXPECT_EQ(frames, 0) << "the first frame is the next tick";
    // An event loop that never sleeps between its turns, so every timer fires on time.
    QEventLoop loop;
    QObject::connect(&clock, &FrameClock::frame, &loop, [&] {
        if (frames >= 20)
            loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    clock.setListening(false);
    ASSERT_GE(frames, 20);
    EXPECT_EQ(inTicks, frames);
    EXPECT_LE(std::abs(frames - (probe.ticks - ticksBefore)), 1);
    const int stopped = frames;
    QTest::qWait(50);
    EXPECT_EQ(frames, stopped);
}

TEST(GreenThread, TheSharedRunnerMovesOntoTheAppsClockAndBackToItsOwnWhenThatGoes)
{
    GreenThread &runner = GreenThread::shared();
    FrameClock *own = runner.clock();
    auto app = std::make_unique<FakeFrameClock>(30);
    GreenThread::setAppFrameClock(app.get());
    EXPECT_EQ(runner.clock(), app.get());
    EXPECT_EQ(runner.frameRate(), 30);
    QStringList log;
    StepTask task(*app, log, "t", 3);
    runner.start(&task);
    EXPECT_TRUE(app->listening);
    app->tick();
    EXPECT_EQ(task.completions, 1);

    app.reset(); // the window of the app's clock is gone
    EXPECT_EQ(&GreenThread::shared(), &runner);
    ASSERT_TRUE(runner.clock());
    EXPECT_EQ(runner.clock(), own) << "its own clock again";
    EXPECT_EQ(runner.frameRate(), 60);
}
