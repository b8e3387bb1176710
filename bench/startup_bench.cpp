// Start-up from a stored database to "startUpComplete", core only, the network probe answered
// over loopback by the in-process sample services. Each data set is stored by a real first
// start (a download from the services), then started again as on a device; every timed start
// is checked: it loaded every stored indicator, release date and settings record as the first
// of those starts did, and asked the services for nothing but the probe.
//  - on the sample data, against a baseline that opens the same file and steps through every
//    row and every column a start reads with the raw SQLite API, on a normal and on a busy disk;
//  - on the sample data with histories 100 times as long, against the sample data, the starts
//    of both alternated in one loop.
// The starts wait for the probe's answer, which comes through Qt's network thread: on a
// machine whose cores are all taken (a build alongside) each such wait also waits for a core,
// so the wall time grows while the work does not. Each figure gives the main thread's own time
// beside the wall time and says when the waiting took over.
#include "SampleServices.h"
#include "configuration/Context.h"
#include "controllers/ApplicationController.h"
#include "events/StartUpEvent.h"
#include "model/IndicatorModel.h"
#include "model/ScheduleModel.h"
#include "model/SettingsModel.h"
#include "model/proxies/DBDelegate.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"
#include "platform/LocalZone.h"
#include "support/RunBenchmarks.h"
#include "support/SampleData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

namespace {

double threadCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double maximum(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// The statements of the baseline: every row of every table, each column a start reads (all
// but the indicators' history, which it leaves in the row until a screen asks for it).
QList<QByteArray> rawSelects(const QByteArray &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QList<QByteArray> selects;
    for (const char *table : {"IndicatorVO", "ScheduleVO", "IndicatorSettingsVO", "AccountVO"}) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "select name from pragma_table_info(?1)", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, table, -1, SQLITE_STATIC);
        QByteArrayList columns;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const QByteArray column = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
            if (qstrcmp(table, "IndicatorVO") != 0 || column != "history")
                columns.append(column);
        }
        sqlite3_finalize(stmt);
        selects.append("SELECT " + columns.join(',') + " FROM " + table);
    }
    sqlite3_close(db);
    return selects;
}

qint64 rawRead(const QByteArray &path, const QList<QByteArray> &selects)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    qint64 bytes = 0;
    for (const QByteArray &select : selects) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, select.constData(), -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c) {
                sqlite3_column_text(stmt, c);
                bytes += sqlite3_column_bytes(stmt, c);
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return bytes;
}

// The stored history text of every indicator row, by key.
QMap<int, QString> storedHistories(const QByteArray &path)
{
    QMap<int, QString> out;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "select id, history from IndicatorVO", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        out.insert(sqlite3_column_int(stmt, 0),
            QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)), sqlite3_column_bytes(stmt, 1)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

// Keeps the disk busy: a stream of written and synced blocks in the same directory.
class BusyDisk
{
public:
    explicit BusyDisk(const QString &dir)
        : m_path(QDir(dir).filePath(QStringLiteral("busy.bin")).toStdString())
        , m_thread([this] { run(); })
    {
    }
    ~BusyDisk()
    {
        m_stop = true;
        m_thread.join();
        std::remove(m_path.c_str());
    }

private:
    void run()
    {
        const std::string block(1 << 20, 'x');
        while (!m_stop) {
            if (FILE *f = std::fopen(m_path.c_str(), "wb")) {
                for (int i = 0; i < 4 && !m_stop; ++i)
                    std::fwrite(block.data(), 1, block.size(), f);
                std::fflush(f);
                ::fsync(fileno(f));
                std::fclose(f);
            }
        }
    }
    std::string m_path;
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
};

struct Start
{
    double wallMs = -1; // negative: "startUpComplete" did not come
    double cpuMs = 0; // the main thread's own time
    QString error; // what the check found wrong
};

// The app's storage directory and its sample services, stored by a first start.
class Installation
{
public:
    explicit Installation(const QString &dataSet)
        : m_peer(nullptr, dataSet)
    {
        m_peer.start();
    }

    QString path() const { return QDir(m_dir.path()).filePath(QString(ApplicationController::DATABASE_NAME)); }

    void use() const
    {
        Device::instance().setStorageDirectory(m_dir.path());
        DeploymentSettings::override(QStringLiteral("sampleServicesPort"), QString::number(m_peer.port()));
        DeploymentSettings::override(QStringLiteral("agencyWebAddress"), m_peer.baseUrl());
    }

    // The first start downloads and stores everything; the start after it stores the
    // configuration's texts, as on a device. Its result is what every later start must load.
    QString install()
    {
        use();
        const Start first = startOnce([](Context &) { return QString(); });
        if (first.wallMs < 0)
            return QStringLiteral("the first start did not complete");
        if (m_peer.requests(SampleServices::Route::History).size() != m_peer.indicatorIds().size())
            return QStringLiteral("the first start did not download every history");
        const Start second = startOnce([this](Context &c) {
            m_expected = loaded(c);
            return QString();
        });
        if (second.wallMs < 0)
            return QStringLiteral("the second start did not complete");
        return second.error;
    }

    // One start from the store, checked.
    Start start()
    {
        use();
        m_peer.clearRequests();
        Start s = startOnce([this](Context &c) {
            const QStringList now = loaded(c);
            if (now != m_expected)
                return QStringLiteral("the start loaded other data: ") + now.join(u';').left(300);
            for (const auto &r : m_peer.requests())
                if (r.route != SampleServices::Route::AgencySite)
                    return QStringLiteral("the start asked the services for ") + r.target;
            return QString();
        });
        return s;
    }

    // Every indicator's history, read through the record as a screen reads it, is the stored text.
    QString checkHistories()
    {
        use();
        const QMap<int, QString> stored = storedHistories(path().toUtf8());
        const Start s = startOnce([&stored](Context &c) {
            for (const auto &i : c.beans().indicatorModel->indicators())
                if (i->history().isEmpty() || i->history() != stored.value(i->id()))
                    return QStringLiteral("the history of %1 differs from the stored one").arg(i->dbId());
            return QString();
        });
        return s.wallMs < 0 ? QStringLiteral("the start did not complete") : s.error;
    }

    int indicators() const { return int(m_peer.indicatorIds().size()); }

private:
    // What a start leaves in the models: every indicator's stored fields that the start's
    // steps touch, the release dates and the settings.
    static QStringList loaded(Context &c)
    {
        QStringList out;
        const Beans &b = c.beans();
        for (const auto &i : b.indicatorModel->indicators())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(i->id())
                       .arg(i->dbId())
                       .arg(i->title(), QString::number(i->pubDate().toMSecsSinceEpoch()),
                           QString::number(i->nextPublishDate().toMSecsSinceEpoch()), i->definition().left(20));
        out << QStringLiteral("releases %1").arg(b.scheduleModel->schedules().size());
        out << QStringLiteral("settings %1").arg(b.settingsModel->getAllSettings().size());
        return out;
    }

    template <class Check> static Start startOnce(Check check)
    {
        Context context;
        QEventLoop loop;
        bool complete = false;
        context.bus().addEventListener(StartUpEvent::START_UP_COMPLETE, [&](const Event &) {
            complete = true;
            loop.quit();
        });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        Start s;
        const double cpu = threadCpuMs();
        QElapsedTimer timer;
        timer.start();
        context.bus().dispatchEvent(Event(ApplicationController::APPLICATION_COMPLETE));
        if (!complete)
            loop.exec();
        s.wallMs = complete ? double(timer.nsecsElapsed()) / 1e6 : -1.0;
        s.cpuMs = threadCpuMs() - cpu;
        if (complete)
            s.error = check(context);
        return s;
    }

    QTemporaryDir m_dir;
    SampleServices m_peer;
    QStringList m_expected;
};

void skip(benchmark::State &state, const QString &why)
{
    state.SkipWithError(why.toStdString().c_str());
}

// Ends a figure's line, with a warning when the starts spent most of their time waiting for a
// core rather than working.
void endFigure(double wallMs, double cpuMs)
{
    if (wallMs > 2 * cpuMs)
        std::printf(" NOT COMPARABLE: the machine was busy, the starts waited for a core most of the time\n");
    else
        std::printf("\n");
}

void BM_StartUpFromStoredDatabase(benchmark::State &state)
{
    const bool busy = state.range(0) != 0;
    Installation app(SampleData::standard());
    if (const QString error = app.install(); !error.isEmpty()) {
        skip(state, error);
        return;
    }
    const QByteArray path = app.path().toUtf8();
    const QList<QByteArray> selects = rawSelects(path);
    std::unique_ptr<BusyDisk> disk;
    if (busy)
        disk = std::make_unique<BusyDisk>(QFileInfo(app.path()).path());

    std::vector<double> baseline, wall, cpu;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(rawRead(path, selects));
        baseline.push_back(double(timer.nsecsElapsed()) / 1e6);

        const Start s = app.start();
        if (s.wallMs < 0 || !s.error.isEmpty()) {
            skip(state, s.wallMs < 0 ? QStringLiteral("start-up did not complete") : s.error);
            break;
        }
        wall.push_back(s.wallMs);
        cpu.push_back(s.cpuMs);
        state.SetIterationTime(s.wallMs / 1000);
    }
    if (wall.size() == size_t(state.iterations())) {
        state.counters["baseline_ms"] = median(baseline);
        state.counters["startup_ms"] = median(wall);
        state.counters["main_thread_ms"] = median(cpu);
        state.counters["ratio"] = median(wall) / median(baseline);
        std::printf("figure: start-up from the store / raw read, sample data, TZ unset, %s disk: %.2f (aim <= 3; "
                    "median %.2f ms, main thread %.2f ms, slowest %.2f ms, against %.2f ms)",
            busy ? "busy" : "normal", median(wall) / median(baseline), median(wall), median(cpu), maximum(wall),
            median(baseline));
        endFigure(median(wall), median(cpu));
    }
    DeploymentSettings::clearOverrides();
}
BENCHMARK(BM_StartUpFromStoredDatabase)
    ->ArgName("busy_disk")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_StartUpWithLongHistories(benchmark::State &state)
{
    Installation standard(SampleData::standard());
    Installation times100(SampleData::times100());
    for (Installation *app : {&standard, &times100}) {
        if (const QString error = app->install(); !error.isEmpty()) {
            skip(state, error);
            return;
        }
    }
    std::vector<double> wall[2], cpu[2];
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const Start s = (k ? times100 : standard).start();
            if (s.wallMs < 0 || !s.error.isEmpty()) {
                skip(state, s.wallMs < 0 ? QStringLiteral("start-up did not complete") : s.error);
                return;
            }
            wall[k].push_back(s.wallMs);
            cpu[k].push_back(s.cpuMs);
            if (k)
                state.SetIterationTime(s.wallMs / 1000);
        }
    }
    for (Installation *app : {&standard, &times100}) {
        if (const QString error = app->checkHistories(); !error.isEmpty()) {
            skip(state, error);
            return;
        }
    }
    const double ratio = median(wall[1]) / median(wall[0]);
    state.counters["standard_ms"] = median(wall[0]);
    state.counters["times100_ms"] = median(wall[1]);
    state.counters["ratio"] = ratio;
    std::printf("figure: start-up from the store, histories 100 times as long / the sample data's own: %.2f (aim <= "
                "1.2; median %.2f ms against %.2f ms; main thread %.2f ms against %.2f ms: %.2f; database %.1f MB "
                "against %.1f MB)",
        ratio, median(wall[1]), median(wall[0]), median(cpu[1]), median(cpu[0]), median(cpu[1]) / median(cpu[0]),
        double(QFileInfo(times100.path()).size()) / 1e6, double(QFileInfo(standard.path()).size()) / 1e6);
    endFigure(median(wall[1]), median(cpu[1]));
    DeploymentSettings::clearOverrides();
}
BENCHMARK(BM_StartUpWithLongHistories)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    qunsetenv("TZ"); // the zone as on a device
    LocalZone::readOncePerRun(); // as the app does
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("BrevantaBench"));
    QLoggingCategory::setFilterRules(QStringLiteral("brevanta.debug=false"));
    runBenchmarks(argc, argv);
    return 0;
}
