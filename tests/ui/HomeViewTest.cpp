/*
 * Runs the dashboard inside the whole window on 30 stored indicators, without a network, and
 * checks its list, its taps and what happens on each show. The fixture writes the store before the
 * launch and afterwards records each request for the detail view. Tests change the data through
 * the indicator model or send navigation events, let the window settle and compare the rows with
 * the model. The last test needs no window and calls the presentation model directly.
 */
#include "LogCapture.h"
#include "ShellFixture.h"
#include "components/PopupView.h"
#include "events/NavigationEvent.h"
#include "events/PopupAlertEvent.h"
#include "model/IndicatorModel.h"
#include "presentation/HomePresentationModel.h"
#include "vo/PopupAlertVO.h"

#include <QElapsedTimer>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QWheelEvent>
#include <algorithm>

// The dashboard in the whole window, fed straight through the indicator model.
namespace {

class HomeViewTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Stored indicators and no network: start-up shows them without downloading.
        goOffline();
        // An ASSERT inside the lambda leaves only the lambda; the surrounding macro is what stops
        // SetUp() when the write fails.
        ASSERT_NO_FATAL_FAILURE(writeStore([](DBDelegate &store) {
            QList<QSharedPointer<IndicatorVO>> list;
            for (int i = 1; i <= 30; ++i) {
                auto vo = QSharedPointer<IndicatorVO>::create();
                vo->setDbId(i);
                vo->setTitle(QStringLiteral("Indicator %1").arg(i));
                vo->setRateChange("1.5");
                vo->setPercentChange("0.2");
                vo->setPercentChangeUnit("PCT");
                // Each record is one second newer than the one before, which puts Indicator 30 at
                // the top of the list.
                vo->setPubDate(QDateTime::fromMSecsSinceEpoch(1378000000000 + i * 1000));
                list.append(vo);
            }
            ASSERT_TRUE(store.replaceAll(list));
        }));
        ASSERT_NO_FATAL_FAILURE(launchToDashboard());
        // The cast relies on this event type being sent as a NavigationEvent.
        bus().addEventListener(NavigationEvent::NAVIGATE_TO_INDICATOR_DETAIL,
            [this](const Event &e) { requests.append(static_cast<const NavigationEvent &>(e)); });
    }
    void TearDown() override
    {
        settle();
        forgiveAnimationDriverNotice();
        ShellTest::TearDown();
    }

    // Looked up anew on each call, because returning from another screen can create a new
    // dashboard with its own list.
    QQuickItem *list() const { return item("indicatorList"); }
    QQuickItem *rowAt(int index) const
    {
        // Stays null if the list has no item for this index, for example for a row far off screen.
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(list(), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, index));
        return row;
    }
    // One notch of the mouse wheel over the list (negative: towards the end).
    void wheel(int notches)
    {
        const QPointF at = list()->mapToScene(QPointF(list()->width() / 2, list()->height() / 2));
        // An angle of 120 stands for one notch in Qt, so -1 sends -120 and scrolls towards the
        // end.
        QWheelEvent event(at, window()->mapToGlobal(at), {}, QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        // The list reads its speed from the events' times, as from a real mouse.
        static QElapsedTimer clock;
        // The clock is shared by all calls in the process, so the times of successive events never
        // run backwards.
        if (!clock.isValid())
            clock.start();
        event.setTimestamp(clock.elapsed());
        QGuiApplication::sendEvent(window(), &event);
    }
    // The rows on screen, top to bottom, show the model's indicators in its order.
    void expectRowsInModelOrder()
    {
        // The content item can hold other children and hidden rows waiting for reuse, so only
        // visible renderers that overlap the viewport count. With contentY 0 and a height of 500,
        // a row at 480 is taken and one at 500 is not.
        const auto *content = list()->property("contentItem").value<QQuickItem *>();
        const qreal top = list()->property("contentY").toReal();
        QList<QQuickItem *> shown;
        for (QQuickItem *child : content->childItems()) {
            if (child->inherits("BaseRenderer") && child->isVisible() && child->y() + child->height() > top
                && child->y() < top + list()->height())
                shown.append(child);
        }
        // The order of the child items need not be their order on screen.
        std::sort(shown.begin(), shown.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        ASSERT_GE(shown.size(), 5);
        const auto &indicators = beans().indicatorModel->indicators();
        // Row i is compared with indicator i, so the list must be at its top when this is called.
        for (int i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(
                shown[i]->findChild<QQuickItem *>("titleField")->property("text").toString(), indicators.at(i)->title())
                << "row " << i;
            // Equal titles are not enough: the row must hold the model's present record and not an
            // earlier one.
            EXPECT_EQ(shown[i]->property("rowData").value<QObject *>(), indicators.at(i).get()) << "row " << i;
        }
    }
    // Notch after notch, each once the list has come to rest, until it reports `edge`.
    bool wheelUntil(int notches, const char *edge)
    {
        // Gives up after 200 notches, or when the list does not come to rest within 30 seconds.
        // The result then tells whether the edge was reached.
        for (int i = 0; i < 200 && !list()->property(edge).toBool(); ++i) {
            wheel(notches);
            if (!QTest::qWaitFor([this] { return !list()->property("moving").toBool(); }, 30000))
                return false;
        }
        return list()->property(edge).toBool();
    }
    void go(const QString &type, const QString &transition = NavigationEvent::TRANSITION_NEXT)
    {
        bus().dispatchEvent(NavigationEvent(type, {}, transition));
        settle();
    }

    QList<NavigationEvent> requests;
};
} // namespace

TEST_F(HomeViewTest, ShowsTheIndicatorModelsListInItsOrder)
{
    ASSERT_EQ(viewManager()->currentViewName(), "HomeView");
    EXPECT_EQ(list()->property("count").toInt(), 30);
    QQuickItem *first = rowAt(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->findChild<QQuickItem *>("titleField")->property("text").toString(), "Indicator 30");

    // A new order and a replaced list reach the rows at once.
    beans().indicatorModel->updateIndicatorOrder(true); // ordinals none: list order kept
    auto only = QSharedPointer<IndicatorVO>::create();
    only->setDbId(3);
    only->setTitle("Only one");
    beans().indicatorModel->saveIndicatorsToDatabase(IndicatorModel::IndicatorList {only});
    // Lets queued updates reach the list before its rows are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(list()->property("count").toInt(), 1);
    EXPECT_EQ(rowAt(0)->findChild<QQuickItem *>("titleField")->property("text").toString(), "Only one");
}

TEST_F(HomeViewTest, ATapAsksForTheDetailOfThatIndicator)
{
    QQuickItem *row = rowAt(1);
    ASSERT_TRUE(row);
    const QPointF centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
    QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
    settle();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].transition, NavigationEvent::TRANSITION_NEXT);
    // Compares addresses: the event carries the model's own record, and the detail view receives
    // the same one.
    EXPECT_EQ(requests[0].data.value<QObject *>(), beans().indicatorModel->indicators().at(1).get());
    EXPECT_EQ(viewManager()->currentViewName(), "IndicatorDetailView");
    EXPECT_EQ(
        viewManager()->currentView()->data().value<QObject *>(), beans().indicatorModel->indicators().at(1).get());
}

TEST_F(HomeViewTest, ATapBelowTheRowsDoesNothing)
{
    // A single row leaves the lower part of the list empty, so a click 5 units above the bottom
    // edge hits no row.
    auto one = QSharedPointer<IndicatorVO>::create();
    one->setDbId(1);
    beans().indicatorModel->saveIndicatorsToDatabase(IndicatorModel::IndicatorList {one});
    QCoreApplication::processEvents();
    const QPointF low = list()->mapToScene(QPointF(list()->width() / 2, list()->height() - 5));
    QTest::mouseClick(window(), Qt::LeftButton, {}, low.toPoint());
    settle();
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_EQ(viewManager()->currentViewName(), "HomeView");
}

TEST_F(HomeViewTest, EveryShowScrollsToTheTopHidesTheAlertAndWritesEveryIndicator)
{
    SimpleView *dashboard = viewManager()->dashboard();
    auto *firstModel = QQmlProperty::read(dashboard, "model").value<HomePresentationModel *>();
    ASSERT_TRUE(firstModel);
    list()->setProperty("contentY", 600);
    // Makes sure the list has really moved, or the return to the top would prove nothing.
    ASSERT_GT(list()->property("contentY").toReal(), 0);

    bus().dispatchEvent(PopupAlertEvent(
        PopupAlertEvent::SHOW_POPUP_ALERT_WITH_LOADER, QSharedPointer<PopupAlertVO>::create("Updating Indicators...")));
    auto *alert = item("popupAlert")->property("controller").value<QObject *>();
    ASSERT_TRUE(alert->property("shown").toBool());
    // Changes the record in memory only. Reading the new title back from the database later shows
    // that the show wrote it.
    beans().indicatorModel->indicators().at(0)->setTitle("Renamed");

    LogCapture log;
    go(NavigationEvent::NAVIGATE_HOME);
    EXPECT_EQ(viewManager()->dashboard(), dashboard); // the same instance
    EXPECT_EQ(viewManager()->historyKinds(), QStringList {"HomeView"});
    // The top of a list view is originY, which need not be 0.
    EXPECT_EQ(list()->property("contentY").toReal(), list()->property("originY").toReal());
    EXPECT_FALSE(alert->property("shown").toBool());
    EXPECT_EQ(log.count("updateAllIndicators "), 1);
    EXPECT_EQ(
        beans().databaseProxy->load<IndicatorVO>(beans().indicatorModel->indicators().at(0)->id())->title(), "Renamed");
    auto *secondModel = QQmlProperty::read(dashboard, "model").value<HomePresentationModel *>();
    EXPECT_NE(secondModel, nullptr);
    // The first model may be gone by now, so only its address is used.
    EXPECT_NE(secondModel, firstModel); // a new presentation model for every show

    // Back to the dashboard from another screen: a new dashboard, at the top, written again.
    go(NavigationEvent::NAVIGATE_ABOUT);
    go(NavigationEvent::NAVIGATE_BACK);
    EXPECT_EQ(viewManager()->currentViewName(), "HomeView");
    // Going home from the dashboard kept the instance, but coming back from another screen builds
    // a new one.
    EXPECT_NE(viewManager()->currentView(), dashboard);
    EXPECT_EQ(log.count("updateAllIndicators "), 2);
    EXPECT_EQ(item("indicatorList")->property("contentY").toReal(), 0);
}

TEST_F(HomeViewTest, AfterScrollingToTheEndAndBackAndAnotherTabEveryVisibleRowShowsItsIndicator)
{
    // As a user does it: the wheel to the last row and back to the first, then a tab away
    // and the Indicators tab again (the re-used dashboard with its recycled rows).
    ASSERT_TRUE(wheelUntil(-1, "atYEnd"));
    // Travelling to the end and back makes the list reuse its rows, which could then keep the data
    // of another indicator.
    ASSERT_TRUE(wheelUntil(1, "atYBeginning"));
    tap("settingsBtn");
    ASSERT_EQ(viewManager()->currentViewName(), "SettingsView");
    tap("homeBtn");
    // A tab change, unlike going back, must bring up the same dashboard again.
    ASSERT_EQ(viewManager()->currentView(), viewManager()->dashboard());
    QCoreApplication::processEvents();

    expectRowsInModelOrder();

    // The same after a refresh that replaced every record while rows lay in the pool.
    ASSERT_TRUE(wheelUntil(-1, "atYEnd"));
    ASSERT_TRUE(wheelUntil(1, "atYBeginning"));
    IndicatorModel::IndicatorList fresh;
    for (int i = 1; i <= 30; ++i) {
        auto vo = QSharedPointer<IndicatorVO>::create();
        // Ids 101 to 130 match none of the stored records, so the whole list is replaced. The
        // dates now fall as i grows, which makes Fresh 1 the newest.
        vo->setDbId(100 + i);
        vo->setTitle(QStringLiteral("Fresh %1").arg(i));
        vo->setPubDate(QDateTime::fromMSecsSinceEpoch(1378000000000 - i * 1000));
        fresh.append(vo);
    }
    beans().indicatorModel->saveIndicatorsToDatabase(fresh);
    QCoreApplication::processEvents();
    expectRowsInModelOrder();
}

TEST(HomePresentationModel, TapsWithoutAnIndicatorOrAfterTearDownSendNothing)
{
    EventDispatcher bus;
    DBDelegate store(bus);
    IndicatorModel indicators(store);
    // Declared last because it uses the bus and the indicators, which must outlive it.
    HomePresentationModel model(bus, indicators);
    QList<QVariant> sent;
    bus.addEventListener(NavigationEvent::NAVIGATE_TO_INDICATOR_DETAIL,
        [&](const Event &e) { sent.append(static_cast<const NavigationEvent &>(e).data); });
    IndicatorVO vo;
    QObject notAnIndicator;
    // Neither null nor an object of another type may lead to a request.
    model.indicatorList_clickHandler(nullptr);
    model.indicatorList_clickHandler(&notAnIndicator);
    EXPECT_TRUE(sent.isEmpty());
    model.indicatorList_clickHandler(&vo);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value<QObject *>(), &vo);
    model.destroy();
    model.indicatorList_clickHandler(&vo);
    // The count stays at 1, so the tap after destroy() sent nothing.
    EXPECT_EQ(sent.size(), 1);
}
