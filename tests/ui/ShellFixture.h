#pragma once

#include "Brevanta.h"
#include "TempStorage.h"
#include "configuration/Context.h"
#include "events/StartUpEvent.h"
#include "platform/DeploymentSettings.h"
#include "sharing/SocialSharing.h"

#include <QQuickWindow>
#include <QTcpServer>
#include <QTest>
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

    std::unique_ptr<Brevanta> app;

private:
    std::unique_ptr<WarningGuard> m_guard;
    QTcpServer m_silentSite;
};
