#include "ChartPoints.h"
#include "ShellFixture.h"
#include "SqliteFile.h"
#include "components/HistoryChartItem.h"
#include "events/NavigationEvent.h"
#include "model/types/IndicatorHistoryDataTypes.h"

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
