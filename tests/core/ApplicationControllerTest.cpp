/*
 * Drives the start-up controller with real models and a temporary database, records the events on
 * the bus and compares their exact order. A local HTTP server, or a port that refuses, plays the
 * web site whose state decides between the network and the offline path. Most tests store
 * indicators, call start and then dispatch further events by hand. The clock stands at noon on 1
 * August 2013, New York time, and the stored dates are chosen around that moment.
 */
#include "controllers/ApplicationController.h"
#include "LogCapture.h"
#include "RecordingPopupView.h"
#include "RefusingPort.h"
#include "TempStorage.h"
#include "TimeZoneGuard.h"
#include "commands/CheckForDataRefreshCommand.h"
#include "configuration/EICommandMap.h"
#include "events/CommandEvent.h"
#include "events/ErrorEvent.h"
#include "events/IndicatorEvent.h"
#include "events/NotificationEvent.h"
#include "events/ScheduleEvent.h"
#include "events/StartUpEvent.h"
#include "model/AccountModel.h"
#include "model/ConfigModel.h"
#include "model/IndicatorModel.h"
#include "model/ScheduleModel.h"
#include "model/SettingsModel.h"
#include "model/proxies/DBDelegate.h"
#include "platform/Clock.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"
#include "platform/URLMonitor.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The result is in the local time zone of the moment, so a TimeZoneGuard must already be in force
// when this is called.
QDateTime local(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

// Only these types are recorded. An event of another type would not show up in the expected lists.
const QStringList kChainTypes {"loadConfig", "configLoadComplete", "logEvent", "loadIndicators",
    "indicatorLoadComplete", "loadSchedules", "scheduleLoadComplete", "checkForDataRefresh", "updateIndicators",
    "startUpComplete", "loadSubscriptionService", "noConnectionDataUpdate", "errorDownloadingData",
    "updateNotifications", "updateRemoteSchedules", "remoteIndicatorUpdateComplete", "remoteScheduleUpdateComplete"};

// The start-up controller with the real models and store; the configuration reader and
// the two download clients are stand-ins that answer from the store at once.
class StartUpTest : public TempStorageTest
{
protected:
    void SetUp() override
    {
        TempStorageTest::SetUp();
        Clock::setFixed(local(2013, 8, 1, 12, 0));
        // The handler reads siteStatus at each request, so a test can take the site down and bring
        // it back while the monitor runs.
        site.route("/", [this] { return QHttpServerResponse("text/html", "<html/>", siteStatus); });
        // Port 0 lets the system pick a free port, which then goes into the address that the
        // monitor asks.
        const quint16 port = site.listen(QHostAddress::LocalHost, 0);
        DeploymentSettings::override("agencyWebAddress", QStringLiteral("http://127.0.0.1:%1").arg(port));

        // Events are dispatched from within listeners. The recorder has to hear an event before
        // the controller reacts to it, or the follow-up events would stand in the list ahead of
        // their cause.
        for (const QString &type : kChainTypes)
            bus.addEventListener(type, [this](const Event &e) { events.append(e.type()); });
        controller.emplace(bus, db, indicatorModel, scheduleModel, configModel, accountModel, settingsModel, &popup);
        commandMap.mapEvent(CommandEvent::CHECK_FOR_DATA_REFRESH,
            [this] { return std::make_unique<CheckForDataRefreshCommand>(bus, scheduleModel, indicatorModel); });

        bus.addEventListener(StartUpEvent::LOAD_CONFIG, [this](const Event &) {
            configModel.hasConfig = true;
            bus.dispatchEvent(StartUpEvent(StartUpEvent::CONFIG_LOAD_COMPLETE));
        });
        bus.addEventListener(StartUpEvent::LOAD_INDICATORS, [this](const Event &) {
            indicatorModel.loadIndicators();
            bus.dispatchEvent(StartUpEvent(StartUpEvent::INDICATOR_LOAD_COMPLETE));
        });
        bus.addEventListener(StartUpEvent::LOAD_SCHEDULES, [this](const Event &) {
            scheduleModel.loadSchedules();
            bus.dispatchEvent(StartUpEvent(StartUpEvent::SCHEDULE_LOAD_COMPLETE));
        });
        // Keeps one list of ids per event, so a notification event with no indicators still leaves
        // an empty entry.
        bus.addEventListener(NotificationEvent::UPDATE_NOTIFICATIONS, [this](const Event &e) {
            QList<int> ids;
            for (const auto &i : static_cast<const NotificationEvent &>(e).indicators)
                ids.append(i->dbId());
            notified.append(ids);
        });
    }

    // Indicators 1..n published on 15 July 2013, each with one release at `release` (none: no release).
    void storeIndicators(int n, const QDateTime &release = local(2013, 8, 14, 8, 30))
    {
        // The tests store their data before the controller starts, so the database has to be
        // opened here.
        db.initWithDatabase("Brevanta.db");
        for (int i = 1; i <= n; ++i) {
            IndicatorVO indicator;
            indicator.setDbId(i);
            indicator.setTitle(QStringLiteral("Indicator %1").arg(i));
            // Each indicator is published a minute after the one before: number 1 at 8:31, number
            // 10 at 8:40. Newest first therefore means the highest number first.
            indicator.setPubDate(local(2013, 7, 15, 8, 30).addSecs(60 * i));
            db.createEntity(&indicator);
            if (release.isValid()) {
                ScheduleVO schedule;
                schedule.setDbId(i);
                schedule.setReleaseDate(release);
                db.createEntity(&schedule);
            }
        }
    }

    void start(bool network = true)
    {
        if (!network) {
            // The address must change before application complete is dispatched, so that the
            // monitor's first request is already refused.
            DeploymentSettings::override("agencyWebAddress", RefusingPort::url());
        }
        bus.dispatchEvent(Event(ApplicationController::APPLICATION_COMPLETE));
        // Waits for the first report, which starts the chain. A failed ASSERT leaves only this
        // helper, and the test goes on with its own checks.
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->monitor()->hasReported(); }, 5000));
    }

    // If the type never occurred, indexOf gives -1 and the whole list comes back.
    QStringList eventsAfter(const QString &type) const { return events.mid(events.indexOf(type) + 1); }

    // Declared first, so the zone is set before the other members are built and restored after
    // they are gone.
    TimeZoneGuard tz {"America/New_York"};
    QHttpServer site;
    QHttpServerResponder::StatusCode siteStatus = QHttpServerResponder::StatusCode::Ok;
    EventDispatcher bus;
    DBDelegate db {bus};
    IndicatorModel indicatorModel {db};
    ScheduleModel scheduleModel {db};
    ConfigModel configModel;
    AccountModel accountModel {db};
    SettingsModel settingsModel {db, indicatorModel};
    RecordingPopupView popup;
    EICommandMap commandMap {bus};
    std::optional<ApplicationController> controller; // made after the recorders, so they see dispatch order
    QStringList events;
    QList<QList<int>> notified;
};
} // namespace

TEST_F(StartUpTest, NetworkAndCurrentStoredDataCompleteWithoutDownload)
{
    // Ten indicators with a release on 14 August count as current on 1 August. Nine would not, as
    // the next test shows.
    storeIndicators(10);
    start();
    EXPECT_EQ(events,
        QStringList(
            {"loadConfig", "configLoadComplete", "logEvent", "loadIndicators", "indicatorLoadComplete", "loadSchedules",
                "scheduleLoadComplete", "checkForDataRefresh", "startUpComplete", "loadSubscriptionService"}));
    EXPECT_TRUE(controller->isNetworkAvailable());
    EXPECT_FALSE(indicatorModel.isOutOfDate());
    EXPECT_FALSE(configModel.configFailedDueToNoConnection);
    // The next dates were set and written through.
    const auto stored = db.loadAll<IndicatorVO>().value();
    ASSERT_EQ(stored.size(), 10);
    for (const auto &indicator : stored)
        EXPECT_EQ(indicator->nextPublishDate(), local(2013, 8, 14, 8, 30));
}

TEST_F(StartUpTest, StaleDataAreDownloadedAgainBeforeStartUpCompletes)
{
    // One indicator short of ten makes the data stale although every release still lies ahead.
    storeIndicators(9);
    start();
    // The chain stops without startUpComplete, because nothing here answers updateIndicators.
    EXPECT_EQ(eventsAfter("scheduleLoadComplete"),
        QStringList({"checkForDataRefresh", "updateIndicators", "loadSubscriptionService"}));
    EXPECT_TRUE(indicatorModel.isOutOfDate());
    EXPECT_TRUE(scheduleModel.isOutOfDate());

    // The indicator client's download ends; the second pass notifies and completes.
    auto push = settingsModel.getSettingsForIndicator(3);
    ASSERT_TRUE(push);
    push->setPushNotifications(true);
    settingsModel.saveSettingsForIndicator(push);
    scheduleModel.setHasDataLoadError(true);
    events.clear();
    // There are still nine indicators, but the second pass does not run the refresh check again,
    // so it cannot ask for another download.
    bus.dispatchEvent(StartUpEvent(StartUpEvent::INDICATOR_LOAD_COMPLETE));
    EXPECT_EQ(events,
        QStringList({"indicatorLoadComplete", "loadSchedules", "scheduleLoadComplete", "updateNotifications",
            "errorDownloadingData", "startUpComplete"}));
    EXPECT_EQ(notified, QList<QList<int>>({{3}}));
    EXPECT_FALSE(scheduleModel.isOutOfDate());
}

TEST_F(StartUpTest, NoNetworkWithStoredData)
{
    storeIndicators(10);
    start(false);
    // Offline, the configuration, the refresh check and the subscription service are left out, and
    // the stored data are loaded directly.
    EXPECT_EQ(events,
        QStringList({"loadIndicators", "indicatorLoadComplete", "loadSchedules", "scheduleLoadComplete",
            "noConnectionDataUpdate", "startUpComplete"}));
    EXPECT_TRUE(configModel.configFailedDueToNoConnection);
    EXPECT_FALSE(controller->isNetworkAvailable());
}

TEST_F(StartUpTest, LaterReportsOnlyChangeTheAnswer)
{
    storeIndicators(10);
    start();
    // A poll every 30 ms lets the monitor notice a change of status well within the five-second
    // waits.
    controller->monitor()->setPollInterval(30);
    const int before = int(events.size());
    QSignalSpy spy(controller->monitor(), &URLMonitor::statusChanged);
    siteStatus = QHttpServerResponder::StatusCode::ServiceUnavailable;
    // wait runs the event loop, which the server needs to answer, and returns at the next
    // statusChanged. A 503 answer counts as no network.
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_FALSE(controller->isNetworkAvailable());
    siteStatus = QHttpServerResponder::StatusCode::Ok;
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_TRUE(controller->isNetworkAvailable());
    // An equal count shows that neither the loss nor the return of the network started any part of
    // the chain again.
    EXPECT_EQ(events.size(), before);
}

TEST_F(StartUpTest, InvokeRunsTheRuleOncePerHeldIndicatorAfterTheFirstReport)
{
    storeIndicators(10);
    Device::instance().notifyInvoke({"brevanta://"}); // before application complete
    controller->init();
    Device::instance().notifyInvoke(); // before the first report
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->monitor()->hasReported(); }, 5000));
    // The single check comes from start-up itself. Neither of the two early invocations added one.
    EXPECT_EQ(events.count("checkForDataRefresh"), 1);

    events.clear();
    Device::instance().notifyInvoke();
    EXPECT_EQ(events.count("checkForDataRefresh"), 10);
    EXPECT_EQ(events.count("startUpComplete"), 0); // data false: current data start nothing
    EXPECT_EQ(events.count("updateIndicators"), 0);

    // A next date equal to the present counts as reached, so all ten checks find stale data and
    // each asks for a download.
    Clock::setFixed(local(2013, 8, 14, 8, 30)); // the next dates are reached
    events.clear();
    Device::instance().notifyInvoke();
    EXPECT_EQ(events.count("updateIndicators"), 10);
}

TEST_F(StartUpTest, InvokeWithoutIndicatorsRunsNoCheck)
{
    start(false); // empty database: the stand-in finds nothing
    // Start-up creates the database file even when there is nothing to store.
    EXPECT_TRUE(QFile::exists(storagePath("Brevanta.db")));
    events.clear();
    Device::instance().notifyInvoke();
    EXPECT_EQ(events.count("checkForDataRefresh"), 0);
}

TEST_F(StartUpTest, NextDateIsTheEarliestReleaseOfALaterDay)
{
    // The only indicator is published on 15 July 2013 at 8:31 and has no release, so each case
    // supplies its own.
    storeIndicators(1, QDateTime());
    struct Case
    {
        const char *name;
        QList<QDateTime> releases;
        QDateTime expected;
    };
    // A date before the publication that no case lists as a release, so a kept value can be told
    // from a computed one.
    const QDateTime earlier = local(2013, 6, 1, 8, 30);
    const Case cases[] = {
        {"same day later is not next", {local(2013, 7, 15, 14, 0), local(2013, 8, 14, 8, 30)},
            local(2013, 8, 14, 8, 30)},
        {"list order is not time order", {local(2013, 10, 1, 8, 30), local(2013, 9, 1, 8, 30), local(2013, 7, 20)},
            local(2013, 7, 20)},
        {"next day at midnight", {local(2013, 7, 16, 0, 0)}, local(2013, 7, 16, 0, 0)},
        {"none later keeps the earlier date", {local(2013, 7, 15, 23, 59), local(2013, 7, 1)}, earlier},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScheduleModel::ScheduleList releases;
        for (const QDateTime &d : c.releases) {
            auto r = QSharedPointer<ScheduleVO>::create();
            r->setDbId(1);
            r->setReleaseDate(d);
            releases.append(r);
        }
        // The new list has to replace that of the case before: 16 July from the third case would
        // otherwise be found as the next date in the fourth.
        scheduleModel.saveSchedules(releases);
        indicatorModel.loadIndicators();
        // The marker values are set in memory only. Finding them in the database in the last case
        // shows that the indicators are written even when no later release exists.
        indicatorModel.indicators().first()->setNextPublishDate(earlier);
        indicatorModel.indicators().first()->setNextPublishDateMs("1");
        bus.dispatchEvent(ScheduleEvent(ScheduleEvent::REMOTE_SCHEDULE_UPDATE_COMPLETE));

        const auto stored = db.loadAll<IndicatorVO>().value().first();
        EXPECT_EQ(stored->nextPublishDate(), c.expected);
        // The milliseconds hold the start of the release day and not the release time: for 14
        // August at 8:30 they stand for 14 August at 0:00, New York time.
        if (c.expected != earlier)
            EXPECT_EQ(stored->nextPublishDateMs(),
                QString::number(QDateTime(c.expected.date(), QTime(0, 0)).toMSecsSinceEpoch()));
        else
            EXPECT_EQ(stored->nextPublishDateMs(), "1");
    }
}

// Where summer time starts at midnight the day begins at 1:00: a release on that day is
// still on a later day than a publication the day before.
TEST_F(StartUpTest, NextDateOnADayWithoutMidnight)
{
    // Takes the place of the fixture's New York zone until the test ends, and has to come before
    // the first call of local.
    TimeZoneGuard chile("America/Santiago"); // 8 September 2013 began at 1:00
    db.initWithDatabase("Brevanta.db");
    IndicatorVO indicator;
    indicator.setDbId(1);
    indicator.setPubDate(local(2013, 9, 7, 10, 0));
    db.createEntity(&indicator);
    ScheduleModel::ScheduleList releases;
    // The second release is there to expose a mistake: if 8 September were not seen as a later
    // day, the result would be 10 September.
    for (const QDateTime &d : {local(2013, 9, 8, 8, 30), local(2013, 9, 10, 8, 30)}) {
        auto r = QSharedPointer<ScheduleVO>::create();
        r->setDbId(1);
        r->setReleaseDate(d);
        releases.append(r);
    }
    scheduleModel.saveSchedules(releases);
    indicatorModel.loadIndicators();
    bus.dispatchEvent(ScheduleEvent(ScheduleEvent::REMOTE_SCHEDULE_UPDATE_COMPLETE));

    const auto stored = db.loadAll<IndicatorVO>().value().first();
    EXPECT_EQ(stored->nextPublishDate(), local(2013, 9, 8, 8, 30));
    // The first moment of that day is 1:00, so this is the value expected for the start of the
    // day.
    EXPECT_EQ(stored->nextPublishDateMs(), QString::number(local(2013, 9, 8, 1, 0).toMSecsSinceEpoch()));
}

TEST_F(StartUpTest, DataRefreshRule)
{
    struct Case
    {
        const char *name;
        int indicators;
        QDateTime release; // every indicator's next date
        bool stale;
    };
    // The clock stands at 12:00, so the cases at 12:00 and 12:01 mark the border: a next date has
    // to lie after the present to be current.
    const Case cases[] = {
        {"ten, all ahead", 10, local(2013, 8, 14, 8, 30), false},
        {"nine, all ahead", 9, local(2013, 8, 14, 8, 30), true},
        {"next date equal to now", 10, local(2013, 8, 1, 12, 0), true},
        {"next date a minute ahead", 10, local(2013, 8, 1, 12, 1), false},
        {"no next date", 10, QDateTime(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IndicatorModel::IndicatorList list;
        for (int i = 1; i <= c.indicators; ++i) {
            auto indicator = QSharedPointer<IndicatorVO>::create();
            indicator->setDbId(i);
            indicator->setNextPublishDate(c.release);
            list.append(indicator);
        }
        // This test never calls start, so it opens the database itself.
        db.initWithDatabase("Brevanta.db");
        indicatorModel.saveIndicatorsToDatabase(list);
        // A stale case sets both flags. Clearing them here makes the checks below speak for the
        // current case alone.
        indicatorModel.setIsOutOfDate(false);
        scheduleModel.setIsOutOfDate(false);
        events.clear();
        // With true as data the rule announces startUpComplete for current data. With false it
        // would stay silent.
        bus.dispatchEvent(CommandEvent(CommandEvent::CHECK_FOR_DATA_REFRESH, true));
        EXPECT_EQ(events.contains("updateIndicators"), c.stale);
        EXPECT_EQ(events.contains("startUpComplete"), !c.stale);
        EXPECT_EQ(indicatorModel.isOutOfDate(), c.stale);
        EXPECT_EQ(scheduleModel.isOutOfDate(), c.stale);
    }
}

TEST_F(StartUpTest, RuleReportsDownloadErrorsBeforeCompleting)
{
    storeIndicators(10);
    db.initWithDatabase("Brevanta.db");
    indicatorModel.loadIndicators();
    // Puts every next date a month ahead, so the data are current and only the error flags differ
    // between the cases.
    for (const auto &i : indicatorModel.indicators())
        i->setNextPublishDate(local(2013, 9, 1));
    struct Case
    {
        bool indicatorError, scheduleError;
        QStringList expected;
    };
    // Two failed downloads still give one error event, and it comes before start-up completes.
    const Case cases[] = {
        {false, false, {"checkForDataRefresh", "startUpComplete"}},
        {true, false, {"checkForDataRefresh", "errorDownloadingData", "startUpComplete"}},
        {false, true, {"checkForDataRefresh", "errorDownloadingData", "startUpComplete"}},
        {true, true, {"checkForDataRefresh", "errorDownloadingData", "startUpComplete"}},
    };
    for (const Case &c : cases) {
        indicatorModel.setHasDataLoadError(c.indicatorError);
        scheduleModel.setHasDataLoadError(c.scheduleError);
        // Set beforehand to show what the rule does with it: after a download error the flag is
        // cleared, without one it stays true.
        scheduleModel.setIsOutOfDate(true);
        events.clear();
        bus.dispatchEvent(CommandEvent(CommandEvent::CHECK_FOR_DATA_REFRESH, true));
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(scheduleModel.isOutOfDate(), !(c.indicatorError || c.scheduleError));
    }
    // Re-invocation with current data does nothing at all.
    events.clear();
    bus.dispatchEvent(CommandEvent(CommandEvent::CHECK_FOR_DATA_REFRESH, false));
    EXPECT_EQ(events, QStringList({"checkForDataRefresh"}));
}

TEST_F(StartUpTest, CustomOrderNeedsEverySettingsRecordOrdered)
{
    storeIndicators(3);
    auto account = QSharedPointer<AccountVO>::create();
    account->setCustomOrderIndicators(true);
    // The account must be in the database before start, because the custom order depends on the
    // flag stored in it.
    db.createEntity(account.get());
    // Custom order 3, 1, 2 for all three: used.
    for (const auto &[dbId, ordinal] : QList<QPair<int, double>>({{1, 1}, {2, 2}, {3, 0}})) {
        auto s = settingsModel.createDefaultSettingsFor(QStringLiteral("Indicator %1").arg(dbId), dbId);
        s->setOrdinal(ordinal);
        settingsModel.saveSettingsForIndicator(s);
    }
    // Reads the model at each call, so it shows the order after the latest load.
    auto order = [this] {
        QList<int> ids;
        for (const auto &i : indicatorModel.indicators())
            ids.append(i->dbId());
        return ids;
    };
    start(false);
    EXPECT_EQ(order(), QList<int>({3, 1, 2}));

    // A newly delivered indicator gets a default record with -1: the default order, newest first.
    IndicatorVO fourth;
    fourth.setDbId(4);
    fourth.setTitle("Indicator 4");
    // Older than the three others of 15 July, so newest first puts it at the end.
    fourth.setPubDate(local(2013, 7, 10));
    db.createEntity(&fourth);
    // Reloading brings in the fourth indicator. Its ordinal of -1 is enough to drop the custom
    // order for the whole list, although the other three records keep their places.
    bus.dispatchEvent(StartUpEvent(StartUpEvent::LOAD_INDICATORS));
    EXPECT_EQ(order(), QList<int>({3, 2, 1, 4}));
    EXPECT_EQ(settingsModel.getSettingsForIndicator(4)->ordinal(), -1);
}

TEST_F(StartUpTest, ConfigurationTextsAreCopiedWhenAConfigurationWasRead)
{
    storeIndicators(10);
    // The list is optional and has to be created before an entry can be added.
    configModel.indicatorConfigurations.emplace();
    auto entry = QSharedPointer<IndicatorConfigVO>::create();
    entry->dbId = 2;
    entry->definition = "What it measures";
    entry->facebookPostTemplate = "fb &changeValue";
    entry->twitterPostTemplate = "tw &changePercent";
    entry->postLinkURL = "http://example.org/2";
    configModel.indicatorConfigurations->append(entry);
    start();
    // Loads by the database key, which is not the dbId, and so checks the stored row and not the
    // object in the model.
    const auto two = db.load<IndicatorVO>(indicatorModel.getIndicatorByDbId(2)->id());
    EXPECT_EQ(two->definition(), "What it measures");
    EXPECT_EQ(two->facebookPostTemplate(), "fb &changeValue");
    EXPECT_EQ(two->twitterPostTemplate(), "tw &changePercent");
    EXPECT_EQ(two->postLinkURL(), "http://example.org/2");
    // Indicator 1 has no entry in the configuration, so its text stays null.
    EXPECT_TRUE(indicatorModel.getIndicatorByDbId(1)->definition().isNull());
}

TEST_F(StartUpTest, ManualRefreshContinuesWithSchedulesAndNotifications)
{
    storeIndicators(10);
    start();
    events.clear();
    bool bubbles = false;
    // The event is a temporary of the dispatch, so its bubbles value is noted while the listener
    // runs.
    bus.addEventListener(ScheduleEvent::UPDATE_REMOTE_SCHEDULES, [&](const Event &e) { bubbles = e.bubbles(); });
    // No download client is present, so the test itself announces the end of both downloads,
    // indicators first. The controller asks for the schedules in between.
    bus.dispatchEvent(IndicatorEvent(IndicatorEvent::REMOTE_INDICATOR_UPDATE_COMPLETE));
    bus.dispatchEvent(ScheduleEvent(ScheduleEvent::REMOTE_SCHEDULE_UPDATE_COMPLETE));
    EXPECT_EQ(events,
        QStringList({"remoteIndicatorUpdateComplete", "updateRemoteSchedules", "remoteScheduleUpdateComplete",
            "updateNotifications"}));
    EXPECT_TRUE(bubbles);
    // The recorder was not cleared after start, so the single entry also shows that start-up with
    // current data sent no notification.
    EXPECT_EQ(notified, QList<QList<int>>({{}})); // an empty list is still sent
}

TEST_F(StartUpTest, NetworkUnavailableOpensTheErrorOverlay)
{
    controller->networkUnavailable();
    // ASSERT stops the test here if no overlay was opened, since the next lines read the first
    // entry.
    ASSERT_EQ(popup.calls.size(), 1);
    EXPECT_EQ(popup.calls[0].kind, "error");
    EXPECT_EQ(popup.calls[0].text, "Network unavailable. Check your connection and try again");
}
