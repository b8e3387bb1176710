// A full indicator download (feed, history, mapping, store) from the in-process sample
// services, against a baseline in the same run: a plain QNetworkAccessManager fetching
// the same documents, every request of a stage in flight together, no parsing or storing.
// Both sides live for the whole run, as the app's services do, and are warmed up once.
#include "SampleServices.h"
#include "controllers/ConfigServiceController.h"
#include "controllers/IndicatorServiceController.h"
#include "events/IndicatorEvent.h"
#include "events/StartUpEvent.h"
#include "model/ConfigModel.h"
#include "model/IndicatorModel.h"
#include "model/proxies/DBDelegate.h"
#include "model/types/ServiceType.h"
#include "platform/Clock.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"
#include "platform/HttpService.h"
#include "platform/LocalZone.h"
#include "support/RunBenchmarks.h"
#include "utils/CommonFunctions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kRows = 2000;

QByteArray historyDocument(int seed)
{
    QJsonArray periods;
    for (int i = 0; i < 100; ++i)
        periods.append(QStringLiteral("Jan%1").arg(1990 + i));
    QJsonArray rows;
    for (int i = 0; i < kRows; ++i)
        rows.append(
            QJsonArray {i % 2, i % 100, (i / 100) % 2, (i / 200) % 5, QString::number(100 + (i * seed) % 997, 'f', 1)});
    QJsonObject doc {
        {"datTypeLabels", QJsonObject {{"adjusted", "Seasonally Adjusted"}, {"notAdjusted", "Not Adjusted"}}},
        {"units", QJsonArray {"Millions of Dollars", "Percent Change"}}, {"timePeriods", periods},
        {"adjusted", QJsonArray {"yes", "no"}},
        {"geoLevels", QJsonArray {"United States", "Northeast", "Midwest", "South", "West"}}, {"data", rows}};
    return QJsonDocument(doc).toJson(QJsonDocument::Compact);
}

struct Fixture
{
    Fixture()
    {
        Device::instance().setStorageDirectory(dir.path());
        QLoggingCategory::setFilterRules(QStringLiteral("brevanta.debug=false"));
        peer.setDateShiftMonths(0);
        peer.start();
        for (int id : peer.indicatorIds())
            peer.setHistory(id, historyDocument(id));
        DeploymentSettings::override(QStringLiteral("sampleServicesPort"), QString::number(peer.port()));
        EventDispatcher bus;
        HttpService getConfig;
        ConfigServiceController reader(bus, config, getConfig);
        bus.dispatchEvent(StartUpEvent(StartUpEvent::LOAD_CONFIG));
    }

    QTemporaryDir dir;
    SampleServices peer;
    ConfigModel config;
};

// The app's client, model and store, made once as the app's beans are: every download after
// the first replaces the stored indicators, over connections the services keep alive.
struct AppSide
{
    explicit AppSide(Fixture &f)
        : client(bus, model, f.config, feed, history, mapping)
    {
        store.initWithDatabase(QStringLiteral("download.db"));
        client.init();
    }
    // One download; returns the number of indicators stored.
    qsizetype download()
    {
        QEventLoop loop;
        const auto id
            = bus.addEventListener(StartUpEvent::INDICATOR_LOAD_COMPLETE, [&](const Event &) { loop.quit(); });
        bus.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_LOCAL_INDICATORS));
        loop.exec();
        bus.removeEventListener(id);
        return model.indicators().size();
    }

    EventDispatcher bus;
    DBDelegate store {bus};
    IndicatorModel model {store};
    HttpService feed, history, mapping;
    IndicatorServiceController client;
};

// The same documents with a plain QNetworkAccessManager: each stage's requests together.
qint64 plainDownload(QNetworkAccessManager &nam, Fixture &f, const QList<QStringList> &stages)
{
    const QByteArray authorization
        = HttpService::basicAuthorization(DeploymentSettings::value(QStringLiteral("dataRequestUser")),
            DeploymentSettings::value(QStringLiteral("dataRequestPassword")));
    qint64 bytes = 0;
    for (const QStringList &stage : stages) {
        int open = int(stage.size());
        QEventLoop loop;
        for (const QString &address : stage) {
            QNetworkRequest req(QUrl(CommonFunctions::applyAuthToServiceURL(f.config, address)));
            req.setRawHeader("Authorization", authorization);
            QNetworkReply *reply = nam.get(req);
            QObject::connect(reply, &QNetworkReply::finished, [&, reply] {
                bytes += reply->readAll().size();
                reply->deleteLater();
                if (--open == 0)
                    loop.quit();
            });
        }
        loop.exec();
    }
    return bytes;
}

void FullDownload(benchmark::State &state)
{
    Fixture f;
    // The addresses the app requests, stage by stage (from one download through the app).
    QStringList feeds, histories, mappings;
    {
        EventDispatcher bus;
        DBDelegate store(bus);
        store.initWithDatabase(QStringLiteral("probe.db"));
        IndicatorModel model(store);
        HttpService feed, history, mapping;
        IndicatorServiceController client(bus, model, f.config, feed, history, mapping);
        client.init();
        QEventLoop loop;
        bus.addEventListener(StartUpEvent::INDICATOR_LOAD_COMPLETE, [&](const Event &) { loop.quit(); });
        bus.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_LOCAL_INDICATORS));
        loop.exec();
        if (model.indicators().size() < 20 || f.peer.requests(SampleServices::Route::History).size() < 20) {
            state.SkipWithError("the sample download did not complete");
            return;
        }
        for (const auto &r : f.peer.requests()) {
            // drop the signature: the baseline signs anew, like the app
            const QString unsignedTarget = r.target.left(r.target.lastIndexOf(QLatin1String("id=")) - 1);
            const QString address = f.peer.baseUrl() + unsignedTarget;
            if (r.route == SampleServices::Route::Feed)
                feeds << address;
            else if (r.route == SampleServices::Route::History)
                histories << address;
            else if (r.route == SampleServices::Route::Mapping)
                mappings << address;
        }
    }
    const QList<QStringList> stages = {feeds, histories, mappings};

    QNetworkAccessManager nam;
    nam.setProxy(QNetworkProxy::NoProxy);
    AppSide side(f);
    // Both sides once before timing: connections open, the table made, the output checked.
    const qint64 expectedBytes = plainDownload(nam, f, stages);
    if (side.download() != f.peer.indicatorIds().size() || expectedBytes == 0) {
        state.SkipWithError("the app's download stored a different number of indicators");
        return;
    }
    double baselineMs = 0, appMs = 0, storeMs = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        bytes = plainDownload(nam, f, stages);
        const double baseline = t.nsecsElapsed() / 1e6;
        t.restart();
        const qsizetype stored = side.download();
        const double app = t.nsecsElapsed() / 1e6;
        // The durable replace of the downloaded indicators alone (the plain fetch stores nothing).
        t.restart();
        side.model.saveIndicatorsToDatabase(side.model.indicators());
        storeMs += t.nsecsElapsed() / 1e6;
        if (stored != f.peer.indicatorIds().size())
            state.SkipWithError("the app's download stored a different number of indicators");
        state.SetIterationTime(app / 1000);
        baselineMs += baseline;
        appMs += app;
    }
    const double n = double(state.iterations());
    state.counters["indicators"] = double(f.peer.indicatorIds().size());
    state.counters["history_rows"] = kRows;
    state.counters["bytes"] = double(bytes);
    state.counters["baseline_ms"] = baselineMs / n;
    state.counters["app_ms"] = appMs / n;
    state.counters["ratio"] = appMs / baselineMs;
    state.counters["store_ms"] = storeMs / n;
    std::printf(
        "figure: full download / plain fetch of the same documents: %.2f (aim <= 1.2; %.1f ms against %.1f ms); "
        "without its durable store of the indicators (%.1f ms): %.2f\n",
        appMs / baselineMs, appMs / n, baselineMs / n, storeMs / n, (appMs - storeMs) / baselineMs);
}
BENCHMARK(FullDownload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    LocalZone::readOncePerRun(); // as the app does
    QCoreApplication app(argc, argv);
    runBenchmarks(argc, argv);
    return 0;
}
