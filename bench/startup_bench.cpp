// Start-up from a stored database (20 indicators with 2,000-row history documents, 600
// release dates) to "startUpComplete", core only, with the network probe answered over
// loopback; against a baseline that opens the same file and steps through the same rows
// with the raw SQLite API. Both are measured in every iteration; the counters give the
// mean of each and their ratio.
#include "configuration/Context.h"
#include "controllers/ApplicationController.h"
#include "events/StartUpEvent.h"
#include "model/proxies/DBDelegate.h"
#include "model/vo/IndicatorSettingsVO.h"
#include "model/vo/IndicatorVO.h"
#include "model/vo/ScheduleVO.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"
#include "platform/LocalZone.h"
#include "support/HistoryDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

namespace {
constexpr int kIndicators = 20;
constexpr int kHistoryRows = 2000;
constexpr int kReleasesPerIndicator = 30; // 600 in all

// Current data: every indicator published ten days ago with its releases still ahead.
void seed()
{
    EventDispatcher bus;
    DBDelegate db(bus);
    db.initWithDatabase(QString(ApplicationController::DATABASE_NAME));
    const QString history = historyDocument(kHistoryRows);
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 1; i <= kIndicators; ++i) {
        IndicatorVO indicator;
        indicator.setDbId(i);
        indicator.setTitle(QStringLiteral("Indicator %1").arg(i));
        indicator.setSource(QStringLiteral("quorvel"));
        indicator.setPubDate(now.addDays(-10).addSecs(60 * i));
        indicator.setHistory(history);
        db.createEntity(&indicator);
        for (int r = 0; r < kReleasesPerIndicator; ++r) {
            ScheduleVO release;
            release.setDbId(i);
            release.setReleaseDate(now.addDays(1 + 7 * r));
            release.setTimeSlotName(QStringLiteral("Quarter 1 2030"));
            db.createEntity(&release);
        }
        IndicatorSettingsVO settings;
        settings.setDbId(i);
        settings.setTitle(indicator.title());
        settings.setAdjusted(true);
        settings.setOrdinal(-1);
        db.createEntity(&settings);
    }
}

// Every row of every table, each column read.
qint64 rawRead(const QByteArray &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    qint64 bytes = 0;
    for (const char *table : {"IndicatorVO", "ScheduleVO", "IndicatorSettingsVO", "AccountVO"}) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, QByteArray("SELECT * FROM ").append(table).constData(), -1, &stmt, nullptr);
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

void BM_StartUpFromStoredDatabase(benchmark::State &state)
{
    const bool busy = state.range(0) != 0;
    QTemporaryDir dir;
    Device::instance().setStorageDirectory(dir.path());
    QHttpServer site;
    site.route("/", [] { return QHttpServerResponse("text/html", "<html/>"); });
    const quint16 port = site.listen(QHostAddress::LocalHost, 0);
    DeploymentSettings::override(QStringLiteral("agencyWebAddress"), QStringLiteral("http://127.0.0.1:%1").arg(port));
    seed();
    const QByteArray path = Device::instance().storagePath(QString(ApplicationController::DATABASE_NAME)).toUtf8();
    std::unique_ptr<BusyDisk> disk;
    if (busy)
        disk = std::make_unique<BusyDisk>(dir.path());

    // One run of the app to "startUpComplete"; milliseconds, or a negative number when it did not complete.
    const auto startOnce = [] {
        Context context;
        QEventLoop loop;
        bool complete = false;
        context.bus().addEventListener(StartUpEvent::START_UP_COMPLETE, [&](const Event &) {
            complete = true;
            loop.quit();
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        QElapsedTimer timer;
        timer.start();
        context.bus().dispatchEvent(Event(ApplicationController::APPLICATION_COMPLETE));
        if (!complete)
            loop.exec();
        return complete ? timer.nsecsElapsed() / 1e6 : -1.0;
    };
    // The start after the download has stored the configuration's texts; the ones timed are
    // the starts that follow, as on a device.
    startOnce();

    double baselineMs = 0, chainMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(rawRead(path));
        baselineMs += timer.nsecsElapsed() / 1e6;

        const double ms = startOnce();
        if (ms < 0) {
            state.SkipWithError("start-up did not complete");
            break;
        }
        chainMs += ms;
        state.SetIterationTime(ms / 1000);
    }
    const double n = double(state.iterations());
    if (n > 0) {
        state.counters["baseline_ms"] = baselineMs / n;
        state.counters["startup_ms"] = chainMs / n;
        state.counters["ratio"] = chainMs / baselineMs;
        std::printf("figure: start-up from the store / raw read, TZ unset, %s disk: %.2f (aim <= 3; %.2f ms against "
                    "%.2f ms)\n",
            busy ? "busy" : "normal", chainMs / baselineMs, chainMs / n, baselineMs / n);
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
} // namespace

int main(int argc, char **argv)
{
    qunsetenv("TZ"); // the zone as on a device
    LocalZone::readOncePerRun(); // as the app does
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("BrevantaBench"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
