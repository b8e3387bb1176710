/*
 * Follows the application window from construction through the loading screen to the first view,
 * the tab bar and the transitions between views. Start-up has separate stages that the tests step
 * through: the constructor, load(), a turn of the event loop and the START_UP_COMPLETE event. The
 * fixture's agency site accepts connections but does not answer, so start-up waits until a test
 * dispatches that event itself. One test uses a refusing address instead, to let the real chain
 * run into its error.
 */
#include "RefusingPort.h"
#include "ShellFixture.h"

#include "Kestrix/com/Utils.h"
#include "events/NavigationEvent.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"
#include "style/Density.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QSignalSpy>
#include <cmath>

namespace {
// Reads the text from the QML item, so the tests see what the loading screen displays.
QString loadingText(ViewManager *vm)
{
    return vm->loadingView()->property("text").toString();
}
} // namespace

TEST_F(ShellTest, CreationAndApplicationCompleteRunInOrder)
{
    // The density is reset right after construction, yet the multiplier is still expected to be
    // 326 / 150, about 2.1733, further down. It must therefore be taken while the object is being
    // built.
    Density::instance().setDpi(326);
    app = std::make_unique<Brevanta>(nullptr);
    Density::instance().reset();
    // Calls load() directly because launch() also processes events, and the checks up to the idle
    // threshold of 0 need the state before that.
    ASSERT_TRUE(app->load());
    EXPECT_EQ(Brevanta::instance(), app.get());

    // Creation complete: one error-log record, the dashboard's header while start-up runs.
    const QString log = Utils::ReadObjectFromFile(Utils::ERROR_LOG_FILE).toString();
    EXPECT_TRUE(log.endsWith(QStringLiteral("] SocialSharing.isFacebookSupported : false"))) << log.toStdString();
    // Records end in a line break, so finding none shows that the log holds a single record.
    EXPECT_FALSE(log.contains(QStringLiteral("\r\n")));
    EXPECT_EQ(viewManager()->currentViewName(), "HomeView");
    EXPECT_EQ(app->actionBar()->property("currentViewName").toString(), "HomeView");
    ASSERT_TRUE(app->socialSharing());
    EXPECT_EQ(Device::instance().idleThreshold(), 0); // application complete comes later, on the event loop

    // This turn of the event loop runs application complete, which raises the idle threshold from
    // 0 to 300.
    QCoreApplication::processEvents();
    EXPECT_EQ(Device::instance().systemIdleMode(), "normal");
    EXPECT_EQ(Device::instance().idleThreshold(), 300);

    // Members and constants.
    EXPECT_TRUE(app->actionBar() && app->contentContainer() && app->mainNavBar() && app->popupAlert()
        && app->popupView() && app->viewManager());
    EXPECT_DOUBLE_EQ(app->multiplier(), 326.0 / 150.0);
    EXPECT_EQ(app->multiplier(), app->multiplier2());
    EXPECT_NEAR(app->multiplier(), 2.1733, 1e-4);
    EXPECT_EQ(app->version(), Utils::GetVersion());
    EXPECT_FALSE(app->testdata());
    EXPECT_EQ(app->indicatorDBid(), "");

    // The same object from QML.
    QQmlComponent reader(app->engine());
    // Built on the application's own engine. It reads three properties and writes one, so both
    // directions between QML and C++ are covered.
    reader.setData(R"(import QtQuick
import Brevanta
QtObject {
    property real multiplier2: Brevanta.multiplier2
    property string version: Brevanta.version
    property string viewName: Brevanta.viewManager.currentViewName
    Component.onCompleted: Brevanta.indicatorDBid = "42"
})",
        QUrl());
    // create() hands ownership to the caller and runs Component.onCompleted before it returns, so
    // the written "42" can be checked without another turn of the event loop.
    std::unique_ptr<QObject> read(reader.create());
    ASSERT_TRUE(read) << reader.errorString().toStdString();
    EXPECT_DOUBLE_EQ(read->property("multiplier2").toDouble(), app->multiplier2());
    EXPECT_EQ(read->property("version").toString(), app->version());
    EXPECT_EQ(read->property("viewName").toString(), "HomeView");
    EXPECT_EQ(app->indicatorDBid(), "42");

    // Until start-up completes: the loading screen alone, the tab bar disabled.
    EXPECT_EQ(loadingText(viewManager()), "Please wait while the app initializes.  \nThis may take a few moments.");
    EXPECT_EQ(viewManager()->childItems(), QList<QQuickItem *> {viewManager()->loadingView()});
    EXPECT_FALSE(app->mainNavBar()->isEnabled());
    // The name is already "HomeView" at this point, but there is no view object behind it until
    // start-up completes.
    EXPECT_EQ(viewManager()->currentView(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    window()->grabWindow().save(QStringLiteral(BREVANTA_BINARY_DIR "/shell-loading.png"));
}

TEST_F(ShellTest, MultiplierIsExactlyOneAt150Dpi)
{
    // 150 / 150 is exactly 1.0 in floating point, so plain equality is enough.
    Density::instance().setDpi(150);
    Brevanta brevanta(nullptr);
    Density::instance().reset();
    EXPECT_EQ(brevanta.multiplier(), 1.0);
    EXPECT_EQ(brevanta.multiplier2(), 1.0);
}

TEST_F(ShellTest, WithoutTheSharingExtensionCreationCompleteDoesNothing)
{
    // Must be set before the launch, since creation complete runs inside it. The fixture's
    // TearDown turns support on again for the next test.
    SocialSharing::setSupported(false);
    launch();
    EXPECT_FALSE(QFile::exists(storagePath(Utils::ERROR_LOG_FILE)));
    EXPECT_EQ(app->socialSharing(), nullptr);
    EXPECT_EQ(viewManager()->currentViewName(), "");
    // Application complete does not depend on sharing and still sets its threshold.
    EXPECT_EQ(Device::instance().idleThreshold(), 300);
}

TEST_F(ShellTest, ApplicationCompleteStartsTheChainWhoseErrorReachesTheOverlay)
{
    // No peer at the agency's address: the first report finds no network and an empty store.
    DeploymentSettings::override(QStringLiteral("agencyWebAddress"), RefusingPort::url());

    app = std::make_unique<Brevanta>(nullptr);
    ASSERT_TRUE(app->load());
    QCoreApplication::processEvents();
    // One turn of the event loop is enough to create the store, while the error needs the failed
    // connection and is waited for.
    EXPECT_TRUE(QFile::exists(storagePath(QStringLiteral("Brevanta.db"))));
    PopupView *overlay = app->popupView();
    ASSERT_TRUE(QTest::qWaitFor([overlay] { return overlay->isVisible(); }));
    EXPECT_EQ(overlay->state(), "ErrorState");
    EXPECT_EQ(overlay->message(),
        "No network connection was found. This application requires a network connection "
        "the first time it is run");
    EXPECT_EQ(viewManager()->currentView(), nullptr); // start-up went no further
}

TEST_F(ShellTest, TwitterComposerIsTheBrowserWithTheText)
{
    QList<QUrl> opened;
    Device::instance().setUrlOpener([&](const QUrl &url) { opened << url; });
    SocialSharing sharing;
    sharing.shareWithTwitter(QStringLiteral("CPI up 0.2% & more #econ"));
    ASSERT_EQ(opened.size(), 1);
    // Reserved characters must be escaped: "%" becomes %25, "&" %26 and "#" %23. A bare "&" would
    // end the text parameter and a bare "#" would start the fragment, cutting the message short.
    EXPECT_EQ(opened[0].toEncoded(), "https://twitter.com/intent/tweet?text=CPI%20up%200.2%25%20%26%20more%20%23econ");
}

TEST_F(ShellTest, TabBarMarksTapsAndStartUpComplete)
{
    launch();
    // Opacities in the order home, schedule, settings. The marked tab has 0.6 and the others 1, so
    // {"1", "1", "0.6"} means settings is marked.
    auto marks = [this] {
        return QStringList {QString::number(item("homeBtn")->opacity()),
            QString::number(item("scheduleBtn")->opacity()), QString::number(item("settingsBtn")->opacity())};
    };

    // Disabled until start-up completes: a tap does nothing.
    tap("settingsBtn");
    EXPECT_EQ(marks(), QStringList({"1", "1", "1"}));
    EXPECT_EQ(viewManager()->currentView(), nullptr);
    EXPECT_EQ(viewManager()->currentViewName(), "HomeView");

    startUpComplete();
    EXPECT_TRUE(app->mainNavBar()->isEnabled());
    EXPECT_EQ(marks(), QStringList({"0.6", "1", "1"}));
    EXPECT_EQ(viewManager()->currentView(), viewManager()->dashboard());

    tap("settingsBtn");
    EXPECT_EQ(marks(), QStringList({"1", "1", "0.6"}));
    EXPECT_EQ(viewManager()->currentViewName(), "SettingsView");

    // The current screen's tab: marked again, the request ignored by the view manager.
    tap("settingsBtn");
    EXPECT_EQ(marks(), QStringList({"1", "1", "0.6"}));
    // The first tap put the dashboard in the history. Had the second one navigated, "SettingsView"
    // would follow it.
    EXPECT_EQ(viewManager()->historyKinds(), QStringList {"HomeView"});

    tap("scheduleBtn");
    EXPECT_EQ(marks(), QStringList({"1", "0.6", "1"}));
    EXPECT_EQ(viewManager()->currentViewName(), "ReleaseCalendar");

    // Back leaves the marking alone.
    QTest::keyClick(window(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(viewManager()->currentViewName(), "SettingsView");
    EXPECT_EQ(marks(), QStringList({"1", "0.6", "1"}));

    // A later start-up complete marks only the home tab and slides back to the dashboard.
    QSignalSpy started(viewManager(), &ViewManager::transitionStarted);
    startUpComplete();
    EXPECT_EQ(marks(), QStringList({"0.6", "1", "1"}));
    EXPECT_EQ(viewManager()->currentViewName(), "HomeView");
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0][0].toString(), "transitionBack");
    // Although the slide runs backwards, the screen being left is added to the history as in a
    // forward step. Back had reduced it to "HomeView", and "SettingsView" now joins it.
    EXPECT_EQ(viewManager()->historyKinds(), QStringList({"HomeView", "SettingsView"}));
}

TEST_F(ShellTest, LoadingScreenGivesWayToTheDashboardWithSlideAndFade)
{
    launch();
    ViewManager *vm = viewManager();
    ASSERT_EQ(vm->transitionDuration(), 300);
    QQuickItem *loading = vm->loadingView();
    SimpleView *dashboard = vm->dashboard();

    // The fade runs for as long as the test looks at it mid-way, then gets its usual length back.
    vm->setTransitionDuration(10 * 60 * 1000);
    // Dispatched directly because startUpComplete() would wait for the transition to end, and the
    // fade now lasts ten minutes.
    app->context().bus().dispatchEvent(StartUpEvent(StartUpEvent::START_UP_COMPLETE));
    // Decided at once, shown at the next turn of the event loop.
    EXPECT_EQ(vm->currentView(), dashboard);
    EXPECT_EQ(loadingText(vm), "Please wait while the app initializes.  \nThis may take a few moments.");
    // Already the current view, but not yet placed in the window.
    EXPECT_EQ(dashboard->parentItem(), nullptr);

    // No slide for the first screen: the fade starts, and the loading view leaves with it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard->parentItem() == vm; }));
    EXPECT_EQ(loadingText(vm), "Loading....");
    EXPECT_EQ(loading->parentItem(), nullptr);
    EXPECT_LT(dashboard->opacity(), 1.0);
    ASSERT_TRUE(vm->isTransitionRunning());
    // The shorter length has to take effect on the fade that is already running, or the wait below
    // would time out.
    vm->setTransitionDuration(300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm->isTransitionRunning(); }));
    EXPECT_EQ(dashboard->opacity(), 1.0);
    EXPECT_EQ(vm->childItems(), QList<QQuickItem *> {dashboard});

    // A slide: the loading view comes in from the right, without touch input, then the fade.
    QSignalSpy started(vm, &ViewManager::transitionStarted);
    dashboard->navigate(NavigationEvent::NAVIGATE_ABOUT);
    // The slide starts on a later turn of the event loop, so the spy waits for the signal. The
    // checks that follow see the loading view while it is still on its way in.
    ASSERT_TRUE(started.wait());
    EXPECT_EQ(started[0][0].toString(), "transitionNext");
    EXPECT_EQ(loading->parentItem(), vm);
    EXPECT_FALSE(loading->isEnabled());
    EXPECT_GT(loading->x(), 0);
    // The new view gets its parent only when the slide is over, which makes this the sign that the
    // loading view has arrived at x = 0 and the fade is next.
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm->currentView()->parentItem() == vm; }));
    EXPECT_EQ(loading->x(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm->isTransitionRunning(); }));
    // After the fade neither the dashboard nor the loading view may remain as a child.
    EXPECT_EQ(vm->childItems(), QList<QQuickItem *> {vm->currentView()});
    EXPECT_EQ(vm->currentView()->opacity(), 1.0);

    window()->grabWindow().save(QStringLiteral(BREVANTA_BINARY_DIR "/shell-about-stub.png"));
}
