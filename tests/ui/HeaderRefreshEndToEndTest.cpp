/*
 * Taps the refresh icon in the running app, waits for the result and compares the popup text, the
 * models in memory and the rows in the database file. Failures are brought in at different depths:
 * the feed service, each single write, the commit of the last step and the permissions of the
 * file. A failed refresh must end in the same error text, and database failures must open the
 * overlay as well. Faults, listeners and row counts have to be in place before the tap.
 */
#include "LogCapture.h"
#include "SampleShellFixture.h"
#include "SqliteFile.h"
#include "components/PopupView.h"
#include "events/ErrorEvent.h"
#include "events/IndicatorEvent.h"
#include "events/NotificationEvent.h"
#include "navigation/ViewManager.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <unistd.h>

// The manual refresh through the whole app against the in-process sample services.
namespace {

class HeaderRefreshEndToEndTest : public SampleShellTest
{
protected:
    // Counts the database errors from now on (each opens the database overlay).
    void countDatabaseErrors()
    {
        app->context().bus().addEventListener(
            ErrorEvent::ERROR_LOADING_DATA_FROM_DATABASE, [this](const Event &) { ++databaseErrors; });
    }
    // Reads the database file itself and not the model, so it shows what was really stored.
    int rows(const char *table) { return SqliteFile::rowCount(storagePath("Brevanta.db"), table); }
    // A refresh whose writes all fail: the error text, the stored rows as they were and the
    // database overlay.
    void expectAFailedWriteReported()
    {
        const int indicatorRows = rows("IndicatorVO");
        const int releaseRows = rows("ScheduleVO");
        // With an empty table the comparison after the refresh would hold without proving
        // anything.
        ASSERT_GT(releaseRows, 0);
        tapRefresh();
        ASSERT_TRUE(waitForResult());
        EXPECT_EQ(alert()->message(),
            "There were errors updating all of the data. This is likely due to a network interruption. "
            "Please try again later.");
        EXPECT_EQ(app->popupView()->message(), "There was an error connecting to the database.");
        EXPECT_EQ(rows("IndicatorVO"), indicatorRows);
        EXPECT_EQ(rows("ScheduleVO"), releaseRows);
    }

    int databaseErrors = 0;
};

} // namespace

TEST_F(HeaderRefreshEndToEndTest, TheRefreshIconReplacesTheStoredDataAndReportsSuccess)
{
    ASSERT_TRUE(indicators().hasIndicators());
    // Holding the pointer keeps the old record alive, so a new one cannot get the same address and
    // the comparison at the end is reliable.
    const QSharedPointer<IndicatorVO> before = indicators().indicators().first();
    // Forgets the requests made so far, so those found later belong to the refresh.
    peer.clearRequests();

    tapRefresh();
    // The busy state is checked before waitForResult() lets the refresh run to its end.
    EXPECT_TRUE(alert()->shown());
    EXPECT_TRUE(alert()->busy());
    EXPECT_EQ(alert()->message(), "Updating Indicators...");
    EXPECT_TRUE(indicators().isUpdating());
    EXPECT_FALSE(header()->refreshListening());

    ASSERT_TRUE(waitForResult());
    EXPECT_FALSE(indicators().isUpdating());
    EXPECT_TRUE(alert()->shown());
    EXPECT_FALSE(alert()->busy());
    // Only the beginning is fixed here; the text after the line break is left open.
    EXPECT_TRUE(alert()->message().startsWith("Indicators updated successfully. \n"))
        << alert()->message().toStdString();
    EXPECT_EQ(alert()->leftButtonTitle(), "OK");
    settle();
    QDir().mkpath(QStringLiteral(BREVANTA_BINARY_DIR "/screenshots"));
    window()->grabWindow().save(QStringLiteral(BREVANTA_BINARY_DIR "/screenshots/refresh-result.png"));

    // Everything was downloaded again and the stored list replaced.
    EXPECT_FALSE(peer.requests(SampleServices::Route::Feed).isEmpty());
    EXPECT_FALSE(peer.requests(SampleServices::Route::Calendar).isEmpty());
    EXPECT_EQ(indicators().count(), peer.indicatorIds().size());
    EXPECT_NE(indicators().indicators().first(), before);

    QQuickItem *ok = app->popupAlert()->findChild<QQuickItem *>("leftButton");
    ASSERT_TRUE(ok);
    settle();
    const QPointF centre = ok->mapToScene(QPointF(ok->width() / 2, ok->height() / 2));
    QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
    EXPECT_FALSE(alert()->shown());
}

TEST_F(HeaderRefreshEndToEndTest, AFailingFeedServiceEndsInTheErrorText)
{
    SampleServices::Fault fault;
    fault.serverError = true;
    // The fault is in place before the tap, so the feed request of this refresh meets it.
    peer.setFault(SampleServices::Route::Feed, fault);
    const int stored = indicators().count();

    tapRefresh();
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(alert()->message(),
        "There were errors updating all of the data. This is likely due to a network interruption. "
        "Please try again later.");
    EXPECT_EQ(alert()->leftButtonTitle(), "OK");
    EXPECT_EQ(indicators().count(), stored) << "the stored indicators stay";
}

TEST_F(HeaderRefreshEndToEndTest, AStoreThatRefusesEveryWriteEndsInTheErrorTextAndTheOverlayOnce)
{
    // A full or read-only disk, as root sees it: every write to the file aborts.
    for (const char *table : {"IndicatorVO", "ScheduleVO", "IndicatorSettingsVO"}) {
        // A trigger in SQLite handles one kind of change on one table, so three tables and three
        // changes need nine triggers, such as refuse_IndicatorVO_insert. Each aborts its statement
        // before a row is touched, while reading still works.
        for (const char *change : {"insert", "update", "delete"})
            SqliteFile::execute(storagePath("Brevanta.db"),
                QStringLiteral("create trigger refuse_%1_%2 before %2 on %1 begin select raise(abort, "
                               "'attempt to write a readonly database'); end")
                    .arg(QLatin1String(table), QLatin1String(change)));
    }
    countDatabaseErrors();
    expectAFailedWriteReported();
    EXPECT_EQ(databaseErrors, 1);
    // Later failures of the run are written, not shown again.
    indicators().indicators().first()->setTitle("Renamed");
    // Started after the refresh, so the rollback found in it comes from the update that follows.
    // The error count must stay at 1.
    LogCapture log;
    indicators().updateAllIndicators();
    EXPECT_TRUE(log.contains("Database change rolled back"));
    EXPECT_EQ(databaseErrors, 1);
}

TEST_F(HeaderRefreshEndToEndTest, AFailedCommitOfTheLastStepEndsInTheErrorTextAndTheOverlay)
{
    // The refresh's last step sets the next dates and reschedules the alerts in one
    // transaction; from then on the disk is full, and its commit fails.
    countDatabaseErrors();
    std::unique_ptr<SqliteFile::FullDisk> full;
    // Fills the disk in the middle of the refresh, when this event arrives, so the earlier steps
    // can still write. The check keeps the first FullDisk if the event comes again.
    app->context().bus().addEventListener(NotificationEvent::UPDATE_NOTIFICATIONS, [&](const Event &) {
        if (!full)
            full = std::make_unique<SqliteFile::FullDisk>();
    });
    LogCapture log;
    tapRefresh();
    ASSERT_TRUE(waitForResult());
    // Ends the full disk before the results are checked.
    full.reset();
    EXPECT_TRUE(log.contains("Database change rolled back"));
    EXPECT_EQ(alert()->message(),
        "There were errors updating all of the data. This is likely due to a network interruption. "
        "Please try again later.");
    EXPECT_EQ(app->popupView()->message(), "There was an error connecting to the database.");
    EXPECT_EQ(databaseErrors, 1);
}

TEST_F(HeaderRefreshEndToEndTest, AReadOnlyDatabaseFileEndsInTheErrorTextAndTheOverlayOnce)
{
    // Permission bits do not stop root from writing, so the read-only file would have no effect.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes read-only files; the aborting trigger stands in for them";
    // Permissions are checked when a file is opened, and a connection already open could go on
    // writing. The app is therefore closed first and launched again on the read-only file.
    app.reset();
    const QString file = storagePath("Brevanta.db");
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    launch();
    ASSERT_TRUE(QTest::qWaitFor([this] { return header()->enabled(); }, WAIT_MS));
    settle();
    expectAFailedWriteReported();
    // Reached even if an ASSERT in the helper fails, since that leaves only the helper.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
