#pragma once

#include "Brevanta.h"
#include "HeaderSettle.h"
#include "RefusingPort.h"
#include "TempStorage.h"
#include "configuration/Context.h"
#include "events/StartUpEvent.h"
#include "model/proxies/DBDelegate.h"
#include "platform/DeploymentSettings.h"
#include "presentation/HeaderBarPresenter.h"
#include "sharing/SocialSharing.h"

#include <QDir>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Collects every warning Qt prints while it lives (broken bindings, missing states, …).
class WarningGuard
{
public:
    WarningGuard() { s_previous = qInstallMessageHandler(&WarningGuard::handle); }
    ~WarningGuard() { qInstallMessageHandler(s_previous); }
    static QStringList &warnings()
    {
        static QStringList list;
        return list;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type >= QtWarningMsg)
            warnings() << message;
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
};

// The whole window on the offscreen platform, with a temporary storage directory.
class ShellTest : public TempStorageTest
{
protected:
    void SetUp() override
    {
        TempStorageTest::SetUp();
        SocialSharing::setSupported(true);
        // The agency site accepts the probe and never answers, so the start-up chain
        // waits for its first report and the shell is tested on its own.
        ASSERT_TRUE(m_silentSite.listen(QHostAddress::LocalHost, 0));
        DeploymentSettings::override(
            QStringLiteral("agencyWebAddress"), QStringLiteral("http://127.0.0.1:%1/").arg(m_silentSite.serverPort()));
        WarningGuard::warnings().clear();
        m_guard = std::make_unique<WarningGuard>();
    }
    void TearDown() override
    {
        app.reset();
        m_guard.reset();
        EXPECT_EQ(WarningGuard::warnings(), QStringList());
        SocialSharing::setSupported(true);
        TempStorageTest::TearDown();
    }

    void launch()
    {
        app = std::make_unique<Brevanta>(nullptr);
        ASSERT_TRUE(app->load());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app->window()));
        QCoreApplication::processEvents(); // application complete
    }
    ViewManager *viewManager() const { return app->viewManager(); }
    QQuickWindow *window() const { return app->window(); }
    Beans &beans() { return app->context().beans(); }
    EventDispatcher &bus() { return app->context().bus(); }
    HeaderBarPresenter *header() const { return app->actionBar()->property("presenter").value<HeaderBarPresenter *>(); }

    // The agency site refuses every connection: start-up runs on what is stored.
    static void goOffline()
    {
        DeploymentSettings::override(QStringLiteral("agencyWebAddress"), RefusingPort::url("/"));
    }
    // Writes the store the app opens at launch, through a store of its own that is closed again.
    static void writeStore(const std::function<void(DBDelegate &)> &fill)
    {
        EventDispatcher scratch;
        DBDelegate store(scratch);
        store.initWithDatabase("Brevanta.db");
        fill(store);
    }
    // Launches offline and waits for the dashboard, then closes the offline notice of the start.
    void launchToDashboard()
    {
        launch();
        ASSERT_TRUE(QTest::qWaitFor([this] {
            return viewManager()->currentView() && viewManager()->currentView() == viewManager()->dashboard()
                && !viewManager()->isTransitionRunning();
        }));
        app->close();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !app->popupView()->isFading(); }));
    }
    // Qt's own notice when a list's bounds animation stops on the offscreen render loop after
    // its model shrank; nothing of the app's.
    static void forgiveAnimationDriverNotice()
    {
        WarningGuard::warnings().removeAll(QStringLiteral("QUnifiedTimer::stopAnimationDriver: driver is not running"));
    }

    void startUpComplete()
    {
        app->context().bus().dispatchEvent(StartUpEvent(StartUpEvent::START_UP_COMPLETE));
        settle();
    }
    void settle()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !viewManager()->isTransitionRunning(); }));
    }

    QQuickItem *item(const char *objectName) const { return window()->findChild<QQuickItem *>(objectName); }
    void tap(const char *objectName)
    {
        QQuickItem *target = item(objectName);
        ASSERT_TRUE(target) << objectName;
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
        settle();
    }
    // A tap between two layout passes, for targets inside positioners.
    void tapSettled(const char *objectName)
    {
        settleLayout(window()->contentItem());
        tap(objectName);
        settleLayout(window()->contentItem());
    }
    // Repeater cells are found through the visual tree only.
    static QQuickItem *visualChild(QQuickItem *from, const QString &name)
    {
        for (QQuickItem *child : from->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = visualChild(child, name))
                return found;
        }
        return nullptr;
    }
    // Saves the window under <build>/screenshots/<name>.png and returns the path.
    QString screenshot(const QString &name)
    {
        QDir().mkpath(QStringLiteral(BREVANTA_BINARY_DIR "/screenshots"));
        const QString path = QStringLiteral(BREVANTA_BINARY_DIR "/screenshots/%1.png").arg(name);
        EXPECT_TRUE(window()->grabWindow().save(path)) << path.toStdString();
        return path;
    }

    std::unique_ptr<Brevanta> app;

private:
    std::unique_ptr<WarningGuard> m_guard;
    QTcpServer m_silentSite;
};
