#include "ChartPoints.h"
#include "Kestrix/com/Globals.h"
#include "components/HistoryChartItem.h"
#include "style/Density.h"
#include "support/UiTestRig.h"

#include <QPointingDevice>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
constexpr int WAIT_MS = 10000;

// The detail screen's small chart and the trend screen's full one, each ending at the last point.
const QByteArray SMALL_CHART = R"(
        IndicatorHistoryChart {
            objectName: "small"
            width: 340; height: 180
            labelStyle: "helveticaNeue12px colorDarkGray"; baseNumber: 6
            minIndex: Math.max(0, totalPoints - 12); maxIndex: totalPoints - 1
        })";
const QByteArray FULL_CHART = R"(
        IndicatorHistoryChart {
            objectName: "full"
            width: 640; height: 300
            labelStyle: "chartLabel"; baseNumber: 6
            showDetailAxis: true; showChartLines: true; topBorder: true; rightBorder: true
            minIndex: Math.max(0, totalPoints - 24); maxIndex: totalPoints - 1
        })";
const QByteArray TWO_CHARTS = "import QtQuick\nimport Brevanta\nColumn {\n" + SMALL_CHART + FULL_CHART + "}";

IndicatorDataPoints twoRegions()
{
    IndicatorDataPoints points = chartSeries("United States", 36, 140, 12);
    points += chartSeries("United States", 36, 150, 12, false);
    points += chartSeries("South", 36, 80, 10);
    return points;
}

} // namespace

class IndicatorHistoryChartTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Density::instance().setDpi(150); // m = 1
    }

    HistoryChartItem *chart(const char *name) { return find<HistoryChartItem>(QString::fromLatin1(name)); }
    void give(HistoryChartItem *c, const QString &locations)
    {
        c->setDataPoints(QVariant::fromValue(twoRegions()));
        c->setLocations(locations);
    }
    // Until every countdown has run out and every drawing it asked for is done.
    static bool settle()
    {
        const bool idle = QTest::qWaitFor([] { return !Globals::redrawTimer().isActive(); }, WAIT_MS);
        QTest::qWait(50); // the drawings at the next turn of the loop
        return idle;
    }
    int pixelsOf(const QColor &colour, QQuickItem *within)
    {
        const QImage image = grab();
        const QRectF box = within->mapRectToScene(QRectF(0, 0, within->width(), within->height()));
        int count = 0;
        for (int y = int(box.top()); y < int(box.bottom()); ++y)
            for (int x = int(box.left()); x < int(box.right()); ++x)
                count += image.pixelColor(x, y) == colour;
        return count;
    }
};

// Many changes to two charts within the countdown give one drawing each, after the last.
TEST_F(IndicatorHistoryChartTest, RequestsOfTwoChartsCoalesceIntoOneDrawingEach)
{
    ASSERT_TRUE(loadText(TWO_CHARTS, {640, 480}));
    HistoryChartItem *small = chart("small");
    HistoryChartItem *full = chart("full");
    ASSERT_TRUE(small && full);
    ASSERT_TRUE(settle());
    EXPECT_EQ(small->drawCount(), 0) << "no points: nothing to update";

    // Each update (not the points alone, which have no locations yet) reports its total first.
    QList<int> totalsAtChange;
    QObject::connect(small, &HistoryChartItem::change, small, [&] { totalsAtChange.append(small->totalPoints()); });
    give(small, "United States");
    give(full, "United States,South");
    small->setAdjusted(false);
    full->requestRedraw();
    small->setMinIndex(3);
    EXPECT_EQ(small->totalPoints(), 36);
    EXPECT_EQ(totalsAtChange, QList<int>({36, 36}));
    EXPECT_EQ(small->minIndex(), 3) << "the last set wins over the binding";
    ASSERT_TRUE(settle());
    EXPECT_EQ(small->drawCount(), 1);
    EXPECT_EQ(full->drawCount(), 1);
    // Each chart detached when the countdown ran out: a bare countdown draws nothing.
    Globals::redrawTimer().start();
    ASSERT_TRUE(settle());
    EXPECT_EQ(small->drawCount(), 1);
    EXPECT_EQ(full->drawCount(), 1);

    small->setMinIndex(3); // the same value: no request
    EXPECT_FALSE(Globals::redrawTimer().isActive());
    small->setMinIndex(-5); // a negative index is 0
    EXPECT_EQ(small->minIndex(), 0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(small->drawCount(), 2);
    EXPECT_EQ(full->drawCount(), 1);
}

// A chart destroyed while the countdown runs is never drawn and never called.
TEST_F(IndicatorHistoryChartTest, ChartDestroyedDuringTheCountdownIsNeverDrawn)
{
    ASSERT_TRUE(loadText(TWO_CHARTS, {640, 480}));
    QPointer<HistoryChartItem> small = chart("small");
    HistoryChartItem *full = chart("full");
    give(small, "United States");
    give(full, "South");
    ASSERT_TRUE(Globals::redrawTimer().isActive());
    delete small.data();
    ASSERT_TRUE(settle());
    EXPECT_EQ(full->drawCount(), 1);
    Globals::redrawTimer().start(); // nothing is left attached to it
    ASSERT_TRUE(settle());
    EXPECT_EQ(full->drawCount(), 1);

    // Destroyed between the countdown's end and its drawing: right after its own handler.
    full->requestRedraw();
    QPointer<HistoryChartItem> gone = full;
    const auto removal = QObject::connect(&Globals::redrawTimer(), &QTimer::timeout, [gone] {
        EXPECT_EQ(gone->drawCount(), 1) << "the drawing is still to come";
        delete gone.data();
    });
    ASSERT_TRUE(settle());
    QObject::disconnect(removal);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(IndicatorHistoryChartTest, SmallChartDrawsItsLinesTicksAndCaptions)
{
    ASSERT_TRUE(loadText(TWO_CHARTS, {640, 480}));
    HistoryChartItem *small = chart("small");
    give(small, "United States,South");
    ASSERT_TRUE(settle());
    ASSERT_EQ(small->lines().size(), 2);
    EXPECT_EQ(small->minIndex(), 24);
    EXPECT_EQ(small->maxIndex(), 35);
    // Plot: 340 - (44 + 6) - 6 wide, 180 - 16 - 30 - 12 high.
    EXPECT_EQ(small->plotWidth(), 284);
    EXPECT_EQ(small->plotHeight(), 122);
    EXPECT_EQ(small->ticks().size(), 12);
    EXPECT_EQ(small->tickLabels().size(), 6);
    EXPECT_EQ(small->tickLabels().first().toMap().value("label").toString(), "JAN 2012");
    EXPECT_EQ(find<QQuickItem>("label1", small)->property("text").toString(), small->axisCaption(small->maxValue()));
    EXPECT_FALSE(find<QQuickItem>("label4", small)->property("text").toString().isEmpty());
    EXPECT_EQ(find<QQuickItem>("unitsLabel", small)->property("text").toString(), "K");
    QQuickItem *paths = find("chartPaths", small);
    EXPECT_GT(pixelsOf(QColor(0x2374AB), paths), 100) << "the United States line";
    EXPECT_GT(pixelsOf(QColor(0xF1AB35), paths), 100) << "the South line";
    EXPECT_GT(pixelsOf(QColor(0xA9A9A9), find("horizLabels", small)), 24) << "ticks";
    // The read-out stays off on the small chart.
    press(find("chartGrid", small));
    EXPECT_FALSE(small->readOutShown());
    release(find("chartGrid", small));

    // The detail screen's size alone in its window.
    ASSERT_TRUE(loadText("import QtQuick\nimport Brevanta\n" + SMALL_CHART, {340, 180}));
    give(qobject_cast<HistoryChartItem *>(root()), "United States,South");
    ASSERT_TRUE(settle());
    saveScreenshot("IndicatorHistoryChart-small");
}

TEST_F(IndicatorHistoryChartTest, TouchReadOutFollowsTheFingerAndFlipsNearTheRightEdge)
{
    ASSERT_TRUE(loadText("import QtQuick\nimport Brevanta\n" + FULL_CHART, {640, 300}));
    auto *full = qobject_cast<HistoryChartItem *>(root());
    give(full, "United States,South,Atlantis");
    ASSERT_TRUE(settle());
    QQuickItem *grid = find("chartGrid", full);
    QQuickItem *popup = find("detailPopUp", full);
    QQuickItem *guide = find("guideLine", full);
    ASSERT_TRUE(grid && popup && guide);

    // Left of the first point: the window's first point, pop-up right of the line.
    press(grid, {1, 40});
    ASSERT_TRUE(full->readOutShown());
    EXPECT_TRUE(popup->isVisible() && guide->isVisible());
    EXPECT_EQ(full->readOutIndex(), 12);
    EXPECT_EQ(full->readOutTitle(), "Jan 2011");
    EXPECT_TRUE(full->pointerLeft());
    EXPECT_TRUE(find("norgieLeft", full)->isVisible());
    EXPECT_FALSE(find("norgieRight", full)->isVisible());
    EXPECT_EQ(full->guideX(), 0);

    // Dragged to the right edge: the last point, the pop-up on the line's left.
    QTest::mouseMove(window(), grid->mapToScene({grid->width() - 2, 40}).toPoint());
    EXPECT_EQ(full->readOutIndex(), 35);
    EXPECT_EQ(full->readOutTitle(), "Dec 2012");
    EXPECT_FALSE(full->pointerLeft());
    EXPECT_FALSE(find("norgieLeft", full)->isVisible());
    EXPECT_TRUE(find("norgieRight", full)->isVisible());
    EXPECT_EQ(full->guideX(), full->plotWidth());
    EXPECT_LT(popup->x() + popup->width(), find("chartPaths", full)->mapToItem(full, {full->guideX(), 0}).x());
    const QVariantList rows = full->readOutRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toMap().value("abbreviation").toString(), "US");
    EXPECT_TRUE(rows[0].toMap().value("value").toString().endsWith(" K"));
    EXPECT_EQ(rows[1].toMap().value("abbreviation").toString(), "S");
    EXPECT_EQ(rows[2].toMap().value("value").toString(), "N/A");
    saveScreenshot("IndicatorHistoryChart-full-two-regions");

    // A touch coming up anywhere on the stage hides it, and so does a touch the system cancels.
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(full->readOutShown());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(guide->isVisible());
    press(grid, {1, 40});
    ASSERT_TRUE(full->readOutShown());
    static QPointingDevice *touchScreen = QTest::createTouchDevice();
    QTouchEvent cancel(QEvent::TouchCancel, touchScreen);
    QCoreApplication::sendEvent(window(), &cancel);
    EXPECT_FALSE(full->readOutShown());
    EXPECT_FALSE(popup->isVisible());
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(2, 2));

    // Nothing turns the read-out off again.
    full->setShowDetailAxis(false);
    EXPECT_TRUE(full->showDetailAxis());
    press(grid, {1, 40});
    EXPECT_TRUE(full->readOutShown());
    release(grid, {1, 40});
}

// The plot's size comes from the chart's own size: a new size draws again, whoever sets it.
TEST_F(IndicatorHistoryChartTest, ANewSizeOfTheChartOrItsWindowDrawsAgain)
{
    ASSERT_TRUE(loadText(TWO_CHARTS, {640, 480}));
    HistoryChartItem *small = chart("small");
    give(small, "United States");
    ASSERT_TRUE(settle());
    ASSERT_EQ(small->plotWidth(), 284);
    const struct
    {
        const char *what;
        std::function<void()> resize;
        double plotWidth, plotHeight;
    } cases[] = {
        {"its own width", [&] { small->setWidth(440); }, 384, 122},
        {"its own height", [&] { small->setHeight(280); }, 384, 222},
        {"the window",
            [&] {
                window()->resize(700, 500);
                QTest::qWait(20); // the window system's notice of the new size
            },
            384, 222},
    };
    for (const auto &c : cases) {
        const int drawn = small->drawCount();
        c.resize();
        ASSERT_TRUE(settle()) << c.what;
        EXPECT_EQ(small->drawCount(), drawn + 1) << c.what;
        EXPECT_EQ(small->plotWidth(), c.plotWidth) << c.what;
        EXPECT_EQ(small->plotHeight(), c.plotHeight) << c.what;
    }
}

// The unit, the periods and the read-out come from the history document: markup in them is
// shown as the characters it is, not drawn (no picture of the document's choosing).
TEST_F(IndicatorHistoryChartTest, MarkupInTheHistoryShowsAsText)
{
    ASSERT_TRUE(loadText("import QtQuick\nimport Brevanta\n" + FULL_CHART, {640, 300}));
    auto *full = qobject_cast<HistoryChartItem *>(root());
    IndicatorDataPoints points = chartSeries("South", 12, 80, 10, true, QString::fromLatin1(MARKUP) + "K");
    for (const auto &p : points)
        p->timePeriod = QString::fromLatin1(MARKUP) + p->timePeriod;
    full->setDataPoints(QVariant::fromValue(points));
    full->setLocations("South");
    ASSERT_TRUE(settle());
    press(find("chartGrid", full), {1, 40});
    ASSERT_TRUE(full->readOutShown());
    for (const char *name : {"unitsLabel", "tickLabel", "detailTitle", "readOutValue"})
        EXPECT_TRUE(showsMarkupAsText(find(QString::fromLatin1(name), full))) << name;
    saveScreenshot("IndicatorHistoryChart-markup");
    release(find("chartGrid", full), {1, 40});
}
