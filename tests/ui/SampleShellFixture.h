#pragma once

#include "SampleServices.h"
#include "ShellFixture.h"
#include "components/PopupAlertController.h"
#include "model/IndicatorModel.h"

#include <QQuickItem>

// The whole window against the in-process sample services, started up to the dashboard.
class SampleShellTest : public ShellTest
{
protected:
    static constexpr int WAIT_MS = 60000; // a bound for a hung chain, not a speed requirement

    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(useSampleServices(peer));
        launch();
        ASSERT_TRUE(QTest::qWaitFor([this] { return header()->enabled(); }, WAIT_MS)) << "start-up completes";
        settle();
        ASSERT_EQ(viewManager()->currentViewName(), "HomeView");
    }
    PopupAlertController *alert() const
    {
        return app->popupAlert()->property("controller").value<PopupAlertController *>();
    }
    IndicatorModel &indicators() { return *app->context().beans().indicatorModel; }
    void tapRefresh()
    {
        QQuickItem *icon = window()->findChild<QQuickItem *>("refreshIcon");
        ASSERT_TRUE(icon);
        const QPointF centre = icon->mapToScene(QPointF(icon->width() / 2, icon->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
    }
    // The refresh's result: the icon listens again.
    bool waitForResult()
    {
        return QTest::qWaitFor([this] { return header()->refreshListening(); }, WAIT_MS);
    }

    SampleServices peer;
};
