/*
 * Runs the whole app from start-up to a filled dashboard against sample services in the same
 * process, then refreshes it by hand, and in a last test starts it again without a network. SetUp
 * points the app at the local server, and the tests then launch, wait until the dashboard has
 * settled and compare the rows on screen with the indicators in the model. A table of known rows
 * also fixes the exact text and icons for some of the indicators. The offline test depends on its
 * first run having filled the database that the second run reads.
 */
#include "SampleServices.h"
#include "ShellFixture.h"
#include "components/PopupView.h"
#include "model/IndicatorModel.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"

#include <QLocale>

// The app's main road against the in-process sample services, offscreen: start, database,
// configuration, download, store, dashboard, manual refresh; then a start without network.
namespace {

// What one list row shows, so that rows on screen and expected rows can be compared field by
// field. mark names the change icon: "up", "down", "dash", or empty when none is visible.
struct Row
{
    QString title, level, figure, unit, mark;
    bool asterisk = false, degree = false;
};

class MainRoadTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The expected figures, such as "1,256K", need the English grouping and decimal signs
        // whatever the machine's locale is. It is a setting of the whole process, so TearDown puts
        // the C locale back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        peer = std::make_unique<SampleServices>();
        // The services pick their port when they start, and 0 means failure. The overrides below
        // need that port and have to be in place before a test calls launch.
        ASSERT_NE(peer->start(), 0);
        DeploymentSettings::override(QStringLiteral("sampleServicesPort"), QString::number(peer->port()));
        DeploymentSettings::override(QStringLiteral("agencyWebAddress"), peer->baseUrl());
    }
    void TearDown() override
    {
        // A test may have reset the app already. Otherwise it settles here, while the services
        // still exist to answer requests under way.
        if (app)
            settle();
        forgiveAnimationDriverNotice();
        ShellTest::TearDown();
        QLocale::setDefault(QLocale::c());
    }

    void stopPeer()
    {
        peer.reset();
        goOffline();
    }

    IndicatorModel &indicators() { return *app->context().beans().indicatorModel; }
    QQuickItem *list() const { return item("indicatorList"); }
    QObject *alert() const { return item("popupAlert")->property("controller").value<QObject *>(); }

    bool dashboardShown()
    {
        // The check for a current view comes first because during start-up it is null, and the
        // list is asked last, once the dashboard is known to be the current view. A running
        // transition or an empty list counts as not shown yet.
        return viewManager()->currentView() && viewManager()->currentView() == viewManager()->dashboard()
            && !viewManager()->isTransitionRunning() && list()->property("count").toInt() > 0;
    }
    void waitForDashboard()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return dashboardShown(); }, 20000));
    }

    // Every row of the list, scrolled into view one by one.
    QList<Row> rows()
    {
        QList<Row> out;
        const int count = list()->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            // A list view creates items only around its visible part, so a row is scrolled to
            // before it is asked for. The 0 is the mode that puts the row at the beginning of the
            // view.
            QMetaObject::invokeMethod(list(), "positionViewAtIndex", Q_ARG(int, i), Q_ARG(int, 0));
            QQuickItem *row = nullptr;
            QMetaObject::invokeMethod(list(), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, i));
            if (!row) {
                // A missing row is reported and left out, so the result is shorter than the list
                // and the index of later rows shifts.
                ADD_FAILURE() << "no row " << i;
                continue;
            }
            auto text
                = [row](const char *name) { return row->findChild<QQuickItem *>(name)->property("text").toString(); };
            auto on = [row](const char *name) { return row->findChild<QQuickItem *>(name)->isVisible(); };
            // At most one icon name is taken, the first visible one in the order up, down, dash.
            Row r {text("titleField"), text("periodCovered"), text("percentChangeField"),
                text("percentChangeUnitField"),
                on("positiveChangeIcon")       ? "up"
                    : on("negativeChangeIcon") ? "down"
                    : on("noChangeIcon")       ? "dash"
                                               : "",
                on("asterisk"), on("degree")};
            out.append(r);
        }
        // Scrolls back to the top, so that screenshots and taps that follow find the list as it
        // was at the start.
        QMetaObject::invokeMethod(list(), "positionViewAtBeginning");
        return out;
    }

    std::unique_ptr<SampleServices> peer;
};

// What the sample feeds give a few indicators, as their rows must read.
const QHash<QString, Row> &knownRows()
{
    // The title is the key, so the field in the row stays empty and is not compared. Being static,
    // the table is one object for all calls, which the comparison of find with end in the test
    // needs.
    static const QHash<QString, Row> rows {
        {"Advance Retail Sales", {{}, "$712.4 Billion", "0.4", "%", "up", false, false}},
        {"Advance Economic Indicators", {{}, "-$96.6 Billion", "-$11.6", "B", "down", false, true}},
        {"Housing Starts", {{}, "1,256K", "-9.8", "%", "down", false, false}},
        {"Building Permits", {{}, "1,393K", "-2.0", "%", "down", false, true}},
        {"Business Applications", {{}, "430,114 Units", "-2816", "", "dash", false, false}},
        {"Manufacturing Profits", {{}, "9.6 ¢", "-0.8", "¢", "down", false, false}},
        {"Homeownership Rate", {{}, "65.0 %", "-0.1", "%pts", "down", true, false}},
        {"E-Commerce Sales", {{}, "$300.2 Billion", "1.4", "%", "dash", false, true}},
        {"PCE Price Index", {{}, "", "0.1", "%", "up", true, false}},
    };
    return rows;
}
} // namespace

TEST_F(MainRoadTest, FirstRunShowsTheLoadingScreenThenEverySampleIndicatorNewestFirst)
{
    launch();
    // Start-up is running: the loading screen, and no screen yet.
    EXPECT_EQ(viewManager()->currentView(), nullptr);
    // launch returns while start-up is still going on, so the loading screen can be checked before
    // the event loop is run any further.
    ASSERT_TRUE(viewManager()->loadingView());
    EXPECT_TRUE(viewManager()->loadingView()->isVisible());
    EXPECT_EQ(viewManager()->loadingView()->property("text").toString(), QString(ViewManager::STARTUP_TEXT));
    screenshot(QStringLiteral("main-road-1-loading"));

    waitForDashboard();
    ASSERT_EQ(indicators().count(), peer->indicatorIds().size());
    const auto &held = indicators().indicators();
    // Neighbours are compared with "not older than", so indicators with the same date may stand in
    // either order.
    for (qsizetype i = 1; i < held.size(); ++i)
        EXPECT_GE(held[i - 1]->pubDate(), held[i]->pubDate()) << "row " << i;

    const QList<Row> shown = rows();
    ASSERT_EQ(shown.size(), held.size());
    int checked = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].title, held[i]->title()) << "row " << i;
        // Titles and their order are checked for all rows, the remaining texts and icons only for
        // those in the table.
        const auto known = knownRows().find(shown[i].title);
        if (known == knownRows().end())
            continue;
        SCOPED_TRACE(shown[i].title.toStdString());
        EXPECT_EQ(shown[i].level, known->level);
        EXPECT_EQ(shown[i].figure, known->figure);
        EXPECT_EQ(shown[i].unit, known->unit);
        EXPECT_EQ(shown[i].mark, known->mark);
        EXPECT_EQ(shown[i].asterisk, known->asterisk);
        EXPECT_EQ(shown[i].degree, known->degree);
        ++checked;
    }
    // Indicators outside the table are passed over above, so this count is what notices a known
    // title that never appeared.
    EXPECT_EQ(checked, knownRows().size());
    EXPECT_TRUE(QFile::exists(Device::instance().storagePath("Brevanta.db")));
    screenshot(QStringLiteral("main-road-2-dashboard"));
}

TEST_F(MainRoadTest, ManualRefreshShowsTheBusyAlertThenSuccessAndTheListFollows)
{
    launch();
    waitForDashboard();
    const int before = indicators().count();
    // Set after the first download, so the refresh brings fewer indicators than the dashboard has
    // now and its effect can be measured.
    peer->setFeedLimit(3); // the next download brings three indicators per source

    tap("refreshIcon");
    EXPECT_TRUE(alert()->property("shown").toBool());
    EXPECT_TRUE(alert()->property("busy").toBool());
    EXPECT_EQ(alert()->property("message").toString(), "Updating Indicators...");
    screenshot(QStringLiteral("main-road-3-refreshing"));

    // Only the beginning of the message is fixed; more text follows the line break, so the whole
    // message is not compared.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return alert()->property("message").toString().startsWith("Indicators updated successfully. \n"); },
        20000))
        << alert()->property("message").toString().toStdString();
    EXPECT_FALSE(alert()->property("busy").toBool());
    EXPECT_EQ(alert()->property("leftButtonTitle").toString(), "OK");
    settle();
    // A smaller count shows that the refresh replaced the old indicators; merging the new ones
    // into them could not lower it.
    EXPECT_LT(indicators().count(), before);
    EXPECT_EQ(list()->property("count").toInt(), indicators().count());
    const QList<Row> shown = rows();
    ASSERT_EQ(shown.size(), indicators().count());
    for (qsizetype i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].title, indicators().indicators()[i]->title());
    screenshot(QStringLiteral("main-road-4-refreshed"));

    // OK closes the alert; the dashboard stays.
    tap("leftButton");
    EXPECT_FALSE(alert()->property("shown").toBool());
    EXPECT_EQ(viewManager()->currentViewName(), "HomeView");
}

TEST_F(MainRoadTest, SecondRunWithThePeerStoppedShowsTheStoredDashboardAndTheNotice)
{
    launch();
    waitForDashboard();
    // The titles are copied out here because the model they come from goes away with the app.
    QStringList firstTitles;
    for (const auto &i : indicators().indicators())
        firstTitles << i->title();
    // The first app must be gone before the second is launched; only what it stored remains.
    app.reset();

    stopPeer();
    launch();
    waitForDashboard();
    QStringList titles;
    // Read from the rows on screen, not from the model, so the stored indicators must have reached
    // the list in the same order as before.
    for (const Row &r : rows())
        titles << r.title;
    EXPECT_EQ(titles, firstTitles);
    // The notice fades in, so its text and visibility are checked once the fade has ended.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !app->popupView()->isFading(); }));
    EXPECT_EQ(app->popupView()->message(), "No network connection was found. Updates could not be downloaded");
    EXPECT_TRUE(app->popupView()->isVisible());
    screenshot(QStringLiteral("main-road-5-offline"));
}
