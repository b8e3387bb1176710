/*
 * These tests run the schedule controller against a local calendar server, with a real database
 * file and HTTP service behind it. A test gives indicators calendar addresses, dispatches a load
 * or update event on the bus, lets the event loop run until a completion event arrives, then reads
 * the rows back from the store. They check that one download ends in a single completion event
 * however many requests fail, that failures raise the model's error flag without losing good data,
 * and that a restarted download drops the answers of the earlier one. Others cover the labels of
 * covered periods and the choice between store and web.
 */
#include "controllers/ScheduleServiceController.h"
#include "CalendarPeer.h"
#include "LogCapture.h"
#include "TempStorage.h"
#include "TimeZoneGuard.h"
#include "events/ScheduleEvent.h"
#include "events/StartUpEvent.h"
#include "model/ConfigModel.h"
#include "model/IndicatorModel.h"
#include "model/ScheduleModel.h"
#include "model/proxies/DBDelegate.h"
#include "platform/Device.h"
#include "platform/EventDispatcher.h"
#include "platform/HttpService.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {
// Builds the time in an explicit zone, so the expected instant doesn't depend on the device zone.
QDateTime eastern(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone("America/New_York"));
}

// Completions are collected by event type, so a test can check both how many there were and which
// kind. Database, models and controller share one bus or store, as they would in the program.
class ScheduleClientTest : public TempStorageTest
{
protected:
    void SetUp() override
    {
        TempStorageTest::SetUp();
        db.initWithDatabase(QStringLiteral("Brevanta.db"));
        client.init();
        // Keeps the silent addresses affordable: a request that gets no answer fails after a
        // second, well inside the five seconds that tests wait.
        client.setTimeoutSeconds(1);
        for (const char *type : {"scheduleLoadComplete", "remoteScheduleUpdateComplete"})
            bus.addEventListener(QString::fromLatin1(type), [this](const Event &e) { completions.append(e.type()); });
    }

    // Indicators 1..n of source "quorvel", each with the given calendar address ("" for none).
    void holdIndicators(const QStringList &addresses, const QString &source = QStringLiteral("quorvel"))
    {
        QList<QSharedPointer<IndicatorVO>> list;
        for (int i = 0; i < addresses.size(); ++i) {
            auto indicator = QSharedPointer<IndicatorVO>::create();
            // The number is the position in the address list plus one, so the third address
            // belongs to indicator 3. Expected records and log messages rely on this.
            indicator->setDbId(i + 1);
            indicator->setTitle(QStringLiteral("Indicator %1").arg(i + 1));
            indicator->setSource(source);
            indicator->setICalFile(addresses[i]);
            list.append(indicator);
        }
        indicatorModel.saveIndicatorsToDatabase(list);
    }

    void configure(int dbId, int periodCovered)
    {
        // The configuration list is optional and absent at first. It is created on the first call
        // and later calls append to it, so one test can configure several indicators.
        if (!configModel.indicatorConfigurations)
            configModel.indicatorConfigurations.emplace();
        auto entry = QSharedPointer<IndicatorConfigVO>::create();
        entry->dbId = uint(dbId);
        entry->periodCovered = uint(periodCovered);
        configModel.indicatorConfigurations->append(entry);
        configModel.hasConfig = true;
    }

    // Runs the event loop until the total number of completions reaches the count, and returns
    // false after five seconds. Completions already recorded count too, so a test that starts a
    // second download must clear the list or ask for a higher total.
    bool waitForCompletion(int count = 1)
    {
        return QTest::qWaitFor([&] { return completions.size() >= count; }, 5000);
    }

    // The stored release dates, read back from the file.
    QList<QPair<int, QDateTime>> stored()
    {
        // Goes straight to the database instead of the schedule model, so it sees only what was
        // really written. Dates are turned to universal time to compare equal to the expected
        // ones, and a failed load reads as no rows.
        QList<QPair<int, QDateTime>> out;
        for (const auto &r : db.loadAll<ScheduleVO>().value_or(QList<QSharedPointer<ScheduleVO>>()))
            out.append({r->dbId(), r->releaseDate().toUTC()});
        return out;
    }

    // The zone guard comes first so that the zone is set before anything else is built and
    // restored after everything else is gone. The controller comes last because it holds on to the
    // members above it.
    TimeZoneGuard tz {"America/New_York"};
    CalendarPeer peer;
    EventDispatcher bus;
    DBDelegate db {bus};
    IndicatorModel indicatorModel {db};
    ScheduleModel scheduleModel {db};
    ConfigModel configModel;
    HttpService http;
    ScheduleServiceController client {bus, http, indicatorModel, scheduleModel, configModel};
    QStringList completions;
};
} // namespace

TEST_F(ScheduleClientTest, OneCalendarOfThreeTimesOut)
{
    peer.calendars["a"] = CalendarPeer::calendar({"20130814T083000", "20130913T083000"});
    peer.calendars["c"] = CalendarPeer::calendar({"20131015T083000"});
    // Two addresses answer and the middle one never does, so the download can finish only through
    // the timeout.
    holdIndicators({peer.url("a"), peer.silentUrl("b"), peer.url("c")});

    bus.dispatchEvent(StartUpEvent(StartUpEvent::LOAD_SCHEDULES)); // empty store: download
    ASSERT_TRUE(waitForCompletion());
    // Gives a surplus completion event time to show up before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(completions, QStringList({"scheduleLoadComplete"}));
    EXPECT_TRUE(scheduleModel.hasDataLoadError());

    auto records = stored();
    // Arrival order between the two answering calendars isn't fixed, so the rows are sorted by
    // indicator and then date before the comparison.
    std::sort(records.begin(), records.end());
    const QList<QPair<int, QDateTime>> expected {{1, eastern(2013, 8, 14, 8, 30).toUTC()},
        {1, eastern(2013, 9, 13, 8, 30).toUTC()}, {3, eastern(2013, 10, 15, 8, 30).toUTC()}};
    EXPECT_EQ(records, expected);
    EXPECT_EQ(client.pendingRequests(), 0);
}

TEST_F(ScheduleClientTest, StoredOrderIsArrivalOrderThenFileOrder)
{
    peer.calendars["slow"] = CalendarPeer::calendar({"20130814T083000"});
    peer.calendars["fast"] = CalendarPeer::calendar({"20131101T083000", "20131001T083000"});
    // Holding back the first indicator's answer by 300 ms makes the second one arrive first. Its
    // two dates run from November to October in the file and must stay that way, which shows that
    // nothing sorts the records by date.
    peer.delays["slow"] = 300;
    holdIndicators({peer.url("slow"), peer.url("fast")});

    bus.dispatchEvent(ScheduleEvent(ScheduleEvent::UPDATE_LOCAL_SCHEDULES));
    ASSERT_TRUE(waitForCompletion());
    const QList<QPair<int, QDateTime>> expected {{2, eastern(2013, 11, 1, 8, 30).toUTC()},
        {2, eastern(2013, 10, 1, 8, 30).toUTC()}, {1, eastern(2013, 8, 14, 8, 30).toUTC()}};
    EXPECT_EQ(stored(), expected);
    EXPECT_FALSE(scheduleModel.hasDataLoadError());
}

TEST_F(ScheduleClientTest, RecordsGetIndicatorPeriodAndLabel)
{
    // Releases on 14 August 2013 at 8:30 for indicators configured with 2, 3 and 0 months,
    // a "bea" one with 2, and one without configuration.
    const QString calendar = CalendarPeer::calendar({"20130814T083000"});
    for (const char *name : {"two", "three", "zero", "bea", "none"})
        peer.calendars[name] = calendar;
    holdIndicators({peer.url("two"), peer.url("three"), peer.url("zero"), peer.url("bea"), peer.url("none")});
    // Changes the indicator held in memory after saving, so only number 4 differs in source from
    // the others.
    indicatorModel.getIndicatorByDbId(4)->setSource("bea");
    configure(1, 2);
    configure(2, 3);
    configure(3, 0);
    configure(4, 2);

    bus.dispatchEvent(ScheduleEvent(ScheduleEvent::UPDATE_LOCAL_SCHEDULES));
    ASSERT_TRUE(waitForCompletion());

    struct Expected
    {
        int periodCovered;
        QString label;
    };
    // Counting back from August 2013, two months give June and three give May, shown as the second
    // quarter; zero stays in August. The "bea" indicator keeps the label worked out from its two
    // months but stores -1 as its period. Without a configuration the period is 0 and there is no
    // label.
    const QHash<int, Expected> expected {{1, {2, "June 2013"}}, {2, {3, "Quarter 2 2013"}}, {3, {0, "August 2013"}},
        {4, {-1, "June 2013"}}, {5, {0, QString()}}};
    const auto records = db.loadAll<ScheduleVO>().value();
    ASSERT_EQ(records.size(), 5);
    for (const auto &r : records) {
        SCOPED_TRACE(r->dbId());
        EXPECT_EQ(r->releaseDate(), eastern(2013, 8, 14, 8, 30));
        EXPECT_EQ(r->periodCovered(), expected[r->dbId()].periodCovered);
        EXPECT_EQ(r->timeSlotName(), expected[r->dbId()].label);
    }
}

TEST_F(ScheduleClientTest, CoveredPeriodMovesBackWholeCalendarMonths)
{
    struct Case
    {
        QDateTime release;
        int months;
        QString label;
    };
    // Periods of 3 and 12 months are labelled by quarter, those of 0 to 2 by month name. Moving
    // back must cross the year: 30 January 2014 less three months is 30 October 2013, hence
    // quarter 4 of 2013, and 31 December 2013 less twelve lands in quarter 4 of 2012.
    const Case cases[] = {
        {eastern(2013, 8, 14, 8, 30), 2, "June 2013"},
        {eastern(2013, 8, 14, 8, 30), 3, "Quarter 2 2013"},
        {eastern(2013, 8, 14, 8, 30), 0, "August 2013"},
        {eastern(2013, 8, 14, 8, 30), 1, "July 2013"},
        {eastern(2013, 3, 1, 8, 30), 1, "February 2013"}, // 730 hours would land in January
        {eastern(2014, 1, 30, 8, 30), 1, "December 2013"},
        {eastern(2014, 1, 30, 8, 30), 3, "Quarter 4 2013"},
        {eastern(2013, 12, 31, 8, 30), 12, "Quarter 4 2012"},
    };
    for (const Case &c : cases) {
        // Two steps are checked together: the release date is first moved back, then the moved
        // date is turned into a label, with the same month count deciding the label's form.
        const QDateTime covered = ScheduleServiceController::formatPeriodCovered(c.release, c.months);
        EXPECT_EQ(ScheduleServiceController::timeSlotName(covered, c.months), c.label)
            << qPrintable(c.release.toString()) << " - " << c.months;
    }
}

TEST_F(ScheduleClientTest, WithoutCalendarAddressesCompletesAtOnceWithTheErrorFlag)
{
    holdIndicators({peer.url("a")});
    peer.calendars["a"] = CalendarPeer::calendar({"20130814T083000"});
    bus.dispatchEvent(ScheduleEvent(ScheduleEvent::UPDATE_LOCAL_SCHEDULES));
    ASSERT_TRUE(waitForCompletion());
    ASSERT_EQ(stored().size(), 1);
    completions.clear();

    // Replaces the indicators by two without an address, so there is nothing to request and the
    // hit count must stay at 1 from the first download.
    holdIndicators({"", ""});
    bus.dispatchEvent(ScheduleEvent(ScheduleEvent::UPDATE_LOCAL_SCHEDULES));
    // There is deliberately no wait here: with no request to answer, the completion has to come
    // from within the dispatch.
    EXPECT_EQ(completions, QStringList({"scheduleLoadComplete"})); // before the dispatch returned
    EXPECT_TRUE(scheduleModel.hasDataLoadError());
    EXPECT_EQ(peer.totalHits(), 1);
    EXPECT_EQ(stored().size(), 1); // the stored release dates stay
}

TEST_F(ScheduleClientTest, EveryRequestFailingKeepsTheStoredDates)
{
    peer.calendars["a"] = CalendarPeer::calendar({"20130814T083000"});
    holdIndicators({peer.url("a")});
    bus.dispatchEvent(ScheduleEvent(ScheduleEvent::UPDATE_LOCAL_SCHEDULES));
    ASSERT_TRUE(waitForCompletion());
    completions.clear();

    // A missing file, a refused connection, addresses that are not web addresses, an error
    // page answered with 200 and a calendar cut short before its closing line.
    peer.calendars["html"] = "<!DOCTYPE html><html><body>Down for maintenance</body></html>";
    const QString whole = CalendarPeer::calendar({"20130814T083000", "20130914T083000"});
    // Cuts just before the closing line, so both events are still whole in the text. They must be
    // thrown away all the same, because a partial calendar could be missing later dates.
    peer.calendars["cut"] = whole.left(whole.indexOf("END:VCALENDAR"));
    // Six addresses fail in different ways. The file address is third, which is why the log names
    // indicator 3.
    holdIndicators({peer.url("missing"), "http://127.0.0.1:1/cal", "file:///etc/passwd", "ftp://127.0.0.1/x.ics",
        peer.url("html"), peer.url("cut")});
    LogCapture log;
    bus.dispatchEvent(ScheduleEvent(ScheduleEvent::UPDATE_LOCAL_SCHEDULES));
    ASSERT_TRUE(waitForCompletion());
    QTest::qWait(50);
    EXPECT_EQ(completions, QStringList({"scheduleLoadComplete"}));
    EXPECT_TRUE(scheduleModel.hasDataLoadError());
    // With no usable answer at all, the row of the earlier download isn't replaced by an empty
    // list.
    EXPECT_EQ(stored().size(), 1);
    EXPECT_TRUE(log.contains("calendar address of indicator 3 is not http(s)"));
}

TEST_F(ScheduleClientTest, AnAnswerThatIsNotACalendarCountsAsAFailedRequest)
{
    peer.calendars["a"] = CalendarPeer::calendar({"20130814T083000"});
    peer.calendars["html"] = "<html><body>Not found</body></html>";
    peer.calendars["empty"] = CalendarPeer::calendar({});
    // One page of markup, one calendar with an event and one calendar without. Only the first
    // counts as a failure; the good answer is stored even though the error flag is raised.
    holdIndicators({peer.url("html"), peer.url("a"), peer.url("empty")});
    LogCapture log;
    bus.dispatchEvent(ScheduleEvent(ScheduleEvent::UPDATE_LOCAL_SCHEDULES));
    ASSERT_TRUE(waitForCompletion());
    EXPECT_TRUE(scheduleModel.hasDataLoadError());
    EXPECT_TRUE(log.contains("calendar of indicator 1 failed: the answer is not an iCalendar document"));
    EXPECT_EQ(stored(), (QList<QPair<int, QDateTime>>({{2, eastern(2013, 8, 14, 8, 30).toUTC()}})));

    // Real calendars, one of them without events: no error.
    peer.calendars["html"] = CalendarPeer::calendar({"20130915T083000"});
    completions.clear();
    bus.dispatchEvent(ScheduleEvent(ScheduleEvent::UPDATE_LOCAL_SCHEDULES));
    ASSERT_TRUE(waitForCompletion());
    // A later download in which each answer is a calendar lowers the flag again. Two rows, not
    // three, show that its records replace the earlier ones.
    EXPECT_FALSE(scheduleModel.hasDataLoadError());
    EXPECT_EQ(stored().size(), 2);
}

TEST_F(ScheduleClientTest, NonWebAddressCountsAsAFailedRequest)
{
    peer.calendars["a"] = CalendarPeer::calendar({"20130814T083000"});
    // The rejected address mustn't stop the others: indicator 2 is still downloaded and stored,
    // and the refusal only raises the error flag.
    holdIndicators({"file:///etc/hosts", peer.url("a")});
    bus.dispatchEvent(ScheduleEvent(ScheduleEvent::UPDATE_LOCAL_SCHEDULES));
    ASSERT_TRUE(waitForCompletion());
    EXPECT_TRUE(scheduleModel.hasDataLoadError());
    EXPECT_EQ(stored(), (QList<QPair<int, QDateTime>>({{2, eastern(2013, 8, 14, 8, 30).toUTC()}})));
}

TEST_F(ScheduleClientTest, LoadSchedulesChoosesTheStoreOrTheWeb)
{
    peer.calendars["a"] = CalendarPeer::calendar({"20130814T083000"});
    holdIndicators({peer.url("a")});

    // Empty store: a download.
    bus.dispatchEvent(StartUpEvent(StartUpEvent::LOAD_SCHEDULES));
    ASSERT_TRUE(waitForCompletion());
    EXPECT_EQ(peer.totalHits(), 1);

    // Stored records, not out of date: from the store, at once.
    completions.clear();
    bus.dispatchEvent(StartUpEvent(StartUpEvent::LOAD_SCHEDULES));
    // Checked without waiting, since a load from the store completes inside the dispatch and the
    // server sees no new hit.
    EXPECT_EQ(completions, QStringList({"scheduleLoadComplete"}));
    EXPECT_EQ(peer.totalHits(), 1);

    // Out of date: a download.
    scheduleModel.setIsOutOfDate(true);
    bus.dispatchEvent(StartUpEvent(StartUpEvent::LOAD_SCHEDULES));
    // The completion of the store load is still in the list, so the download's own is the second.
    ASSERT_TRUE(waitForCompletion(2));
    EXPECT_EQ(peer.totalHits(), 2);
}

TEST_F(ScheduleClientTest, AfterARefreshEveryLoadEndsAsAnUpdate)
{
    peer.calendars["a"] = CalendarPeer::calendar({"20130814T083000"});
    holdIndicators({peer.url("a")});
    // The flag passed with the event marks the controller as updating, and that state outlasts the
    // download. The plain load that follows is therefore announced as an update too, even though
    // it comes from the store.
    bus.dispatchEvent(ScheduleEvent(ScheduleEvent::UPDATE_REMOTE_SCHEDULES, true));
    ASSERT_TRUE(waitForCompletion());
    EXPECT_TRUE(client.isUpdate());

    bus.dispatchEvent(StartUpEvent(StartUpEvent::LOAD_SCHEDULES)); // from the store
    EXPECT_EQ(completions, QStringList({"remoteScheduleUpdateComplete", "remoteScheduleUpdateComplete"}));
}

TEST_F(ScheduleClientTest, InvocationRestartsAnUnfinishedDownload)
{
    for (const char *name : {"a", "b", "c"})
        peer.calendars[name] = CalendarPeer::calendar({"20130814T083000"});
    holdIndicators({peer.url("a"), peer.url("b"), peer.url("c"), peer.silentUrl("d"), peer.silentUrl("e")});

    bus.dispatchEvent(ScheduleEvent(ScheduleEvent::UPDATE_LOCAL_SCHEDULES));
    // Waits for the exact halfway state: three calendars answered, two connections open and
    // silent. Only then does the invocation meet an unfinished download.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.pendingRequests() == 2 && peer.blackHoleConnections == 2; }, 5000));
    EXPECT_EQ(http.pendingCount(), 2);

    Device::instance().notifyInvoke();
    // All five requests start again, including the three already answered, and this happens before
    // the call returns. A count of 7 in the HTTP service would mean that the old silent requests
    // were still running.
    EXPECT_EQ(client.pendingRequests(), 5);
    EXPECT_EQ(http.pendingCount(), 5); // the two unanswered ones were cancelled
    ASSERT_TRUE(waitForCompletion()); // the two silent ones time out
    QTest::qWait(50);
    EXPECT_EQ(completions, QStringList({"scheduleLoadComplete"}));
    // Two rounds of three answered requests make 6 hits, and two rounds of two silent ones make 4
    // connections. Three stored rows instead of six show that the first round's answers were
    // dropped.
    EXPECT_EQ(peer.totalHits(), 6);
    EXPECT_EQ(peer.blackHoleConnections, 4);
    EXPECT_EQ(stored().size(), 3); // only the second download's answers

    // Nothing unanswered: an invocation does nothing.
    Device::instance().notifyInvoke();
    QTest::qWait(50);
    EXPECT_EQ(peer.totalHits(), 6);
    EXPECT_EQ(completions.size(), 1);
}

TEST_F(ScheduleClientTest, ANewDownloadDropsTheAnswersOfTheRunningOne)
{
    peer.calendars["a"] = CalendarPeer::calendar({"20130814T083000"});
    peer.delays["a"] = 200;
    holdIndicators({peer.url("a")});
    bus.dispatchEvent(ScheduleEvent(ScheduleEvent::UPDATE_LOCAL_SCHEDULES));
    // Dispatched while the first answer is still held back by 200 ms, so the first download can't
    // have stored anything yet.
    bus.dispatchEvent(ScheduleEvent(ScheduleEvent::UPDATE_LOCAL_SCHEDULES));
    ASSERT_TRUE(waitForCompletion());
    // Long enough for a late answer of the first download to arrive. It must add neither a
    // completion nor a second row.
    QTest::qWait(400);
    EXPECT_EQ(completions.size(), 1);
    EXPECT_EQ(stored().size(), 1);
}
