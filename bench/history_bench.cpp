// A 10,000-row history document through the task runner at 60 frames per second,
// against the same text parsed and turned into the same points in one plain loop.
// A ten times longer one shows the rows spread over several frames within the budget.
#include "model/types/IndicatorHistoryDataTypes.h"
#include "model/vo/IndicatorVO.h"
#include "platform/FrameClock.h"
#include "platform/LocalZone.h"
#include "support/HistoryDocument.h"
#include "utils/IndicatorDataPointProcessor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace {
// Frames on demand: the benchmark runs them back to back instead of waiting for the display.
class OnDemandFrames : public FrameClock
{
public:
    OnDemandFrames()
        : FrameClock(60)
    {
    }
    void setListening(bool on) override { listening = on; }
    void tick() { emit frame(); }
    bool listening = false;
};

class MemoryStore : public IndicatorHistoryStore
{
public:
    void addHistoryMappingForIndicator(int dbId, const QString &key, const QStringList &list) override
    {
        lists[dbId][key] = list;
    }
    QString getHistoryData(int dbId, const QString &key, int index) const override
    {
        const auto perIndicator = lists.constFind(dbId);
        if (perIndicator == lists.cend())
            return QString();
        const auto list = perIndicator->constFind(key);
        if (list == perIndicator->cend() || index < 0 || index >= list->size())
            return QString();
        return list->at(index);
    }
    void cacheHistoryForIndicator(int dbId, const IndicatorDataPoints &points) override { cache[dbId] = points; }

    QHash<int, QHash<QString, QStringList>> lists;
    QHash<int, IndicatorDataPoints> cache;
};

QStringList texts(const QJsonValue &v)
{
    QStringList list;
    for (const QJsonValue &e : v.toArray())
        list.append(e.toString());
    return list;
}

// The baseline: parse, then every row in one loop straight from the lists.
IndicatorDataPoints plainLoop(const QString &history)
{
    const QJsonObject doc = QJsonDocument::fromJson(history.toUtf8()).object();
    const QStringList units = texts(doc["units"]), periods = texts(doc["timePeriods"]),
                      adjusted = texts(doc["adjusted"]), geo = texts(doc["geoLevels"]);
    const auto at = [](const QStringList &list, const QJsonValue &index) {
        const int i = int(index.toDouble());
        return i >= 0 && i < list.size() ? list.at(i) : QString();
    };
    const QJsonArray rows = doc["data"].toArray();
    IndicatorDataPoints points;
    points.reserve(rows.size());
    for (const QJsonValue &r : rows) {
        const QJsonArray row = r.toArray();
        const QString adj = at(adjusted, row.at(2));
        points.append(QSharedPointer<IndicatorDataPointVO>::create(IndicatorDataPointVO {at(units, row.at(0)),
            at(periods, row.at(1)), adj == "yes" || adj == "1", at(geo, row.at(3)), row.at(4).toDouble()}));
    }
    return points;
}

bool samePoints(const IndicatorDataPoints &a, const IndicatorDataPoints &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto &x, const auto &y) { return *x == *y; });
}

void HistoryThroughTheRunner(benchmark::State &state)
{
    const QString history = historyDocument(int(state.range(0)), true);
    double baselineMs = 0, runnerMs = 0, longestFrameMs = 0, startCallMs = 0;
    int budget = 0;
    qint64 frames = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        IndicatorDataPoints reference = plainLoop(history);
        benchmark::DoNotOptimize(reference);
        const double baseline = t.nsecsElapsed() / 1e6;

        OnDemandFrames clock;
        GreenThread runner(&clock);
        budget = runner.budget();
        MemoryStore store;
        IndicatorVO indicator;
        indicator.setDbId(42);
        indicator.setHistory(history);
        IndicatorDataPointProcessor processor(false, &runner);
        std::optional<IndicatorDataPoints> points;
        t.restart();
        processor.processIndicator(indicator, store, [&](const std::optional<IndicatorDataPoints> &p) { points = p; });
        double total = t.nsecsElapsed() / 1e6;
        startCallMs = std::max(startCallMs, total); // the start call runs inside a frame too
        while (clock.listening) {
            t.restart();
            clock.tick();
            const double frame = t.nsecsElapsed() / 1e6;
            total += frame;
            longestFrameMs = std::max(longestFrameMs, frame);
            ++frames;
        }
        if (!points || !samePoints(*points, reference))
            state.SkipWithError("the runner's points differ from the plain loop's");
        state.SetIterationTime(total / 1000);
        baselineMs += baseline;
        runnerMs += total;
    }
    const double n = double(state.iterations());
    state.counters["baseline_ms"] = baselineMs / n;
    state.counters["runner_ms"] = runnerMs / n;
    state.counters["ratio"] = runnerMs / baselineMs;
    state.counters["frames"] = double(frames) / n;
    state.counters["longest_frame_ms"] = longestFrameMs;
    state.counters["start_call_ms"] = startCallMs;
    state.counters["frame_limit_ms"] = budget + 2;
    std::printf("figure: history of %d rows: longest frame %.1f ms, start call (parse) %.1f ms (aim: both <= %d ms); "
                "runner / plain loop %.2f\n",
        int(state.range(0)), longestFrameMs, startCallMs, budget + 2, runnerMs / baselineMs);
}
BENCHMARK(HistoryThroughTheRunner)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Arg(10000)
    ->Arg(100000);
} // namespace

int main(int argc, char **argv)
{
    LocalZone::readOncePerRun(); // as the app does
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
