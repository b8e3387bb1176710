#include "platform/GreenThread.h"
#include "platform/FrameClock.h"

#include <QStringList>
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
    qint64 elapsedMs() const override { return now; }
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
    } cases[] = {{24, 42}, {30, 34}, {60, 17}, {59.94, 17}, {1000, 1}};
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
    FakeFrameClock clock; // 17 ms per frame
    GreenThread runner(&clock);
    QStringList log;
    StepTask first(clock, log, "first", 100), later(clock, log, "later", 100);
    runner.start(&first);
    runner.start(&later);

    clock.tick();
    QStringList expected;
    for (int i = 0; i < 8; ++i)
        expected << "later";
    for (int i = 0; i < 8; ++i)
        expected << "first";
    EXPECT_EQ(log, expected);
    EXPECT_EQ(runner.overrun(), -1); // (0 + 16 - 17) / 2 rounded down: lends the next frame a ms

    log.clear();
    clock.tick(); // 18 ms available: 9 each
    EXPECT_EQ(log.count("later"), 9);
    EXPECT_EQ(log.count("first"), 9);
    EXPECT_EQ(log.first(), "later");
}

TEST(GreenThread, AWaitingTaskRunsNoStepAndLeavesItsShareButKeepsItsPlace)
{
    FakeFrameClock clock; // 17 ms per frame
    GreenThread runner(&clock);
    QStringList log;
    StepTask first(clock, log, "first", 1000), later(clock, log, "later", 1000);
    runner.start(&first);
    runner.start(&later);
    later.waiting = true;

    clock.tick();
    EXPECT_EQ(log, QStringList(17, "first"));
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
    EXPECT_EQ(log.count("later"), 8);
    EXPECT_EQ(log.count("first"), 8);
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
    EXPECT_EQ(first.done, 17); // the whole 17 ms once it is alone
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
    EXPECT_EQ(first.done, 17);
    EXPECT_EQ(runner.activeCount(), 1);
}

TEST(GreenThread, OverrunIsPaidBackAndABigOneSkipsAFrame)
{
    FakeFrameClock clock;
    GreenThread runner(&clock);
    QStringList log;
    StepTask slow(clock, log, "slow", 100, 40);
    runner.start(&slow);

    clock.tick(); // one 40 ms step: the time test comes first
    EXPECT_EQ(slow.done, 1);
    EXPECT_EQ(runner.overrun(), 11); // (0 + 40 - 17) / 2
    clock.tick(); // 6 ms available, still one step
    EXPECT_EQ(slow.done, 2);
    EXPECT_EQ(runner.overrun(), 17); // (11 + 40 - 17) / 2
    clock.tick(); // 17 > 16: no task runs, the debt is cleared
    EXPECT_EQ(slow.done, 2);
    EXPECT_EQ(runner.overrun(), 0);
    clock.tick();
    EXPECT_EQ(slow.done, 3);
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
    EXPECT_EQ(s.steps, 8 + 9);
    EXPECT_EQ(s.totalMs, 17);
    EXPECT_EQ(s.longestFrameMs, 9);
}
