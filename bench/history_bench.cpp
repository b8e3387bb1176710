// The sample services' history documents of 100,000 rows (flat and wrapped) and 1,000,000
// rows (most values as text, as the services write them) through the history processor, with
// the task runner's frames run back to back: the whole processing (start call, read, every
// step) against a plain loop that parses the same number texts into the same numbers
// (std::from_chars over the text, no JSON structure), and against one that reads them with
// Qt's JSON reader, in the same run; and the longest turn of the runner against its budget.
#include "model/vo/IndicatorVO.h"
#include "platform/FrameClock.h"
#include "platform/LocalZone.h"
#include "support/RunBenchmarks.h"
#include "support/SampleData.h"
#include "utils/IndicatorDataPointProcessor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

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
    void cacheHistoryForIndicator(int dbId, const IndicatorDataPoints &points) override { cache[dbId] = points; }

    QHash<int, QHash<QString, QStringList>> lists;
    QHash<int, IndicatorDataPoints> cache;
};

// One row as plain numbers.
struct PlainRow
{
    int unit, timePeriod, adjusted, geoLevel;
    double value;
};

// For scale: Qt's JSON reader, then one loop that turns every row into its numbers.
std::vector<PlainRow> qtJsonLoop(const QString &history)
{
    const QJsonObject top = QJsonDocument::fromJson(history.toUtf8()).object();
    const QJsonValue data = top.value(QLatin1String("data"));
    const QJsonArray rows = (data.isArray() ? top : data.toObject()).value(QLatin1String("data")).toArray();
    const auto number = [](const QJsonValue &v) { return v.isString() ? v.toString().toDouble() : v.toDouble(); };
    std::vector<PlainRow> out;
    out.reserve(size_t(rows.size()));
    for (const QJsonValue &r : rows) {
        const QJsonArray row = r.toArray();
        out.push_back({int(number(row.at(0))), int(number(row.at(1))), int(number(row.at(2))), int(number(row.at(3))),
            number(row.at(4))});
    }
    return out;
}

// The baseline: every number text of the rows (digits, sign, point) converted by
// std::from_chars into a plain array, in one pass over the characters.
std::vector<double> numbersAlone(const QString &history)
{
    const QChar *p = history.constData();
    const QChar *end = p + history.size();
    // The rows: the array of the first "data" key that holds one (the wrapped shape's first
    // holds an object).
    p += std::max<qsizetype>(0, history.indexOf(QLatin1String("\"data\":[")));
    std::vector<double> numbers;
    numbers.reserve(size_t(end - p) / 4);
    char token[64];
    while (p < end) {
        const char16_t c = p->unicode();
        if (c == '-' || (c >= '0' && c <= '9')) {
            int n = 0;
            while (p < end && n < 63) {
                const char16_t d = p->unicode();
                if (!(d == '-' || d == '.' || (d >= '0' && d <= '9')))
                    break;
                token[n++] = char(d);
                ++p;
            }
            double v = 0;
            std::from_chars(token, token + n, v);
            numbers.push_back(v);
        } else {
            ++p;
        }
    }
    return numbers;
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The points' values are the rows' values of both baselines, bit for bit.
bool sameNumbers(
    const IndicatorDataPoints &points, const std::vector<PlainRow> &plain, const std::vector<double> &alone)
{
    if (size_t(points.size()) != plain.size() || alone.size() != 5 * plain.size())
        return false;
    for (size_t i = 0; i < plain.size(); ++i) {
        const double value = points[qsizetype(i)]->value;
        if (!sameBits(value, plain[i].value) || !sameBits(value, alone[5 * i + 4]))
            return false;
    }
    return true;
}

struct Figures
{
    std::vector<double> processingMs, plainMs, numbersMs;
    double longestTurnMs = 0, startCallMs = 0;
    int budget = 0;
};
std::map<std::pair<int, bool>, Figures> g_figures; // rows, wrapped

void HistoryProcessing(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const bool wrapped = state.range(1) != 0;
    const QString set = rows == 1000000 ? SampleData::millionRows() : SampleData::hundredThousandRows();
    const int dbId = wrapped ? SampleData::kHundredThousandRowsWrappedDbId : SampleData::kHundredThousandRowsDbId;
    const QString history = QString::fromUtf8(SampleData::historyDocument(set, dbId));
    if (history.isEmpty()) {
        state.SkipWithError("no sample data: build the target bench_sample_data");
        return;
    }
    Figures &f = g_figures[{rows, wrapped}];
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const std::vector<PlainRow> plain = qtJsonLoop(history);
        benchmark::DoNotOptimize(plain.data());
        f.plainMs.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        const std::vector<double> alone = numbersAlone(history);
        benchmark::DoNotOptimize(alone.data());
        f.numbersMs.push_back(t.nsecsElapsed() / 1e6);

        OnDemandFrames clock;
        GreenThread runner(&clock);
        f.budget = runner.budget();
        MemoryStore store;
        IndicatorVO indicator;
        indicator.setDbId(4);
        indicator.setHistory(history);
        IndicatorDataPointProcessor processor(false, &runner);
        std::optional<IndicatorDataPoints> points;
        QElapsedTimer turn;
        t.restart();
        turn.start();
        processor.processIndicator(indicator, store, [&](const std::optional<IndicatorDataPoints> &p) { points = p; });
        f.startCallMs = std::max(f.startCallMs, turn.nsecsElapsed() / 1e6); // the start call runs inside a frame too
        while (clock.listening) {
            turn.restart();
            clock.tick();
            f.longestTurnMs = std::max(f.longestTurnMs, turn.nsecsElapsed() / 1e6);
        }
        const double processing = t.nsecsElapsed() / 1e6;
        f.processingMs.push_back(processing);
        state.SetIterationTime(processing / 1000);
        if (!points || !sameNumbers(*points, plain, alone)) {
            state.SkipWithError("the processor's numbers differ from the plain loops'");
            return;
        }
        QThreadPool::globalInstance()->waitForDone(); // what it frees elsewhere is freed before the next round
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["plain_loop_ms"] = median(f.numbersMs);
    state.counters["qt_json_loop_ms"] = median(f.plainMs);
    state.counters["ratio"] = median(f.processingMs) / median(f.numbersMs);
    state.counters["longest_turn_ms"] = f.longestTurnMs;
}
BENCHMARK(HistoryProcessing)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"rows", "wrapped"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({1000000, 0})
    ->Iterations(3);
} // namespace

int main(int argc, char **argv)
{
    LocalZone::readOncePerRun(); // as the app does
    QCoreApplication app(argc, argv);
    runBenchmarks(argc, argv);
    for (const auto &[key, f] : g_figures) {
        const auto [rows, wrapped] = key;
        // Each round's processing against the plain loops of the same round.
        std::vector<double> alone, qt;
        for (size_t i = 0; i < f.processingMs.size(); ++i) {
            alone.push_back(f.processingMs[i] / f.numbersMs[i]);
            qt.push_back(f.processingMs[i] / f.plainMs[i]);
        }
        if (alone.empty())
            continue;
        std::sort(alone.begin(), alone.end());
        std::sort(qt.begin(), qt.end());
        const char *shape = wrapped ? " (wrapped)" : "";
        std::printf("figure: history of %d rows%s, whole processing / plain loop parsing the same number texts "
                    "(std::from_chars): %.2f (%.2f-%.2f; aim <= 2)\n",
            rows, shape, alone[alone.size() / 2], alone.front(), alone.back());
        std::printf("figure: history of %d rows%s, whole processing / plain loop reading them with Qt's JSON reader: "
                    "%.2f (printed)\n",
            rows, shape, qt[qt.size() / 2]);
        std::printf("figure: history of %d rows%s: longest runner turn %.1f ms, start call %.1f ms (aim: both <= %d "
                    "ms, the budget + 2)\n",
            rows, shape, f.longestTurnMs, f.startCallMs, f.budget + 2);
    }
    return 0;
}
