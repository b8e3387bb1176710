/*
 * Loads the trend and chart options screens and drives them with clicks and presses, checking the
 * chart, the range buttons, the settings line and the stored row. The fixture supplies the
 * indicator, its region and variant lists and a history; a test stores a record first and then has
 * place build the model and the screen on top of it. Both screens work on the record held by the
 * shared settings model, so a change there shows without a reload, while the database is read
 * separately to tell what has been stored. Drawing is delayed by a timer, so a test waits with
 * drawnAfter before it looks at what a draw produces.
 */
#include "ChartPoints.h"
#include "Kestrix/com/Globals.h"
#include "ScreenFixture.h"
#include "SqliteFile.h"
#include "components/HistoryChartItem.h"
#include "model/IndicatorModel.h"
#include "model/SettingsModel.h"
#include "model/proxies/DBDelegate.h"
#include "model/types/IndicatorHistoryDataTypes.h"
#include "presentation/IndicatorTrendOptionsPresentationModel.h"
#include "presentation/IndicatorTrendPresentationModel.h"
#include "style/Density.h"

#include <QQmlProperty>
#include <QTest>
#include <QTimer>

// The trend and chart options screens on their own, in a landscape window, with their
// models on real shared models; indicator 7 has two regions and both variants.
namespace {
constexpr int WAIT_MS = 10000;

class TrendScreensTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // A fixed density keeps sizes the same whatever display the tests run on.
        Density::instance().setDpi(150);
        indicator = QSharedPointer<IndicatorVO>::create();
        indicator->setDbId(7);
        indicator->setTitle("Housing Starts");
        indicatorModel.saveIndicatorsToDatabase(IndicatorModel::IndicatorList {indicator});
        // The lists are set directly because no history text is parsed here; without them the
        // models would know of no regions or variants.
        indicatorModel.addHistoryMappingForIndicator(
            7, IndicatorHistoryDataTypes::GEO_LEVEL, {"United States", "South"});
        indicatorModel.addHistoryMappingForIndicator(7, IndicatorHistoryDataTypes::ADJUSTED, {"yes", "no"});
    }

    static IndicatorDataPoints history()
    {
        // Two regions in two variants make four series of 36 points. The final false marks the
        // series that is not seasonally adjusted.
        IndicatorDataPoints points = chartSeries("United States", 36, 1300, 120);
        points += chartSeries("United States", 36, 1250, 160, false);
        points += chartSeries("South", 36, 650, 60);
        points += chartSeries("South", 36, 600, 90, false);
        return points;
    }
    void storeRecord(const QString &regions)
    {
        // Only the regions are set; the variant keeps its default, adjusted, so a row stored here
        // ends in "|1".
        auto record = settingsModel.createDefaultSettingsFor("Housing Starts", 7);
        record->setRegionsToShow(regions);
        settingsModel.saveSettingsForIndicator(record);
    }
    // The screen as the view manager places it.
    template <class Model> Model *place(const char *file, std::unique_ptr<Model> &model)
    {
        // The test owns the model through its own unique_ptr. The returned pointer only reports
        // the outcome: it is null when the screen could not be placed, so callers can put the call
        // in an ASSERT_TRUE.
        model = std::make_unique<Model>(bus, indicatorModel, settingsModel);
        model->init();
        return placeScreen(file, model.get(), QVariant::fromValue<QObject *>(indicator.get()), {640, 320}) ? model.get()
                                                                                                           : nullptr;
    }
    HistoryChartItem *chart() const { return find<HistoryChartItem>("chart"); }
    bool drawnAfter(int count) const
    {
        // Two conditions: a draw beyond the given count has taken place, and no further redraw is
        // waiting on the timer. Callers pass the count from before their action, or 0 for the
        // first draw.
        return QTest::qWaitFor(
            [&] { return chart()->drawCount() > count && !Globals::redrawTimer().isActive(); }, WAIT_MS);
    }
    QString storedRecord() const
    {
        // Asks the database file itself and not the settings model, so a change that exists only
        // in memory does not show up.
        const auto rows = SqliteFile::query(QDir(dir.path()).filePath("Brevanta.db"),
            "SELECT regionsToShow, adjusted FROM IndicatorSettingsVO WHERE dbId = 7");
        return rows.isEmpty() ? QStringLiteral("none") : rows.first().join(u'|');
    }
    QStringList checkedRanges() const
    {
        QStringList on;
        // Names the buttons of both the monthly and the quarterly set; those the screen did not
        // create are skipped. Returning a list rather than one name makes two checked buttons at
        // once fail a test.
        for (const char *id : {"show_24", "show_18", "show_12", "show_6", "show_8", "show_4"})
            if (QQuickItem *button = find(id); button && button->property("checked").toBool())
                on << id;
        return on;
    }

    // Shared with the indicator model's list, so a test that changes it, for example its
    // periodicity, changes what the models see.
    QSharedPointer<IndicatorVO> indicator;
};
} // namespace

TEST_F(TrendScreensTest, TrendScreenDrawsTheRecordsRegionsOverTheChosenRange)
{
    indicatorModel.cacheHistoryForIndicator(7, history());
    storeRecord("United States,South");
    std::unique_ptr<IndicatorTrendPresentationModel> model;
    ASSERT_TRUE(place("IndicatorTrendView.qml", model));
    ASSERT_TRUE(drawnAfter(0));
    EXPECT_EQ(find("settingsLabel")->property("text").toString(), "US, S, Seasonally Adjusted");
    // Four series are cached, but only the two of the record's variant are drawn, one for each
    // region.
    EXPECT_EQ(chart()->lines().size(), 2);
    EXPECT_TRUE(chart()->showDetailAxis());
    EXPECT_EQ(chart()->totalPoints(), 36);
    // 36 points less the default range of 24 gives a first index of 12; the last is 35.
    EXPECT_EQ(chart()->minIndex(), 12);
    EXPECT_EQ(chart()->maxIndex(), 35);
    EXPECT_EQ(checkedRanges(), QStringList {"show_24"});
    EXPECT_FALSE(find("show_8")) << "the monthly set";
    saveScreenshot("IndicatorTrendView-24");
    // The unit caption stands above the chart's top frame line, clear of it.
    QQuickItem *units = find("unitsLabel");
    QQuickItem *topLine = find("topDividerLine");
    ASSERT_TRUE(units && topLine && topLine->isVisible());
    EXPECT_EQ(units->property("text").toString(), "K");
    // The two items may have different parents, so the caption's bottom edge and the line's top
    // are compared in scene coordinates.
    EXPECT_LT(units->mapToScene({0, units->height()}).y(), topLine->mapToScene({0, 0}).y());

    // Read before the click, so that the wait below needs a new draw and is not satisfied by the
    // first one.
    const int before = chart()->drawCount();
    click(find("show_6"));
    // 36 - 6 = 30. The index is checked before the redraw because it follows the click at once.
    EXPECT_EQ(chart()->minIndex(), 30);
    EXPECT_EQ(checkedRanges(), QStringList {"show_6"});
    ASSERT_TRUE(drawnAfter(before));
    EXPECT_EQ(chart()->ticks().size(), 6);
    // Read-out at the last point.
    QQuickItem *grid = find("chartGrid");
    // Four pixels from the right edge is nearest to the last point, number 36 of a monthly series
    // that starts in January 2010.
    press(grid, {grid->width() - 4, grid->height() / 2});
    EXPECT_EQ(chart()->readOutTitle(), "Dec 2012");
    saveScreenshot("IndicatorTrendView-6");
    // The finger is lifted only after the screenshot, so that the picture still shows the
    // read-out.
    release(grid);

    click(find("show_6")); // the selected one again: kept
    EXPECT_EQ(checkedRanges(), QStringList {"show_6"});
    EXPECT_EQ(chart()->minIndex(), 30);
    click(find("show_18"));
    EXPECT_EQ(chart()->minIndex(), 18);
    EXPECT_EQ(checkedRanges(), QStringList {"show_18"});
    // After taps the bar still shows the model's range.
    model->selectDateRange(QStringLiteral("12"));
    // A tap that set a button's checked state directly could cut it off from the model; choosing
    // 12 in the model after several taps shows that the buttons still follow it.
    EXPECT_EQ(checkedRanges(), QStringList {"show_12"});
    EXPECT_EQ(chart()->minIndex(), 24);

    // The layout's caption helpers: a missing or empty text comes back as it is.
    const struct
    {
        // Unlike the model's own helpers, which return an empty text, the layout's functions hand
        // a missing value back as missing.
        const char *helper;
        QVariant text, expected;
    } helpers[] = {
        {"getMonthFromData", QVariant(), QVariant()},
        {"getMonthFromData", QString(""), QString("")},
        {"getMonthFromData", QString("Jan 2013"), QString("JAN")},
        {"getYearFromData", QVariant(), QVariant()},
        {"getYearFromData", QString("Jan 2013"), QString("2013")},
    };
    for (const auto &c : helpers) {
        QVariant result;
        // Functions written in QML take and return QVariant when they are called from C++, hence
        // the variant arguments.
        ASSERT_TRUE(
            QMetaObject::invokeMethod(screen, c.helper, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, c.text)));
        // A missing value and an empty text both turn into "", so validity is compared as well as
        // the text.
        EXPECT_EQ(result.isValid(), c.expected.isValid()) << c.helper << " " << c.text.toString().toStdString();
        EXPECT_EQ(result.toString(), c.expected.toString()) << c.helper;
    }

    // A variant change elsewhere in memory (the options screen) reaches the chart and the line.
    settingsModel.getSettingsForIndicator(7, false)->setAdjusted(false);
    EXPECT_FALSE(chart()->adjusted());
    EXPECT_EQ(find("settingsLabel")->property("text").toString(), "US, S, Not Seasonally Adjusted");
}

// The chosen range holds when the points come later (the history was still being processed).
TEST_F(TrendScreensTest, RangeChosenBeforeThePointsArriveIsKept)
{
    // Set before the screen is placed, so that it comes up with the quarterly buttons and the
    // default range of 8.
    indicator->setPeriodicity("Q");
    storeRecord("South");
    std::unique_ptr<IndicatorTrendPresentationModel> model;
    ASSERT_TRUE(place("IndicatorTrendView.qml", model));
    EXPECT_EQ(chart()->totalPoints(), 0);
    EXPECT_EQ(checkedRanges(), QStringList {"show_8"}) << "the quarterly set";
    click(find("show_4"));
    EXPECT_EQ(checkedRanges(), QStringList {"show_4"});

    indicatorModel.cacheHistoryForIndicator(7, history());
    // The points were put in the cache after the screen had opened; running the processing again
    // makes the model pick them up.
    model->startProcessing();
    EXPECT_EQ(chart()->totalPoints(), 36);
    // The range of 4 chosen without points now applies: 36 - 4 = 32.
    EXPECT_EQ(chart()->minIndex(), 32);
    EXPECT_EQ(chart()->maxIndex(), 35);
    ASSERT_TRUE(drawnAfter(0));
    EXPECT_EQ(chart()->lines().size(), 1);
}

TEST_F(TrendScreensTest, OptionsScreenChangesTheSharedRecordAndDoneStoresIt)
{
    storeRecord("United States,South");
    auto record = settingsModel.getSettingsForIndicator(7, false);
    // Changed in memory only, so from here on the record says not adjusted while the row still
    // says adjusted.
    record->setAdjusted(false);
    std::unique_ptr<IndicatorTrendOptionsPresentationModel> model;
    ASSERT_TRUE(place("IndicatorTrendOptionsView.qml", model));
    QQuickItem *us = find("row_United States");
    QQuickItem *south = find("row_South");
    QQuickItem *adjusted = find("seasonalComponentAdjusted");
    ASSERT_TRUE(us && south && adjusted);
    EXPECT_TRUE(us->property("selected").toBool()) << "both stored regions are marked";
    EXPECT_TRUE(south->property("selected").toBool());
    EXPECT_EQ(find("titleLabel", adjusted)->property("text").toString(), "Seasonally Adjusted");
    EXPECT_FALSE(adjusted->property("selected").toBool()) << "the record's variant";
    EXPECT_TRUE(find("regionsHeader")->isVisible());
    EXPECT_TRUE(find("seasonalHeader")->isVisible());
    saveScreenshot("IndicatorTrendOptionsView");

    // Both regions are marked, and a tap on one does not unmark it: it becomes the only region and
    // the other loses its mark.
    click(find("titleLabel", south));
    EXPECT_EQ(record->regionsToShow(), "South") << "one region, in memory at once";
    EXPECT_FALSE(us->property("selected").toBool());
    click(find("checkbox", adjusted));
    EXPECT_TRUE(record->adjusted());
    // The 1 here is still the value storeRecord wrote, not the result of the tap; the regions show
    // that nothing was stored.
    EXPECT_EQ(storedRecord(), "United States,South|1") << "nothing stored before Done";

    model->goToTrendOptions(); // Done
    EXPECT_EQ(storedRecord(), "South|1");

    // A reload of the settings table: the check box shows the reloaded record's variant.
    SqliteFile::query(QDir(dir.path()).filePath("Brevanta.db"), "UPDATE IndicatorSettingsVO SET adjusted = 0");
    settingsModel.getSettingsForIndicator(99); // a miss reloads the table
    // The record is fetched from the model again, because the reload may have put a new object in
    // place of the one held in the local variable.
    EXPECT_FALSE(model->indicatorSettings()->adjusted());
    EXPECT_FALSE(adjusted->property("selected").toBool());
}
