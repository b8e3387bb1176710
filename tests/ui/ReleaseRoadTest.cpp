/*
 * Follows one path through the application with real downloads from services running in the test
 * process: dashboard, calendar tab, a marked day, its first release, that indicator's schedule,
 * and the subscription. The fixture starts the services and points the deployment settings at them
 * before the test launches the application. Addresses that would be opened outside the application
 * are collected in a list and compared at the end.
 */
#include "SampleServices.h"
#include "ShellFixture.h"
#include "components/PopupView.h"
#include "events/NavigationEvent.h"
#include "model/IndicatorModel.h"
#include "model/ScheduleModel.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"

// The release screens against the in-process sample services: the downloaded calendars
// mark the month, a day lists its releases, and an indicator's schedule subscribes the
// device calendar with a network.
namespace {

class ReleaseRoadTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        peer = std::make_unique<SampleServices>();
        // The services must be running before their port and address are put into the settings
        // below.
        ASSERT_NE(peer->start(), 0);
        DeploymentSettings::override(QStringLiteral("sampleServicesPort"), QString::number(peer->port()));
        DeploymentSettings::override(QStringLiteral("agencyWebAddress"), peer->baseUrl());
        Device::instance().setUrlOpener([this](const QUrl &url) { opened << url; });
    }
    void TearDown() override
    {
        // A test that stops before the launch has no application to settle.
        if (app)
            settle();
        forgiveAnimationDriverNotice();
        ShellTest::TearDown();
    }

    void tapAt(QQuickItem *target)
    {
        ASSERT_TRUE(target);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
        settle();
    }
    QList<QQuickItem *> markedCells() const
    {
        QList<QQuickItem *> out;
        // The grid has 42 cells, six weeks of seven days; cells outside the month may be hidden
        // and are passed over.
        for (int i = 0; i < 42; ++i) {
            QQuickItem *cell = visualChild(item("calendarGrid"), QStringLiteral("day%1").arg(i));
            if (cell && cell->isVisible() && visualChild(cell, "marker")->isVisible())
                out << cell;
        }
        return out;
    }

    // Members are destroyed after TearDown, so the services outlive the shell that talks to them.
    std::unique_ptr<SampleServices> peer;
    QList<QUrl> opened;
};

} // namespace

TEST_F(ReleaseRoadTest, CalendarTabShowsTheSampleReleasesAndAScheduleSubscribes)
{
    launch();
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            // Three things must hold together: the dashboard is the current view, its transition
            // has ended, and the downloaded schedules have arrived.
            return viewManager()->currentView() == viewManager()->dashboard() && !viewManager()->isTransitionRunning()
                && app->context().beans().scheduleModel->hasSchedules();
        },
        20000));
    tap("scheduleBtn"); // the tab bar's Calendar
    ASSERT_EQ(viewManager()->currentViewName(), "ReleaseCalendar");

    // The sample calendars reach into the coming months; find a month with markers.
    QList<QQuickItem *> marked = markedCells();
    for (int step = 0; marked.isEmpty() && step < 3; ++step) {
        tap("nextArea");
        marked = markedCells();
    }
    ASSERT_FALSE(marked.isEmpty());
    tapAt(marked.first());
    QQuickItem *list = item("scheduleList");
    ASSERT_GT(list->property("count").toInt(), 0);
    QQuickItem *row = nullptr;
    // itemAtIndex gives null for a row the list has not created, hence the check before the row is
    // used.
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 0));
    ASSERT_TRUE(row);
    // Read before the tap, which leaves the screen this row belongs to.
    const QString title = row->findChild<QQuickItem *>("titleField")->property("text").toString();
    EXPECT_FALSE(title.isEmpty());
    tapAt(row);
    ASSERT_EQ(viewManager()->currentViewName(), "IndicatorReleaseSchedule");
    EXPECT_EQ(item("indicatorTitle")->property("text").toString(), title);

    const auto indicator
        = app->context().beans().indicatorModel->getIndicatorByDbId(viewManager()->currentView()->data().toInt());
    ASSERT_TRUE(indicator);
    ASSERT_TRUE(indicator->iCalFile().startsWith("http://"));
    // Whether there is a network becomes known some time after the launch, and the subscription is
    // opened only with one.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return app->context().beans().applicationController->isNetworkAvailable(); }, 20000));
    tap("addToCalendar");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), "webcal://" + indicator->iCalFile().mid(7));
    EXPECT_EQ(opened[0].scheme(), "webcal");
}
