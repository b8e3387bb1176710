/*
 * Tests the model behind the trend screen: its settings record, header button, settings line, date
 * ranges and the processing of a history into points. open runs the steps in the screen's order,
 * and the tests then read the model, the shared record, the stored row and the header requests. A
 * short history has its lists ready when the settings load, so record and header are set up at
 * once; for a long one the same setup waits until its points arrive. Processing runs on the shared
 * GreenThread runner, so the tests with real histories wait through the event loop and check how
 * many jobs are active.
 */
#include "presentation/IndicatorTrendPresentationModel.h"
#include "TrendFixture.h"

#include "platform/GreenThread.h"
#include "utils/IndicatorDataPointProcessor.h"

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

namespace {
const QStringList FIVE_REGIONS {"United States", "Northeast", "Midwest", "South", "West"};
const QStringList BOTH {"yes", "no"};
} // namespace

class IndicatorTrendPresentationModelTest : public TrendFixture
{
protected:
    // A screen's model, opened as the screen opens it.
    std::unique_ptr<IndicatorTrendPresentationModel> open()
    {
        auto model = std::make_unique<IndicatorTrendPresentationModel>(bus, indicatorModel, settingsModel);
        model->init();
        model->setIndicator(indicator.get());
        // Processing starts before the settings load, so a short history has its region and
        // variant lists read by the time loadSettings needs them for the default region, the
        // variant check and the header button.
        model->startProcessing();
        model->loadSettings();
        return model;
    }
};

TEST_F(IndicatorTrendPresentationModelTest, MakesAStoredRecordWithTheDefaultRegion)
{
    giveHistory({"United States", "South"}, BOTH);
    ASSERT_EQ(storedRecord(), "none");
    const auto model = open();
    ASSERT_TRUE(model->indicatorSettings());
    // Compared as pointers: an equal copy would not be enough, because the options screen changes
    // this same object.
    EXPECT_EQ(model->indicatorSettings(), settingsModel.getSettingsForIndicator(7, false).get())
        << "the settings model's own object";
    EXPECT_EQ(model->indicatorSettings()->regionsToShow(), "United States");
    EXPECT_TRUE(model->indicatorSettings()->adjusted());
    EXPECT_EQ(model->indicatorSettings()->ordinal(), -1);
    EXPECT_EQ(storedRecord(), "United States|1");
    EXPECT_EQ(model->settingsHeader(), "US, Seasonally Adjusted");
    EXPECT_EQ(model->points()->size(), 60) << "the cached points";

    // A stored record without regions gets the default one.
    model->indicatorSettings()->setRegionsToShow("");
    settingsModel.saveSettingsForIndicator(settingsModel.getSettingsForIndicator(7, false));
    const auto again = open();
    EXPECT_EQ(again->indicatorSettings()->regionsToShow(), "United States");
    EXPECT_EQ(storedRecord(), "United States|1");
}

TEST_F(IndicatorTrendPresentationModelTest, CleansTheRegionList)
{
    // Empty names are dropped at the start, at the end and singly in the middle, so ",South,West"
    // gives "South,West". A longer run in the middle is only shortened: "A,,,B" keeps one empty
    // entry, whereas ",,A" at the start loses both.
    const struct
    {
        const char *in, *out;
    } cases[] = {
        {"United States,,South", "United States,South"},
        {",South,West", "South,West"},
        {"A,,,B", "A,,B"}, // two empty entries in a row leave one
        {"A,B,", "A,B"},
        {",,A", "A"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TrendSettingsPresentationModel::cleanRegions(c.in), c.out) << c.in;

    giveHistory({"United States", "", "South"}, BOTH);
    const auto model = open();
    EXPECT_EQ(model->allIndicatorRegions(), "United States,South");
    // The count is taken from the uncleaned list, so the empty name still counts and the result is
    // 3, not 2.
    EXPECT_EQ(model->numRegions(), 3);
}

TEST_F(IndicatorTrendPresentationModelTest, AsksTheHeaderForOptionsWhenThereIsAChoice)
{
    // A choice exists when there is more than one region or more than one variant; either is
    // enough for the Options button. With one of each, the model still makes a request, "none",
    // rather than staying silent.
    const struct
    {
        QStringList regions, variants;
        const char *action;
    } cases[] = {
        {FIVE_REGIONS, BOTH, "optionsButton"},
        {FIVE_REGIONS, {"yes"}, "optionsButton"},
        {{"United States"}, BOTH, "optionsButton"},
        {{"United States"}, {"yes"}, "none"},
    };
    for (const auto &c : cases) {
        giveHistory(c.regions, c.variants);
        // Requests left by the round before are dropped, so last() can only come from the open
        // that follows.
        headerRequests.clear();
        const auto model = open();
        ASSERT_FALSE(headerRequests.isEmpty());
        EXPECT_EQ(headerRequests.last(), QStringList {c.action})
            << c.regions.size() << " " << c.variants.join(u',').toStdString();
        EXPECT_EQ(model->numRegions(), c.regions.size());
        // Only two variants make a choice, so a history with just "yes" gives false although its
        // data is adjusted.
        EXPECT_EQ(model->showAdjusted(), c.variants.size() == 2);
    }
}

TEST_F(IndicatorTrendPresentationModelTest, WithoutAReadHistoryNothingIsCorrectedNorAsked)
{
    // No giveHistory here: the region and variant lists are unknown, so there is nothing to
    // compare the record with and no ground for a header request.
    const auto model = open();
    EXPECT_TRUE(headerRequests.isEmpty());
    EXPECT_FALSE(model->chartDataPoints().isValid()) << "no history: no points";
    EXPECT_EQ(model->numRegions(), 0);
    EXPECT_EQ(model->settingsHeader(), "") << "no regions: the line stays empty";
    EXPECT_EQ(storedRecord(), "NULL|1") << "the default record, stored without a region";
}

TEST_F(IndicatorTrendPresentationModelTest, CorrectsAVariantTheHistoryDoesNotOffer)
{
    // The stored variant stays when the history offers it, and otherwise gives way to the one that
    // is offered. With true stored and only "no" in the history, the record turns to false and the
    // row becomes "West|0". "1" and "0" count as "yes" and "no".
    const struct
    {
        bool stored;
        QStringList variants;
        bool shown;
    } cases[] = {
        {true, {"no"}, false},
        {false, BOTH, false},
        {true, BOTH, true},
        {false, {"yes"}, true}, // one variant, adjusted: the record follows it
        {true, {"0"}, false},
        {false, {"1"}, true},
    };
    for (const auto &c : cases) {
        giveHistory({"West"}, c.variants);
        // The row outlives a round, so a record is created only when none is found; otherwise the
        // existing one gets both of its fields overwritten.
        auto record = settingsModel.getSettingsForIndicator(7);
        if (!record)
            record = settingsModel.createDefaultSettingsFor("Indicator 7", 7);
        record->setAdjusted(c.stored);
        record->setRegionsToShow("West");
        settingsModel.saveSettingsForIndicator(record);
        const auto model = open();
        EXPECT_EQ(model->indicatorSettings()->adjusted(), c.shown)
            << c.stored << " " << c.variants.join(u',').toStdString();
        // The correction must reach the database as well, not just the record in memory.
        EXPECT_EQ(storedRecord(), QString(c.shown ? "West|1" : "West|0"));
    }
    // The last round left an adjusted record and a history with only "1", hence the adjusted text.
    // The temporary model lives until the end of the statement, long enough to be read.
    EXPECT_EQ(open()->settingsHeader(), "W, Seasonally Adjusted");
    giveHistory({"West"}, {"no"});
    EXPECT_EQ(open()->settingsHeader(), "W, Not Seasonally Adjusted");
}

TEST_F(IndicatorTrendPresentationModelTest, SettingsLine)
{
    giveHistory({"United States"}, BOTH);
    const auto model = open();
    // Known regions are shortened and joined, then the variant's label follows. An unknown name
    // such as "Atlantis" stays as it is, and an empty region list gives an empty line rather than
    // a label on its own.
    EXPECT_EQ(model->formatSettingsHeader("United States,South", true), "US, S, Seasonally Adjusted");
    EXPECT_EQ(model->formatSettingsHeader("West", false), "W, Not Seasonally Adjusted");
    EXPECT_EQ(model->formatSettingsHeader("", true), "");
    EXPECT_EQ(model->formatSettingsHeader("Atlantis", true), "Atlantis, Seasonally Adjusted");
    // Labels set on the indicator replace the default wording. They are set after the model was
    // opened, so the model has to read them when it formats the line.
    indicator->setAdjustedHistoryLabel("SA");
    indicator->setNonAdjustedHistoryLabel("NSA");
    EXPECT_EQ(model->formatSettingsHeader("West", true), "W, SA");
    EXPECT_EQ(model->formatSettingsHeader("West", false), "W, NSA");

    // The line follows the shared record.
    QSignalSpy changed(model.get(), &IndicatorTrendPresentationModel::settingsHeaderChanged);
    settingsModel.getSettingsForIndicator(7, false)->setRegionsToShow("South");
    EXPECT_EQ(changed.count(), 1);
    // The new region's short form is joined with the custom label, as the record is still
    // adjusted.
    EXPECT_EQ(model->settingsHeader(), "S, SA");
}

TEST_F(IndicatorTrendPresentationModelTest, DateRangeWindows)
{
    // The window covers the last range points, so its first index is total minus range, never
    // below zero: 30 points with a range of 12 start at 18, while 10 points with a range of 24
    // start at 0 and show them all.
    const struct
    {
        int total, range, first;
    } cases[] = {{30, 12, 18}, {10, 24, 0}, {24, 24, 0}, {0, 6, 0}, {40, 8, 32}};
    for (const auto &c : cases)
        EXPECT_EQ(IndicatorTrendPresentationModel::minIndexFor(c.total, c.range), c.first) << c.total << "/" << c.range;

    const auto model = open();
    EXPECT_EQ(model->rangeType(), "semiAnnual");
    EXPECT_EQ(model->dateRange(), 24) << "the longest range until one is chosen";
    model->selectDateRange(QStringLiteral("6"));
    EXPECT_EQ(model->dateRange(), 6);
    // Text that is not a number leaves the chosen range alone, so 6 stays.
    model->selectDateRange(QStringLiteral("six"));
    EXPECT_EQ(model->dateRange(), 6);
    // The periodicity decides both the range set and its longest range: "Q" gives a default of 8
    // instead of 24. A new model is opened for it, so the 6 chosen above plays no part.
    indicator->setPeriodicity("Q");
    auto quarterly = open();
    EXPECT_EQ(quarterly->rangeType(), "quarterly");
    EXPECT_EQ(quarterly->dateRange(), 8);
}

TEST_F(IndicatorTrendPresentationModelTest, CaptionHelpers)
{
    // The first space splits the caption. The part before it, in upper case, is the month, and the
    // word after it is the year, so "Q2 2013 revised" gives "Q2" and "2013" and drops the rest.
    // Without a space both helpers return the whole text, and a leading space gives an empty
    // month.
    const struct
    {
        const char *in, *month, *year;
    } cases[] = {
        {"Jan 2013", "JAN", "2013"},
        {"Q2 2013 revised", "Q2", "2013"},
        {" 2013", "", "2013"},
        {"2013", "2013", "2013"},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IndicatorTrendPresentationModel::getMonthFromData(c.in), c.month) << c.in;
        EXPECT_EQ(IndicatorTrendPresentationModel::getYearFromData(c.in), c.year) << c.in;
    }
    const auto model = open();
    // The series starts in 2010 and its 30th point lies in 2012. Below, an empty series and an
    // invalid variant must both give an empty text instead of reading a point that is not there.
    const IndicatorDataPoints points = chartSeries("West", 30, 1, 1);
    EXPECT_EQ(model->firstYear(QVariant::fromValue(points)), "2010");
    EXPECT_EQ(model->lastYear(QVariant::fromValue(points)), "2012");
    EXPECT_EQ(model->firstYear(QVariant::fromValue(IndicatorDataPoints())), "");
    EXPECT_EQ(model->lastYear(QVariant()), "");
}

TEST_F(IndicatorTrendPresentationModelTest, OptionsOpensTheOptionsScreenUntilTornDown)
{
    giveHistory(FIVE_REGIONS, BOTH);
    const auto model = open();
    model->goToTrendOptions();
    ASSERT_EQ(navigations.size(), 1);
    EXPECT_EQ(navigations[0].type, "navigateToIndicatorTrendOptions");
    EXPECT_EQ(navigations[0].data, indicator.get());

    // A load of the settings table while the screen exists: the record is looked for again.
    settingsModel.getSettingsForIndicator(99); // a miss reloads the table
    // The expected object is fetched again after the reload, so a model still holding a record
    // that the reload replaced would fail here.
    EXPECT_EQ(model->indicatorSettings(), settingsModel.getSettingsForIndicator(7, false).get());

    model->tearDown();
    // Cleared after the tear-down, so a request made by a late listener would be seen on its own.
    headerRequests.clear();
    model->goToTrendOptions();
    settingsModel.getSettingsForIndicator(98);
    EXPECT_EQ(navigations.size(), 1);
    EXPECT_TRUE(headerRequests.isEmpty());
}

// The screen leaves while its history is still being turned into points: a short history
// (rows spread over frames) and a long one (parsed on another thread first). Its processing
// ends with it; what the runner and the parse do afterwards touches nothing of it.
TEST_F(IndicatorTrendPresentationModelTest, LeavesWhileTheHistoryIsProcessed)
{
    // The runner is shared by all models, so its active count shows whether a job has outlived its
    // screen.
    GreenThread &runner = GreenThread::shared();
    for (const int rows : {40, 4000}) {
        QString history = QStringLiteral(R"({"units": ["UNITS"], "timePeriods": ["Jan 2010"], "adjusted": ["yes"],)"
                                         R"( "geoLevels": ["United States"], "data": [)");
        // The rows point at entry 0 of their lookup lists and differ only in the last number,
        // which runs up from 100.
        for (int i = 0; i < rows; ++i)
            history += QStringLiteral("%1[0, 0, 0, 0, %2]").arg(i ? "," : "").arg(100 + i);
        history += QStringLiteral("]}");
        // Guards the two cases: 40 rows must stay within the limit for parsing at once and 4000
        // must exceed it. If the limit changes, this fails instead of quietly testing the same
        // path twice.
        ASSERT_EQ(history.size() > IndicatorDataPointProcessor::SYNCHRONOUS_PARSE_LIMIT, rows > 1000);
        indicator->setHistory(history);
        // An empty series replaces the points cached by the round before; with those in place the
        // screen would find its points ready and have nothing to process.
        indicatorModel.cacheHistoryForIndicator(7, {});

        auto leaving = open();
        // Both lengths count as one job, whether its rows are being spread over frames or it is
        // still waiting for the parse.
        EXPECT_EQ(runner.activeCount(), 1) << rows;
        EXPECT_FALSE(leaving->chartDataPoints().isValid());
        leaving->tearDown();
        // The model is destroyed while work it started may still be on its way, so a late callback
        // into it would touch freed memory.
        leaving.reset();
        EXPECT_EQ(runner.activeCount(), 0) << rows << " rows: the processing ends with the screen";

        // The next screen's frames and parse run where the first one's would have.
        const auto next = open();
        // qWaitFor keeps the event loop running, which the frames and the result of the parse need
        // in order to arrive.
        ASSERT_TRUE(QTest::qWaitFor([&] { return next->chartDataPoints().isValid(); }, 10000)) << rows;
        EXPECT_EQ(next->points()->size(), rows);
        // Lets a parse still in the pool finish before the next round or test changes the history.
        QThreadPool::globalInstance()->waitForDone();
    }
}

// A long history is read on another thread: its lists are not there yet when the settings
// load. Once its points arrive the record gets its default region and its variant check, and
// the header its Options button.
TEST_F(IndicatorTrendPresentationModelTest, ALongHistoryReadLaterStillSetsUpTheRecordAndHeader)
{
    QString history = QStringLiteral(R"({"units": ["UNITS"], "timePeriods": ["Jan 2010"], "adjusted": ["no"],)"
                                     R"( "geoLevels": ["United States", "South"], "data": [)");
    // The fourth number is the region's index; i % 2 makes it alternate between the two regions,
    // so both occur in the data.
    for (int i = 0; i < 4000; ++i)
        history += QStringLiteral("%1[0, 0, 0, %2, %3]").arg(i ? "," : "").arg(i % 2).arg(100 + i);
    history += QStringLiteral("]}");
    ASSERT_GT(history.size(), IndicatorDataPointProcessor::SYNCHRONOUS_PARSE_LIMIT);
    indicator->setHistory(history);

    // The default record is adjusted but this history has only "no", so the late variant check has
    // something to correct.
    const auto model = open();
    EXPECT_TRUE(headerRequests.isEmpty()) << "not read yet";
    EXPECT_EQ(model->settingsHeader(), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->chartDataPoints().isValid(); }, 10000));
    ASSERT_FALSE(headerRequests.isEmpty());
    EXPECT_EQ(headerRequests.last(), QStringList {"optionsButton"});
    EXPECT_EQ(model->numRegions(), 2);
    EXPECT_EQ(model->allIndicatorRegions(), "United States,South");
    EXPECT_EQ(model->indicatorSettings()->regionsToShow(), "United States");
    EXPECT_FALSE(model->indicatorSettings()->adjusted()) << "the one variant the history has";
    // Region and variant are both written once the points are there, although loadSettings
    // finished long before.
    EXPECT_EQ(storedRecord(), "United States|0");
    EXPECT_EQ(model->settingsHeader(), "US, Not Seasonally Adjusted");

    // Points that come with the lists already read change nothing more.
    headerRequests.clear();
    // The record and the header are already set up, so a second run must not ask for the button
    // again.
    model->startProcessing();
    EXPECT_TRUE(headerRequests.isEmpty());
    QThreadPool::globalInstance()->waitForDone();
}

// A new indicator list arrives while the history is still being processed: the lookup lists
// that the rows need went with the old list, so the processing ends unfinished instead of
// caching broken points for the new one.
TEST_F(IndicatorTrendPresentationModelTest, ANewIndicatorListEndsTheProcessing)
{
    QString history = QStringLiteral(R"({"units": ["UNITS"], "timePeriods": ["Jan 2010"], "adjusted": ["yes"],)"
                                     R"( "geoLevels": ["United States"], "data": [)");
    // Enough rows to keep the job running after open returns, which the check of the active count
    // below relies on.
    for (int i = 0; i < 400; ++i)
        history += QStringLiteral("%1[0, 0, 0, 0, %2]").arg(i ? "," : "").arg(100 + i);
    history += QStringLiteral("]}");
    indicator->setHistory(history);
    const auto model = open();
    ASSERT_EQ(GreenThread::shared().activeCount(), 1);

    // The list holds the same indicator object, history included. What ends the job is the
    // replacement of the list, not a change in the indicator.
    indicatorModel.saveIndicatorsToDatabase(IndicatorModel::IndicatorList {indicator});
    EXPECT_EQ(GreenThread::shared().activeCount(), 0);
    // The next screen processes the history for the new list.
    const auto next = open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return next->chartDataPoints().isValid(); }, 10000));
    const auto cached = indicatorModel.getDataPointsForIndicator(7);
    ASSERT_TRUE(cached);
    // The first model was not torn down and exists beside the second one, yet it must not pick up
    // the points made for the other.
    EXPECT_FALSE(model->chartDataPoints().isValid()) << "the first screen got no points";
    ASSERT_EQ(cached->size(), 400);
    // Rows processed without their lookup lists would lack the region name, so the name is checked
    // on each of the 400 points.
    for (qsizetype i = 0; i < cached->size(); ++i)
        ASSERT_EQ(cached->geoLevel(i), "United States");
}
