// The store under the app's two bulk writes and its bulk read, each against a baseline
// measured in the same run:
//  - replacing 20 indicators (200 KB of history each) and 600 release dates as one
//    transaction, against clearing the tables and saving row by row, one commit each;
//  - loading the 600 release dates as records, against a plain sqlite3_step loop that
//    reads the same columns into plain structs holding the same values (the date as the
//    same device-local QDateTime, so both pay the platform's local-time conversion).
// The file lives in the working directory, so the commits meet a real disk with SQLite's
// default durability.
#include "model/IndicatorModel.h"
#include "model/ScheduleModel.h"
#include "model/proxies/DBDelegate.h"
#include "platform/Device.h"
#include "platform/EventDispatcher.h"
#include "platform/LocalZone.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int Indicators = 20;
constexpr int Releases = 600;

// A store on a fresh file in the working directory.
struct Fixture
{
    Fixture()
        : dir(QDir::current().filePath(QStringLiteral("store_bench-XXXXXX")))
    {
        Device::instance().setStorageDirectory(dir.path());
        store.initWithDatabase(QStringLiteral("Brevanta.db"));
    }
    QTemporaryDir dir;
    EventDispatcher bus;
    DBDelegate store {bus};
};

IndicatorModel::IndicatorList makeIndicators()
{
    const QString history = QString(200 * 1024, u'7');
    IndicatorModel::IndicatorList list;
    for (int i = 0; i < Indicators; ++i) {
        auto vo = QSharedPointer<IndicatorVO>::create();
        vo->setDbId(100 + i);
        vo->setTitle(QStringLiteral("Indicator %1").arg(i));
        vo->setPubDate(QDateTime::fromMSecsSinceEpoch(1378384200000 + i * 86400000LL));
        vo->setHistory(history);
        list.append(vo);
    }
    return list;
}

ScheduleModel::ScheduleList makeReleases()
{
    ScheduleModel::ScheduleList list;
    for (int i = 0; i < Releases; ++i) {
        auto vo = QSharedPointer<ScheduleVO>::create();
        vo->setDbId(100 + i % Indicators);
        vo->setReleaseDate(QDateTime::fromMSecsSinceEpoch(1378384200000 + i * 3600000LL));
        vo->setPeriodCovered(1);
        vo->setTimeSlotName(QStringLiteral("September 2013"));
        list.append(vo);
    }
    return list;
}

template <class List> void resetKeys(const List &list)
{
    for (const auto &vo : list)
        vo->setId(0);
}

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

void ReplaceIndicatorsAndReleases(benchmark::State &state)
{
    Fixture f;
    IndicatorModel indicatorModel(f.store);
    ScheduleModel scheduleModel(f.store);
    const auto indicators = makeIndicators();
    const auto releases = makeReleases();
    indicatorModel.saveIndicatorsToDatabase(indicators); // the tables exist and hold rows
    scheduleModel.saveSchedules(releases);

    double atomicMs = 0, perRowMs = 0;
    for (auto _ : state) {
        resetKeys(indicators);
        resetKeys(releases);
        QElapsedTimer t;
        t.start();
        indicatorModel.saveIndicatorsToDatabase(indicators);
        scheduleModel.saveSchedules(releases);
        const double atomic = msSince(t);

        // The baseline: clear each table on its own connection, then one transaction per row.
        resetKeys(indicators);
        resetKeys(releases);
        t.restart();
        f.store.clearTable<IndicatorVO>();
        for (const auto &vo : indicators)
            f.store.createEntity(vo.get());
        f.store.clearTable<ScheduleVO>();
        for (const auto &vo : releases)
            f.store.createEntity(vo.get());
        const double perRow = msSince(t);

        state.SetIterationTime(atomic / 1000);
        atomicMs += atomic;
        perRowMs += perRow;
    }
    if (f.store.loadAll<ScheduleVO>()->size() != Releases || f.store.loadAll<IndicatorVO>()->size() != Indicators)
        state.SkipWithError("the tables do not hold what was saved");
    const double n = double(state.iterations());
    state.counters["atomic_ms"] = atomicMs / n;
    state.counters["per_row_ms"] = perRowMs / n;
    state.counters["ratio"] = perRowMs / atomicMs;
    state.counters["at_least_10x"] = perRowMs >= 10 * atomicMs ? 1 : 0;
}
BENCHMARK(ReplaceIndicatorsAndReleases)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

struct PlainRelease
{
    int id;
    int dbId;
    QDateTime releaseDate;
    int periodCovered;
    QString timeSlotName;
};

void LoadAllReleases(benchmark::State &state)
{
    Fixture f;
    ScheduleModel scheduleModel(f.store);
    scheduleModel.saveSchedules(makeReleases());

    sqlite3 *db = nullptr;
    sqlite3_open(f.store.databasePath().toUtf8().constData(), &db);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db,
        "select t0.id,t0.dbId,t0.releaseDate,t0.periodCovered,t0.timeSlotName from main.ScheduleVO t0 "
        "where t0.marked_for_deletion<>true",
        -1, &stmt, nullptr);

    double loadAllMs = 0, rawMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QList<PlainRelease> plain;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const bool hasDate = sqlite3_column_type(stmt, 2) != SQLITE_NULL;
            plain.append({sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1),
                hasDate ? QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(stmt, 2)) : QDateTime(),
                sqlite3_column_int(stmt, 3),
                QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(stmt, 4)), sqlite3_column_bytes(stmt, 4))});
        }
        sqlite3_reset(stmt);
        const double raw = msSince(t);

        t.restart();
        const auto records = f.store.loadAll<ScheduleVO>();
        const double loadAll = msSince(t);

        if (plain.size() != Releases || !records || records->size() != Releases)
            state.SkipWithError("a read missed rows");
        benchmark::DoNotOptimize(plain);
        benchmark::DoNotOptimize(records);
        state.SetIterationTime(loadAll / 1000);
        loadAllMs += loadAll;
        rawMs += raw;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    const double n = double(state.iterations());
    state.counters["load_all_ms"] = loadAllMs / n;
    state.counters["raw_step_ms"] = rawMs / n;
    state.counters["ratio"] = loadAllMs / rawMs;
}
BENCHMARK(LoadAllReleases)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    LocalZone::readOncePerRun(); // as the app does
    QLoggingCategory::setFilterRules(QStringLiteral("brevanta.debug=false")); // "indicators.length : 20"
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
