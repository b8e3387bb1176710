/*
 * Checks which release dates the calendar and an indicator's schedule show, how they answer taps
 * and drags, and what their rows say. The window tests fix the clock, go offline and fill the
 * store before they launch, so the screens work from stored data. Listeners on the bus collect the
 * requests that taps give rise to, for the tests to compare. The model tests further down build
 * the presentation models straight on a temporary store, without a window. Both groups start from
 * the same six releases.
 */
#include "../core/TimeZoneGuard.h"
#include "ShellFixture.h"
#include "components/PopupView.h"
#include "events/CalendarEvent.h"
#include "events/NavigationEvent.h"
#include "model/IndicatorModel.h"
#include "model/ScheduleModel.h"
#include "model/proxies/DBDelegate.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "presentation/IndicatorReleaseSchedulePresentationModel.h"
#include "presentation/ReleaseCalendarPresentationModel.h"
#include "renderers/ReleaseRowValues.h"

#include <QJSEngine>
#include <QPointer>
#include <QQmlProperty>

// The release calendar and an indicator's release schedule in the whole window, from
// stored indicators and release dates, offline; and their presentation models alone.
namespace {

QDateTime local(int y, int m, int d, int h = 0, int min = 0)
{
    // Without a time zone argument the date is in local time, so expected texts hold in whatever
    // zone the test runs.
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

QSharedPointer<ScheduleVO> release(int dbId, const QDateTime &when, int periodCovered, const QString &slot)
{
    auto vo = QSharedPointer<ScheduleVO>::create();
    vo->setDbId(dbId);
    vo->setReleaseDate(when);
    vo->setPeriodCovered(periodCovered);
    vo->setTimeSlotName(slot);
    return vo;
}

// An empty calendar address stands for an indicator that offers no subscription; the tests use
// that for indicators 2 and 3.
QSharedPointer<IndicatorVO> indicator(int dbId, const QString &title, const QString &iCalFile = {})
{
    auto vo = QSharedPointer<IndicatorVO>::create();
    vo->setDbId(dbId);
    vo->setTitle(title);
    vo->setICalFile(iCalFile);
    vo->setPubDate(local(2014, 1, 10, 8, 30));
    return vo;
}

// The stored release list, in this order.
ScheduleModel::ScheduleList storedReleases()
{
    // The order is not by date: 14 March stands before 28 February, and at 8:30 on 14 February
    // indicator 2 comes before indicator 1. Tests expect rows in this order, so moving an entry
    // changes their results.
    return {
        release(1, local(2014, 2, 1, 8, 30), 1, "December 2013"), // past
        release(2, local(2014, 2, 14, 8, 30), 3, "Quarter 4 2013"),
        release(1, local(2014, 2, 14, 8, 30), 1, "January 2014"),
        release(99, local(2014, 2, 14, 12, 0), 0, ""), // an indicator that is no longer held
        release(1, local(2014, 3, 14, 8, 30), 1, "February 2014"),
        release(3, local(2014, 2, 28, 23, 30), -1, "January 2014"),
    };
}

class ReleaseScreensTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // One minute before the 8:30 releases of that day. A schedule lists only releases after
        // now, so these still count as coming while the one of 1 February is past.
        Clock::setFixed(local(2014, 2, 14, 8, 29));
        // No network: start-up shows the stored data without downloading.
        goOffline();
        // An assertion inside the lambda leaves only the lambda; the outer macro makes SetUp stop
        // as well. The store is filled before the launch so that start-up finds the data.
        ASSERT_NO_FATAL_FAILURE(writeStore([](DBDelegate &store) {
            ASSERT_TRUE(store.replaceAll(QList<QSharedPointer<IndicatorVO>> {
                indicator(1, "Indicator 1", "http://127.0.0.1:9/calendars/http-feeds/1.ics"),
                indicator(2, "Indicator 2"), indicator(3, "Indicator 3")}));
            ASSERT_TRUE(store.replaceAll(storedReleases()));
        }));
        ASSERT_NO_FATAL_FAILURE(launchToDashboard());
        // This listener only records. The application handles the same event itself, so a test can
        // check both the request and the screen that opens.
        bus().addEventListener(NavigationEvent::NAVIGATE_TO_INDICATOR_SCHEDULE,
            [this](const Event &e) { requests.append(static_cast<const NavigationEvent &>(e).data); });
        // Keeps a plain pointer to the release and does not own it; it can be used while the
        // release itself is still held.
        bus().addEventListener(CalendarEvent::ADD_EVENT, [this](const Event &e) {
            addEvents.append(static_cast<const CalendarEvent &>(e).data.value<QObject *>());
        });
    }
    void TearDown() override
    {
        settle();
        forgiveAnimationDriverNotice();
        ShellTest::TearDown();
    }

    void go(const QString &type, const QVariant &data = {})
    {
        // Settling afterwards lets the new screen be read as soon as this returns.
        bus().dispatchEvent(NavigationEvent(type, data));
        settle();
    }
    QQuickItem *child(QQuickItem *from, const char *name) const { return from->findChild<QQuickItem *>(name); }
    // The named child must exist, as the result of the search is used unchecked.
    QString text(QQuickItem *from, const char *name) const { return child(from, name)->property("text").toString(); }
    QQuickItem *list() const { return item("scheduleList"); }
    QQuickItem *rowAt(int index) const
    {
        QQuickItem *row = nullptr;
        // Null for a row that the list has not created. The helpers that collect row texts use the
        // result directly, so they suit lists short enough to have all their rows created.
        QMetaObject::invokeMethod(list(), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, index));
        return row;
    }
    int rowCount() const { return list()->property("count").toInt(); }
    // Each row's texts joined by " | ".
    QStringList calendarRows() const
    {
        QStringList out;
        for (int i = 0; i < rowCount(); ++i) {
            QQuickItem *row = rowAt(i);
            out << text(row, "titleField") + " | " + text(row, "releaseDateField") + " | "
                    + text(row, "releasePeriodField");
        }
        return out;
    }
    QStringList scheduleRows() const
    {
        QStringList out;
        for (int i = 0; i < rowCount(); ++i) {
            QQuickItem *row = rowAt(i);
            QQuickItem *slot = child(row, "timeSlotField");
            // A hidden period is written as "-", which keeps it apart from one that is shown but
            // empty.
            out << text(row, "dateField") + " | " + (slot->isVisible() ? slot->property("text").toString() : "-");
        }
        return out;
    }
    // A finger pressed on the middle of an item and moved up by `distance` in small steps.
    void dragUp(QQuickItem *item, int distance)
    {
        const QPoint start = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mousePress(window(), Qt::LeftButton, {}, start);
        // Small steps with a pause let the list see a moving finger and take the gesture over as a
        // drag. A distance of 100 gives 20 moves, the last at the full distance.
        for (int dy = 5; dy <= distance; dy += 5)
            QTest::mouseMove(window(), start - QPoint(0, dy), 10);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, start - QPoint(0, distance), 10);
        settle();
    }
    // The part of the window where the day list shows its rows.
    QRectF shownRect() const
    {
        QQuickItem *view = viewManager()->currentView();
        // The list may reach beyond the visible part of a scrolling screen, so its rectangle is
        // cut to that of the view.
        return view->mapRectToScene(QRectF(0, 0, view->width(), view->height()))
            .intersected(list()->mapRectToScene(QRectF(0, 0, list()->width(), list()->height())));
    }
    QQuickItem *dayCell(int index) const
    {
        // The index counts cells of the grid, not days. In February and March 2014 the first day
        // is cell 6, so a day's cell is the day plus 5.
        return visualChild(item("calendarGrid"), QStringLiteral("day%1").arg(index));
    }
    void tapDay(int index)
    {
        QQuickItem *cell = dayCell(index);
        // Leaves only this helper when the cell is missing; the test then goes on with the failure
        // recorded.
        ASSERT_TRUE(cell) << index;
        const QPointF centre = cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
        settle();
    }
    QList<int> markedDays() const
    {
        QList<int> out;
        for (int i = 0; i < 42; ++i)
            if (child(dayCell(i), "marker")->isVisible())
                out << text(dayCell(i), "dateLabel").toInt();
        return out;
    }

    QList<QVariant> requests;
    QList<QObject *> addEvents;
};

} // namespace

// February 2014 begins on a Saturday: the 1st is cell 6, the 14th cell 19, the 28th cell 33.
TEST_F(ReleaseScreensTest, CalendarOpensOnTodaysReleasesAndFollowsTheTappedDay)
{
    go(NavigationEvent::NAVIGATE_SCHEDULE);
    ASSERT_EQ(viewManager()->currentViewName(), "ReleaseCalendar");
    EXPECT_EQ(text(item("calendarHeader"), "monthTitle"), "February 2014");
    // The opening month has no way back: the arrow appears only after moving on to a later month.
    EXPECT_FALSE(item("lastArrow")->isVisible());
    EXPECT_EQ(markedDays(), QList<int>({1, 14, 28}));
    // The rows keep the stored order. The last release belongs to indicator 99, which is not in
    // the store, and has no period name, so only its date is filled in.
    EXPECT_EQ(calendarRows(),
        QStringList({"Indicator 2 | Feb 14, 2014, 8:30 AM | Quarter 4 2013 Report",
            "Indicator 1 | Feb 14, 2014, 8:30 AM | January 2014 Report", " | Feb 14, 2014, 12:00 PM | "}));
    screenshot("ReleaseCalendar");

    // A day without releases empties the list; the 23:30 release is listed on its own day.
    tapDay(10);
    EXPECT_EQ(rowCount(), 0);
    tapDay(33);
    EXPECT_EQ(calendarRows(), QStringList({"Indicator 3 | Feb 28, 2014, 11:30 PM | January 2014 Report"}));
    // A blank cell takes no tap.
    tapDay(0);
    // The tap on the blank cell changed nothing, so the one row of 28 February is still there.
    EXPECT_EQ(rowCount(), 1);

    // The next month keeps the list; its own markers show; the previous arrow appears.
    tap("nextArea");
    EXPECT_EQ(text(item("calendarHeader"), "monthTitle"), "March 2014");
    EXPECT_TRUE(item("lastArrow")->isVisible());
    EXPECT_EQ(markedDays(), QList<int>({14}));
    // Still the release of 28 February, although March is now on screen; turning the page selects
    // no day.
    EXPECT_EQ(rowCount(), 1);
    tap("previousArea");
    EXPECT_EQ(text(item("calendarHeader"), "monthTitle"), "February 2014");
    EXPECT_FALSE(item("lastArrow")->isVisible());
    // Cell 33 is 28 February again after the way back, and it is still the selected day.
    EXPECT_TRUE(dayCell(33)->property("day").value<QObject *>()->property("selected").toBool());

    // A replaced release list moves the markers at once.
    beans().scheduleModel->saveSchedules(ScheduleModel::ScheduleList {release(2, local(2014, 2, 20, 8, 30), 1, "")});
    QCoreApplication::processEvents();
    EXPECT_EQ(markedDays(), QList<int>({20}));
}

// In a zone away from universal time the store gives the release dates back in universal
// time, on another day for some of them (8:30 on 14 February in Tokyo is 23:30 on the 13th):
// every day the calendar marks lists its releases when it is tapped.
class ReleaseScreensInZoneTest : public ReleaseScreensTest, public ::testing::WithParamInterface<const char *>
{
protected:
    void SetUp() override
    {
        // Set before the base fixture runs, because the fixed clock, the stored dates and the
        // launched application must all use this zone.
        zone = std::make_unique<TimeZoneGuard>(GetParam());
        ReleaseScreensTest::SetUp();
    }
    void TearDown() override
    {
        ReleaseScreensTest::TearDown();
        // Given back last, so that the application is also closed in the zone it ran in.
        zone.reset();
    }
    std::unique_ptr<TimeZoneGuard> zone;
};

TEST_P(ReleaseScreensInZoneTest, ADayMarkedInTheCalendarListsItsReleasesWhenTapped)
{
    // If the dates came back in local time, the conversion this test is about would not take
    // place.
    ASSERT_EQ(beans().scheduleModel->schedules().first()->releaseDate().timeSpec(), Qt::UTC) << "as stored";
    go(NavigationEvent::NAVIGATE_SCHEDULE);
    // Days are judged in local time. In Los Angeles 23:30 on 28 February is 7:30 on 1 March in
    // universal time, and still the marker belongs on the 28th.
    EXPECT_EQ(markedDays(), QList<int>({1, 14, 28}));
    const QStringList expected[] = {
        {"Indicator 1 | Feb 1, 2014, 8:30 AM | December 2013 Report"},
        {"Indicator 2 | Feb 14, 2014, 8:30 AM | Quarter 4 2013 Report",
            "Indicator 1 | Feb 14, 2014, 8:30 AM | January 2014 Report", " | Feb 14, 2014, 12:00 PM | "},
        {"Indicator 3 | Feb 28, 2014, 11:30 PM | January 2014 Report"},
    };
    const int cells[] = {6, 19, 33};
    for (int i = 0; i < 3; ++i) {
        // Emptying the list first makes sure that the rows read next come from the tap that
        // follows.
        tapDay(10); // a day without releases first
        ASSERT_EQ(rowCount(), 0);
        tapDay(cells[i]);
        EXPECT_EQ(calendarRows(), expected[i]) << "cell " << cells[i];
    }
}

// Test names may not contain a slash, so only the last part is used: "Asia/Tokyo" becomes "Tokyo".
INSTANTIATE_TEST_SUITE_P(EastAndWest, ReleaseScreensInZoneTest, ::testing::Values("Asia/Tokyo", "America/Los_Angeles"),
    [](const auto &info) { return QString::fromLatin1(info.param).split('/').last().toStdString(); });

// March 2014 begins on a Saturday and has 31 days: six rows. Under them a day with three
// releases still shows two whole rows, the screen scrolled to its end where it scrolls.
TEST_F(ReleaseScreensTest, UnderASixRowMonthTheDayListShowsTwoWholeRows)
{
    beans().scheduleModel->saveSchedules(ScheduleModel::ScheduleList {release(1, local(2014, 3, 14, 8, 30), 1, "a"),
        release(2, local(2014, 3, 14, 10, 0), 3, "b"), release(3, local(2014, 3, 14, 12, 0), -1, "c")});
    go(NavigationEvent::NAVIGATE_SCHEDULE);
    tap("nextArea");
    ASSERT_EQ(text(item("calendarHeader"), "monthTitle"), "March 2014");
    // With the 1st in cell 6, the 31st falls in cell 36, which lies in the sixth row, cells 35 to
    // 41.
    ASSERT_TRUE(dayCell(41)->isVisible()) << "six rows";
    // February 2014 has 28 days, so the 14th of March falls in cell 19 just as the 14th of
    // February does.
    tapDay(19);
    ASSERT_EQ(rowCount(), 3);
    if (QQuickItem *screenScroller = item("screenScroller")) {
        // The end of the scroll range is the content's height less the visible height; where the
        // content is shorter, the limit of 0 prevents a negative position.
        screenScroller->setProperty(
            "contentY", std::max(0.0, screenScroller->property("contentHeight").toReal() - screenScroller->height()));
        settle();
    }
    const QRectF shown = shownRect();
    for (int i = 0; i < 2; ++i) {
        QQuickItem *row = rowAt(i);
        ASSERT_TRUE(row) << i;
        const QRectF box = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        // The whole row must lie inside the visible part; one cut off at an edge fails.
        EXPECT_TRUE(shown.contains(box)) << "row " << i << " " << box.top() << ".." << box.bottom() << " in "
                                         << shown.top() << ".." << shown.bottom();
    }
    screenshot("ReleaseCalendar-six-rows");

    // A drag on the rows brings the third one into view.
    dragUp(rowAt(1), 150);
    QQuickItem *third = rowAt(2);
    ASSERT_TRUE(third);
    const QRectF box = third->mapRectToScene(QRectF(0, 0, third->width(), third->height()));
    EXPECT_TRUE(shownRect().contains(box)) << box.top() << ".." << box.bottom();
    // The drag began and ended over the day list and still was not taken as a tap on a release.
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(ReleaseScreensTest, ATapOnAReleaseOpensItsIndicatorsSchedule)
{
    go(NavigationEvent::NAVIGATE_SCHEDULE);
    tapDay(6); // 1 February: one release
    ASSERT_EQ(rowCount(), 1);
    // Below the rows: nothing.
    const QPointF low = list()->mapToScene(QPointF(list()->width() / 2, list()->height() - 5));
    QTest::mouseClick(window(), Qt::LeftButton, {}, low.toPoint());
    settle();
    EXPECT_TRUE(requests.isEmpty());

    tapDay(19);
    ASSERT_EQ(rowCount(), 3);
    QQuickItem *row = rowAt(1);
    const QPoint centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();

    // The press colour lasts until the pointer is released, wherever it has gone; a release
    // outside the row opens nothing.
    auto colour
        = [row] { return row->findChild<QQuickItem *>("background")->property("color").value<QColor>().name(); };
    const QString up = colour();
    QTest::mousePress(window(), Qt::LeftButton, {}, centre);
    const QString down = colour();
    EXPECT_NE(down, up);
    // The first point is 40 pixels to the right at the same height as the press, the second above
    // the list.
    for (const QPoint away : {centre + QPoint(40, 0), QPoint(centre.x() + 40, int(list()->y()) - 60)}) {
        QTest::mouseMove(window(), away);
        EXPECT_EQ(colour(), down) << away.x() << "," << away.y();
    }
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(centre.x() + 40, int(list()->y()) - 60));
    settle();
    EXPECT_EQ(colour(), up);
    EXPECT_TRUE(requests.isEmpty());

    QTest::mouseClick(window(), Qt::LeftButton, {}, centre);
    settle();
    // Exactly one request, so neither the tap below the rows nor the press released elsewhere left
    // one behind.
    ASSERT_EQ(requests.size(), 1);
    // Row 1 is the second of the three releases of that day, the one of indicator 1.
    EXPECT_EQ(requests[0], QVariant(1));
    ASSERT_EQ(viewManager()->currentViewName(), "IndicatorReleaseSchedule");
    EXPECT_EQ(text(item("headerGroup"), "indicatorTitle"), "Indicator 1");
    // The 1 February release of this indicator is missing because it is past; the one of 14
    // February is due in a minute and still listed.
    EXPECT_EQ(scheduleRows(), QStringList({"02/14/14 | January 2014", "03/14/14 | February 2014"}));
}

TEST_F(ReleaseScreensTest, ADragThatStartsOnARowScrollsTheList)
{
    ScheduleModel::ScheduleList many;
    // Twenty releases from 8:00 to 8:19 on the fixed day, which the calendar opens on, so no tap
    // is needed and the list is longer than its space.
    for (int minute = 0; minute < 20; ++minute)
        many << release(1, local(2014, 2, 14, 8, minute), 1, "");
    beans().scheduleModel->saveSchedules(many);
    go(NavigationEvent::NAVIGATE_SCHEDULE);
    ASSERT_EQ(rowCount(), 20);
    QQuickItem *row = rowAt(1);
    dragUp(row, 100);
    EXPECT_GT(list()->property("contentY").toReal(), 0);
    // Once the list takes the drag over, the row must give up its press colour even though the
    // button was not released on it.
    EXPECT_EQ(row->findChild<QQuickItem *>("background")->property("color").value<QColor>().name(), "#ffffff");
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(ReleaseScreensTest, ScheduleOffersTheCalendarSubscriptionAndReportsAMissingNetwork)
{
    QList<QUrl> opened;
    Device::instance().setUrlOpener([&opened](const QUrl &url) { opened << url; });
    go(NavigationEvent::NAVIGATE_TO_INDICATOR_SCHEDULE, 1);
    ASSERT_EQ(viewManager()->currentViewName(), "IndicatorReleaseSchedule");
    EXPECT_EQ(scheduleRows(), QStringList({"02/14/14 | January 2014", "03/14/14 | February 2014"}));
    ASSERT_TRUE(item("addToCalendar")->isVisible());
    // Off Android the subscription picture is offered and the icons in the rows are hidden; the
    // Android test below finds the reverse.
    EXPECT_FALSE(child(rowAt(0), "calendarIcon")->isVisible());
    screenshot("IndicatorReleaseSchedule");

    tap("addToCalendar");
    // Without a network no address is handed out; the overlay tells the user instead.
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(app->popupView()->message(), "Network unavailable. Check your connection and try again");

    // A quarterly and a "bea" indicator: the covered period shows only above 0.
    app->close();
    go(NavigationEvent::NAVIGATE_HOME); // a schedule is not opened over another one
    go(NavigationEvent::NAVIGATE_TO_INDICATOR_SCHEDULE, 3);
    // This release is stored with the name "January 2014" but a covered period of -1, so the name
    // is hidden and the helper writes "-".
    EXPECT_EQ(scheduleRows(), QStringList({"02/28/14 | -"}));
    EXPECT_FALSE(item("addToCalendar")->isVisible()); // no calendar address
    go(NavigationEvent::NAVIGATE_HOME);
    go(NavigationEvent::NAVIGATE_TO_INDICATOR_SCHEDULE, 2);
    // A covered period of 3 is above 0, so the name is shown.
    EXPECT_EQ(scheduleRows(), QStringList({"02/14/14 | Quarter 4 2013"}));

    // An indicator that is no longer held: no title, no picture, its stored future releases.
    go(NavigationEvent::NAVIGATE_HOME);
    go(NavigationEvent::NAVIGATE_TO_INDICATOR_SCHEDULE, 99);
    EXPECT_EQ(text(item("headerGroup"), "indicatorTitle"), "");
    EXPECT_FALSE(item("addToCalendar")->isVisible());
    // Release 99 has a covered period of 0, which does not count as above 0.
    EXPECT_EQ(scheduleRows(), QStringList({"02/14/14 | -"}));
}

TEST_F(ReleaseScreensTest, OnAndroidEachReleaseRowAddsItsEvent)
{
    // Set before the schedule opens, so that its model finds the Android text when it is made.
    Device::instance().setPlatformVersion("AND 11,0");
    go(NavigationEvent::NAVIGATE_TO_INDICATOR_SCHEDULE, 1);
    EXPECT_FALSE(item("addToCalendar")->isVisible());
    ASSERT_EQ(rowCount(), 2);
    // Row 1 is the release of 14 March, as the one of 1 February is past and 14 February takes row
    // 0.
    QQuickItem *icon = child(rowAt(1), "calendarIcon");
    ASSERT_TRUE(icon->isVisible());
    const QPointF centre = icon->mapToScene(QPointF(icon->width() / 2, icon->height() / 2));
    QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
    settle();
    ASSERT_EQ(addEvents.size(), 1);
    // The event carries a plain QObject; the cast shows that it is the release record itself and
    // not a wrapper around it.
    auto *added = qobject_cast<ScheduleVO *>(addEvents[0]);
    ASSERT_TRUE(added);
    // QDateTime compares the moment, so a date held in universal time equals the same moment in
    // local time.
    EXPECT_EQ(added->releaseDate(), local(2014, 3, 14, 8, 30));
    EXPECT_EQ(added->dbId(), 1);
}

// The presentation models and row texts on their own.
namespace {
class ReleaseModelsTest : public TempStorageTest
{
protected:
    void SetUp() override
    {
        TempStorageTest::SetUp();
        // The store needs its database before the two models save into it.
        store.initWithDatabase("Brevanta.db");
        indicators.saveIndicatorsToDatabase(IndicatorModel::IndicatorList {
            indicator(1, "Indicator 1", "http://127.0.0.1/calendars/1.ics"), indicator(2, "Indicator 2")});
        schedules.saveSchedules(storedReleases());
    }
    // The order of these members matters: the store is built on the bus and both models on the
    // store, and members are constructed in the order they are declared.
    EventDispatcher bus;
    DBDelegate store {bus};
    IndicatorModel indicators {store};
    ScheduleModel schedules {store};
};

QStringList slotNames(const ScheduleListModel &list)
{
    QStringList out;
    for (const auto &vo : list.list())
        out << QStringLiteral("%1 %2").arg(vo->dbId()).arg(vo->timeSlotName());
    return out;
}
} // namespace

TEST_F(ReleaseModelsTest, DayListKeepsTheSharedOrderAndFollowsReplacements)
{
    ReleaseCalendarPresentationModel model(bus, schedules, indicators);
    EXPECT_EQ(model.allSchedules()->count(), 6);
    EXPECT_EQ(model.schedules()->count(), 0); // none until the calendar's first change
    // Only the day counts. At 15:00 the releases of 8:30 and 12:00 are over and are listed all the
    // same.
    model.updateScheduleList(local(2014, 2, 14, 15, 0));
    EXPECT_EQ(slotNames(*model.schedules()), QStringList({"2 Quarter 4 2013", "1 January 2014", "99 "}));
    model.updateScheduleList(QDateTime()); // no date: unchanged
    EXPECT_EQ(model.schedules()->count(), 3);
    model.updateScheduleList(local(2014, 2, 28));
    EXPECT_EQ(slotNames(*model.schedules()), QStringList({"3 January 2014"}));

    schedules.saveSchedules(ScheduleModel::ScheduleList {release(5, local(2014, 2, 28, 9, 0), 1, "x")});
    // The full list follows the replacement at once, while the day list keeps its old records
    // until a day is chosen again. Its entries have to stay alive although the shared list has
    // dropped them.
    EXPECT_EQ(model.allSchedules()->count(), 1);
    EXPECT_EQ(slotNames(*model.schedules()), QStringList({"3 January 2014"})); // until the next change
    model.updateScheduleList(local(2014, 2, 28));
    EXPECT_EQ(slotNames(*model.schedules()), QStringList({"5 x"}));
}

TEST_F(ReleaseModelsTest, ScriptsThatReadTheDayListLeaveItsRecordsAlone)
{
    // The engine frees a parentless object that a call hands to it; the records belong to
    // the shared list, so scripts read them through the rows only.
    ReleaseCalendarPresentationModel model(bus, schedules, indicators);
    model.updateScheduleList(local(2014, 2, 14));
    ASSERT_EQ(model.schedules()->count(), 3);
    // Becomes null by itself when the record is deleted, which is what the last line looks for.
    const QPointer<ScheduleVO> first = model.schedules()->list().first().data();
    QJSEngine engine;
    // The model lives on the stack. Without this the engine would treat it as its own and could
    // delete it during collection.
    QJSEngine::setObjectOwnership(&model, QJSEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("model"), engine.newQObject(&model));
    // The script may fail without failing the test; what matters is only that touching the list
    // does not hand a record to the engine.
    engine.evaluate(QStringLiteral("try { model.schedules.get(0).timeSlotName } catch (e) {}"));
    engine.collectGarbage();
    // Collected objects may be deleted through a deferred event, and no event loop runs here, so
    // these events are delivered by hand before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first);
}

TEST_F(ReleaseModelsTest, OpeningAnIndicatorSendsItsDbIdUntilTornDown)
{
    ReleaseCalendarPresentationModel model(bus, schedules, indicators);
    QList<QVariant> sent;
    bus.addEventListener(NavigationEvent::NAVIGATE_TO_INDICATOR_SCHEDULE,
        [&sent](const Event &e) { sent << static_cast<const NavigationEvent &>(e).data; });
    QObject notARelease;
    // Neither null nor an object of another class may send a request; both are ignored.
    model.goToIndicatorSchedule(nullptr);
    model.goToIndicatorSchedule(&notARelease);
    EXPECT_TRUE(sent.isEmpty());
    // The second stored release belongs to indicator 2, so the request carries 2, the indicator's
    // id and not the row's position.
    model.goToIndicatorSchedule(schedules.schedules().at(1).data());
    EXPECT_EQ(sent, QList<QVariant>({QVariant(2)}));
    model.tearDown();
    model.goToIndicatorSchedule(schedules.schedules().at(1).data());
    // After tearDown the same call sends nothing, so the count stays at one.
    EXPECT_EQ(sent.size(), 1);
}

TEST_F(ReleaseModelsTest, RowTexts)
{
    const auto withSlot = release(1, local(2013, 8, 14, 8, 30), 1, "December 2013");
    const auto noSlot = release(2, local(2013, 8, 14, 15, 5), 3, "");
    const auto unheld = release(42, local(2014, 2, 14, 0, 30), -1, "July 2013");
    EXPECT_EQ(ReleaseRowValues::calendarTitle(withSlot.data(), &indicators), "Indicator 1");
    // The title is looked up by id. There is no indicator 42, and the result is an empty text.
    EXPECT_EQ(ReleaseRowValues::calendarTitle(unheld.data(), &indicators), "");
    EXPECT_EQ(ReleaseRowValues::calendarDate(withSlot.data()), "Aug 14, 2013, 8:30 AM");
    EXPECT_EQ(ReleaseRowValues::calendarDate(noSlot.data()), "Aug 14, 2013, 3:05 PM");
    // Half past midnight is written as 12:30 AM, not 0:30.
    EXPECT_EQ(ReleaseRowValues::calendarDate(unheld.data()), "Feb 14, 2014, 12:30 AM");
    EXPECT_EQ(ReleaseRowValues::calendarPeriod(withSlot.data()), "December 2013 Report");
    // With no period name the word "Report" is dropped too, so the row does not show it alone.
    EXPECT_EQ(ReleaseRowValues::calendarPeriod(noSlot.data()), "");
    EXPECT_EQ(ReleaseRowValues::calendarPeriod(unheld.data()), "July 2013 Report"); // covered period not read
    EXPECT_EQ(ReleaseRowValues::scheduleDate(unheld.data()), "02/14/14");
    EXPECT_TRUE(ReleaseRowValues::schedulePeriodShown(withSlot.data()));
    EXPECT_FALSE(ReleaseRowValues::schedulePeriodShown(unheld.data())); // "bea": -1
    EXPECT_FALSE(ReleaseRowValues::schedulePeriodShown(release(1, {}, 0, "x").data())); // no configuration entry
}

TEST_F(ReleaseModelsTest, OnlyReleasesStrictlyAfterNowToTheMillisecond)
{
    using Model = IndicatorReleaseSchedulePresentationModel;
    const auto list = Model::ScheduleList {release(1, local(2014, 2, 1, 8, 30), 1, "a"),
        release(1, local(2014, 2, 14, 8, 30), 1, "b"), release(1, local(2014, 3, 14, 8, 30), 1, "c")};
    // Treats a missing list like an empty one, which is why the difference between the two is
    // checked separately below.
    auto slotNamesOf = [](const std::optional<Model::ScheduleList> &l) {
        QStringList out;
        for (const auto &vo : l.value_or(Model::ScheduleList()))
            out << vo->timeSlotName();
        return out;
    };
    const QDateTime due = local(2014, 2, 14, 8, 30);
    EXPECT_EQ(slotNamesOf(Model::getOnlyFutureReleaseDates(list, due.addSecs(-60))), QStringList({"b", "c"}));
    EXPECT_EQ(slotNamesOf(Model::getOnlyFutureReleaseDates(list, due.addMSecs(-1))), QStringList({"b", "c"}));
    // At the very moment a release is due it no longer counts as coming; one millisecond earlier
    // it still does.
    EXPECT_EQ(slotNamesOf(Model::getOnlyFutureReleaseDates(list, due)), QStringList({"c"}));
    EXPECT_EQ(slotNamesOf(Model::getOnlyFutureReleaseDates(list, due.addMSecs(1))), QStringList({"c"}));
    // A missing list stays missing and an empty one stays empty, so callers can tell the two
    // apart.
    EXPECT_FALSE(Model::getOnlyFutureReleaseDates(std::nullopt, due).has_value());
    EXPECT_EQ(Model::getOnlyFutureReleaseDates(Model::ScheduleList(), due), Model::ScheduleList());

    // Filled once, from the clock at that moment.
    Clock::setFixed(due.addMSecs(1));
    Model model(bus, indicators, schedules, nullptr);
    model.setIndicatorCode(1);
    EXPECT_EQ(slotNames(*model.releaseDates()), QStringList({"1 February 2014"}));
    EXPECT_EQ(model.indicatorTitle(), "Indicator 1");
}

TEST_F(ReleaseModelsTest, SubscriptionAddressReplacesOnlyALeadingHttpScheme)
{
    const struct
    {
        const char *stored, *subscription;
    } cases[] = {
        {"http://127.0.0.1/calendars/1.ics", "webcal://127.0.0.1/calendars/1.ics"},
        {"https://agency.example/cal/1.ics", "webcal://agency.example/cal/1.ics"},
        {"HTTP://agency.example/1.ics", "webcal://agency.example/1.ics"},
        {"http://agency.example/http://mirror/1.ics", "webcal://agency.example/http://mirror/1.ics"},
        {"agency.example/feeds/http/1.ics", "webcal://agency.example/feeds/http/1.ics"},
    };
    // The cases cover a secure scheme, capital letters, a second scheme further along that must
    // stay, and an address with no scheme, which gets the new one in front while "http" in its
    // path is untouched.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        // Changes the held indicator in place; each case builds a new model, which then reads the
        // changed address.
        indicators.getIndicatorByDbId(1)->setICalFile(c.stored);
        IndicatorReleaseSchedulePresentationModel model(bus, indicators, schedules, nullptr);
        model.setIndicatorCode(1);
        EXPECT_TRUE(model.showAddToCalendar());
        EXPECT_EQ(model.subscriptionAddress(), c.subscription);
    }
    IndicatorReleaseSchedulePresentationModel none(bus, indicators, schedules, nullptr);
    // Before an indicator is chosen the address is empty, the same as for an indicator without
    // one.
    EXPECT_EQ(none.getICalFile(), "");
    none.setIndicatorCode(2); // no calendar address
    EXPECT_EQ(none.getICalFile(), "");
    EXPECT_FALSE(none.showAddToCalendar());
}

TEST_F(ReleaseModelsTest, TheSystemTextDecidesBetweenRowIconsAndThePicture)
{
    const struct
    {
        const char *platform;
        bool picture, rowIcons;
    } cases[] = {{"", true, false}, {"IOS 7,0,4", true, false}, {"AND 11,0", false, true}};
    // Indicator 1 has a calendar address, so a missing picture can only come from the platform
    // text. An empty text is treated like iOS: picture yes, icons no.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.platform);
        Device::instance().setPlatformVersion(c.platform);
        IndicatorReleaseSchedulePresentationModel model(bus, indicators, schedules, nullptr);
        model.setIndicatorCode(1);
        EXPECT_EQ(model.showAddToCalendar(), c.picture);
        EXPECT_EQ(model.showsEventIcons(), c.rowIcons);
    }
    auto *periodic = indicators.getIndicatorByDbId(1).data();
    periodic->setPeriodicity("Q");
    IndicatorReleaseSchedulePresentationModel model(bus, indicators, schedules, nullptr);
    EXPECT_TRUE(model.isQuarterly(periodic));
    EXPECT_FALSE(model.isMonthly(periodic));
    // The model reads the period from the object it is given, so the change shows in the next
    // answer without a new model.
    periodic->setPeriodicity("M");
    EXPECT_TRUE(model.isMonthly(periodic));
    EXPECT_FALSE(model.isMonthly(nullptr));
}
