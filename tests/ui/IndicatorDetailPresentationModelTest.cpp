/*
 * Checks a screen model from three sides: text functions called on a bare record, models opened on
 * stored indicators, and what leaves a model as navigation events or opened addresses. A fixture
 * test stores records with hold() and opens a model with open(), which starts any history
 * processing at once. The test then inspects the model unfinished or drives it to the end with
 * runFrames(). Requests and addresses land in two lists, so a test can count what went out.
 * Processed points are cached in the shared indicator model for the current list, so a new hold()
 * starts without them.
 */
#include "presentation/IndicatorDetailPresentationModel.h"
#include "LogCapture.h"
#include "TempStorage.h"
#include "events/NavigationEvent.h"
#include "model/IndicatorModel.h"
#include "model/ScheduleModel.h"
#include "model/SettingsModel.h"
#include "model/proxies/DBDelegate.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"
#include "platform/FrameClock.h"
#include "platform/GreenThread.h"
#include "sharing/SocialSharing.h"

#include <QSignalSpy>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <memory>

// The detail screen's logic against the real shared models on a temporary database, with
// the history processing on frames the test gives.
namespace {

// Work given to the runner advances when a test calls tick(), not with time, so a test can look at
// a model between the start and the end of its processing.
class ManualFrames : public FrameClock
{
public:
    qint64 elapsedNs() const override { return 0; } // one frame runs a task to its end
    void tick() { emit frame(); }
};

// Two regions, both variants; the first geographic level is "United States", the first
// adjustment value "yes".
const char *kHistory = R"({"datTypeLabels": {"adjusted": "", "notAdjusted": ""},
    "units": ["PCT"], "timePeriods": ["Jan2013", "Feb2013"], "adjusted": ["yes", "no"],
    "geoLevels": ["United States", "South"],
    "data": [[0, 0, 0, 0, 1.5], [0, 1, 0, 0, 1.7], [0, 0, 1, 0, 1.4], [0, 0, 0, 1, 2.5]]})";

// Each test gets its own bus, store, models and runner. Screen models from open() are locals of
// the test body, so they are gone before the members they refer to.
class DetailModelTest : public TempStorageTest
{
protected:
    void SetUp() override
    {
        TempStorageTest::SetUp();
        store.initWithDatabase("Brevanta.db");
        // Addresses are collected here instead of going to the system. The opener sits in the one
        // shared Device, so each set-up puts in one that writes to its own list.
        Device::instance().setUrlOpener([this](const QUrl &url) { opened.append(url); });
        bus.addEventListener(NavigationEvent::NAVIGATE_TO_INDICATOR_DETAIL, [this](const Event &e) { record(e); });
        bus.addEventListener(NavigationEvent::NAVIGATE_TO_INDICATOR_DEFINITION, [this](const Event &e) { record(e); });
        bus.addEventListener(NavigationEvent::NAVIGATE_TO_INDICATOR_SCHEDULE, [this](const Event &e) { record(e); });
        bus.addEventListener(NavigationEvent::NAVIGATE_TO_INDICATOR_TREND, [this](const Event &e) { record(e); });
    }
    // The cast holds because the four listened types are sent as NavigationEvent. A copy is
    // stored, since the reference is good just for the call.
    void record(const Event &e) { requests.append(static_cast<const NavigationEvent &>(e)); }

    // Indicators 1..n in dashboard order, each with the sample history.
    void hold(int n, const QString &history = QString::fromLatin1(kHistory))
    {
        // Saving replaces the whole list. Pointers taken from at() before a second call can dangle
        // afterwards, so tests fetch them again, and points cached for the earlier list are gone
        // too.
        IndicatorModel::IndicatorList list;
        for (int i = 1; i <= n; ++i) {
            auto vo = QSharedPointer<IndicatorVO>::create();
            vo->setDbId(i);
            vo->setTitle(QStringLiteral("Indicator %1").arg(i));
            vo->setProgramCode(QStringLiteral("P%1").arg(i));
            vo->setHistory(history);
            list.append(vo);
        }
        indicatorModel.saveIndicatorsToDatabase(list);
    }
    // The pointer is borrowed: the list owns the record, and the next hold() may delete it.
    IndicatorVO *at(int index) const { return indicatorModel.indicators().at(index).get(); }
    void setSettings(int dbId, const QString &regions, bool adjusted)
    {
        // Tests store the settings before open(), so that the model finds them when it picks the
        // regions and the variant.
        auto settings = QSharedPointer<IndicatorSettingsVO>::create();
        settings->setDbId(dbId);
        settings->setTitle(QStringLiteral("t"));
        settings->setRegionsToShow(regions);
        settings->setAdjusted(adjusted);
        settingsModel.saveSettingsForIndicator(settings);
    }
    std::unique_ptr<IndicatorDetailPresentationModel> open(QObject *indicator)
    {
        auto model
            = std::make_unique<IndicatorDetailPresentationModel>(bus, indicatorModel, scheduleModel, settingsModel);
        // The runner must be set before creationComplete(), because that call already starts the
        // history processing: tests see an active count of 1 right after open().
        model->setRunner(&runner);
        model->creationComplete(indicator);
        return model;
    }
    void runFrames()
    {
        // The bound of 100 frames makes a task that does not finish fail the test's checks instead
        // of hanging it.
        for (int i = 0; i < 100 && runner.activeCount() > 0; ++i)
            frames.tick();
        // No event loop runs here, so objects released with deleteLater() would stay. Delivering
        // those deletions by hand lets the tests check that nothing is left under the indicator
        // model.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Keeps the order of the points, so a comparison checks their sequence as well as their
    // values.
    static QList<double> values(const IndicatorDataPoints &points)
    {
        QList<double> list;
        for (const auto &p : points)
            list.append(p->value);
        return list;
    }

    // The order of these members matters: each is built from ones above it, and destruction runs
    // in reverse, so the bus and the store outlive the models and the frames outlive the runner.
    EventDispatcher bus;
    DBDelegate store {bus};
    IndicatorModel indicatorModel {store};
    ScheduleModel scheduleModel {store};
    SettingsModel settingsModel {store, indicatorModel};
    ManualFrames frames;
    GreenThread runner {&frames};
    QList<QUrl> opened;
    QList<NavigationEvent> requests;
};
} // namespace

TEST(IndicatorDetailTexts, LevelChangeMarksAndDisclaimer)
{
    using M = IndicatorDetailPresentationModel;
    IndicatorVO vo;
    const struct
    {
        const char *level, *levelCode, *levelText;
    } levels[] = {
        {"-5", "BLN$", "-$5 Billion"}, {"5", "BLN$", "$5 Billion"}, {"99.1", "IDX", ""}, {"12", "UNITS", "12 Units"}};
    // One record serves all rounds, and each round overwrites both fields the text is made from.
    // The minus sign goes before the dollar sign ("-5" gives "-$5 Billion"), and an index level
    // gives an empty text.
    for (const auto &c : levels) {
        vo.setRateChange(c.level);
        vo.setRateChangeUnitOfMeasure(c.levelCode);
        EXPECT_EQ(M::rateChangeValue(&vo), QString::fromUtf8(c.levelText)) << c.level << " " << c.levelCode;
    }
    const struct
    {
        const char *change, *code, *text;
    } changes[] = {{"+0.6", "BLN$", "+$0.6 Billion"}, {"-2.4", "PCT", "-2.4%"}, {"12", "UNITS", "12Units"},
        {"0.1", "%PTS", "0.1%pts"}, {"3", "QTR", "3"}};
    // Unlike the level above, a change keeps its plus sign and joins its unit without a space:
    // "12" gives "12Units" here but "12 Units" there. A code without a known text, such as "QTR",
    // leaves the bare number.
    for (const auto &c : changes) {
        vo.setPercentChange(c.change);
        vo.setPercentChangeUnit(c.code);
        EXPECT_EQ(M::rateChangeUnitofMeasure(&vo), QString::fromUtf8(c.text)) << c.change << " " << c.code;
    }
    // For symbol 3 the arrow is turned by 180 although the change is "-1", so the symbol decides
    // there. For symbol 6 the change decides: "0" gives the dash and "-1" an unturned arrow.
    EXPECT_TRUE(M::displayDash(9, "1"));
    EXPECT_FALSE(M::displayDash(3, "-1"));
    EXPECT_EQ(M::getRotation(3, "-1"), 180);
    EXPECT_TRUE(M::displayDash(6, "0"));
    EXPECT_FALSE(M::displayDash(6, "-1"));
    EXPECT_EQ(M::getRotation(6, "-1"), 0);
    EXPECT_EQ(M::rateChangeValue(nullptr), "");

    // Three numbers carry the disclaimer, and their neighbours 251 and 254 do not. The
    // not-significant flag suppresses it even for a number that has it, as the second row for 253
    // shows.
    const struct
    {
        int dbId;
        bool notSignificant;
        bool disclaimer;
    } disclaimers[] = {{253, false, true}, {252, false, true}, {255, false, true}, {253, true, false},
        {251, false, false}, {254, false, false}};
    for (const auto &c : disclaimers) {
        vo.setDbId(c.dbId);
        vo.setIsNotSignificant(c.notSignificant);
        EXPECT_EQ(M::showSeePressReleaseDisclaimer(&vo), c.disclaimer) << c.dbId << " " << c.notSignificant;
    }
    EXPECT_FALSE(M::hasPDF(&vo));
    vo.setPdfURL("http://a.example/r.pdf");
    EXPECT_TRUE(M::hasPDF(&vo));
    EXPECT_FALSE(M::hasPDF(nullptr));
}

TEST(IndicatorDetailTexts, ReplaceUrlsLinksEveryAddressAndKeepsMarkupAsText)
{
    using M = IndicatorDetailPresentationModel;
    EXPECT_EQ(M::replaceUrls("Sales rose."), "Sales rose.");
    // The same address appears twice and each occurrence must become one link, not a link inside a
    // link. The full stop that ends the sentence stays outside the address.
    EXPECT_EQ(M::replaceUrls("At http://a.example/x and http://a.example/x."),
        "At <a href=\"http://a.example/x\">http://a.example/x</a> and "
        "<a href=\"http://a.example/x\">http://a.example/x</a>.");
    // Escaping has to happen in the text itself, because the result is shown as rich text once
    // links are added; otherwise the tag would be read as markup.
    EXPECT_EQ(M::replaceUrls("<img src=x> 5% & more"), "&lt;img src=x&gt; 5% &amp; more");
}

TEST_F(DetailModelTest, HeadingNamesTheRegionsAndTheVariant)
{
    hold(1);
    auto model = open(at(0));
    IndicatorVO *vo = at(0);
    // An empty label falls back to the standard wording, and a filled one replaces it whole. Empty
    // regions read as "US", both names for the whole country shorten to "US", and the regions keep
    // the order they were given in.
    const struct
    {
        QString regions;
        bool adjusted;
        QString adjustedLabel, nonAdjustedLabel;
        QString heading;
    } cases[] = {
        {"United States,South", true, "", "", "US, S, Seasonally Adjusted"},
        {"Midwest,Northeast", false, "", "Not Seasonally Adjusted, in Thousands",
            "MW, NE, Not Seasonally Adjusted, in Thousands"},
        {"", true, "", "", "US, Seasonally Adjusted"},
        {"U.S. Total,West", false, "", "", "US, W, Not Seasonally Adjusted"},
        {"West", true, "Adjusted, in Thousands", "", "W, Adjusted, in Thousands"},
        {"Pacific", true, "", "", "Pacific, Seasonally Adjusted"}, // not in the region table: named as it is
    };
    for (const auto &c : cases) {
        // Both labels are set in each round, empty ones included, because the record is shared and
        // an earlier round's label would otherwise leak into the next heading.
        vo->setAdjustedHistoryLabel(c.adjustedLabel);
        vo->setNonAdjustedHistoryLabel(c.nonAdjustedLabel);
        EXPECT_EQ(model->formatSettingsHeader(c.regions, c.adjusted), c.heading) << c.regions.toStdString();
    }
}

TEST_F(DetailModelTest, StoredVariantAgainstTheHistorysAdjustmentValues)
{
    // The chart and the heading may differ. With the single value "no" and a stored true, the
    // chart still reports adjusted while the heading says "Not Seasonally Adjusted", because the
    // heading follows the values the history offers.
    const struct
    {
        const char *values; // the history's "adjusted" member
        bool stored;
        bool heading; // whether the heading says adjusted
    } cases[] = {
        {R"(["yes", "no"])", false, false},
        {R"(["yes", "no"])", true, true},
        {R"(["no"])", true, false},
        {R"(["0"])", false, false},
        {R"(["1"])", true, true},
        {R"(["x", "y"])", false, true}, // no value matches: two values read as adjusted
        {R"(["x"])", true, false},
    };
    for (const auto &c : cases) {
        const QString history = QStringLiteral(R"({"units": ["PCT"], "timePeriods": ["Jan2013"], "adjusted": %1,
            "geoLevels": ["United States"], "data": [[0, 0, 0, 0, 1.5]]})")
                                    .arg(QString::fromLatin1(c.values));
        // Saving again in each round drops the points cached for the same number, so the new
        // history is really processed. The model of the round before is already destroyed by then.
        hold(1, history);
        setSettings(1, "", c.stored);
        auto model = open(at(0));
        runFrames();
        EXPECT_EQ(model->currentChartAdjusted(), c.stored) << c.values; // the chart draws the stored variant
        EXPECT_EQ(model->graphHeading(), c.heading ? "US, Seasonally Adjusted" : "US, Not Seasonally Adjusted")
            << c.values << " " << c.stored;
    }
}

TEST_F(DetailModelTest, ProcessingOutcomes)
{
    // No cached points: the history is processed over frames, the points cached.
    hold(3);
    setSettings(1, "United States,South", true);
    auto first = open(at(0));
    // The chart area is shown as soon as there is a history to read, before any point has arrived.
    // An empty point list therefore does not mean that there is no chart.
    EXPECT_TRUE(first->showChart());
    EXPECT_TRUE(first->chartDataPoints().isEmpty());
    EXPECT_EQ(runner.activeCount(), 1);
    runFrames();
    // The points come in the order of the history's data rows, with regions and variants mixed;
    // nothing is filtered by the stored settings at this stage.
    EXPECT_EQ(values(first->chartDataPoints()), (QList<double> {1.5, 1.7, 1.4, 2.5}));
    // The defaults are the first entries of the history's region and adjustment lists, independent
    // of the stored settings, which name two regions.
    EXPECT_EQ(first->defaultIndicatorLocation(), "United States");
    EXPECT_TRUE(first->defaultAdjusted());
    EXPECT_EQ(first->currentChartLocations(), "United States,South");
    EXPECT_TRUE(first->currentChartAdjusted());
    EXPECT_EQ(first->graphHeading(), "US, S, Seasonally Adjusted");
    ASSERT_TRUE(indicatorModel.getDataPointsForIndicator(1));

    // Cached: the next screen of that indicator draws at once, without processing.
    auto second = open(at(0));
    EXPECT_EQ(runner.activeCount(), 0);
    EXPECT_EQ(second->chartDataPoints(), first->chartDataPoints());
    EXPECT_EQ(second->graphHeading(), "US, S, Seasonally Adjusted");

    // No history, and a history that gives no result: no chart.
    at(1)->setHistory("");
    auto none = open(at(1));
    // An empty history is recognised at once, so no task is started. The unusable one below has to
    // be processed first, and its chart is withdrawn when the result fails.
    EXPECT_FALSE(none->showChart());
    EXPECT_EQ(runner.activeCount(), 0);
    at(2)->setHistory("{\"no\": \"data\"}");
    auto broken = open(at(2));
    runFrames();
    EXPECT_FALSE(broken->showChart());
    EXPECT_EQ(broken->graphHeading(), "");

    // An empty data list: an empty chart with its heading. The chart draws the history's
    // first region, while the heading of a record without regions names the United States.
    hold(1, R"({"adjusted": ["no"], "geoLevels": ["South"], "data": []})");
    // The earlier screens are still alive although hold() has just replaced their records. They
    // hold no record from then on, so they may outlast the list.
    setSettings(1, "", false);
    auto empty = open(at(0));
    runFrames();
    EXPECT_TRUE(empty->showChart());
    EXPECT_TRUE(empty->chartDataPoints().isEmpty());
    EXPECT_EQ(empty->currentChartLocations(), "South");
    EXPECT_FALSE(empty->currentChartAdjusted());
    EXPECT_EQ(empty->graphHeading(), "US, Not Seasonally Adjusted");
}

TEST_F(DetailModelTest, AResultAfterTheScreenLeftIsDroppedAndStillCached)
{
    hold(2);
    // Torn down but not yet deleted: the result touches nothing of the model.
    auto left = open(at(0));
    // The spy is attached after open(), so it counts changes that arrive with the frames and not
    // those of the opening.
    QSignalSpy points(left.get(), &IndicatorDetailPresentationModel::chartDataPointsChanged);
    left->destroy();
    runFrames();
    EXPECT_EQ(points.size(), 0);
    EXPECT_TRUE(left->chartDataPoints().isEmpty());
    // The result goes to the shared cache even though the screen has left, so the work is not
    // lost: all 4 rows of the sample history are there.
    ASSERT_TRUE(indicatorModel.getDataPointsForIndicator(1));
    EXPECT_EQ(indicatorModel.getDataPointsForIndicator(1)->size(), 4);

    // Deleted while processing: the processing finishes on its own for the next screen.
    auto gone = open(at(1));
    EXPECT_EQ(runner.activeCount(), 1);
    // Deleting the model must not cancel its task, because the task writes to the indicator
    // model's cache and does not need the screen.
    gone.reset();
    runFrames();
    EXPECT_EQ(runner.activeCount(), 0);
    ASSERT_TRUE(indicatorModel.getDataPointsForIndicator(2));
    EXPECT_EQ(indicatorModel.getDataPointsForIndicator(2)->size(), 4);
    EXPECT_TRUE(indicatorModel.findChildren<QObject *>().isEmpty()); // nothing of it is left

    // The indicator model goes first: the processing goes with it.
    {
        // A separate set of models is used here, because the fixture's indicator model cannot be
        // destroyed early: other members refer to it.
        EventDispatcher otherBus;
        DBDelegate otherStore(otherBus);
        auto otherIndicators = std::make_unique<IndicatorModel>(otherStore);
        ScheduleModel otherSchedules(otherStore);
        SettingsModel otherSettings(otherStore, *otherIndicators);
        // This shared pointer keeps the record alive after the indicator model is gone, so the
        // loss of the model is tested and not the loss of the record.
        auto vo = QSharedPointer<IndicatorVO>::create();
        vo->setDbId(9);
        vo->setHistory(QString::fromLatin1(kHistory));
        otherIndicators->saveIndicatorsToDatabase(IndicatorModel::IndicatorList {vo});
        otherStore.initWithDatabase("Other.db");
        IndicatorDetailPresentationModel orphan(otherBus, *otherIndicators, otherSchedules, otherSettings);
        orphan.setRunner(&runner);
        orphan.creationComplete(vo.get());
        EXPECT_EQ(runner.activeCount(), 1);
        // From here on the screen model and the settings model refer to an object that no longer
        // exists. Nothing may be called on them, and their destructors must not reach for it.
        otherIndicators.reset();
        // No frame is given in between: the task must leave the runner in the model's destruction,
        // or the next frame would run it against a deleted model.
        EXPECT_EQ(runner.activeCount(), 0);
    }
}

TEST_F(DetailModelTest, AProcessingOverTakenByANewListCachesNothing)
{
    // The list is replaced while the history is being read: the processing read the old
    // history's lookup lists, which went with the old list, so its points are not the new
    // indicator's.
    hold(1);
    auto left = open(at(0));
    EXPECT_EQ(runner.activeCount(), 1);
    hold(1, R"({"units": ["PCT"], "timePeriods": ["Jan2014"], "adjusted": ["no"], "geoLevels": ["West"],
        "data": [[0, 0, 0, 0, 9.5]]})");
    runFrames();
    EXPECT_EQ(runner.activeCount(), 0);
    // The new list also has an indicator numbered 1, so a matching number is not enough to accept
    // a result; it must belong to the list that is current when it arrives.
    EXPECT_FALSE(indicatorModel.getDataPointsForIndicator(1));
    EXPECT_TRUE(indicatorModel.findChildren<QObject *>().isEmpty());

    // The next screen reads the new history.
    auto shown = open(at(0));
    runFrames();
    // A fatal check, because the lines below read the first point and its region by index.
    ASSERT_EQ(shown->chartDataPoints().size(), 1);
    EXPECT_EQ(shown->chartDataPoints().geoLevel(0), "West");
    EXPECT_EQ(shown->chartDataPoints().at(0)->value, 9.5);
}

TEST_F(DetailModelTest, PositionAndArrows)
{
    const struct
    {
        int count;
        int shown; // -1: an object not in the list
        bool next, prev;
    } cases[]
        = {{3, 0, true, false}, {3, 1, true, true}, {3, 2, false, true}, {1, 0, false, false}, {3, -1, true, true}};
    for (const auto &c : cases) {
        hold(c.count);
        // Declared before the model, so that it outlives the screen that shows it.
        IndicatorVO stranger;
        stranger.setDbId(99);
        auto model = open(c.shown < 0 ? &stranger : at(c.shown));
        // Opening a screen sets the position in the shared model, which is -1 for a record not in
        // the list. Both arrows are then shown, although there is no known neighbour.
        EXPECT_EQ(indicatorModel.currentIndicatorIndex(), c.shown) << c.count << " " << c.shown;
        EXPECT_EQ(model->showNextArrow(), c.next) << c.count << " " << c.shown;
        EXPECT_EQ(model->showPrevArrow(), c.prev) << c.count << " " << c.shown;
        EXPECT_EQ(model->indicators(), &indicatorModel);
        // The picture is named by the record's number, not by its position: hold() counts from 1,
        // so position 2 expects "indicatorIcon_3.png" and the unlisted record
        // "indicatorIcon_99.png".
        EXPECT_EQ(model->indicatorIcon().value("240").toString(),
            QStringLiteral("assets/images/medRes/indicatorIcon_%1.png").arg(c.shown < 0 ? 99 : c.shown + 1));
    }
}

TEST_F(DetailModelTest, SwipesOpenTheNeighboursOrOnlyChangeTheArrows)
{
    hold(3);
    auto middle = open(at(1));
    // A negative offset means a swipe toward the left, which asks for the next indicator; a
    // positive one asks for the one before.
    middle->onSwipe(-1);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].type(), NavigationEvent::NAVIGATE_TO_INDICATOR_DETAIL);
    EXPECT_EQ(requests[0].data.value<QObject *>(), at(2));
    EXPECT_EQ(requests[0].transition, NavigationEvent::TRANSITION_NEXT);
    // The position moves with the request itself. The test's bus just records requests, so no new
    // screen has set it.
    EXPECT_EQ(indicatorModel.currentIndicatorIndex(), 2);

    // A new screen is opened because the swipe left the shared position at 2; opening sets it back
    // to 1, from where position 0 is the previous one.
    auto again = open(at(1));
    again->onSwipe(1);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[1].data.value<QObject *>(), at(0));
    EXPECT_EQ(requests[1].transition, NavigationEvent::TRANSITION_BACK);
    again->onSwipe(0, 1); // vertical
    again->onSwipe(0, -1);
    EXPECT_EQ(requests.size(), 2);

    // At the ends only the arrows change.
    auto last = open(at(2));
    last->onSwipe(-1);
    EXPECT_EQ(requests.size(), 2);
    // The arrows are corrected by the swipe that found no neighbour, and no request is sent.
    EXPECT_FALSE(last->showNextArrow());
    EXPECT_TRUE(last->showPrevArrow());
    auto first = open(at(0));
    first->onSwipe(1);
    EXPECT_EQ(requests.size(), 2);
    EXPECT_FALSE(first->showPrevArrow());
    EXPECT_TRUE(first->showNextArrow());

    // A single indicator: neither arrow, whatever the swipe.
    hold(1);
    auto only = open(at(0));
    // Both directions and then a repeat, since a swipe changes the arrows and an earlier one could
    // otherwise bring an arrow back for the next.
    for (int offset : {-1, 1, -1}) {
        only->onSwipe(offset);
        EXPECT_FALSE(only->showNextArrow());
        EXPECT_FALSE(only->showPrevArrow());
    }
    EXPECT_EQ(requests.size(), 2);

    // Not in the list: right opens nothing, left the first indicator.
    hold(3);
    IndicatorVO stranger;
    auto lost = open(&stranger);
    lost->onSwipe(1);
    EXPECT_EQ(requests.size(), 2);
    EXPECT_FALSE(lost->showPrevArrow());
    lost = open(&stranger);
    // From position -1 one step forward is 0, so the first indicator of the list is opened.
    lost->onSwipe(-1);
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[2].data.value<QObject *>(), at(0));

    // Torn down: nothing goes out.
    auto down = open(at(1));
    down->destroy();
    down->onSwipe(-1);
    EXPECT_EQ(requests.size(), 3);
}

TEST_F(DetailModelTest, ButtonsNavigateOrOpenPages)
{
    hold(2);
    // The address ends in a slash on purpose: the page address expected below has a single slash
    // before "econ".
    DeploymentSettings::override("agencyWebAddress", "http://agency.example/");
    // The space and the ampersand test the encoding. Unencoded, the ampersand would end the
    // programCode value and begin another parameter.
    at(0)->setProgramCode("RES SALES&x");
    at(0)->setPdfURL("http://agency.example/r/res.pdf");
    // The release is tied to the first indicator by its number 1, and it is saved before the
    // screen opens. The second indicator has no release, which the later checks use.
    auto release = QSharedPointer<ScheduleVO>::create();
    release->setDbId(1);
    scheduleModel.saveSchedules(ScheduleModel::ScheduleList {release});
    auto model = open(at(0));
    EXPECT_TRUE(model->showScheduleData());

    model->goToDefinition();
    model->goToSchedule();
    model->goToTrend();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].type(), NavigationEvent::NAVIGATE_TO_INDICATOR_DEFINITION);
    EXPECT_EQ(requests[0].data.value<QObject *>(), at(0));
    EXPECT_EQ(requests[1].type(), NavigationEvent::NAVIGATE_TO_INDICATOR_SCHEDULE);
    // The schedule request carries the indicator's number, while the definition and trend requests
    // carry the record itself. A receiver has to read the data by event type.
    EXPECT_EQ(requests[1].data, QVariant(1));
    EXPECT_EQ(requests[2].type(), NavigationEvent::NAVIGATE_TO_INDICATOR_TREND);
    EXPECT_EQ(requests[2].data.value<QObject *>(), at(0));
    for (const auto &r : requests)
        EXPECT_EQ(r.transition, NavigationEvent::TRANSITION_NEXT);

    model->goToIndicatorPDF();
    model->goToQuorvelSearch();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl("http://agency.example/r/res.pdf"));
    EXPECT_EQ(
        opened[1].toString(QUrl::FullyEncoded), "http://agency.example/econ/currentdata/?programCode=RES%20SALES%26x");

    // No release dates: no schedule; a report address that is no web page is not opened.
    auto other = open(at(1));
    EXPECT_FALSE(other->showScheduleData());
    other->goToSchedule();
    EXPECT_EQ(requests.size(), 3);
    // A file address counts as a report address but must not reach the system: the count of opened
    // pages stays at 2 and the refusal is logged.
    at(1)->setPdfURL("file:///etc/passwd");
    LogCapture log;
    other->goToIndicatorPDF();
    EXPECT_EQ(opened.size(), 2);
    EXPECT_TRUE(log.contains("not a web address"));

    // Without a chart there is no trend.
    at(1)->setHistory("");
    auto noChart = open(at(1));
    noChart->goToTrend();
    EXPECT_EQ(requests.size(), 3);

    // After destroy() the object still exists and its buttons can still be called, so each action
    // has to check for that and do nothing.
    model->destroy();
    model->goToDefinition();
    model->goToQuorvelSearch();
    model->onEmailClick();
    EXPECT_EQ(requests.size(), 3);
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(DetailModelTest, MailAndTwitterShares)
{
    hold(1);
    IndicatorVO *vo = at(0);
    vo->setTitle("Retail & Food Services Sales");
    // The placeholder becomes the change, and the percent sign after it the word "percent". The
    // line break and the link's own "?" and "=" must be encoded to stay inside the message body.
    vo->setFacebookPostTemplate("Sales rose &changePercent% in June.\nMore:");
    vo->setPercentChange("0.6");
    vo->setPostLinkURL("http://a.example/x?y=1");
    vo->setTwitterPostTemplate("Sales: &changePercent%");
    auto model = open(vo);

    model->onEmailClick();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(QUrl::FullyEncoded),
        "mailto:?subject=Retail%20%26%20Food%20Services%20Sales"
        "&body=Sales%20rose%200.6%20percent%20in%20June.%0D%0AMore%3A%20http%3A%2F%2Fa.example%2Fx%3Fy%3D1");
    // The three line endings, CR LF, a lone CR and a lone LF, each become one encoded CR LF. The
    // pair must not turn into two breaks.
    EXPECT_EQ(IndicatorDetailPresentationModel::mailtoAddress("a b", "c\r\nd\re\nf"),
        "mailto:?subject=a%20b&body=c%0D%0Ad%0D%0Ae%0D%0Af");

    // The sharing object belongs to the test, not to the model, and the model is given a null
    // pointer before the object goes.
    SocialSharing sharing;
    model->setSocialSharing(&sharing);
    model->onTwitterClick();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[1].toString(QUrl::FullyEncoded).startsWith(QLatin1String(SocialSharing::TWEET_ADDRESS)));
    // The text is compared after decoding, so the check does not depend on which characters the
    // address escapes.
    EXPECT_EQ(QUrlQuery(opened[1]).queryItemValue("text", QUrl::FullyDecoded), vo->twitterPostMessage());

    // Without the extension the picture does nothing.
    model->setSocialSharing(nullptr);
    model->onTwitterClick();
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(DetailModelTest, HighlightLinksOpenOnlyWebAndMailAddresses)
{
    hold(1);
    auto model = open(at(0));
    model->openLink("https://a.example/x");
    model->openLink("javascript:alert(1)");
    model->openLink("file:///etc/passwd");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl("https://a.example/x"));
}

TEST_F(DetailModelTest, NoIndicatorShowsNothingAndSendsNothing)
{
    hold(2);
    QObject notAnIndicator;
    // An object of another type counts as no indicator: the model holds null, and every action
    // below must cope with that.
    auto model = open(&notAnIndicator);
    EXPECT_EQ(model->indicator(), nullptr);
    EXPECT_FALSE(model->showChart());
    EXPECT_FALSE(model->showNextArrow());
    EXPECT_FALSE(model->showPrevArrow());
    model->goToDefinition();
    model->onEmailClick();
    model->goToQuorvelSearch();
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_TRUE(opened.isEmpty());

    // A record deleted while shown: the model holds none from then on.
    auto shown = open(at(0));
    QSignalSpy changed(shown.get(), &IndicatorDetailPresentationModel::indicatorChanged);
    // Saving an empty list drops the last owner of the record. The model does not keep it alive,
    // so it has to notice the deletion and report the change once.
    indicatorModel.saveIndicatorsToDatabase(IndicatorModel::IndicatorList {});
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(shown->indicator(), nullptr);
}
