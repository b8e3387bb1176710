#include "AgencySite.h"
#include "LogCapture.h"
#include "RecordingExtensionContext.h"
#include "RecordingPopupView.h"
#include "SampleServices.h"
#include "SqliteFile.h"
#include "TempStorage.h"
#include "TimeZoneGuard.h"
#include "configuration/Context.h"
#include "events/ErrorEvent.h"
#include "events/IndicatorEvent.h"
#include "events/NotificationEvent.h"
#include "events/ScheduleEvent.h"
#include "events/StartUpEvent.h"
#include "model/ScheduleModel.h"
#include "platform/Clock.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

// The whole core against the sample services over loopback: every start-up road, observed
// on the bus and in the database file.
namespace {
const QStringList kObserved {"loadConfig", "loadIndicators", "indicatorLoadComplete", "loadSchedules",
    "scheduleLoadComplete", "checkForDataRefresh", "updateIndicators", "startUpComplete", "loadSubscriptionService",
    "noConnectionDataUpdate", "noConnectionDataInitialLoad", "errorDownloadingData", "updateNotifications"};

class StartUpRoadsTest : public TempStorageTest
{
protected:
    void SetUp() override
    {
        TempStorageTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(useSampleServices(peer));
    }

    // A new run of the app on the same storage directory.
    Context &launch()
    {
        context.reset();
        events.clear();
        notified.clear();
        popup.calls.clear();
        context = std::make_unique<Context>(&popup);
        context->beans().scheduleServiceController->setTimeoutSeconds(1);
        for (const QString &type : kObserved)
            context->bus().addEventListener(type, [this](const Event &e) { events.append(e.type()); });
        context->bus().addEventListener(NotificationEvent::UPDATE_NOTIFICATIONS, [this](const Event &e) {
            QList<int> ids;
            for (const auto &i : static_cast<const NotificationEvent &>(e).indicators)
                ids.append(i->dbId());
            notified.append(ids);
        });
        return *context;
    }

    // Application complete, then wait for the chain's end.
    void run(const QString &end = QStringLiteral("startUpComplete"))
    {
        context->bus().dispatchEvent(Event(ApplicationController::APPLICATION_COMPLETE));
        ASSERT_TRUE(QTest::qWaitFor([&] { return events.contains(end); }, 20000)) << qPrintable(events.join(' '));
        QTest::qWait(50); // nothing further may follow
    }

    // The first indicator's next date has passed and its releases are no longer stored, so
    // the stored data are out of date; returns its number.
    int makeFirstIndicatorStale()
    {
        auto &b = context->beans();
        const auto first = b.indicatorModel->indicators().first();
        first->setNextPublishDate(QDateTime::currentDateTime().addDays(-1));
        b.indicatorModel->updateAllIndicators();
        ScheduleModel::ScheduleList others;
        for (const auto &r : b.scheduleModel->schedules())
            if (r->dbId() != first->dbId())
                others.append(r);
        b.scheduleModel->saveSchedules(others);
        return first->dbId();
    }

    int rows(const RecordType &type)
    {
        const auto all = context->beans().databaseProxy->loadAll(type);
        return all ? int(all->size()) : -1;
    }

    int dataRequests()
    {
        int n = 0;
        for (auto route : {SampleServices::Route::Feed, SampleServices::Route::History, SampleServices::Route::Mapping,
                 SampleServices::Route::Calendar})
            n += int(peer.requests(route).size());
        return n;
    }

    SampleServices peer;
    RecordingPopupView popup;
    std::unique_ptr<Context> context;
    QStringList events;
    QList<QList<int>> notified;
};
} // namespace

TEST_F(StartUpRoadsTest, FirstRunDownloadsAndStoresEverything)
{
    launch();
    run();
    EXPECT_EQ(events.count("startUpComplete"), 1);
    EXPECT_TRUE(popup.calls.isEmpty());

    const auto indicators = context->beans().databaseProxy->loadAll<IndicatorVO>().value();
    EXPECT_EQ(indicators.size(), peer.indicatorIds().size());
    for (const auto &i : indicators) {
        SCOPED_TRACE(i->dbId());
        EXPECT_FALSE(i->history().isEmpty());
        EXPECT_FALSE(i->iCalFile().isEmpty());
        EXPECT_FALSE(i->deliveryCode().isEmpty());
        EXPECT_TRUE(i->nextPublishDate().isValid());
    }
    EXPECT_GT(rows(RecordType::of<ScheduleVO>()), indicators.size());
    EXPECT_EQ(int(peer.requests(SampleServices::Route::Calendar).size()) % indicators.size(), 0);
}

TEST_F(StartUpRoadsTest, CurrentStoredDataStartWithoutDownloading)
{
    launch();
    run();
    peer.clearRequests();

    launch();
    run();
    EXPECT_EQ(dataRequests(), 0);
    // Recorded once everything each event set off has run: the whole chain ran inside
    // "loadIndicators", and "loadSubscriptionService" came after "startUpComplete".
    EXPECT_EQ(events,
        QStringList({"startUpComplete", "checkForDataRefresh", "scheduleLoadComplete", "loadSchedules",
            "indicatorLoadComplete", "loadIndicators", "loadSubscriptionService", "loadConfig"}));
}

TEST_F(StartUpRoadsTest, AStartWithNothingChangedWritesNoRow)
{
    launch();
    run();
    const QString db = storagePath("Brevanta.db");
    const QStringList tables {"IndicatorVO", "ScheduleVO", "IndicatorSettingsVO", "AccountVO"};
    QList<QList<QStringList>> before;
    for (const QString &table : tables)
        before.append(SqliteFile::query(db, "select * from " + table + " order by id"));
    SqliteFile::countRowWrites(db, tables);
    peer.clearRequests();

    launch();
    run();
    EXPECT_EQ(dataRequests(), 0);
    EXPECT_EQ(SqliteFile::rowWrites(db), 0);
    for (qsizetype t = 0; t < tables.size(); ++t)
        EXPECT_EQ(SqliteFile::query(db, "select * from " + tables[t] + " order by id"), before[t])
            << qPrintable(tables[t]);
}

TEST_F(StartUpRoadsTest, StaleStoredDataAreDownloadedOnceWithNotificationsAndErrorEvent)
{
    launch();
    run();
    // One indicator's next date has passed and no release of it is stored; it has push alerts.
    const int stale = makeFirstIndicatorStale();
    {
        auto &b = context->beans();
        auto settings = b.settingsModel->getSettingsForIndicator(stale);
        settings->setPushNotifications(true);
        b.settingsModel->saveSettingsForIndicator(settings);
    }
    peer.clearRequests();
    SampleServices::Fault broken;
    broken.serverError = true;
    broken.remaining = 1;
    peer.setFault(SampleServices::Route::Calendar, broken);

    launch();
    run();
    EXPECT_EQ(peer.requests(SampleServices::Route::Feed).size(), peer.sources().size()); // one download
    EXPECT_EQ(events.count("updateIndicators"), 1);
    EXPECT_EQ(events.count("startUpComplete"), 1);
    // Each event is recorded once everything it set off has run (the recorder was bound
    // last): the second pass ends with the notifications, the error event and completion.
    EXPECT_EQ(events.mid(events.size() - 4),
        QStringList({"updateNotifications", "errorDownloadingData", "startUpComplete", "scheduleLoadComplete"}));
    EXPECT_EQ(notified, QList<QList<int>>({{stale}}));
    EXPECT_TRUE(context->beans().scheduleModel->hasDataLoadError());
    EXPECT_FALSE(context->beans().scheduleModel->isOutOfDate());
    EXPECT_TRUE(popup.calls.isEmpty()); // indicators are held: a diagnostic line only
}

TEST_F(StartUpRoadsTest, AFailedCommitOfTheNextDateStepIsReportedAsAFailedLoad)
{
    launch();
    run();
    // One indicator's next date has passed and no release of it is stored: the start
    // downloads again, then sets every next date anew in one transaction.
    makeFirstIndicatorStale();
    launch();
    int databaseErrors = 0;
    context->bus().addEventListener(
        ErrorEvent::ERROR_LOADING_DATA_FROM_DATABASE, [&](const Event &) { ++databaseErrors; });
    // The step then reschedules the alerts, still inside its transaction: from there on the
    // disk is full, and the commit fails.
    std::unique_ptr<SqliteFile::FullDisk> full;
    context->bus().addEventListener(NotificationEvent::UPDATE_NOTIFICATIONS, [&](const Event &) {
        if (!full)
            full = std::make_unique<SqliteFile::FullDisk>();
    });
    LogCapture log;
    run();
    full.reset();
    ASSERT_EQ(events.count("updateIndicators"), 1);
    EXPECT_TRUE(log.contains("Database change rolled back"));
    EXPECT_TRUE(context->beans().indicatorModel->hasDataLoadError());
    // Reported before the start completes, as a save rolled back at once would be.
    EXPECT_EQ(events.mid(events.size() - 4),
        QStringList({"updateNotifications", "errorDownloadingData", "startUpComplete", "scheduleLoadComplete"}));
    EXPECT_EQ(databaseErrors, 1);
    ASSERT_EQ(popup.calls.size(), 1);
    EXPECT_EQ(popup.calls[0].text, "There was an error connecting to the database.");

    // Nothing of the step reached the file, and its records are still to be written.
    const QString db = storagePath("Brevanta.db");
    SqliteFile::countRowWrites(db, {"IndicatorVO"});
    context->beans().indicatorModel->updateAllIndicators();
    EXPECT_GT(SqliteFile::rowWrites(db), 0);
}

TEST_F(StartUpRoadsTest, AFirstRunThatEndsWithNothingShowsTheDownloadError)
{
    // Every feed and calendar answers an error page with 200.
    SampleServices::Fault page;
    page.malformed = true;
    peer.setFault(SampleServices::Route::Feed, page);
    peer.setFault(SampleServices::Route::Calendar, page);
    launch();
    run();
    EXPECT_FALSE(context->beans().indicatorModel->hasIndicators());
    EXPECT_TRUE(events.contains("errorDownloadingData"));
    ASSERT_EQ(popup.calls.size(), 1);
    EXPECT_EQ(popup.calls[0].kind, "error");
    EXPECT_EQ(popup.calls[0].text, "There was an error downloading data");

    // Once the feeds answer, the next start has indicators and shows no overlay.
    peer.clearFaults();
    launch();
    run();
    EXPECT_TRUE(context->beans().indicatorModel->hasIndicators());
    EXPECT_TRUE(popup.calls.isEmpty());
}

TEST_F(StartUpRoadsTest, FewerThanTenIndicatorsAreDownloadedAgain)
{
    peer.setFeedLimit(4); // per source
    launch();
    run();
    ASSERT_LT(context->beans().indicatorModel->count(), 10);
    // First run: downloaded, then the rule finds too few and downloads once more.
    EXPECT_EQ(events.count("updateIndicators"), 1);
    EXPECT_EQ(events.count("startUpComplete"), 1);
}

TEST_F(StartUpRoadsTest, NoNetworkWithStoredData)
{
    launch();
    run();
    const int stored = rows(RecordType::of<IndicatorVO>());
    peer.clearRequests();

    goOffline();
    launch();
    run();
    EXPECT_EQ(events,
        QStringList({"noConnectionDataUpdate", "startUpComplete", "scheduleLoadComplete", "loadSchedules",
            "indicatorLoadComplete", "loadIndicators"}));
    EXPECT_TRUE(context->beans().configModel->configFailedDueToNoConnection);
    EXPECT_EQ(context->beans().indicatorModel->count(), stored);
    EXPECT_EQ(dataRequests(), 0);
    ASSERT_EQ(popup.calls.size(), 1);
    EXPECT_EQ(popup.calls[0].text, "No network connection was found. Updates could not be downloaded");
}

TEST_F(StartUpRoadsTest, NoNetworkOnFirstRunEndsWithTheMessage)
{
    goOffline();
    launch();
    run("noConnectionDataInitialLoad");
    EXPECT_FALSE(events.contains("startUpComplete"));
    ASSERT_EQ(popup.calls.size(), 1);
    EXPECT_EQ(popup.calls[0].text,
        "No network connection was found. This application requires a network connection the first time it is run");
}

TEST_F(StartUpRoadsTest, OneCalendarTimingOutStillCompletes)
{
    SampleServices::Fault silent;
    silent.neverAnswer = true;
    silent.remaining = 1;
    peer.setFault(SampleServices::Route::Calendar, silent);
    launch();
    run();
    EXPECT_EQ(events.count("startUpComplete"), 1);
    // The indicator whose calendar timed out has no releases, so the rule downloaded again.
    EXPECT_EQ(events.count("updateIndicators"), 1);
    EXPECT_GT(rows(RecordType::of<ScheduleVO>()), 0);
}

TEST_F(StartUpRoadsTest, InvokeAfterStartUpChecksAgainAndClearsNotifications)
{
    ExtensionFixture ext;
    launch();
    run();
    const int held = context->beans().indicatorModel->count();
    events.clear();
    ext.notifications()->calls.clear();
    Device::instance().notifyInvoke({"brevanta://"});
    EXPECT_EQ(events.count("checkForDataRefresh"), held);
    EXPECT_EQ(events.count("updateIndicators"), 0);
    EXPECT_EQ(ext.notifications()->callsOf("aneClearNotification").size(), held);
}

// The agency's times are US Eastern: on every device a first start finds the release just
// published and the next one as the true instants, so the data are fresh (one download)
// and alerts fall ten minutes after the next release.
TEST_F(StartUpRoadsTest, FirstStartInEveryDeviceZoneDownloadsOnceAndFindsTheNextRelease)
{
    struct Expected
    {
        int dbId;
        QDateTime published, next; // universal time
    };
    const auto utc = [](int mo, int d, int h, int mi) { return QDateTime(QDate(2025, mo, d), QTime(h, mi), Qt::UTC); };
    const Expected expected[] = {
        {2, utc(6, 3, 14, 0), utc(7, 3, 14, 0)}, // 10:00 EDT: past midnight in Sydney and Auckland
        {4, utc(6, 18, 12, 30), utc(7, 18, 12, 30)}, // 8:30 EDT
        {7, utc(6, 26, 12, 30), utc(7, 26, 12, 30)}, // its calendar gives universal times
        {14, utc(6, 28, 14, 0), utc(9, 28, 14, 0)}, // quarterly
    };
    // After every indicator's latest release (28 June) and before any next one (2 July).
    const QDateTime now = utc(6, 30, 12, 0);
    peer.setDateShiftMonths(0);
    peer.setClock([now] { return now; });

    ExtensionFixture ext;
    for (const char *zone :
        {"America/New_York", "America/Los_Angeles", "Europe/London", "Australia/Sydney", "Pacific/Auckland"}) {
        SCOPED_TRACE(zone);
        TimeZoneGuard tz(zone);
        Clock::setFixed(now);
        context.reset();
        QFile::remove(storagePath("Brevanta.db"));
        peer.clearRequests();

        launch();
        run();
        auto &b = context->beans();
        EXPECT_EQ(events.count("updateIndicators"), 0); // the rule found the data fresh
        EXPECT_EQ(events.count("startUpComplete"), 1);
        EXPECT_EQ(peer.requests(SampleServices::Route::Feed).size(), peer.sources().size());

        const auto stored = b.databaseProxy->loadAll<IndicatorVO>().value();
        EXPECT_EQ(stored.size(), peer.indicatorIds().size());
        for (const auto &i : stored)
            EXPECT_GT(i->nextPublishDate(), now) << i->dbId();
        const auto releases = b.databaseProxy->loadAll<ScheduleVO>().value();
        for (const Expected &e : expected) {
            SCOPED_TRACE(e.dbId);
            const auto indicator = b.indicatorModel->getIndicatorByDbId(e.dbId);
            ASSERT_TRUE(indicator);
            EXPECT_EQ(indicator->pubDate().toUTC(), e.published);
            EXPECT_EQ(indicator->nextPublishDate().toUTC(), e.next);
            EXPECT_EQ(indicator->nextPublishDateMs().toLongLong(),
                e.next.toLocalTime().date().startOfDay().toMSecsSinceEpoch());
            QList<QDateTime> dates;
            for (const auto &r : releases)
                if (r->dbId() == e.dbId)
                    dates.append(r->releaseDate().toUTC());
            EXPECT_TRUE(dates.contains(e.published));
            EXPECT_TRUE(dates.contains(e.next));
        }

        // Alerts are scheduled on the next refresh: ten minutes after each next release.
        for (const Expected &e : expected) {
            auto settings = b.settingsModel->getSettingsForIndicator(e.dbId);
            settings->setPushNotifications(true);
            b.settingsModel->saveSettingsForIndicator(settings);
        }
        ext.notifications()->calls.clear();
        bool refreshed = false;
        context->bus().addEventListener(
            ScheduleEvent::REMOTE_SCHEDULE_UPDATE_COMPLETE, [&refreshed](const Event &) { refreshed = true; });
        context->bus().dispatchEvent(IndicatorEvent(IndicatorEvent::UPDATE_REMOTE_INDICATORS));
        ASSERT_TRUE(QTest::qWaitFor([&] { return refreshed; }, 20000));
        QHash<int, qint64> due;
        for (const auto &call : ext.notifications()->callsOf("aneAddNotification"))
            due.insert(call.arguments.value(0).toInt(), call.arguments.value(1).toLongLong());
        ASSERT_EQ(due.size(), std::size(expected));
        for (const Expected &e : expected)
            EXPECT_EQ(due.value(e.dbId), e.next.toMSecsSinceEpoch() + 600000) << e.dbId;
    }
    context.reset();
}

TEST_F(StartUpRoadsTest, ADamagedDatabaseFileIsSetAsideAndTheNextStartsAreFirstStarts)
{
    launch();
    run();
    const int stored = rows(RecordType::of<IndicatorVO>());
    context.reset();
    const QString file = storagePath("Brevanta.db");
    for (const bool halfLength : {false, true}) {
        SCOPED_TRACE(halfLength ? "cut to half its length" : "random bytes");
        QFile damaged(file);
        if (halfLength) {
            ASSERT_TRUE(damaged.resize(damaged.size() / 2));
        } else {
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QByteArray noise(64 * 1024, '\0');
            for (int i = 0; i < noise.size(); ++i)
                noise[i] = char((i * 7919 + 13) % 251);
            damaged.write(noise);
            damaged.close();
        }
        const qsizetype asideBefore = QDir(storagePath("")).entryList({"Brevanta.db.damaged-*"}).size();

        // Offline: the first-run text, which is now true, and the file set aside.
        goOffline();
        launch();
        run("noConnectionDataInitialLoad");
        ASSERT_EQ(popup.calls.size(), 1);
        EXPECT_EQ(popup.calls[0].text,
            "No network connection was found. This application requires a network connection the first time it is "
            "run");
        EXPECT_EQ(QDir(storagePath("")).entryList({"Brevanta.db.damaged-*"}).size(), asideBefore + 1);

        // Online: a first start that downloads everything into the new file.
        DeploymentSettings::override("agencyWebAddress", peer.baseUrl());
        launch();
        run();
        EXPECT_TRUE(popup.calls.isEmpty());
        EXPECT_EQ(rows(RecordType::of<IndicatorVO>()), stored);
        context.reset();
    }
}

TEST_F(StartUpRoadsTest, DamageAnyReadOrWriteMeetsIsSetAsideByTheNextStartWithTheUsersOwnRows)
{
    launch();
    run();
    // What the user chose, which no download gives back: the alert key, the custom order, alerts.
    qsizetype settingsRows = 0;
    {
        auto &b = context->beans();
        b.accountModel->account()->setGovDeliveryEmailHash("subscriber-key");
        b.accountModel->account()->setCustomOrderIndicators(true);
        b.accountModel->saveAccount();
        const auto all = b.settingsModel->getAllSettings();
        settingsRows = all.size();
        for (qsizetype i = 0; i < all.size(); ++i) {
            all[i]->setEmailNotifications(true);
            all[i]->setOrdinal(double(i));
            b.settingsModel->saveSettingsForIndicator(all[i]);
        }
    }
    context.reset();
    const QString db = storagePath("Brevanta.db");
    QByteArray sound;
    {
        QFile file(db);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        sound = file.readAll();
    }
    ASSERT_GT(settingsRows, 0);

    // Pages of that file, as the start laid them out.
    const int pageSize = quint8(sound[16]) << 8 | quint8(sound[17]);
    const auto rootPage = [&](const char *name) {
        const auto rows
            = SqliteFile::query(db, QStringLiteral("select rootpage from sqlite_master where name='%1'").arg(name));
        return rows.isEmpty() ? 0 : rows[0][0].toInt();
    };
    // A page inside a history's chain of overflow pages, as SQLite itself lists the file's pages.
    const auto overflow = SqliteFile::query(
        db, "select pageno from dbstat where name='IndicatorVO' and pagetype='overflow' order by pageno limit 1");
    const int historyPage = overflow.isEmpty() ? 0 : overflow[0][0].toInt();
    ASSERT_GT(historyPage, 0);
    const auto zeroed = [pageSize](int number) {
        return [pageSize, number](QByteArray &file) {
            file.replace(qsizetype(number - 1) * pageSize, pageSize, QByteArray(pageSize, '\0'));
        };
    };

    struct Case
    {
        const char *name;
        std::function<void(QByteArray &)> damage;
        bool accountCarried, settingsCarried;
    };
    const Case cases[] = {
        {"the account table's root page zeroed", zeroed(rootPage("AccountVO")), false, true},
        {"the settings table's root page zeroed", zeroed(rootPage("IndicatorSettingsVO")), true, false},
        {"the release table's root page zeroed", zeroed(rootPage("ScheduleVO")), true, true},
        {"the indicator index zeroed", zeroed(rootPage("indicator_v_o_id_idx_id_idx")), true, true},
        {"the settings index zeroed", zeroed(rootPage("indicator_settings_v_o_id_idx_id_idx")), true, true},
        {"a page inside a stored history zeroed", zeroed(historyPage), true, true},
        {"the schema zeroed below the header",
            [pageSize](QByteArray &file) { file.replace(100, pageSize - 100, QByteArray(pageSize - 100, '\0')); },
            false, false},
        {"the header's first text overwritten", [](QByteArray &file) { file.replace(0, 16, "not a database.."); },
            false, false},
        {"cut by its last page", [pageSize](QByteArray &file) { file.chop(pageSize); }, true, true},
        // The tables' root pages lie at the file's start (pointer maps), where the account and
        // the settings fit: they outlast the cut.
        {"cut to half its length", [](QByteArray &file) { file.truncate(file.size() / 2); }, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &name : QDir(storagePath("")).entryList(QDir::Files))
            QFile::remove(storagePath(name));
        QByteArray damaged = sound;
        c.damage(damaged);
        {
            QFile file(db);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        }

        // A start, then a read of every table and a write of each, as the screens do.
        launch();
        run();
        {
            auto &b = context->beans();
            for (const RecordType &type : {RecordType::of<IndicatorVO>(), RecordType::of<ScheduleVO>(),
                     RecordType::of<IndicatorSettingsVO>(), RecordType::of<AccountVO>()})
                b.databaseProxy->loadAll(type);
            b.accountModel->setEncryptedEmail("user@example.com");
            b.accountModel->saveAccount();
            b.settingsModel->saveSettingsForIndicator(b.settingsModel->createDefaultSettingsFor("Later", 9999));
            b.indicatorModel->saveIndicatorsToDatabase(IndicatorModel::IndicatorList(b.indicatorModel->indicators()));
            b.scheduleModel->saveSchedules(ScheduleModel::ScheduleList(b.scheduleModel->schedules()));
        }

        // The next start at the latest sets the file aside and goes on without a database error.
        launch();
        run();
        EXPECT_TRUE(popup.calls.isEmpty()) << qPrintable(popup.calls.value(0).text);
        EXPECT_EQ(QDir(storagePath("")).entryList({"Brevanta.db.damaged-*"}, QDir::Files).size(), 1);
        EXPECT_EQ(SqliteFile::query(db, "pragma integrity_check"), QList<QStringList>({{"ok"}}));
        const auto account = context->beans().accountModel->account();
        EXPECT_EQ(account->govDeliveryEmailHash(), c.accountCarried ? "subscriber-key" : QString());
        EXPECT_EQ(account->customOrderIndicators(), c.accountCarried);
        EXPECT_EQ(
            SqliteFile::query(db, "select count(*) from IndicatorSettingsVO where emailNotifications and ordinal>=0"),
            QList<QStringList>({{QString::number(c.settingsCarried ? settingsRows : 0)}}));
        context.reset();
    }
}
