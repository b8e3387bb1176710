#include "SampleShellFixture.h"
#include "components/HistoryChartItem.h"
#include "events/NavigationEvent.h"
#include "navigation/ViewManager.h"

#include <QPointer>
#include <QQuickItem>

// Back while a download or a save runs, and after a download replaced the data, through the
// whole app against the in-process sample services: no screen is rebuilt blank, a pop-up that
// is up when the screen turns stays modal, and the settings screen counts what was stored.
namespace {

constexpr int CORPORATE_PROFITS = 33; // quarterly, one region, both variants

class BackAcrossDownloadsTest : public SampleShellTest
{
protected:
    void TearDown() override
    {
        settle();
        forgiveAnimationDriverNotice();
        SampleShellTest::TearDown();
    }

    void go(const QString &type, QObject *data = nullptr)
    {
        bus().dispatchEvent(NavigationEvent(type, data ? QVariant::fromValue(data) : QVariant()));
        settle();
    }
    void backKey()
    {
        QTest::keyClick(window(), Qt::Key_Escape);
        settle();
    }
    // A tap where the item lies on the stage, whatever covers it.
    void tapAt(QQuickItem *target)
    {
        ASSERT_TRUE(target);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
        settle();
    }
    void refresh()
    {
        tapRefresh();
        ASSERT_TRUE(alert()->busy());
    }
    // The result's OK, as the user closes it.
    void closeResult()
    {
        ASSERT_TRUE(waitForResult());
        ASSERT_TRUE(alert()->message().startsWith("Indicators updated successfully."))
            << alert()->message().toStdString();
        settle();
        tap("leftButton");
        ASSERT_FALSE(alert()->shown());
    }
    QString text(const char *objectName) const { return item(objectName)->property("text").toString(); }
    bool landscape() const
    {
        return viewManager()->aspectRatio() == "landscape" && window()->width() > window()->height();
    }
    // A trend screen with its indicator's chart, settings line, Options and quarterly ranges.
    void expectTrendOfCorporateProfits()
    {
        ASSERT_EQ(viewManager()->currentViewName(), "IndicatorTrendView");
        EXPECT_TRUE(landscape());
        auto *chart = window()->findChild<HistoryChartItem *>("chart");
        ASSERT_TRUE(chart);
        ASSERT_TRUE(QTest::qWaitFor([chart] { return chart->totalPoints() > 0 && chart->drawCount() > 0; }, WAIT_MS));
        EXPECT_EQ(chart->totalPoints(), 40);
        EXPECT_EQ(text("settingsLabel"), "US, Seasonally Adjusted");
        EXPECT_EQ(header()->actionElement(), "optionsButton");
        EXPECT_EQ(item("toggleBar")->property("rangeType").toString(), "quarterly");
        EXPECT_EQ(item("toggleBar")->property("selectedButton").toString(), "show_8");
        EXPECT_EQ(chart->minIndex(), 32);
        EXPECT_EQ(app->indicatorDBid(), QString::number(CORPORATE_PROFITS));
    }
};

} // namespace

// A refresh replaces every record while the detail, trend and options screens wait in the
// history: each one Back rebuilds shows the indicator it was opened with.
TEST_F(BackAcrossDownloadsTest, ScreensRebuiltByBackAfterARefreshShowTheirIndicator)
{
    QPointer<IndicatorVO> profits = indicators().getIndicatorByDbId(CORPORATE_PROFITS).get();
    ASSERT_TRUE(profits);
    go(NavigationEvent::NAVIGATE_TO_INDICATOR_DETAIL, profits);
    go(NavigationEvent::NAVIGATE_TO_INDICATOR_TREND, profits); // the detail chart's tap
    tap("optionsButton");
    ASSERT_EQ(viewManager()->currentViewName(), "IndicatorTrendOptionsView");
    tap("homeBtn"); // the Indicators tab
    refresh();
    closeResult();
    ASSERT_NE(indicators().getIndicatorByDbId(CORPORATE_PROFITS).get(), profits.data()) << "the record was replaced";
    ASSERT_TRUE(profits) << "the history keeps it";

    backKey();
    ASSERT_EQ(viewManager()->currentViewName(), "IndicatorTrendOptionsView");
    EXPECT_TRUE(landscape());
    EXPECT_EQ(viewManager()->currentView()->data().value<QObject *>(), profits.data());
    QQuickItem *regionList = item("regionList");
    ASSERT_TRUE(regionList);
    EXPECT_EQ(regionList->property("values").toString(), "United States");
    EXPECT_EQ(regionList->property("selected").toString(), "United States");
    EXPECT_TRUE(item("seasonalComponentAdjusted")->property("selected").toBool());

    backKey();
    expectTrendOfCorporateProfits();

    backKey();
    ASSERT_EQ(viewManager()->currentViewName(), "IndicatorDetailView");
    EXPECT_FALSE(landscape());
    EXPECT_EQ(viewManager()->currentView()->data().value<QObject *>(), profits.data());
    EXPECT_EQ(text("indicatorTitle"), profits->titleLong().isEmpty() ? profits->title() : profits->titleLong());
    EXPECT_FALSE(text("rateChange").isEmpty());
    EXPECT_FALSE(text("percentChange").isEmpty());
    EXPECT_FALSE(item("icon")->property("source").toUrl().isEmpty());
    EXPECT_TRUE(item("arrow")->isVisible() || item("dash")->isVisible());
    EXPECT_TRUE(item("definitionButton")->isEnabled());
    EXPECT_TRUE(item("currentDataButton")->isEnabled());
    EXPECT_TRUE(item("scheduleButton")->isEnabled()) << "its release dates came with the refresh";
    // Not in the new list: position -1, both page arrows.
    EXPECT_EQ(indicators().currentIndicatorIndex(), -1);
    EXPECT_TRUE(item("prevPageArrow")->isVisible());
    EXPECT_TRUE(item("nextPageArrow")->isVisible());
    auto *chart = window()->findChild<HistoryChartItem *>("chart");
    ASSERT_TRUE(chart);
    ASSERT_TRUE(QTest::qWaitFor([chart] { return chart->totalPoints() > 0 && chart->drawCount() > 0; }, WAIT_MS));
    EXPECT_EQ(text("graphHeading"), "US, Seasonally Adjusted");
    screenshot(QStringLiteral("IndicatorDetailView-after-refresh"));

    // The chart still opens the trend screen of that indicator.
    QMetaObject::invokeMethod(viewManager()->currentView()->property("model").value<QObject *>(), "goToTrend");
    settle();
    expectTrendOfCorporateProfits();
}

// Back while the refresh's alert is up turns the stage to landscape under it: the alert
// covers the turned stage, takes the taps meant for the trend screen, and its result's
// button lies inside it.
TEST_F(BackAcrossDownloadsTest, AnAlertThatIsUpWhenTheStageTurnsStaysModal)
{
    // A first refresh, in portrait, as a user who refreshed before.
    refresh();
    closeResult();
    QPointer<IndicatorVO> profits = indicators().getIndicatorByDbId(CORPORATE_PROFITS).get();
    go(NavigationEvent::NAVIGATE_TO_INDICATOR_DETAIL, profits);
    go(NavigationEvent::NAVIGATE_TO_INDICATOR_TREND, profits);
    tap("homeBtn");
    ASSERT_FALSE(landscape());
    peer.setFault(SampleServices::Route::History, {.delayMs = 1500});
    refresh();
    backKey();
    ASSERT_EQ(viewManager()->currentViewName(), "IndicatorTrendView");
    ASSERT_TRUE(landscape());
    ASSERT_TRUE(alert()->busy()) << "still updating";

    QQuickItem *popup = app->popupAlert();
    const auto coversTheStage = [&] {
        const QRectF covered = popup->mapRectToScene(QRectF(0, 0, popup->width(), popup->height()));
        return covered.contains(QRectF(QPointF(0, 0), window()->size()));
    };
    EXPECT_TRUE(coversTheStage());
    // Options and a date range lie under the alert: neither takes the tap.
    const QString selected = item("toggleBar")->property("selectedButton").toString();
    tapAt(item("optionsButton"));
    tapAt(visualChild(window()->contentItem(), QStringLiteral("show_4")));
    EXPECT_EQ(viewManager()->currentViewName(), "IndicatorTrendView");
    EXPECT_EQ(item("toggleBar")->property("selectedButton").toString(), selected);

    ASSERT_TRUE(waitForResult());
    settle();
    EXPECT_TRUE(coversTheStage());
    QQuickItem *ok = app->popupAlert()->findChild<QQuickItem *>("leftButton");
    ASSERT_TRUE(ok && ok->isVisible());
    EXPECT_TRUE(
        QRectF(QPointF(0, 0), window()->size()).contains(ok->mapRectToScene(QRectF(0, 0, ok->width(), ok->height()))))
        << "the result's OK lies inside the stage";
    screenshot(QStringLiteral("PopupAlert-landscape"));
    tapAt(ok);
    EXPECT_FALSE(alert()->shown());
    tapAt(item("optionsButton"));
    EXPECT_EQ(viewManager()->currentViewName(), "IndicatorTrendOptionsView") << "closed, the alert lets taps through";
}

// Back during "Saving settings..." rebuilds the settings screen before the answer: its count
// follows the flags the save then stores.
TEST_F(BackAcrossDownloadsTest, TheSettingsScreenCountsWhatASaveStoredAfterBack)
{
    tap("settingsBtn");
    ASSERT_EQ(text("emailTypeCount"), "None");
    tapSettled("emailType");
    ASSERT_EQ(viewManager()->currentViewName(), "SettingsDetailView");
    tap("emailInput");
    for (const QChar c : QStringLiteral("reader@example.com"))
        QTest::keyClick(window(), c.toLatin1());
    QTest::keyClick(window(), Qt::Key_Return);
    QQuickItem *list = item("settingsList");
    for (int row : {0, 1}) {
        QQuickItem *rowItem = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, rowItem), Q_ARG(int, row));
        tapAt(rowItem);
    }
    peer.setFault(SampleServices::Route::Subscription, {.delayMs = 3000}); // longer than Back's slide and fade
    tap("saveButton");
    ASSERT_EQ(alert()->message(), "Saving settings...");
    backKey();
    ASSERT_EQ(viewManager()->currentViewName(), "SettingsView");
    EXPECT_EQ(text("emailTypeCount"), "None") << "nothing stored yet";

    ASSERT_TRUE(QTest::qWaitFor([this] { return alert()->message() == "Settings saved successfully."; }, WAIT_MS));
    EXPECT_EQ(viewManager()->currentViewName(), "SettingsView") << "no second Back";
    EXPECT_EQ(text("emailTypeCount"), "2 indicators");
}
