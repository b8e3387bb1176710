// The store under the app's two bulk writes and its bulk read, each against baselines
// measured in the same run:
//  - replacing 20 indicators (200 KB of history each) and 600 release dates as one
//    transaction, against the physical floor (the same rows inserted with the raw SQLite
//    C API in one transaction, values ready in UTF-8) and against clearing the tables and
//    saving row by row, one commit each; the app's rows are checked against the raw ones
//    before anything is timed;
//  - the next-date step's save after a download (every indicator gets its first next release
//    date) with the sample data's histories and with histories 100 times as long, against the
//    same change made with one raw UPDATE of the two date columns per row in one transaction;
//  - loading the 600 release dates as records, against plain sqlite3_step loops that read
//    the same columns into plain structs: one keeping the date as milliseconds (the floor),
//    one building the same universal-time QDateTime as the records hold.
// The zone is left as on a device (TZ unset) and read once per run as the app does. The
// file lives in the working directory, so the commits meet a real disk with the store's
// durability (its write-ahead log, a sync at every commit), the raw inserts' too.
#include "model/IndicatorModel.h"
#include "model/ScheduleModel.h"
#include "model/proxies/DBDelegate.h"
#include "platform/Device.h"
#include "platform/EventDispatcher.h"
#include "platform/LocalZone.h"
#include "support/RunBenchmarks.h"
#include "support/SampleData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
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

// Every stored column but the key and the two bookkeeping dates, row by row in key order.
QByteArray contentDigest(sqlite3 *db)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const char *table : {"IndicatorVO", "ScheduleVO"}) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(
            db, QByteArray("select * from ").append(table).append(" order by id").constData(), -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const QByteArray name = sqlite3_column_name(stmt, c);
                if (name == "id" || name == "created_at" || name == "updated_at")
                    continue;
                hash.addData(QByteArray::number(sqlite3_column_type(stmt, c)));
                const char *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                hash.addData(QByteArrayView(text ? text : "", sqlite3_column_bytes(stmt, c)));
                hash.addData("|");
            }
        }
        sqlite3_finalize(stmt);
    }
    return hash.result();
}

// The same rows as the models store them, with the raw C API in one transaction.
struct RawRows
{
    struct Indicator
    {
        int dbId;
        QByteArray title;
        qint64 pubDate;
        QByteArray history;
    };
    struct Release
    {
        int dbId;
        qint64 releaseDate;
        int periodCovered;
        QByteArray timeSlotName;
    };
    QList<Indicator> indicators;
    QList<Release> releases;

    RawRows(const IndicatorModel::IndicatorList &from, const ScheduleModel::ScheduleList &releaseList)
    {
        for (const auto &vo : from)
            indicators.append(
                {vo->dbId(), vo->title().toUtf8(), vo->pubDate().toMSecsSinceEpoch(), vo->history().toUtf8()});
        for (const auto &vo : releaseList)
            releases.append(
                {vo->dbId(), vo->releaseDate().toMSecsSinceEpoch(), vo->periodCovered(), vo->timeSlotName().toUtf8()});
    }

    bool insert(sqlite3 *db) const
    {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        bool ok = sqlite3_exec(db, "begin; delete from IndicatorVO; delete from ScheduleVO", nullptr, nullptr, nullptr)
            == SQLITE_OK;
        sqlite3_stmt *stmt = nullptr;
        // The fields the records leave at their defaults: the level "10", the two flags false.
        ok = ok
            && sqlite3_prepare_v2(db,
                   "insert into main.IndicatorVO(dbId,title,pubDate,rateChange,history,newIndicator,"
                   "isNotSignificant,created_at,updated_at,marked_for_deletion) values (?,?,?,'10',?,0,0,?,?,0)",
                   -1, &stmt, nullptr)
                == SQLITE_OK;
        for (const Indicator &i : indicators) {
            if (!ok)
                break;
            sqlite3_bind_int(stmt, 1, i.dbId);
            sqlite3_bind_text(stmt, 2, i.title.constData(), int(i.title.size()), SQLITE_STATIC);
            sqlite3_bind_int64(stmt, 3, i.pubDate);
            sqlite3_bind_text(stmt, 4, i.history.constData(), int(i.history.size()), SQLITE_STATIC);
            sqlite3_bind_int64(stmt, 5, now);
            sqlite3_bind_int64(stmt, 6, now);
            ok = sqlite3_step(stmt) == SQLITE_DONE;
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        stmt = nullptr;
        ok = ok
            && sqlite3_prepare_v2(db,
                   "insert into main.ScheduleVO(dbId,releaseDate,periodCovered,timeSlotName,created_at,updated_at,"
                   "marked_for_deletion) values (?,?,?,?,?,?,0)",
                   -1, &stmt, nullptr)
                == SQLITE_OK;
        for (const Release &r : releases) {
            if (!ok)
                break;
            sqlite3_bind_int(stmt, 1, r.dbId);
            sqlite3_bind_int64(stmt, 2, r.releaseDate);
            sqlite3_bind_int(stmt, 3, r.periodCovered);
            sqlite3_bind_text(stmt, 4, r.timeSlotName.constData(), int(r.timeSlotName.size()), SQLITE_STATIC);
            sqlite3_bind_int64(stmt, 5, now);
            sqlite3_bind_int64(stmt, 6, now);
            ok = sqlite3_step(stmt) == SQLITE_DONE;
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        if (ok)
            return sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
        return false;
    }
};

void ReplaceIndicatorsAndReleases(benchmark::State &state)
{
    Fixture f;
    IndicatorModel indicatorModel(f.store);
    ScheduleModel scheduleModel(f.store);
    const auto indicators = makeIndicators();
    const auto releases = makeReleases();
    const RawRows raw(indicators, releases);
    sqlite3 *db = nullptr;
    sqlite3_open(f.store.databasePath().toUtf8().constData(), &db);
    sqlite3_exec(db, "pragma synchronous=full", nullptr, nullptr, nullptr); // as durable as the store

    // The app's output first: the raw rows must be the very same content.
    indicatorModel.saveIndicatorsToDatabase(indicators);
    scheduleModel.saveSchedules(releases);
    const QByteArray appContent = contentDigest(db);
    if (!raw.insert(db) || contentDigest(db) != appContent || f.store.loadAll<ScheduleVO>()->size() != Releases
        || f.store.loadAll<IndicatorVO>()->size() != Indicators) {
        state.SkipWithError("the app's rows differ from the raw insert's");
        sqlite3_close(db);
        return;
    }

    double atomicMs = 0, rawMs = 0, perRowMs = 0;
    int perRowRuns = 0;
    for (auto _ : state) {
        resetKeys(indicators);
        resetKeys(releases);
        QElapsedTimer t;
        t.start();
        indicatorModel.saveIndicatorsToDatabase(indicators);
        scheduleModel.saveSchedules(releases);
        const double atomic = msSince(t);

        t.restart();
        if (!raw.insert(db))
            state.SkipWithError("the raw insert failed");
        const double rawInsert = msSince(t);

        // One commit per row costs a disk sync each: three runs are enough to see it.
        if (perRowRuns < 3) {
            resetKeys(indicators);
            resetKeys(releases);
            t.restart();
            f.store.clearTable<IndicatorVO>();
            for (const auto &vo : indicators)
                f.store.createEntity(vo.get());
            f.store.clearTable<ScheduleVO>();
            for (const auto &vo : releases)
                f.store.createEntity(vo.get());
            perRowMs += msSince(t);
            ++perRowRuns;
        }

        state.SetIterationTime(atomic / 1000);
        atomicMs += atomic;
        rawMs += rawInsert;
    }
    sqlite3_close(db);
    const double n = double(state.iterations());
    state.counters["atomic_ms"] = atomicMs / n;
    state.counters["raw_one_txn_ms"] = rawMs / n;
    state.counters["per_row_ms"] = perRowMs / perRowRuns;
    state.counters["vs_raw"] = atomicMs / rawMs;
    state.counters["per_row_vs_atomic"] = (perRowMs / perRowRuns) / (atomicMs / n);
    std::printf("figure: store replace / raw one-transaction insert: %.2f (aim <= 2)\n", atomicMs / rawMs);
}
BENCHMARK(ReplaceIndicatorsAndReleases)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The sample data's indicators as a download leaves them: history text, no next release date.
IndicatorModel::IndicatorList sampleIndicators(const QString &dataSet)
{
    IndicatorModel::IndicatorList list;
    const QDir histories(dataSet + QStringLiteral("/history"));
    for (const QString &name : histories.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        auto vo = QSharedPointer<IndicatorVO>::create();
        vo->setDbId(name.chopped(5).toInt());
        vo->setTitle(QStringLiteral("Indicator %1").arg(vo->dbId()));
        vo->setPubDate(QDateTime::fromMSecsSinceEpoch(1378384200000 + vo->dbId() * 86400000LL, Qt::UTC));
        vo->setHistory(QString::fromUtf8(SampleData::historyDocument(dataSet, vo->dbId())));
        list.append(vo);
    }
    return list;
}

void NextDateSave(benchmark::State &state)
{
    const int scale = int(state.range(0));
    Fixture f;
    IndicatorModel model(f.store);
    const auto indicators = sampleIndicators(scale == 1 ? SampleData::standard() : SampleData::times100());
    sqlite3 *db = nullptr;
    sqlite3_open(f.store.databasePath().toUtf8().constData(), &db);
    sqlite3_stmt *update = nullptr;
    const auto freshRows = [&] {
        resetKeys(indicators);
        for (const auto &vo : indicators) {
            vo->setNextPublishDate(QDateTime());
            vo->setNextPublishDateMs(QString());
        }
        model.saveIndicatorsToDatabase(indicators);
    };
    const auto nextDate = [](const IndicatorVO &vo, int day) { return vo.pubDate().addDays(day); };
    // The next-date step: new dates on every indicator, then one save of all.
    const auto appSave = [&](int day) {
        QElapsedTimer t;
        t.start();
        for (const auto &vo : indicators) {
            vo->setNextPublishDate(nextDate(*vo, day));
            vo->setNextPublishDateMs(QString::number(nextDate(*vo, day).toMSecsSinceEpoch()));
        }
        model.updateAllIndicators();
        return msSince(t);
    };
    const auto rawSave = [&](int day) {
        QElapsedTimer t;
        t.start();
        bool ok = sqlite3_exec(db, "begin", nullptr, nullptr, nullptr) == SQLITE_OK
            && (update
                || sqlite3_prepare_v2(db,
                       "update main.IndicatorVO set nextPublishDate=?,nextPublishDateMs=?,updated_at=? where id=?", -1,
                       &update, nullptr)
                    == SQLITE_OK);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        for (const auto &vo : indicators) {
            if (!ok)
                break;
            const qint64 next = nextDate(*vo, day).toMSecsSinceEpoch();
            const QByteArray text = QByteArray::number(next);
            sqlite3_bind_int64(update, 1, next);
            sqlite3_bind_text(update, 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(update, 3, now);
            sqlite3_bind_int(update, 4, vo->id());
            ok = sqlite3_step(update) == SQLITE_DONE;
            sqlite3_reset(update);
        }
        ok = ok && sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
        return ok ? msSince(t) : -1.0;
    };

    // First the first next dates after a download (the rows grow), then later ones of the
    // same length (a release moved).
    double appMs[2] = {0, 0}, rawMs[2] = {0, 0};
    int round = 0;
    for (auto _ : state) {
        ++round;
        double app[2], raw[2];
        QByteArray appContent[2];
        freshRows();
        for (int k = 0; k < 2; ++k) {
            app[k] = appSave(30 + round + k * 7);
            appContent[k] = contentDigest(db);
        }
        freshRows();
        bool same = true;
        for (int k = 0; k < 2; ++k) {
            raw[k] = rawSave(30 + round + k * 7);
            same = same && raw[k] >= 0 && contentDigest(db) == appContent[k];
        }
        if (!same) {
            state.SkipWithError("the app's rows differ from the raw update's");
            break;
        }
        state.SetIterationTime(app[0] / 1000);
        for (int k = 0; k < 2; ++k) {
            appMs[k] += app[k];
            rawMs[k] += raw[k];
        }
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
    if (round != state.iterations())
        return;
    const double n = double(state.iterations());
    state.counters["app_ms"] = appMs[0] / n;
    state.counters["raw_ms"] = rawMs[0] / n;
    state.counters["ratio"] = appMs[0] / rawMs[0];
    state.counters["later_app_ms"] = appMs[1] / n;
    state.counters["later_raw_ms"] = rawMs[1] / n;
    std::printf("figure: store: next-date save of %d indicators, %s histories / raw update of the two date columns: "
                "%.2f (aim <= 1.2; %.1f ms against %.1f ms); a later date of the same length: %.2f (%.1f ms against "
                "%.1f ms)\n",
        int(indicators.size()), scale == 1 ? "sample data's" : "100 times as long", appMs[0] / rawMs[0], appMs[0] / n,
        rawMs[0] / n, appMs[1] / rawMs[1], appMs[1] / n, rawMs[1] / n);
}
BENCHMARK(NextDateSave)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

struct FloorRelease
{
    int id;
    int dbId;
    qint64 releaseDate;
    int periodCovered;
    QString timeSlotName;
};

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
    // The raw reads run on a connection opened as the store opens its own.
    sqlite3_open_v2(
        f.store.databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db,
        "select t0.id,t0.dbId,t0.releaseDate,t0.periodCovered,t0.timeSlotName from main.ScheduleVO t0 "
        "where t0.marked_for_deletion<>true",
        -1, &stmt, nullptr);

    double loadAllMs = 0, rawMs = 0, floorMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QList<FloorRelease> floor;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const bool hasDate = sqlite3_column_type(stmt, 2) != SQLITE_NULL;
            floor.append({sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1),
                hasDate ? sqlite3_column_int64(stmt, 2) : 0, sqlite3_column_int(stmt, 3),
                QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(stmt, 4)), sqlite3_column_bytes(stmt, 4))});
        }
        sqlite3_reset(stmt);
        const double floorRead = msSince(t);

        t.restart();
        QList<PlainRelease> plain;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const bool hasDate = sqlite3_column_type(stmt, 2) != SQLITE_NULL;
            plain.append({sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1),
                hasDate ? QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(stmt, 2), Qt::UTC) : QDateTime(),
                sqlite3_column_int(stmt, 3),
                QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(stmt, 4)), sqlite3_column_bytes(stmt, 4))});
        }
        sqlite3_reset(stmt);
        const double raw = msSince(t);

        t.restart();
        const auto records = f.store.loadAll<ScheduleVO>();
        const double loadAll = msSince(t);

        if (plain.size() != Releases || floor.size() != Releases || !records || records->size() != Releases
            || records->first()->releaseDate() != plain.first().releaseDate
            || records->last()->timeSlotName() != plain.last().timeSlotName)
            state.SkipWithError("a read missed rows");
        benchmark::DoNotOptimize(plain);
        benchmark::DoNotOptimize(floor);
        benchmark::DoNotOptimize(records);
        state.SetIterationTime(loadAll / 1000);
        loadAllMs += loadAll;
        rawMs += raw;
        floorMs += floorRead;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    const double n = double(state.iterations());
    state.counters["load_all_ms"] = loadAllMs / n;
    state.counters["raw_utc_dates_ms"] = rawMs / n;
    state.counters["raw_ms_dates_ms"] = floorMs / n;
    state.counters["vs_raw_utc_dates"] = loadAllMs / rawMs;
    state.counters["vs_raw_ms_dates"] = loadAllMs / floorMs;
    std::printf("figure: load of 600 release dates (TZ %s) / raw read with the same universal-time dates: %.2f (aim "
                "<= 1.5; %.3f ms against %.3f ms); / raw read keeping milliseconds: %.2f\n",
        qEnvironmentVariableIsSet("TZ") && qgetenv("TZ") != ":/etc/localtime" ? "set" : "unset", loadAllMs / rawMs,
        loadAllMs / n, rawMs / n, loadAllMs / floorMs);
}
BENCHMARK(LoadAllReleases)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace

int main(int argc, char **argv)
{
    qunsetenv("TZ"); // the zone as on a device
    LocalZone::readOncePerRun(); // as the app does
    QLoggingCategory::setFilterRules(QStringLiteral("brevanta.debug=false")); // "indicators.length : 20"
    runBenchmarks(argc, argv);
    return 0;
}
