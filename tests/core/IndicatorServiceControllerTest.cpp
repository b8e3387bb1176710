/*
 * Drives complete indicator downloads over HTTP against a sample server on loopback and checks
 * what ends up in the model, the database and the server's request log. A download goes through
 * stages: one feed per source, one history call per configured indicator, one mapping call, then
 * the save and a completion event. Tests start it by dispatching an event on the shared bus, in
 * most cases after readConfig(), because services, logins and the indicators to keep come from the
 * configuration. waitForEnd() then runs the event loop until the next ending is recorded. Faults
 * and delays set on the server make single stages fail or stay pending.
 */
#include "controllers/IndicatorServiceController.h"
#include "LogCapture.h"
#include "SampleServices.h"
#include "TempStorage.h"
#include "TimeZoneGuard.h"
#include "controllers/ConfigServiceController.h"
#include "events/ErrorEvent.h"
#include "events/IndicatorEvent.h"
#include "events/StartUpEvent.h"
#include "model/ConfigModel.h"
#include "model/IndicatorModel.h"
#include "model/proxies/DBDelegate.h"
#include "model/types/ServiceType.h"
#include "platform/Clock.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Route = SampleServices::Route;

// The indicator client against the sample services over loopback, with a real store.
class IndicatorServiceControllerTest : public TempStorageTest
{
protected:
    void SetUp() override
    {
        TempStorageTest::SetUp();
        peer.setDateShiftMonths(0);
        // Port 0 means the server did not start, and nothing after this could work.
        ASSERT_NE(peer.start(), 0);
        // The port is known only once the server runs, so the setting has to follow start() and
        // precede the first request.
        DeploymentSettings::override("sampleServicesPort", QString::number(peer.port()));
        store.initWithDatabase("Brevanta.db");
        // The four ways a load can end, plus the request to reload the configuration, which is
        // recorded but ends nothing.
        for (QLatin1String type : {StartUpEvent::INDICATOR_LOAD_COMPLETE,
                 IndicatorEvent::REMOTE_INDICATOR_UPDATE_COMPLETE, StartUpEvent::RELOAD_CONFIG,
                 ErrorEvent::FATAL_ERROR_DOWNLOADING_DATA, ErrorEvent::NO_NETWORK_CONNECTION_DATA_INITIAL_LOAD})
            bus.addEventListener(type, [this](const Event &e) { events << e.type(); });
        client.init();
        // Shorter than the ten seconds waitForEnd() allows, so a hanging call ends through the
        // client's own timeout first.
        client.setTimeoutSeconds(5);
    }

    // Tests use config as soon as this returns, so the reading has to finish within the dispatch.
    void readConfig() { bus.dispatchEvent(StartUpEvent(StartUpEvent::LOAD_CONFIG)); }
    // Waits for the next completion (or error) and returns every event seen so far.
    QStringList waitForEnd(int timeoutMs = 10000)
    {
        // Only events after this point count. A dispatch that completes before it returns has
        // already added its event, and waiting would then run into the timeout; tests of such
        // endings read events directly.
        const qsizetype before = events.size();
        // A trailing reloadConfig is only a stop on the way, so the wait goes on past it. EXPECT
        // is used because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return events.size() > before && !events.endsWith("reloadConfig"); }, timeoutMs));
        return events;
    }
    QList<int> modelIds() const
    {
        QList<int> ids;
        for (const auto &vo : model.indicators())
            ids << vo->dbId();
        return ids;
    }
    int storedCount()
    {
        const auto rows = store.loadAll(RecordType::of<IndicatorVO>());
        // -1 marks a failed read, so it cannot be mistaken for an empty table.
        return rows ? int(rows->size()) : -1;
    }
    // Edits the loaded configuration in place, so readConfig() must have run. Reading it again
    // brings the removed services back.
    void removeConfiguredServices(QLatin1String type)
    {
        auto &services = *config.services;
        services.erase(
            std::remove_if(services.begin(), services.end(), [type](const auto &s) { return s->type == type; }),
            services.end());
    }

    // Comes first so that the time zone is fixed before any other member is built and restored
    // after all of them are gone.
    TimeZoneGuard zone {"America/New_York"};
    // Declared before the clients, so the server outlives them on destruction.
    SampleServices peer;
    EventDispatcher bus;
    DBDelegate store {bus};
    IndicatorModel model {store};
    ConfigModel config;
    // The controllers below keep using these services, so they are built first and destroyed
    // later.
    HttpService getConfig, getIndicators, getIndicatorHistory, getIndicatorMappings;
    ConfigServiceController configController {bus, config, getConfig};
    // Shares the bus and the configuration with configController, which is how a refresh can have
    // the configuration read and then use it.
    IndicatorServiceController client {bus, model, config, getIndicators, getIndicatorHistory, getIndicatorMappings};
    QStringList events;
};

} // namespace

TEST_F(IndicatorServiceControllerTest, FirstDownloadFeedHistoryMappingStored)
{
    readConfig();
    bus.dispatchEvent(StartUpEvent(StartUpEvent::LOAD_INDICATORS)); // nothing stored yet: download
    EXPECT_EQ(waitForEnd(), QStringList({"indicatorLoadComplete"}));

    const int total = int(peer.indicatorIds().size());
    ASSERT_EQ(model.indicators().size(), total);
    EXPECT_EQ(storedCount(), total);
    EXPECT_FALSE(model.hasDataLoadError());
    // The feeds bring 16 and 4 indicators, well over the ten a first download needs, so one
    // attempt is enough.
    EXPECT_EQ(client.loadAttempts(), 1);
    EXPECT_EQ(client.pendingCalls(), 0);

    const auto retail = model.getIndicatorByDbId(1);
    ASSERT_NE(retail, nullptr);
    EXPECT_EQ(retail->source(), "quorvel");
    // Definition, post template and post link are taken from the configuration entry with the same
    // dbId.
    EXPECT_EQ(retail->definition(), config.getIndicatorConfigByDbId(1)->definition);
    EXPECT_EQ(retail->twitterPostTemplate(), config.getIndicatorConfigByDbId(1)->twitterPostTemplate);
    EXPECT_EQ(retail->postLinkURL(), config.getIndicatorConfigByDbId(1)->postLinkURL);
    QFile history(BREVANTA_SOURCE_DIR "/tools/sample-services/data/history/1.json");
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    // The history is kept as the exact text the server sent, not parsed and written out anew.
    EXPECT_EQ(retail->history(), QString::fromUtf8(history.readAll()));
    // Calendar address and delivery code are the mapping call's contribution.
    EXPECT_EQ(retail->iCalFile(), peer.baseUrl() + "/calendar/1.ics");
    EXPECT_EQ(retail->deliveryCode(), "USQUORVEL_101");
    EXPECT_EQ(model.getIndicatorByDbId(30)->source(), "bea");
    for (const auto &vo : model.indicators())
        EXPECT_FALSE(vo->history().isEmpty()) << vo->dbId();

    // what went over the wire
    EXPECT_EQ(peer.requests(Route::Feed).size(), 2);
    // One history call for each indicator, while a single mapping call covers them all.
    EXPECT_EQ(peer.requests(Route::History).size(), total);
    EXPECT_EQ(peer.requests(Route::Mapping).size(), 1);
    for (const auto &r : peer.requests())
        EXPECT_EQ(r.status, 200) << r.target.toStdString();
    const auto historyCall = peer.requests(Route::History).first();
    // The history asked for starts two years before the current one, as the application's clock
    // has it.
    EXPECT_EQ(historyCall.query.queryItemValue("startYear"), QString::number(Clock::now().date().year() - 2));
    EXPECT_EQ(historyCall.query.queryItemValue("id"), config.getLoginBySource("quorvel")->username);

    // the stored indicators are current now: the next load reads the store only
    bus.dispatchEvent(StartUpEvent(StartUpEvent::LOAD_INDICATORS));
    // No wait here: a load from the store completes during the dispatch, so the second event is
    // already recorded.
    EXPECT_EQ(events, QStringList({"indicatorLoadComplete", "indicatorLoadComplete"}));
    EXPECT_EQ(peer.requests(Route::Feed).size(), 2);
}

namespace {
// One first download and its outcome. With a limit of 5 the sources give 5 + 4 = 9 indicators, one
// too few; with 6 they give 6 + 4 = 10, which is enough.
struct RetryCase
{
    // Also becomes part of the test's name, so it may hold only letters and digits.
    const char *name;
    std::optional<int> feedLimit; // per source; the agency has 16 indicators, the other source 4
    bool otherSourceFails;
    bool retried;
    int indicators;
};

class FirstDownloadRetry : public IndicatorServiceControllerTest, public ::testing::WithParamInterface<RetryCase>
{
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes. It
// has to be in the same namespace as RetryCase.
void PrintTo(const RetryCase &c, std::ostream *os)
{
    *os << c.name;
}
} // namespace

TEST_P(FirstDownloadRetry, FewerThanTenIndicatorsOrAFailedSourceRetryTheFirstDownloadOnce)
{
    const RetryCase &c = GetParam();
    readConfig();
    peer.setFeedLimit(c.feedLimit);
    if (c.otherSourceFails)
        for (const auto &service : *config.services)
            if (service->type == ServiceType::INDICATOR_SERVICE && service->source == "bea")
                service->link = peer.baseUrl() + "/data.bea.gov/no-such-feed";
    // Calls to the broken link are not logged as feeds, so only the other source's feed counts.
    const int feedsPerDownload = c.otherSourceFails ? 1 : 2; // the peer logs the feeds it serves
    LogCapture log;
    bus.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_LOCAL_INDICATORS));
    waitForEnd();
    EXPECT_EQ(log.count("errors, try again"), c.retried ? 1 : 0);
    EXPECT_EQ(client.loadAttempts(), c.retried ? 2 : 1);
    // Nine indicators: 2 feeds times 2 attempts, 4 requests. One failed source: 1 times 2, 2
    // requests.
    EXPECT_EQ(peer.requests(Route::Feed).size(), feedsPerDownload * client.loadAttempts());
    // The limit of ten is not applied to the second attempt, so nine indicators are saved.
    EXPECT_EQ(model.indicators().size(), c.indicators); // the second answer goes on with what it has
    // Too few indicators are no error by themselves, whereas a failed source is one even when the
    // other delivers sixteen.
    EXPECT_EQ(model.hasDataLoadError(), c.otherSourceFails);

    // a later download is never retried
    peer.clearRequests();
    // The same limit or broken link is still in place, yet this download makes just one round.
    bus.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_REMOTE_INDICATORS));
    EXPECT_EQ(waitForEnd().last(), "remoteIndicatorUpdateComplete");
    EXPECT_EQ(peer.requests(Route::Feed).size(), feedsPerDownload);
    EXPECT_EQ(log.count("errors, try again"), c.retried ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(IndicatorServiceControllerTest, FirstDownloadRetry,
    ::testing::Values(RetryCase {"NineIndicators", 5, false, true, 9}, RetryCase {"TenIndicators", 6, false, false, 10},
        RetryCase {"OneSourceFailsWhileTheOtherDeliversSixteen", std::nullopt, true, true, 16}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(IndicatorServiceControllerTest, TimedOutFeedsLeaveTheStoredIndicatorsUntouched)
{
    readConfig();
    bus.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_LOCAL_INDICATORS));
    waitForEnd();
    const QList<int> before = modelIds();
    ASSERT_FALSE(before.isEmpty());
    // Held as a pointer: comparing it later shows that the very same object is still listed, not
    // an equal one from a new list.
    const auto firstStored = model.indicators().first();

    // Keeps the test short, because the feeds below end only when the client gives up.
    client.setTimeoutSeconds(1);
    peer.setFault(Route::Feed, {.neverAnswer = true});
    bus.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_LOCAL_INDICATORS));
    // The result holds all events so far: one from each download.
    EXPECT_EQ(waitForEnd().size(), 2);
    EXPECT_TRUE(model.hasDataLoadError());
    EXPECT_EQ(modelIds(), before);
    EXPECT_EQ(model.indicators().first(), firstStored);
    EXPECT_EQ(storedCount(), before.size());
    EXPECT_EQ(peer.requests(Route::History).size(), before.size()); // only the first download's
}

TEST_F(IndicatorServiceControllerTest, FailedCallsCountLikeAnswers)
{
    readConfig();
    struct Case
    {
        const char *name;
        Route route;
        SampleServices::Fault fault;
        bool loadError;
        bool saved;
    };
    // Only the feed decides success. When it fails the error is set and nothing is saved; a failed
    // history or mapping call leaves the flag down and the indicators are saved without that data.
    const Case cases[] = {
        {"feed 500 twice", Route::Feed, {.serverError = true}, true, false},
        {"feed malformed", Route::Feed, {.malformed = true}, true, false}, // a failed call, not an empty feed
        {"history 500", Route::History, {.serverError = true}, false, true},
        {"mapping truncated", Route::Mapping, {.truncated = true}, false, true},
    };
    for (const Case &c : cases) {
        // Each case has to start with no list, or hasIndicators() would report one left by the
        // case before.
        model.saveIndicatorsToDatabase(std::nullopt);
        peer.clearFaults();
        peer.setFault(c.route, c.fault);
        events.clear();
        bus.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_LOCAL_INDICATORS));
        EXPECT_EQ(waitForEnd().size(), 1) << c.name;
        EXPECT_EQ(model.hasDataLoadError(), c.loadError) << c.name;
        EXPECT_EQ(model.hasIndicators(), c.saved) << c.name;
        if (c.route == Route::History) {
            // There was no earlier history to keep, so the failed call leaves it null.
            EXPECT_TRUE(model.indicators().first()->history().isNull()) << c.name;
        }
    }
    // Failed calls are taken off the pending count just as answered ones are; one left over would
    // keep its stage from ending.
    EXPECT_EQ(client.pendingCalls(), 0);
}

TEST_F(IndicatorServiceControllerTest, AFailedHistoryOrMappingCallKeepsWhatIsStored)
{
    readConfig();
    struct Case
    {
        const char *name;
        Route route;
        // A fault with remaining = 1 hits only the first call; without a count it hits every call
        // on that route.
        SampleServices::Fault fault;
    };
    const Case cases[] = {
        {"history 500", Route::History, {.serverError = true}},
        {"history malformed", Route::History, {.malformed = true}},
        {"history truncated", Route::History, {.truncated = true}},
        {"history as an XHTML page", Route::History, {.xhtmlPage = true}},
        {"one history call fails", Route::History, {.serverError = true, .remaining = 1}},
        {"mapping 500", Route::Mapping, {.serverError = true}},
        {"mapping malformed", Route::Mapping, {.malformed = true}},
        {"mapping as an HTML page", Route::Mapping, {.htmlPage = true}},
    };
    // These three give values the server never sends, so finding one afterwards proves that it was
    // kept and not downloaded again.
    const auto storedHistory = [](int dbId) { return QStringLiteral(R"({"stored":%1,"data":[]})").arg(dbId); };
    const auto storedCalendar = [](int dbId) { return QStringLiteral("http://stored.example/%1.ics").arg(dbId); };
    const auto storedCode = [](int dbId) { return QStringLiteral("STORED_%1").arg(dbId); };
    // True for a real answer: there is text, and it lacks the "stored" marker.
    const auto downloaded = [](const QString &history) { return !history.isEmpty() && !history.contains("stored"); };
    constexpr int bare = 2; // stored without history and mapping fields
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        peer.clearFaults();
        // A clean download first, so that every indicator is stored before its fields are
        // overwritten with the markers.
        bus.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_LOCAL_INDICATORS));
        waitForEnd();
        // Stored values that no answer of the peer gives, read back from the file as a later
        // start holds them.
        for (const auto &vo : model.indicators()) {
            const bool none = vo->dbId() == bare;
            // The bare indicator gets null strings, to show that a failed call does not invent a
            // value where none was stored.
            vo->setHistory(none ? QString() : storedHistory(vo->dbId()));
            vo->setICalFile(none ? QString() : storedCalendar(vo->dbId()));
            vo->setDeliveryCode(none ? QString() : storedCode(vo->dbId()));
        }
        model.updateAllIndicators();
        // Replaces the objects in memory with ones read from the file, so the next download has
        // only stored values to keep.
        model.loadIndicators();

        // Set after the clean download; the log is then cleared so that it lists only the calls of
        // the failing one.
        peer.setFault(c.route, c.fault);
        peer.clearRequests();
        bus.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_LOCAL_INDICATORS));
        waitForEnd();
        EXPECT_FALSE(model.hasDataLoadError()); // as before, a failed history or mapping is not reported
        // Collects the dbIds whose call met the fault, taken from the server's log because the
        // order of the calls decides which one a single fault hits. In the mapping cases the set
        // only shows that a call was made.
        QSet<int> failed;
        const auto calls = peer.requests(c.route);
        for (qsizetype i = 0; i < (c.fault.remaining < 0 ? calls.size() : c.fault.remaining); ++i)
            failed << calls[i].query.queryItemValue("dbId").toInt();
        ASSERT_FALSE(failed.isEmpty());

        // Checks the file and not the objects the download worked on, so a value kept only in
        // memory would fail.
        model.loadIndicators(); // what the file holds now
        ASSERT_EQ(model.indicators().size(), peer.indicatorIds().size());
        for (const auto &vo : model.indicators()) {
            const int id = vo->dbId();
            const bool none = id == bare;
            if (c.route == Route::Mapping) {
                EXPECT_EQ(vo->iCalFile(), none ? QString("") : storedCalendar(id)) << id; // "": the feed's own
                EXPECT_EQ(vo->deliveryCode(), none ? QString() : storedCode(id)) << id;
                // A failed mapping call does not hold back the histories, which were fetched
                // before it.
                EXPECT_TRUE(downloaded(vo->history())) << id;
            } else if (failed.contains(id)) {
                EXPECT_EQ(vo->history(), none ? QString() : storedHistory(id)) << id;
                // The mapping stage runs after failed histories too, so the calendar address is
                // the new one.
                EXPECT_EQ(vo->iCalFile(), peer.baseUrl() + "/calendar/" + QString::number(id) + ".ics") << id;
            } else {
                // With a single failed call the other indicators still get their new history; one
                // failure must not spoil the rest.
                EXPECT_TRUE(downloaded(vo->history())) << id;
            }
        }
    }
    EXPECT_EQ(client.pendingCalls(), 0);
}

TEST_F(IndicatorServiceControllerTest, AnUnreadableFeedAnswerIsAFailedCallThatTheFirstDownloadRetries)
{
    readConfig();
    // Only the first feed answer is unreadable, so the retry meets a healthy server.
    peer.setFault(Route::Feed, {.malformed = true, .remaining = 1});
    LogCapture log;
    bus.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_LOCAL_INDICATORS));
    waitForEnd();
    EXPECT_EQ(log.count("errors, try again"), 1);
    // Two feeds in each of two attempts.
    EXPECT_EQ(peer.requests(Route::Feed).size(), 4);
    // The good second attempt leaves no trace of the first one's error.
    EXPECT_FALSE(model.hasDataLoadError());
    EXPECT_EQ(model.indicators().size(), peer.indicatorIds().size());

    // A refresh whose feeds both answer garbage keeps what is stored and reports the error.
    const QList<int> before = modelIds();
    // Without a count the fault stays, so both feeds fail, and a download after the first gets no
    // second attempt.
    peer.setFault(Route::Feed, {.malformed = true});
    bus.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_REMOTE_INDICATORS));
    EXPECT_EQ(waitForEnd().last(), "remoteIndicatorUpdateComplete");
    EXPECT_TRUE(model.hasDataLoadError());
    EXPECT_EQ(modelIds(), before);
    EXPECT_EQ(storedCount(), before.size());
}

TEST_F(IndicatorServiceControllerTest, OnlyConfiguredIndicatorsAreKept)
{
    readConfig();
    auto &entries = *config.indicatorConfigurations;
    // Takes two indicators out of the configuration while the server goes on delivering them in
    // its feeds.
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [](const auto &c) { return c->dbId == 4 || c->dbId == 30; }),
        entries.end());
    bus.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_LOCAL_INDICATORS));
    waitForEnd();
    EXPECT_EQ(model.indicators().size(), peer.indicatorIds().size() - 2);
    EXPECT_EQ(model.getIndicatorByDbId(4), nullptr);
    EXPECT_EQ(model.getIndicatorByDbId(30), nullptr);
    // The unconfigured ones are dropped before the history stage, so no call is wasted on them.
    EXPECT_EQ(peer.requests(Route::History).size(), peer.indicatorIds().size() - 2);
}

TEST_F(IndicatorServiceControllerTest, EarlyEnds)
{
    // no history service: nothing can be requested, nothing is saved
    readConfig();
    // The feeds still answer, but without this service the download cannot go on to the histories.
    removeConfiguredServices(ServiceType::HISTORICAL_DATA_SERVICE);
    bus.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_LOCAL_INDICATORS));
    waitForEnd();
    EXPECT_TRUE(model.hasDataLoadError());
    EXPECT_FALSE(model.hasIndicators());
    // The download ended before the mapping stage.
    EXPECT_TRUE(peer.requests(Route::Mapping).isEmpty());

    // no mapping service: the indicators are saved without calendar addresses from it
    readConfig();
    removeConfiguredServices(ServiceType::MAP_EXTERNALS_TO_INDICATOR_DBID);
    bus.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_LOCAL_INDICATORS));
    waitForEnd();
    EXPECT_FALSE(model.hasDataLoadError());
    EXPECT_TRUE(model.hasIndicators());
    // The delivery code has no source but the mapping call, so it stays null.
    EXPECT_TRUE(model.getIndicatorByDbId(1)->deliveryCode().isNull());

    // no feed service: completion at once
    removeConfiguredServices(ServiceType::INDICATOR_SERVICE);
    events.clear();
    bus.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_LOCAL_INDICATORS));
    // Read without waiting, because the event is dispatched before the call returns.
    EXPECT_EQ(events, QStringList({"indicatorLoadComplete"}));
}

// readConfig() is left out on purpose: with neither configuration nor stored indicators there is
// nothing to show and nothing to download with.
TEST_F(IndicatorServiceControllerTest, WithoutConfigurationOrStoredIndicatorsStartUpStops)
{
    for (bool noNetwork : {false, true}) {
        // The reason the configuration failed picks the event: no connection gives the network
        // message, anything else the fatal error.
        config.configFailedDueToNoConnection = noNetwork;
        events.clear();
        bus.dispatchEvent(StartUpEvent(StartUpEvent::LOAD_INDICATORS));
        EXPECT_EQ(events, QStringList({noNetwork ? "noConnectionDataInitialLoad" : "fatalErrorDownloadingData"}));
    }
    EXPECT_TRUE(peer.requests().isEmpty());
}

TEST_F(IndicatorServiceControllerTest, RefreshWithoutConfigurationReadsItFirst)
{
    bus.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_REMOTE_INDICATORS));
    // The refresh first asks for the configuration, which configController reads from the same
    // bus, and then carries on by itself to the download.
    EXPECT_EQ(waitForEnd(), QStringList({"reloadConfig", "remoteIndicatorUpdateComplete"}));
    EXPECT_TRUE(config.hasConfig);
    EXPECT_TRUE(model.hasIndicators());
    // The update state outlasts the refresh, which is why the start-up load below ends with the
    // remote event.
    EXPECT_TRUE(client.isUpdate());
    // from now on every load ends as an update
    model.setIsOutOfDate(true);
    bus.dispatchEvent(StartUpEvent(StartUpEvent::LOAD_INDICATORS));
    EXPECT_EQ(waitForEnd().last(), "remoteIndicatorUpdateComplete");
}

// An invoke during a download cancels the calls of the stage in progress and sends them again;
// finished stages are not repeated.
TEST_F(IndicatorServiceControllerTest, InvokeRestartsTheEarliestPendingStage)
{
    readConfig();
    struct Case
    {
        Route slow;
        const char *line;
        qsizetype pending; // requests of the slow stage seen before the invoke
        qsizetype feeds, histories, mappings; // requests seen at the end
    };
    const qsizetype n = peer.indicatorIds().size();
    // With n indicators, an undisturbed download makes 2 feed, n history and 1 mapping requests.
    // The invoke doubles the slow stage alone: 4 feeds, or 2 * n histories, or 2 mappings.
    const Case cases[] = {
        {Route::Feed, "2 pending indicator requests.", 2, 4, n, 1},
        {Route::History, "pending indicator history requests.", n, 2, 2 * n, 1},
        {Route::Mapping, "1 pending indicator map requests.", 1, 2, n, 2},
    };
    for (const Case &c : cases) {
        peer.clearRequests();
        peer.clearFaults();
        // The delay keeps the stage open long enough for the invoke to find its calls pending.
        peer.setFault(c.slow, {.delayMs = 200});
        events.clear();
        bus.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_LOCAL_INDICATORS));
        // The server logs a request before its delayed answer goes out, so this is the moment when
        // all calls of the stage are on their way.
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.requests(c.slow).size() == c.pending; }, 5000)) << c.line;
        LogCapture log;
        Device::instance().notifyInvoke();
        EXPECT_TRUE(log.contains(c.line)) << c.line;
        waitForEnd();
        QTest::qWait(300); // the cancelled calls' late answers would arrive by now
        // A late answer that still counted would end the download twice.
        EXPECT_EQ(events.size(), 1) << c.line;
        EXPECT_EQ(peer.requests(Route::Feed).size(), c.feeds) << c.line;
        EXPECT_EQ(peer.requests(Route::History).size(), c.histories) << c.line;
        EXPECT_EQ(peer.requests(Route::Mapping).size(), c.mappings) << c.line;
        EXPECT_EQ(model.indicators().size(), n) << c.line;
        for (const auto &vo : model.indicators())
            EXPECT_FALSE(vo->history().isEmpty()) << c.line;
    }
    LogCapture log;
    Device::instance().notifyInvoke();
    // With everything answered, an invoke only logs this line and starts nothing.
    EXPECT_EQ(log.lines(), QStringList({"No pending indicator requests"}));
}

TEST_F(IndicatorServiceControllerTest, ANewDownloadDropsTheEarlierOnesHistoryCalls)
{
    readConfig();
    // The count covers just the first download's history calls, so those of the second are
    // answered at once, while the first ones are still due.
    peer.setFault(Route::History, {.delayMs = 200, .remaining = int(peer.indicatorIds().size())});
    bus.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_LOCAL_INDICATORS));
    // Waits until every history call of the first download is out, so that there are calls to
    // drop.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return peer.requests(Route::History).size() == peer.indicatorIds().size(); }, 5000));
    bus.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_LOCAL_INDICATORS));
    waitForEnd();
    QTest::qWait(300);
    // The first download never completes; only the second one announces its end.
    EXPECT_EQ(events.size(), 1);
    EXPECT_EQ(peer.requests(Route::History).size(), 2 * peer.indicatorIds().size());
    EXPECT_EQ(peer.requests(Route::Mapping).size(), 1); // stale answers would end the history stage early
    for (const auto &vo : model.indicators())
        EXPECT_FALSE(vo->history().isEmpty()) << vo->dbId();
}

TEST_F(IndicatorServiceControllerTest, ProgramCodeIsEncodedInTheHistoryQuery)
{
    readConfig();
    // The space, ampersand and slash test the encoding: a bare "&" would cut the value down to "R"
    // and start another parameter.
    peer.setProgramCode(1, "R&D 1/2");
    bus.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_LOCAL_INDICATORS));
    waitForEnd();
    const auto calls = peer.requests(Route::History);
    const auto it
        = std::find_if(calls.begin(), calls.end(), [](const auto &r) { return r.query.queryItemValue("dbId") == "1"; });
    ASSERT_NE(it, calls.end());
    EXPECT_EQ(it->status, 200);
    // Full decoding is needed, because the default form may leave some characters percent-encoded.
    EXPECT_EQ(it->query.queryItemValue("programCode", QUrl::FullyDecoded), "R&D 1/2");
    EXPECT_FALSE(model.getIndicatorByDbId(1)->history().isEmpty());
}

TEST_F(IndicatorServiceControllerTest, ThePeerRejectsAWrongPasswordOrSignature)
{
    readConfig();
    struct Case
    {
        const char *name;
        // Breaks one credential just before the download, after the configuration has been read.
        std::function<void()> spoil;
        int status;
    };
    // The two secrets are checked separately and can be told apart by status: 401 for the
    // data-request password, 403 for the signature.
    const Case cases[] = {
        {"data-request password", [] { DeploymentSettings::override("dataRequestPassword", "wrong"); }, 401},
        {"signing password", [this] { config.getLoginBySource("quorvel")->password = QString(40, '0'); }, 403},
    };
    for (const Case &c : cases) {
        // Undoes the case before: this restores the login, and the empty override below withdraws
        // the wrong password. Otherwise the second case would get 401 as well.
        readConfig();
        DeploymentSettings::override("dataRequestPassword", QString());
        c.spoil();
        peer.clearRequests();
        events.clear();
        bus.dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_LOCAL_INDICATORS));
        waitForEnd();
        EXPECT_TRUE(model.hasDataLoadError()) << c.name;
        EXPECT_FALSE(model.hasIndicators()) << c.name;
        // Every logged request must carry this case's status, so no call got through with the
        // wrong credential.
        for (const auto &r : peer.requests())
            EXPECT_EQ(r.status, c.status) << c.name;
    }
}
