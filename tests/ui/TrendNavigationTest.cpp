#include "ChartPoints.h"
#include "ShellFixture.h"
#include "SqliteFile.h"
#include "components/HistoryChartItem.h"
#include "controllers/ApplicationController.h"
#include "events/NavigationEvent.h"
#include "model/types/IndicatorHistoryDataTypes.h"
#include "platform/URLMonitor.h"

#include <QPointer>
#include <QTimeZone>

// The trend and options screens in the whole window: opened by the detail chart's request,
// landscape while they are up, Options and Done through the header, portrait again on Back.
class TrendNavigationTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        launch();
        startUpComplete();
        IndicatorModel &indicators = *app->context().beans().indicatorModel;
        auto vo = QSharedPointer<IndicatorVO>::create();
        vo->setDbId(4);
        vo->setTitle("Housing Starts");
        indicators.saveIndicatorsToDatabase(IndicatorModel::IndicatorList {vo});
        indicators.setCurrentIndicatorIndex(0);
        indicators.addHistoryMappingForIndicator(4, IndicatorHistoryDataTypes::GEO_LEVEL, {"United States", "West"});
        indicators.addHistoryMappingForIndicator(4, IndicatorHistoryDataTypes::ADJUSTED, {"yes", "no"});
        indicators.cacheHistoryForIndicator(
            4, chartSeries("United States", 30, 1300, 120) + chartSeries("West", 30, 300, 40));
        indicator = vo;
    }
    void TearDown() override
    {
        app.reset();
        // Qt's harmless note after a list shrinks on the offscreen platform.
        forgiveAnimationDriverNotice();
        ShellTest::TearDown();
    }
    // Rows made by a Repeater are found in the visual tree only.
    QQuickItem *visualItem(const QString &name, QQuickItem *from = nullptr) const
    {
        from = from ? from : window()->contentItem();
        for (QQuickItem *child : from->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = visualItem(name, child))
                return found;
        }
        return nullptr;
    }
    void tapItem(QQuickItem *target)
    {
        ASSERT_TRUE(target);
        QTest::mouseClick(window(), Qt::LeftButton, {},
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        settle();
    }
    bool landscape() const
    {
        return viewManager()->aspectRatio() == "landscape" && window()->width() > window()->height();
    }
    bool portrait() const
    {
        return viewManager()->aspectRatio() == "portrait" && window()->height() > window()->width();
    }

    QSharedPointer<IndicatorVO> indicator;
};

TEST_F(TrendNavigationTest, LandscapeWhileUpOptionsAndDoneThroughTheHeaderPortraitOnBack)
{
    ASSERT_TRUE(portrait());
    // The detail screen's chart asks for the trend screen.
    app->context().bus().dispatchEvent(
        NavigationEvent(NavigationEvent::NAVIGATE_TO_INDICATOR_TREND, QVariant::fromValue<QObject *>(indicator.get())));
    settle();
    EXPECT_EQ(viewManager()->currentViewName(), "IndicatorTrendView");
    EXPECT_TRUE(landscape());
    EXPECT_EQ(header()->titleText(), "Housing Starts");
    EXPECT_EQ(header()->actionElement(), "optionsButton") << "two regions: a choice";
    auto *chart = window()->findChild<HistoryChartItem *>("chart");
    ASSERT_TRUE(chart);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->drawCount() > 0; }, 10000));
    EXPECT_EQ(chart->locations(), "United States");
    EXPECT_EQ(chart->minIndex(), 6);

    tap("optionsButton");
    EXPECT_EQ(viewManager()->currentViewName(), "IndicatorTrendOptionsView");
    EXPECT_TRUE(landscape());
    EXPECT_EQ(header()->titleText(), "Housing Starts Options");
    EXPECT_EQ(header()->actionElement(), "doneButton");
    tapItem(visualItem("row_West"));
    tap("doneButton");

    EXPECT_EQ(viewManager()->currentViewName(), "IndicatorTrendView");
    EXPECT_TRUE(landscape());
    chart = window()->findChild<HistoryChartItem *>("chart");
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->locations(), "West") << "the rebuilt screen reads the record";
    EXPECT_EQ(
        window()->findChild<QQuickItem *>("settingsLabel")->property("text").toString(), "W, Seasonally Adjusted");
    const auto stored
        = SqliteFile::query(storagePath("Brevanta.db"), "SELECT regionsToShow FROM IndicatorSettingsVO WHERE dbId = 4");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().first(), "West");

    tap(header()->navigationElement().toUtf8().constData()); // Back
    EXPECT_EQ(viewManager()->currentViewName(), "HomeView");
    EXPECT_TRUE(portrait());
}

// The back key leaves the options without storing; the choice stays in the shared record, so
// the rebuilt trend screen draws it.
TEST_F(TrendNavigationTest, BackKeyFromTheOptionsKeepsTheChoiceInMemoryOnly)
{
    app->context().bus().dispatchEvent(
        NavigationEvent(NavigationEvent::NAVIGATE_TO_INDICATOR_TREND, QVariant::fromValue<QObject *>(indicator.get())));
    settle();
    tap("optionsButton");
    ASSERT_EQ(viewManager()->currentViewName(), "IndicatorTrendOptionsView");
    tapItem(visualItem("row_West"));
    QTest::keyClick(window(), Qt::Key_Back);
    settle();

    EXPECT_EQ(viewManager()->currentViewName(), "IndicatorTrendView");
    EXPECT_TRUE(landscape());
    auto *chart = window()->findChild<HistoryChartItem *>("chart");
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->locations(), "West");
    const auto stored
        = SqliteFile::query(storagePath("Brevanta.db"), "SELECT regionsToShow FROM IndicatorSettingsVO WHERE dbId = 4");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().first(), "United States") << "stored only by Done";
}

// A trend screen rebuilt from the history is titled and filtered with its own indicator, also
// when a detail screen of another indicator was built after it left.
TEST_F(TrendNavigationTest, TrendRebuiltByBackIsTitledWithItsOwnIndicator)
{
    IndicatorModel &indicators = *app->context().beans().indicatorModel;
    auto other = QSharedPointer<IndicatorVO>::create();
    other->setDbId(5);
    other->setTitle("Building Permits");
    indicators.saveIndicatorsToDatabase(IndicatorModel::IndicatorList {indicator, other});
    indicators.setCurrentIndicatorIndex(0);
    // A new list drops the history lookups.
    indicators.addHistoryMappingForIndicator(4, IndicatorHistoryDataTypes::GEO_LEVEL, {"United States", "West"});
    indicators.addHistoryMappingForIndicator(4, IndicatorHistoryDataTypes::ADJUSTED, {"yes", "no"});
    indicators.cacheHistoryForIndicator(
        4, chartSeries("United States", 30, 1300, 120) + chartSeries("West", 30, 300, 40));

    app->context().bus().dispatchEvent(
        NavigationEvent(NavigationEvent::NAVIGATE_TO_INDICATOR_TREND, QVariant::fromValue<QObject *>(indicator.get())));
    settle();
    ASSERT_EQ(header()->titleText(), "Housing Starts");
    ASSERT_EQ(header()->actionElement(), "optionsButton");
    // The tab bar's home, then the other indicator's detail screen, then Back twice.
    app->context().bus().dispatchEvent(NavigationEvent(NavigationEvent::NAVIGATE_HOME));
    settle();
    app->context().bus().dispatchEvent(
        NavigationEvent(NavigationEvent::NAVIGATE_TO_INDICATOR_DETAIL, QVariant::fromValue<QObject *>(other.get())));
    settle();
    ASSERT_EQ(indicators.currentIndicatorIndex(), 1);
    QTest::keyClick(window(), Qt::Key_Back);
    settle();
    ASSERT_EQ(viewManager()->currentViewName(), "HomeView");
    QTest::keyClick(window(), Qt::Key_Back);
    settle();

    ASSERT_EQ(viewManager()->currentViewName(), "IndicatorTrendView");
    EXPECT_EQ(header()->titleText(), "Housing Starts");
    EXPECT_EQ(header()->actionElement(), "optionsButton") << "the custom state stays";
    EXPECT_EQ(app->indicatorDBid(), "4") << "the chart filters by it";
    tap("optionsButton");
    EXPECT_EQ(header()->titleText(), "Housing Starts Options");
}

// A refresh replaced the records, in another order, while the screens waited in the history:
// a trend screen of a record no longer listed, rebuilt by Back or opened from such a detail
// screen, is titled with its indicator as the new list holds it, not with whatever indicator
// the old position names now.
TEST_F(TrendNavigationTest, TrendOfARecordARefreshReplacedIsTitledWithItsIndicator)
{
    // The start-up chain waits for the silent site's probe, which gives up after a while:
    // this test outlasts it, so the probe stops here.
    app->context().beans().applicationController->monitor()->stop();
    // A new list sets off the rest of the chain: release dates from the web (none are stored),
    // and, for fewer than 10 indicators, a download; with no service answering, each fails and
    // the chain ends on the dashboard.
    const auto chainEnds = [this] {
        ASSERT_TRUE(QTest::qWaitFor([this] {
            return beans().getIndicators->pendingCount() == 0 && beans().getIndicatorHistory->pendingCount() == 0
                && beans().getIndicatorMappings->pendingCount() == 0 && beans().getSchedules->pendingCount() == 0;
        }));
        settle();
    };
    ASSERT_NO_FATAL_FAILURE(chainEnds()); // the fixture's list
    IndicatorModel &indicators = *app->context().beans().indicatorModel;
    auto other = QSharedPointer<IndicatorVO>::create();
    other->setDbId(5);
    other->setTitle("Building Permits");
    const auto go = [this](const QString &type, QObject *data = nullptr) {
        app->context().bus().dispatchEvent(NavigationEvent(type, data ? QVariant::fromValue(data) : QVariant()));
        settle();
    };
    // The list as a download leaves it, newest first; its chain ends on the dashboard.
    const auto replace = [&](const QSharedPointer<IndicatorVO> &newer, const QSharedPointer<IndicatorVO> &older) {
        newer->setPubDate(QDateTime(QDate(2014, 2, 1), QTime(8, 30), QTimeZone::utc()));
        older->setPubDate(QDateTime(QDate(2014, 1, 1), QTime(8, 30), QTimeZone::utc()));
        indicators.saveIndicatorsToDatabase(IndicatorModel::IndicatorList {newer, older});
        chainEnds();
        ASSERT_EQ(indicators.indicators().first(), newer);
        ASSERT_EQ(viewManager()->currentViewName(), "HomeView");
    };
    const struct
    {
        const char *name;
        bool fromTheTrend; // left the trend screen before the refresh, else its detail screen
    } cases[] = {
        {"a trend screen rebuilt by Back", true},
        {"a trend screen opened from a detail screen rebuilt by Back", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(replace(indicator, other));
        go(NavigationEvent::NAVIGATE_TO_INDICATOR_DETAIL, indicator.get());
        ASSERT_EQ(indicators.currentIndicatorIndex(), 0);
        if (c.fromTheTrend) {
            go(NavigationEvent::NAVIGATE_TO_INDICATOR_TREND, indicator.get());
            ASSERT_EQ(header()->titleText(), "Housing Starts");
        }
        go(NavigationEvent::NAVIGATE_HOME);
        // The refresh: new records, the other one now first.
        const QPointer<IndicatorVO> left = indicator.get();
        const auto renewedOther = other->clone();
        const auto renewed = indicator->clone();
        ASSERT_NO_FATAL_FAILURE(replace(renewedOther, renewed));
        indicator = renewed;
        other = renewedOther;
        ASSERT_EQ(indicators.currentIndicatorIndex(), 0) << "the old position names the other indicator now";
        go(NavigationEvent::NAVIGATE_BACK); // the dashboard the refresh's end left
        go(NavigationEvent::NAVIGATE_BACK);
        if (!c.fromTheTrend) {
            ASSERT_EQ(viewManager()->currentViewName(), "IndicatorDetailView");
            ASSERT_EQ(indicators.currentIndicatorIndex(), -1);
            go(NavigationEvent::NAVIGATE_TO_INDICATOR_TREND, left.data()); // the detail chart's tap
        }
        ASSERT_EQ(viewManager()->currentViewName(), "IndicatorTrendView");
        ASSERT_EQ(viewManager()->currentView()->data().value<QObject *>(), left.data());
        EXPECT_EQ(header()->titleText(), "Housing Starts");
        EXPECT_EQ(app->indicatorDBid(), "4");
        go(NavigationEvent::NAVIGATE_TO_INDICATOR_TREND_OPTIONS, left.data());
        EXPECT_EQ(header()->titleText(), "Housing Starts Options");
        go(NavigationEvent::NAVIGATE_HOME);
    }
}
