/*
 * Tests how the view manager turns navigation requests into screens. A Harness sets up a view
 * manager with its own bus, window and QML engine; a test sends requests through go or step, which
 * return once the transition is over, then reads the current screen, its data, the history and the
 * slide that was announced. The tests cover which requests are ignored, how Back rebuilds screens,
 * how long a screen's data live, how the dashboard is reused, and the turning of the window, the
 * back keys and overlapping transitions.
 */
#include "navigation/ViewManager.h"
#include "RecordingPopupView.h"
#include "configuration/Context.h"
#include "events/DisplayBus.h"
#include "events/NavigationEvent.h"
#include "events/StartUpEvent.h"
#include "model/vo/IndicatorVO.h"

#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
using N = NavigationEvent;

// A presentation model that counts its lives.
struct CountingModel : QObject
{
    explicit CountingModel(Beans &) { ++made, ++alive; }
    ~CountingModel() override { --alive; }
    void init() { ++inits; }
    static void reset() { made = alive = inits = 0; }
    // Shared by all instances and kept from test to test within one process, so a test calls reset
    // before it builds a harness. The difference between made and alive is the number already
    // destroyed.
    static inline int made = 0, alive = 0, inits = 0;
};

// A screen with the container's hooks, its state names and a model slot.
constexpr const char *kHookedScreen = R"(import QtQuick
import Brevanta
SimpleView {
    property QtObject model
    property int inits
    property int cleanUps
    property int completions
    onCreationComplete: completions++
    function init() { inits++ }
    function cleanUp() { cleanUps++ }
    states: [ State { name: "emailType" }, State { name: "smsType" }, State { name: "pushType" } ]
})";

// A view manager alone in a window, with the app's screens and no waiting for transitions.
class Harness
{
public:
    // Works in a fixed order: the view manager is created from QML, placed in an exposed window,
    // joined to the bus and given its duration, and only then started. The default duration of 0
    // spares the tests the wait for slides.
    explicit Harness(ViewRegistry registry = ViewRegistry::standard(), int duration = 0)
    {
        engine.addImportPath(QStringLiteral("qrc:/")); // the module's QML types, as the app has them
        QQmlComponent component(&engine);
        component.setData("import Brevanta\nViewManager {}", QUrl());
        vm.reset(qobject_cast<ViewManager *>(component.create()));
        EXPECT_TRUE(vm) << component.errorString().toStdString();
        window.resize(360, 560);
        // Gives the view manager its place in the scene only; a parent item does not own its
        // children, so the unique_ptr stays the owner.
        vm->setParentItem(window.contentItem());
        vm->setSize(QSizeF(360, 560));
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        DisplayBus::attach(&window, context.bus());
        vm->setTransitionDuration(duration);
        // The registry came in by value, so moving it away leaves the test's own copy whole.
        vm->start(context, std::move(registry));
    }

    void startUpComplete()
    {
        context.bus().dispatchEvent(StartUpEvent(StartUpEvent::START_UP_COMPLETE));
        settle();
    }
    // Returns after settle, so the caller can check the new screen at once. A test that needs to
    // look at a running transition has to dispatch on the bus itself.
    void go(const QString &type, const QVariant &data, const QString &transition = N::TRANSITION_NEXT)
    {
        context.bus().dispatchEvent(NavigationEvent(type, data, transition));
        settle();
    }
    // A request with the data its type carries in these tests.
    void step(const QString &type) { go(type, dataFor(type)); }
    // Gives the same value for the same type each time, which lets the request table compare a
    // screen's data with a second call. Types not named here get an invalid QVariant, meaning no
    // data.
    QVariant dataFor(const QString &type)
    {
        if (type == N::NAVIGATE_TO_INDICATOR_DETAIL || type == N::NAVIGATE_TO_INDICATOR_TREND
            || type == N::NAVIGATE_TO_INDICATOR_TREND_OPTIONS || type == N::NAVIGATE_TO_INDICATOR_DEFINITION)
            return QVariant::fromValue(&record);
        if (type == N::NAVIGATE_TO_INDICATOR_SCHEDULE)
            return 7;
        if (type == N::NAVIGATE_SETTINGS_DETAIL)
            return QStringLiteral("emailType");
        return {};
    }
    void settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !vm->isTransitionRunning(); }));
        // Carries out pending deleteLater calls now instead of leaving them to an event loop, so
        // that a screen released that way is gone before the test goes on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Other children of the view manager are skipped by the cast. A result holding just the
    // current view therefore shows that the screen left before it has been taken out.
    QList<SimpleView *> screensShown() const
    {
        QList<SimpleView *> screens;
        for (QQuickItem *item : vm->childItems()) {
            if (auto screen = qobject_cast<SimpleView *>(item))
                screens << screen;
        }
        return screens;
    }

    // The order of these members matters. The context takes the popup's address, and destruction
    // runs in reverse, so the view manager goes first, while the record, window, engine and
    // context it works with still exist.
    RecordingPopupView popup;
    Context context {&popup};
    QQmlEngine engine;
    QQuickWindow window;
    QObject record;
    std::unique_ptr<ViewManager> vm;
};

// The file is closed, and so fully written, when the function returns. The URL is good only as
// long as dir lives, which is why the tests declare the directory before the harness.
QUrl writeScreen(QTemporaryDir &dir, const char *name, const char *source)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(source);
    return QUrl::fromLocalFile(file.fileName());
}
} // namespace

// Each row replays a path of requests on a fresh harness, sends one more and checks the outcome:
// either nothing at all changed, or one transition ran to the named screen with the named slide.
TEST(ViewManager, RequestTableRowByRow)
{
    struct Row
    {
        QStringList path; // requests after start-up, each with its usual data
        QString request;
        QString transition; // the request's own
        QString shows; // empty: ignored
        QString slide;
    };
    const QString next = N::TRANSITION_NEXT, back = N::TRANSITION_BACK;
    const QString detail = N::NAVIGATE_TO_INDICATOR_DETAIL, trend = N::NAVIGATE_TO_INDICATOR_TREND,
                  options = N::NAVIGATE_TO_INDICATOR_TREND_OPTIONS, definition = N::NAVIGATE_TO_INDICATOR_DEFINITION,
                  schedule = N::NAVIGATE_SCHEDULE, indicatorSchedule = N::NAVIGATE_TO_INDICATOR_SCHEDULE,
                  settings = N::NAVIGATE_SETTINGS, customOrder = N::NAVIGATE_SETTINGS_CUSTOM_ORDER,
                  settingsDetail = N::NAVIGATE_SETTINGS_DETAIL, about = N::NAVIGATE_ABOUT, home = N::NAVIGATE_HOME;
    // The slide is not always the one requested. From the custom order screen a schedule request
    // asking for next slides back, and home slides back even from the dashboard, while a second
    // detail request follows its own transition. Asking for the kind already shown is ignored,
    // except for detail and home. A request with an empty transition still opens its screen and
    // announces an empty slide.
    const Row rows[] = {
        {{}, home, next, "HomeView", back},
        {{about}, home, next, "HomeView", back},
        {{}, about, next, "AboutView", next},
        {{about}, about, next, "", ""},
        {{}, detail, next, "IndicatorDetailView", next},
        {{detail}, detail, next, "IndicatorDetailView", next},
        {{detail}, detail, back, "IndicatorDetailView", back},
        {{detail}, trend, next, "IndicatorTrendView", next},
        {{detail, trend}, trend, next, "", ""},
        {{detail, trend}, options, next, "IndicatorTrendOptionsView", next},
        {{detail, trend, options}, options, next, "", ""},
        {{detail}, definition, next, "IndicatorDefinitionView", next},
        {{detail, definition}, definition, next, "", ""},
        {{}, schedule, next, "ReleaseCalendar", next},
        {{schedule}, schedule, next, "", ""},
        {{settings}, schedule, next, "ReleaseCalendar", back},
        {{settings, customOrder}, schedule, next, "ReleaseCalendar", back},
        {{settings, settingsDetail}, schedule, next, "ReleaseCalendar", back},
        {{detail, indicatorSchedule}, schedule, next, "ReleaseCalendar", back},
        {{detail}, indicatorSchedule, next, "IndicatorReleaseSchedule", next},
        {{detail, indicatorSchedule}, indicatorSchedule, next, "", ""},
        {{}, settings, next, "SettingsView", next},
        {{schedule}, settings, next, "SettingsView", next},
        {{settings}, settings, next, "", ""},
        {{settings, customOrder}, settings, next, "SettingsView", back},
        {{settings, settingsDetail}, settings, next, "SettingsView", back},
        {{settings}, customOrder, next, "SettingsCustomOrderView", next},
        {{settings, customOrder}, customOrder, next, "", ""},
        {{settings}, settingsDetail, next, "SettingsDetailView", next},
        {{settings, settingsDetail}, settingsDetail, next, "", ""},
        {{about}, about, QString(), "", ""},
        {{}, about, QString(), "AboutView", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE((row.path.join(" > ") + " | " + row.request + " " + row.transition).toStdString());
        // A new harness for each row keeps the history of one row out of the next.
        Harness h;
        h.startUpComplete();
        for (const QString &step : row.path)
            h.step(step);
        const QStringList historyBefore = h.vm->historyKinds();
        const QString nameBefore = h.vm->currentViewName();
        SimpleView *viewBefore = h.vm->currentView();
        // Created after the path has been walked, so it counts the transitions of the tested
        // request alone.
        QSignalSpy started(h.vm.get(), &ViewManager::transitionStarted);

        h.go(row.request, h.dataFor(row.request), row.transition);

        if (row.shows.isEmpty()) {
            EXPECT_EQ(h.vm->historyKinds(), historyBefore);
            EXPECT_EQ(h.vm->currentViewName(), nameBefore);
            EXPECT_EQ(h.vm->currentView(), viewBefore);
            EXPECT_EQ(started.size(), 0);
            continue;
        }
        EXPECT_EQ(h.vm->currentViewName(), row.shows);
        // The screen left is added to the history even when the slide goes back: settings, custom
        // order, then schedule leaves HomeView, SettingsView and SettingsCustomOrderView there.
        EXPECT_EQ(h.vm->historyKinds(), historyBefore + QStringList {nameBefore});
        // Stops here on failure, as the next line reads the first recorded signal.
        ASSERT_EQ(started.size(), 1);
        EXPECT_EQ(started[0][0].toString(), row.slide);
        EXPECT_EQ(h.screensShown(), QList<SimpleView *> {h.vm->currentView()});
        EXPECT_EQ(h.vm->currentView()->data(), h.dataFor(row.request));
    }
}

TEST(ViewManager, BackRebuildsEachScreenFromTheHistory)
{
    Harness h;
    QObject first, second;
    h.startUpComplete();
    h.go(N::NAVIGATE_TO_INDICATOR_DETAIL, QVariant::fromValue(&first));
    // A QPointer turns null when its object is deleted, so it can tell later whether the screen
    // still exists without keeping it alive.
    QPointer<SimpleView> firstDetail = h.vm->currentView();
    h.go(N::NAVIGATE_TO_INDICATOR_DETAIL, QVariant::fromValue(&second)); // a swipe
    h.go(N::NAVIGATE_TO_INDICATOR_SCHEDULE, 42);
    EXPECT_EQ(h.vm->historyKinds(), QStringList({"HomeView", "IndicatorDetailView", "IndicatorDetailView"}));
    EXPECT_TRUE(firstDetail.isNull()); // a screen lives until the next transition removes it

    // Counts from here, so the three requests above are left out and the total of 3 belongs to the
    // three Backs.
    QSignalSpy started(h.vm.get(), &ViewManager::transitionStarted);
    h.step(N::NAVIGATE_BACK);
    EXPECT_EQ(h.vm->currentViewName(), "IndicatorDetailView");
    // The Back request itself carries no data; the record comes from the history entry. Both
    // entries name the same kind, so only the data tell second from first.
    EXPECT_EQ(h.vm->currentView()->data().value<QObject *>(), &second);
    h.step(N::NAVIGATE_BACK);
    EXPECT_EQ(h.vm->currentView()->data().value<QObject *>(), &first);
    h.step(N::NAVIGATE_BACK);
    EXPECT_EQ(h.vm->currentViewName(), "HomeView");
    EXPECT_NE(h.vm->currentView(), h.vm->dashboard()); // Back builds a new dashboard
    EXPECT_EQ(h.screensShown(), QList<SimpleView *> {h.vm->currentView()});
    EXPECT_EQ(started.size(), 3);
    for (const auto &call : started)
        EXPECT_EQ(call[0].toString(), "transitionBack");
    // Back takes an entry out and does not add the screen it leaves: three entries, three Backs,
    // none left.
    EXPECT_TRUE(h.vm->historyKinds().isEmpty());

    // Empty history: nothing happens.
    SimpleView *shown = h.vm->currentView();
    h.step(N::NAVIGATE_BACK);
    EXPECT_EQ(h.vm->currentView(), shown);
    EXPECT_EQ(started.size(), 3);
}

// Data that is no stored record are not kept alive: deleted meanwhile, they leave none.
TEST(ViewManager, BackAfterTheRecordWasDeletedGivesNoData)
{
    Harness h;
    auto gone = std::make_unique<QObject>();
    h.startUpComplete();
    h.go(N::NAVIGATE_TO_INDICATOR_DETAIL, QVariant::fromValue(gone.get()));
    // Leaving the first detail screen moves its record into a history entry, the place where it
    // waits when it is deleted.
    h.go(N::NAVIGATE_TO_INDICATOR_DETAIL, QVariant::fromValue(&h.record));
    gone.reset(); // deleted while its entry waits
    h.step(N::NAVIGATE_BACK);
    EXPECT_EQ(h.vm->currentViewName(), "IndicatorDetailView");
    // The screen is still rebuilt, but its data are an invalid QVariant rather than a pointer to
    // the deleted object.
    EXPECT_FALSE(h.vm->currentView()->data().isValid());
}

TEST(ViewManager, LeavingAScreenWhoseRecordWasDeletedWhileShownKeepsNoDanglingData)
{
    Harness h;
    auto gone = std::make_unique<QObject>();
    h.startUpComplete();
    h.go(N::NAVIGATE_TO_INDICATOR_DETAIL, QVariant::fromValue(gone.get()));
    SimpleView *shown = h.vm->currentView();
    QSignalSpy dataChanged(shown, &SimpleView::dataChanged);
    gone.reset(); // deleted while the detail screen was open
    // The deletion alone sets this off: the screen drops its data and says so once, with no
    // request in between.
    EXPECT_EQ(dataChanged.size(), 1);
    EXPECT_FALSE(shown->data().isValid());
    h.startUpComplete(); // the refresh ends in "startUpComplete": back to the dashboard
    h.step(N::NAVIGATE_BACK);
    EXPECT_EQ(h.vm->currentViewName(), "IndicatorDetailView");
    EXPECT_FALSE(h.vm->currentView()->data().isValid());
}

// A stored record lives as long as a screen or a history entry holds it, so a refresh that
// replaces the indicators leaves Back the record the screen was opened with.
TEST(ViewManager, BackKeepsTheStoredRecordARefreshReplaced)
{
    // Covers both holders in turn: the screen on display, and the history entry left behind once
    // the dashboard has been opened over it.
    for (const bool replacedWhileShown : {false, true}) {
        SCOPED_TRACE(replacedWhileShown ? "replaced while shown" : "replaced while in the history");
        Harness h;
        auto record = QSharedPointer<IndicatorVO>::create();
        record->setTitle(QStringLiteral("Corporate Profits"));
        // Watches the record without sharing in its ownership, so it would turn null as soon as
        // the last shared pointer went.
        const QPointer<IndicatorVO> watch = record.get();
        h.startUpComplete();
        // The request carries a plain pointer. That the record survives the reset below shows that
        // a shared hold on it is taken from that pointer.
        h.go(N::NAVIGATE_TO_INDICATOR_DETAIL, QVariant::fromValue<QObject *>(record.get()));
        if (!replacedWhileShown)
            h.step(N::NAVIGATE_HOME);
        record.reset(); // the indicator model let go of it
        ASSERT_TRUE(watch);
        if (replacedWhileShown) {
            EXPECT_EQ(h.vm->currentView()->data().value<QObject *>(), watch.data());
            h.startUpComplete(); // the refresh ends in "startUpComplete": back to the dashboard
        }
        h.step(N::NAVIGATE_BACK);
        EXPECT_EQ(h.vm->currentViewName(), "IndicatorDetailView");
        ASSERT_TRUE(watch);
        EXPECT_EQ(h.vm->currentView()->data().value<QObject *>(), watch.data());
    }
}

// Follows one dashboard instance through being placed, left and placed again. Each placing runs
// init and announces completion on the same item but brings a new model; Back, in contrast, builds
// a separate screen.
TEST(ViewManager, DashboardIsReusedWithANewPresentationModelEachTime)
{
    QTemporaryDir dir;
    ViewRegistry registry = ViewRegistry::standard();
    const QUrl hooked = writeScreen(dir, "HookedView.qml", kHookedScreen);
    // Replaces the standard home entry, and must do so before the harness is built, since the
    // harness works on a copy of the registry.
    registry.add(ViewManager::VIEW_HOME, {hooked, {}, ViewRegistry::model<CountingModel>()});
    CountingModel::reset();
    Harness h(registry);
    SimpleView *dashboard = h.vm->dashboard();
    EXPECT_EQ(CountingModel::made, 0); // built with the view manager, set up when placed

    h.startUpComplete();
    EXPECT_EQ(CountingModel::made, 1);
    EXPECT_EQ(CountingModel::inits, 1);
    EXPECT_EQ(dashboard->property("inits").toInt(), 1);
    EXPECT_EQ(dashboard->property("completions").toInt(), 1);
    auto *firstModel = dashboard->property("model").value<QObject *>();
    EXPECT_TRUE(firstModel);

    h.step(N::NAVIGATE_HOME);
    EXPECT_EQ(h.vm->currentView(), dashboard);
    EXPECT_EQ(h.vm->historyKinds(), QStringList {"HomeView"});
    // Home requested from the dashboard leaves and enters the same item, so it is cleaned up once
    // and then initialised a second time.
    EXPECT_EQ(dashboard->property("cleanUps").toInt(), 1);
    EXPECT_EQ(dashboard->property("inits").toInt(), 2);
    EXPECT_EQ(dashboard->property("completions").toInt(), 2); // announced again
    EXPECT_EQ(CountingModel::made, 2);
    // Two made and one alive: the first model was destroyed when the second took its place. The
    // counters show this where pointers could not, as a new object may get the address of a
    // deleted one.
    EXPECT_EQ(CountingModel::alive, 1);
    EXPECT_NE(dashboard->property("model").value<QObject *>(), nullptr);
    // The item faded out and the item faded in are one and the same here, so it has to end fully
    // visible.
    EXPECT_EQ(dashboard->opacity(), 1.0);

    h.step(N::NAVIGATE_BACK);
    SimpleView *rebuilt = h.vm->currentView();
    EXPECT_NE(rebuilt, dashboard);
    EXPECT_EQ(rebuilt->property("completions").toInt(), 1);
    // Back left the dashboard, which cleans it up a second time. The rebuilt screen has the third
    // model, and with one alive the dashboard's own is gone.
    EXPECT_EQ(dashboard->property("cleanUps").toInt(), 2);
    EXPECT_EQ(CountingModel::made, 3);
    EXPECT_EQ(CountingModel::alive, 1);

    h.step(N::NAVIGATE_HOME); // the re-used instance again, not the rebuilt one
    EXPECT_EQ(h.vm->currentView(), dashboard);
}

// The data string names a state of the screen when the request opens it. After Back the same
// string is still there as data, but the state is the empty default.
TEST(ViewManager, NotificationSettingsTakeTheirStateFromTheDataButNotOnBack)
{
    QTemporaryDir dir;
    ViewRegistry registry = ViewRegistry::standard();
    registry.add(ViewManager::VIEW_SETTINGS_DETAIL, {writeScreen(dir, "HookedView.qml", kHookedScreen), {}, {}});
    Harness h(registry);
    h.startUpComplete();
    h.step(N::NAVIGATE_SETTINGS);
    // Uses go because step would send "emailType" for this request.
    h.go(N::NAVIGATE_SETTINGS_DETAIL, QStringLiteral("smsType"));
    EXPECT_EQ(h.vm->currentView()->state(), "smsType");
    h.step(N::NAVIGATE_ABOUT);
    h.step(N::NAVIGATE_BACK);
    EXPECT_EQ(h.vm->currentViewName(), "SettingsDetailView");
    EXPECT_EQ(h.vm->currentView()->state(), "");
    EXPECT_EQ(h.vm->currentView()->data().toString(), "smsType");
}

// The orientation follows the screen being shown, not the direction of travel: Back from the
// options to the trend stays in landscape, and only the next Back, to the detail screen, turns the
// window from 560 by 360 to 360 by 560 again.
TEST(ViewManager, TrendAndOptionsTurnToLandscapeAndBackTurnsToPortrait)
{
    Harness h;
    EXPECT_EQ(h.vm->aspectRatio(), "portrait");
    h.startUpComplete();
    h.step(N::NAVIGATE_TO_INDICATOR_DETAIL);
    EXPECT_EQ(h.vm->aspectRatio(), "portrait");
    h.step(N::NAVIGATE_TO_INDICATOR_TREND);
    EXPECT_EQ(h.vm->aspectRatio(), "landscape");
    EXPECT_EQ(h.window.size(), QSize(560, 360));
    h.step(N::NAVIGATE_TO_INDICATOR_TREND_OPTIONS);
    EXPECT_EQ(h.vm->aspectRatio(), "landscape");
    EXPECT_EQ(h.window.size(), QSize(560, 360));
    h.step(N::NAVIGATE_BACK);
    EXPECT_EQ(h.vm->currentViewName(), "IndicatorTrendView");
    EXPECT_EQ(h.vm->aspectRatio(), "landscape");
    h.step(N::NAVIGATE_BACK);
    EXPECT_EQ(h.vm->currentViewName(), "IndicatorDetailView");
    EXPECT_EQ(h.vm->aspectRatio(), "portrait");
    EXPECT_EQ(h.window.size(), QSize(360, 560));
}

TEST(ViewManager, BackKeyGoesBackOnlyWithAHistory)
{
    Harness h;
    h.startUpComplete();
    auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        // A key event starts out accepted. Clearing the flag first makes the returned value true
        // only if something in the window took the key.
        event.ignore();
        QCoreApplication::sendEvent(&h.window, &event);
        h.settle();
        return event.isAccepted();
    };
    // Empty history: the key is left to the system.
    EXPECT_FALSE(press(Qt::Key_Escape));
    EXPECT_EQ(h.vm->currentView(), h.vm->dashboard());

    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool back;
    };
    // Left goes back with Alt alone: without a modifier, or with Shift added to Alt, it is not
    // taken and About stays.
    const Case cases[] = {{Qt::Key_Back, {}, true}, {Qt::Key_Escape, {}, true}, {Qt::Key_Left, Qt::AltModifier, true},
        {Qt::Key_Left, {}, false}, {Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        // Gives each case exactly one history entry to go back to.
        h.step(N::NAVIGATE_ABOUT);
        const bool accepted = press(c.key, c.modifiers);
        EXPECT_EQ(accepted, c.back);
        EXPECT_EQ(h.vm->currentViewName(), c.back ? "HomeView" : "AboutView");
        // A key that was not taken leaves About open, so the test goes back itself; otherwise the
        // next About request would be ignored.
        if (!c.back)
            h.step(N::NAVIGATE_BACK);
    }
}

TEST(ViewManager, ARequestDuringATransitionFirstCompletesIt)
{
    // A real duration is needed here, as with 0 there would be no slide left to interrupt.
    Harness h(ViewRegistry::standard(), ViewManager::SLIDE_AND_FADE_MS);
    h.startUpComplete();
    QSignalSpy started(h.vm.get(), &ViewManager::transitionStarted);
    h.context.bus().dispatchEvent(NavigationEvent(N::NAVIGATE_ABOUT));
    // The wait counts only signals that arrive during it, so the slide begins from the event loop,
    // after dispatchEvent has returned.
    ASSERT_TRUE(started.wait()); // sliding now
    QPointer<SimpleView> about = h.vm->currentView();

    h.context.bus().dispatchEvent(NavigationEvent(N::NAVIGATE_SETTINGS));
    // The slide to About has ended: About alone, fully shown, while Settings waits its turn.
    EXPECT_EQ(h.screensShown(), QList<SimpleView *> {about.data()});
    EXPECT_EQ(about->opacity(), 1.0);
    // The name and the history change with the request, while the screen on display is still
    // About; the two agree again after settle.
    EXPECT_EQ(h.vm->currentViewName(), "SettingsView");
    EXPECT_EQ(h.vm->historyKinds(), QStringList({"HomeView", "AboutView"}));

    h.settle();
    EXPECT_EQ(h.screensShown(), QList<SimpleView *> {h.vm->currentView()});
    EXPECT_EQ(h.vm->currentView()->opacity(), 1.0);
    EXPECT_TRUE(about.isNull());
    // The loading view is kept by the view manager but is out of the scene once the transition is
    // over.
    EXPECT_EQ(h.vm->loadingView()->parentItem(), nullptr);
}

// Sends navigate from two screens, one inside the window and one belonging to none. Only the first
// changes the current view; the second call has no effect.
TEST(ViewManager, OnlyAScreenInTheWindowReachesTheBus)
{
    Harness h;
    h.startUpComplete();
    h.vm->currentView()->navigate(N::NAVIGATE_SETTINGS);
    h.settle();
    EXPECT_EQ(h.vm->currentViewName(), "SettingsView");

    QQmlComponent component(&h.engine);
    component.setData("import Brevanta\nSimpleView {}", QUrl());
    // The created object has no parent, so the test owns it and deletes it at the end.
    std::unique_ptr<QObject> detached(component.create());
    qobject_cast<SimpleView *>(detached.get())->navigate(N::NAVIGATE_ABOUT);
    h.settle();
    EXPECT_EQ(h.vm->currentViewName(), "SettingsView");
}

TEST(ViewManager, EveryKindHasItsOwnScreenInTheStandardRegistry)
{
    // No placeholder stands in for a kind any more: a kind without a screen could not be opened.
    const ViewRegistry registry = ViewRegistry::standard();
    // Equal URLs fall together in a set, so a size equal to the number of names means that no two
    // kinds share a screen.
    QSet<QUrl> sources;
    for (const QLatin1String name : ViewManager::viewNames()) {
        const ViewKind *kind = registry.find(name);
        ASSERT_TRUE(kind) << name.data();
        // QFile wants resource paths to begin with a colon, not with the qrc scheme: the path
        // /a.qml of a qrc URL becomes :/a.qml.
        EXPECT_TRUE(QFile::exists(QLatin1Char(':') + kind->source.path())) << name.data();
        sources.insert(kind->source);
    }
    EXPECT_EQ(sources.size(), qsizetype(ViewManager::viewNames().size()));
    // Each name was found above, so equal counts mean that the registry holds no further kinds.
    EXPECT_EQ(registry.names().size(), qsizetype(ViewManager::viewNames().size()));
}
