#include "LogCapture.h"
#include "RefusingPort.h"
#include "ShellFixture.h"
#include "components/PopupView.h"
#include "components/SwipeArea.h"
#include "events/NavigationEvent.h"
#include "model/IndicatorModel.h"
#include "model/vo/ScheduleVO.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"
#include "presentation/IndicatorDetailPresentationModel.h"
#include "style/Density.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlProperty>
#include <QStyleHints>
#include <QUrlQuery>

// The detail and definition screens in the whole window, on stored indicators.
namespace {

const char *kHistory = R"({"units": ["PCT"], "timePeriods": ["Jan2013", "Feb2013", "Mar2013"],
    "adjusted": ["yes", "no"], "geoLevels": ["United States"],
    "data": [[0, 0, 0, 0, 1.5], [0, 1, 0, 0, 1.7], [0, 2, 0, 0, 1.2]]})";

struct Sample
{
    int dbId;
    const char *title;
    double symbol;
    bool notSignificant;
    const char *level, *levelCode, *change, *changeCode;
};

// Newest first, as the dashboard orders them: one of each direction, and one without history.
const Sample kSamples[] = {
    {1, "Advance Retail Sales", 1, false, "1234.5", "BLN$", "+0.6", "BLN$"},
    {2, "Housing Starts", 4, true, "-2.4", "PCT", "-2.4", "PCT"},
    {253, "New Residential Sales", 9, false, "99.1", "IDX", "0", "%PTS"},
    {4, "Construction Spending", 6, false, "12", "UNITS", "12", "UNITS"},
};

class IndicatorDetailViewTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Stored indicators and no network: start-up shows them without downloading.
        DeploymentSettings::override(QStringLiteral("agencyWebAddress"), RefusingPort::url());
        ASSERT_NO_FATAL_FAILURE(writeStore([](DBDelegate &store) {
            QList<QSharedPointer<IndicatorVO>> list;
            qint64 published = 1378000000000;
            for (const Sample &s : kSamples) {
                auto vo = QSharedPointer<IndicatorVO>::create();
                vo->setDbId(s.dbId);
                vo->setTitle(QString::fromUtf8(s.title));
                vo->setProgramCode(QStringLiteral("CODE%1").arg(s.dbId));
                vo->setDisplaySymbol(s.symbol);
                vo->setIsNotSignificant(s.notSignificant);
                vo->setRateChange(s.level);
                vo->setRateChangeUnitOfMeasure(s.levelCode);
                vo->setPercentChange(s.change);
                vo->setPercentChangeUnit(s.changeCode);
                vo->setPubDate(QDateTime::fromMSecsSinceEpoch(published -= 86400000));
                vo->setInfoDate("June 2013");
                vo->setDescription(
                    QStringLiteral("Sales rose in June. Details at https://www.quorvel.example/econ/%1/. "
                                   "<b>Not bold</b>")
                        .arg(s.dbId));
                vo->setHistory(s.dbId == 4 ? QString() : QString::fromLatin1(kHistory));
                vo->setPdfURL(s.dbId == 1 ? QStringLiteral("https://www.quorvel.example/r/1.pdf") : QString());
                list.append(vo);
            }
            ASSERT_TRUE(store.replaceAll(list));
            auto release = QSharedPointer<ScheduleVO>::create();
            release->setDbId(1);
            release->setReleaseDate(QDateTime::fromMSecsSinceEpoch(1379000000000));
            ASSERT_TRUE(store.replaceAll(QList<QSharedPointer<ScheduleVO>> {release}));
        }));
        Device::instance().setUrlOpener([this](const QUrl &url) { opened.append(url); });
        ASSERT_NO_FATAL_FAILURE(launchToDashboard());
        ASSERT_EQ(indicators().size(), 4);
    }
    void TearDown() override
    {
        settle();
        forgiveAnimationDriverNotice();
        ShellTest::TearDown();
    }

    const IndicatorModel::IndicatorList &indicators() { return beans().indicatorModel->indicators(); }
    IndicatorVO *at(int index) { return indicators().at(index).get(); }
    IndicatorVO *shown() const
    {
        return qobject_cast<IndicatorVO *>(viewManager()->currentView()->data().value<QObject *>());
    }
    IndicatorDetailPresentationModel *model() const
    {
        return QQmlProperty::read(viewManager()->currentView(), "model").value<IndicatorDetailPresentationModel *>();
    }
    void openDetail(int index)
    {
        app->context().bus().dispatchEvent(
            NavigationEvent(NavigationEvent::NAVIGATE_TO_INDICATOR_DETAIL, QVariant::fromValue<QObject *>(at(index))));
        settle();
        // The chart's points come over a few frames.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !model()->showChart() || !model()->chartDataPoints().isEmpty(); }));
    }
    // Scrolls the detail screen so that the item is in view, then taps it.
    void reveal(const char *objectName)
    {
        QQuickItem *target = item(objectName);
        QQuickItem *scroller = item("scroller");
        ASSERT_TRUE(target && scroller) << objectName;
        auto *content = scroller->property("contentItem").value<QQuickItem *>();
        const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
        const qreal most = qMax(0.0, scroller->property("contentHeight").toReal() - scroller->height());
        scroller->setProperty("contentY", qBound(0.0, y - 40, most));
    }
    void tapShown(const char *objectName)
    {
        reveal(objectName);
        tap(objectName);
    }
    QString text(const char *objectName) const { return item(objectName)->property("text").toString(); }
    bool shows(const char *objectName) const { return item(objectName)->isVisible(); }
    // Eight moves and the release, each msPerStep after the one before (event time).
    void drag(QPointF from, QPointF to, int msPerStep = 10)
    {
        QTest::mousePress(window(), Qt::LeftButton, {}, from.toPoint());
        for (int i = 1; i <= 8; ++i)
            QTest::mouseMove(window(), (from + (to - from) * i / 8.0).toPoint(), msPerStep);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, to.toPoint(), msPerStep);
        settle();
    }
    // A point of the text's first link, or (-1, -1).
    static QPointF linkPoint(QQuickItem *text)
    {
        for (qreal y = 0; y < text->height(); y += 4) {
            for (qreal x = 0; x < text->width(); x += 4) {
                QString link;
                QMetaObject::invokeMethod(
                    text, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x), Q_ARG(qreal, y));
                if (!link.isEmpty())
                    return QPointF(x, y);
            }
        }
        return QPointF(-1, -1);
    }
    // Whether the item shows pixels of exactly this colour.
    bool drawsIn(QQuickItem *target, QColor colour)
    {
        const QImage image = window()->grabWindow();
        const QRect area = target->mapRectToScene(QRectF(0, 0, target->width(), target->height())).toAlignedRect();
        for (int y = qMax(0, area.top()); y <= qMin(image.height() - 1, area.bottom()); ++y)
            for (int x = qMax(0, area.left()); x <= qMin(image.width() - 1, area.right()); ++x)
                if (image.pixelColor(x, y).rgb() == colour.rgb())
                    return true;
        return false;
    }
    QPointF centre(const char *objectName) const
    {
        QQuickItem *target = item(objectName);
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(window(), k, modifiers);
        settle();
    }
    void back()
    {
        app->context().bus().dispatchEvent(NavigationEvent(NavigationEvent::NAVIGATE_BACK));
        settle();
    }
    QString save(const QString &name)
    {
        const QImage image = window()->grabWindow();
        const QString dir = QStringLiteral(BREVANTA_BINARY_DIR "/screenshots");
        QDir().mkpath(dir);
        const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        return path;
    }

    QList<QUrl> opened;
};
} // namespace

TEST_F(IndicatorDetailViewTest, ShowsEachIndicatorWithItsMarksAndChart)
{
    const struct
    {
        int index;
        const char *title, *level, *change;
        bool arrow;
        int rotation;
        bool notSignificant, notReported, disclaimer;
        const char *heading; // empty: no chart
        const char *screenshot;
    } cases[] = {
        {0, "Advance Retail Sales", "$1,234.5 Billion", "+$0.6 Billion", true, 180, false, false, false,
            "US, Seasonally Adjusted", "IndicatorDetailView-up"},
        {1, "Housing Starts", "-2.4 %", "-2.4%", true, 0, true, false, false, "US, Seasonally Adjusted",
            "IndicatorDetailView-down"},
        {2, "New Residential Sales", "", "0%pts", false, 180, false, true, true, "US, Seasonally Adjusted",
            "IndicatorDetailView-dash"},
        {3, "Construction Spending", "12 Units", "12Units", true, 180, false, false, false, "", nullptr},
    };
    for (const auto &c : cases) {
        openDetail(c.index);
        ASSERT_EQ(viewManager()->currentViewName(), "IndicatorDetailView");
        EXPECT_EQ(text("indicatorTitle"), c.title);
        EXPECT_EQ(text("rateChange"), c.level);
        EXPECT_EQ(text("percentChange"), c.change);
        EXPECT_EQ(shows("arrow"), c.arrow) << c.title;
        EXPECT_EQ(shows("dash"), !c.arrow) << c.title;
        if (c.arrow) {
            EXPECT_EQ(item("arrow")->rotation(), c.rotation) << c.title;
        }
        EXPECT_EQ(shows("isSignificant"), c.notSignificant) << c.title;
        EXPECT_EQ(shows("statisticalSignificanceNotReported"), c.notReported) << c.title;
        EXPECT_EQ(shows("pressReleaseDisclaimer"), c.disclaimer) << c.title;
        EXPECT_EQ(shows("chartArea"), *c.heading != 0) << c.title;
        EXPECT_EQ(text("graphHeading"), c.heading);
        EXPECT_TRUE(text("pubDate").startsWith("Released ")) << text("pubDate").toStdString();
        EXPECT_EQ(text("reportDate"), "Period: June 2013");
        // Both places that record the indicator on view.
        EXPECT_EQ(app->indicatorDBid(), QString::number(at(c.index)->dbId()));
        EXPECT_EQ(beans().indicatorModel->currentIndicatorIndex(), c.index);
        EXPECT_EQ(shows("prevPageArrow"), c.index > 0);
        EXPECT_EQ(shows("nextPageArrow"), c.index < 3);
        EXPECT_EQ(item("icon")->property("source").toUrl().isEmpty(), c.index == 2) // no picture for 253
            << c.title;
        // The highlight: its address a link, its markup text.
        const QString description = text("description");
        EXPECT_TRUE(description.contains(
            QStringLiteral("<a href=\"https://www.quorvel.example/econ/%1/\">").arg(at(c.index)->dbId())))
            << description.toStdString();
        EXPECT_TRUE(description.contains("&lt;b&gt;Not bold&lt;/b&gt;"));
        EXPECT_TRUE(drawsIn(item("description"), QColor("#0274BD"))) << "the link in the screen's link colour";
        if (*c.heading) {
            // The chart draws the indicator's series: three points of the United States.
            QQuickItem *chart = item("chart");
            EXPECT_EQ(chart->property("locations").toString(), "United States");
            EXPECT_TRUE(chart->property("adjusted").toBool());
            EXPECT_EQ(chart->property("totalPoints").toInt(), 3);
            EXPECT_TRUE(QTest::qWaitFor([chart] { return chart->property("drawCount").toInt() > 0; }));
        }
        if (c.screenshot)
            save(c.screenshot);
    }
    // Report and schedule buttons only where there is something to open.
    openDetail(0);
    EXPECT_TRUE(item("reportButton")->isEnabled());
    EXPECT_TRUE(item("scheduleButton")->isEnabled());
    openDetail(1);
    EXPECT_FALSE(item("reportButton")->isEnabled());
    EXPECT_FALSE(item("scheduleButton")->isEnabled());
    EXPECT_EQ(item("reportButton")->property("state").toString(), "disabled");
    EXPECT_EQ(item("definitionButton")->property("state").toString(), "up");
    // Disabled buttons look alike, whenever they were disabled: the report button from the
    // start, the schedule button once the release dates were looked up.
    const auto labelColour = [this](const char *button) {
        return item(button)->findChild<QQuickItem *>("labelDisplay")->property("color").value<QColor>();
    };
    EXPECT_EQ(labelColour("reportButton"), labelColour("scheduleButton"));
    EXPECT_NE(labelColour("reportButton"), labelColour("definitionButton"));
    save("IndicatorDetailView-disabled-buttons");
}

TEST_F(IndicatorDetailViewTest, SwipesDragsAndArrowKeysMoveAlongTheDashboardOrder)
{
    openDetail(1);
    const QPointF middle = centre("scroller");
    const QPointF left = middle - QPointF(120, 0), right = middle + QPointF(120, 0);

    drag(middle, left); // toward the left: the next indicator
    EXPECT_EQ(shown(), at(2));
    EXPECT_EQ(beans().indicatorModel->currentIndicatorIndex(), 2);
    EXPECT_EQ(app->indicatorDBid(), "253");
    drag(middle, right); // toward the right: the previous one
    EXPECT_EQ(shown(), at(1));
    EXPECT_EQ(viewManager()->historyKinds(), QStringList({"HomeView", "IndicatorDetailView", "IndicatorDetailView"}));

    // A drag that starts on a button swipes too, without pressing it.
    reveal("definitionButton");
    drag(centre("definitionButton"), centre("definitionButton") - QPointF(120, 0));
    EXPECT_EQ(viewManager()->currentViewName(), "IndicatorDetailView");
    EXPECT_EQ(shown(), at(2));

    // A vertical drag scrolls and opens nothing.
    QQuickItem *scroller = item("scroller");
    drag(middle + QPointF(0, 120), middle - QPointF(0, 120));
    EXPECT_EQ(shown(), at(2));
    EXPECT_GT(scroller->property("contentY").toReal(), 0);

    key(Qt::Key_Right);
    EXPECT_EQ(shown(), at(3));
    key(Qt::Key_Right); // the last: only the arrows change
    EXPECT_EQ(shown(), at(3));
    EXPECT_FALSE(shows("nextPageArrow"));
    EXPECT_TRUE(shows("prevPageArrow"));
    key(Qt::Key_Left);
    EXPECT_EQ(shown(), at(2));
    key(Qt::Key_Left, Qt::ShiftModifier); // a key with a modifier is someone else's
    EXPECT_EQ(shown(), at(2));
    // Arrow keys that count as keypad keys (the keypad's own; every arrow key on a Mac).
    key(Qt::Key_Left, Qt::KeypadModifier);
    EXPECT_EQ(shown(), at(1));
    key(Qt::Key_Left);
    EXPECT_EQ(shown(), at(0));
    drag(middle, right); // the first: nothing before it
    EXPECT_EQ(shown(), at(0));
    EXPECT_FALSE(shows("prevPageArrow"));

    // A finger swipes the same way, also from a button, which is then not pressed.
    static QPointingDevice *finger = QTest::createTouchDevice();
    reveal("currentDataButton");
    const QPoint start = centre("currentDataButton").toPoint();
    QTest::touchEvent(window(), finger).press(0, start);
    for (int i = 1; i <= 8; ++i)
        QTest::touchEvent(window(), finger).move(0, start - QPoint(15 * i, 0));
    QTest::touchEvent(window(), finger).release(0, start - QPoint(120, 0));
    settle();
    EXPECT_EQ(shown(), at(1));
    EXPECT_TRUE(opened.isEmpty());
    // A finger's tap still presses the button.
    reveal("currentDataButton");
    QTest::touchEvent(window(), finger).press(0, centre("currentDataButton").toPoint());
    QTest::touchEvent(window(), finger).release(0, centre("currentDataButton").toPoint());
    EXPECT_EQ(opened.size(), 1);
}

// A swipe takes a real horizontal movement, in scaled units (or a fast flick); a tap whose
// finger or mouse slips a little still taps its link or button.
TEST_F(IndicatorDetailViewTest, ASwipeNeedsARealHorizontalMovementASlippingTapStillTaps)
{
    const qreal unit = Density::instance().multiplier(); // pixels per scaled unit
    // Past the platform's drag distance, which ends a plain tap, and still short of a swipe.
    const qreal slip = QGuiApplication::styleHints()->startDragDistance() + 4;
    ASSERT_LT(slip, SwipeArea::SWIPE_DISTANCE * unit);
    const struct
    {
        const char *name;
        const char *on; // "link": the highlight's link
        qreal dx; // pixels
        int msPerStep;
        int swipe; // 0: none, -1 toward the left (next), +1 toward the right (previous)
        int opens; // pages opened by a tap
        const char *screen = "IndicatorDetailView"; // shown afterwards
    } cases[] = {
        {"a 10 px slip on the link", "link", 10, 10, 0, 1},
        {"a slip on a button", "currentDataButton", slip, 10, 0, 1},
        {"a slip on the e-mail picture", "emailButton", -slip, 10, 0, 1},
        {"a slip on the chart", "chart", slip, 10, 0, 0, "IndicatorTrendView"},
        {"a 10 px slip back on the link", "link", -10, 10, 0, 1},
        {"a 10 px slip on a button", "currentDataButton", -10, 10, 0, 1},
        {"a fast 10 px slip on a button", "currentDataButton", 10, 1, 0, 1},
        {"a slow short drag on the screen", "indicatorTitle", -24 * unit, 40, 0, 0},
        {"a slow long drag on the screen", "scroller", -48 * unit, 40, -1, 0},
        {"a slow long drag from a button", "currentDataButton", 48 * unit, 40, 1, 0},
        {"a fast short flick from a button", "currentDataButton", -24 * unit, 1, -1, 0},
        {"a fast short flick from the link", "link", 24 * unit, 1, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openDetail(1);
        opened.clear();
        QPointF from;
        if (QLatin1String(c.on) == QLatin1String("link")) {
            QQuickItem *description = item("description");
            const QPointF link = linkPoint(description);
            ASSERT_GE(link.x(), 0);
            // Far enough inside the link that a slip either way stays on it.
            from = description->mapToScene(link + QPointF(16, 2));
        } else {
            reveal(c.on);
            from = centre(c.on);
        }
        drag(from, from + QPointF(c.dx, 0), c.msPerStep);
        const int expected = c.swipe == 0 ? 1 : c.swipe < 0 ? 2 : 0;
        EXPECT_EQ(shown(), at(expected));
        EXPECT_EQ(opened.size(), c.opens);
        EXPECT_EQ(viewManager()->currentViewName(), QString::fromLatin1(c.screen));
    }
}

// A download replaced every record while a detail screen was shown (as a second launch does),
// and the chain's end went to the dashboard: Back rebuilds the detail screen with the record
// it was opened with, whole, at position -1 with both page arrows; a swipe toward the right
// opens nothing and leaves the position, one toward the left opens the first.
TEST_F(IndicatorDetailViewTest, ADetailScreenRebuiltAfterTheListWasReplacedShowsItsRecord)
{
    openDetail(1);
    const QPointer<IndicatorVO> before = at(1);
    IndicatorModel::IndicatorList replaced;
    for (const auto &vo : indicators())
        replaced.append(vo->clone());
    // The download brought one more point.
    replaced.at(1)->setHistory(QString::fromLatin1(kHistory)
                                   .replace("\"Mar2013\"]", "\"Mar2013\", \"Apr2013\"]")
                                   .replace("1.2]]", "1.2], [0, 3, 0, 0, 1.4]]"));
    beans().indicatorModel->saveIndicatorsToDatabase(replaced);
    settle();
    ASSERT_EQ(viewManager()->currentViewName(), "HomeView") << "the chain's \"startUpComplete\"";
    ASSERT_EQ(indicators().size(), 4);
    ASSERT_NE(at(1), before.data());

    back();
    ASSERT_EQ(viewManager()->currentViewName(), "IndicatorDetailView");
    ASSERT_TRUE(before) << "the history kept the record";
    EXPECT_EQ(shown(), before.data());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !model()->chartDataPoints().isEmpty(); }));
    EXPECT_EQ(text("indicatorTitle"), "Housing Starts");
    EXPECT_EQ(text("rateChange"), "-2.4 %");
    EXPECT_EQ(text("percentChange"), "-2.4%");
    EXPECT_TRUE(shows("arrow"));
    EXPECT_TRUE(shows("isSignificant"));
    EXPECT_TRUE(text("description").contains("<a href=\"https://www.quorvel.example/econ/2/\">"));
    EXPECT_FALSE(item("icon")->property("source").toUrl().isEmpty());
    EXPECT_TRUE(shows("chartArea"));
    EXPECT_EQ(text("graphHeading"), "US, Seasonally Adjusted");
    // The chart is read from the listed record of that number, whose points the cache keeps.
    EXPECT_EQ(item("chart")->property("totalPoints").toInt(), 4);
    EXPECT_EQ(beans().indicatorModel->getDataPointsForIndicator(2)->size(), 4);
    EXPECT_EQ(app->indicatorDBid(), "2");
    EXPECT_EQ(beans().indicatorModel->currentIndicatorIndex(), -1);
    EXPECT_TRUE(shows("prevPageArrow"));
    EXPECT_TRUE(shows("nextPageArrow"));
    tapShown("currentDataButton");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].toString().endsWith("programCode=CODE2"));

    key(Qt::Key_Left); // toward the right: nothing before a record no longer listed
    EXPECT_EQ(shown(), before.data());
    EXPECT_EQ(beans().indicatorModel->currentIndicatorIndex(), -1);
    EXPECT_FALSE(shows("prevPageArrow"));
    EXPECT_TRUE(shows("nextPageArrow"));
    key(Qt::Key_Right); // toward the left: the first of the list
    EXPECT_EQ(shown(), at(0));
    EXPECT_EQ(beans().indicatorModel->currentIndicatorIndex(), 0);
}

TEST_F(IndicatorDetailViewTest, BackWalksThroughTheSwipedScreens)
{
    openDetail(0); // A
    key(Qt::Key_Right); // B
    key(Qt::Key_Right); // C
    EXPECT_EQ(shown(), at(2));
    back();
    EXPECT_EQ(shown(), at(1));
    EXPECT_EQ(beans().indicatorModel->currentIndicatorIndex(), 1);
    EXPECT_EQ(app->indicatorDBid(), "2");
    back();
    EXPECT_EQ(shown(), at(0));
    EXPECT_EQ(beans().indicatorModel->currentIndicatorIndex(), 0);
    EXPECT_EQ(app->indicatorDBid(), "1");
    back();
    EXPECT_EQ(viewManager()->currentViewName(), "HomeView");
}

TEST_F(IndicatorDetailViewTest, ButtonsAndSharesReachTheirScreensAndTheSystem)
{
    openDetail(0);
    IndicatorVO *vo = at(0);
    vo->setTwitterPostTemplate("Retail sales: &changePercent");

    // The highlight's address opens with a tap, through the swipe area that watches the screen.
    QQuickItem *description = item("description");
    const QPointF link = linkPoint(description);
    ASSERT_GE(link.x(), 0);
    QTest::mouseClick(window(), Qt::LeftButton, {}, description->mapToScene(link).toPoint());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.takeFirst(), QUrl("https://www.quorvel.example/econ/1/"));

    tapShown("reportButton");
    tapShown("currentDataButton");
    tapShown("emailButton");
    tapShown("twitterButton");
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened[0], QUrl("https://www.quorvel.example/r/1.pdf"));
    EXPECT_EQ(opened[1].toString(QUrl::FullyEncoded),
        DeploymentSettings::value("agencyWebAddress") + "/econ/currentdata/?programCode=CODE1");
    EXPECT_EQ(opened[2].toString(QUrl::FullyEncoded),
        IndicatorDetailPresentationModel::mailtoAddress(vo->title(), vo->emailMessage()));
    EXPECT_TRUE(opened[2].toString(QUrl::FullyEncoded).startsWith("mailto:?subject=Advance%20Retail%20Sales&body="));
    EXPECT_EQ(QUrlQuery(opened[3]).queryItemValue("text", QUrl::FullyDecoded), vo->twitterPostMessage());
    EXPECT_TRUE(vo->twitterPostMessage().startsWith("Retail sales: +0.6"));

    tapShown("scheduleButton");
    EXPECT_EQ(viewManager()->currentViewName(), "IndicatorReleaseSchedule");
    EXPECT_EQ(viewManager()->currentView()->data(), QVariant(1));
    back();
    tapShown("chart");
    EXPECT_EQ(viewManager()->currentViewName(), "IndicatorTrendView");
    EXPECT_EQ(viewManager()->currentView()->data().value<QObject *>(), vo);
    back();

    tapShown("definitionButton");
    EXPECT_EQ(viewManager()->currentViewName(), "IndicatorDefinitionView");
    back();
    EXPECT_EQ(viewManager()->currentViewName(), "IndicatorDetailView");
    EXPECT_EQ(shown(), vo);

    // Without the social-sharing extension the Twitter picture does nothing.
    app.reset();
    SocialSharing::setSupported(false);
    opened.clear();
    launch();
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return viewManager()->currentView() && !viewManager()->isTransitionRunning(); }));
    app->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !app->popupView()->isFading(); }));
    openDetail(0);
    tapShown("twitterButton");
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(IndicatorDetailViewTest, DefinitionShowsItsLinksAndScrolls)
{
    IndicatorVO *vo = at(0);
    QString longText;
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("Retail sales are estimated from a sample of businesses. ");
    vo->setDefinition("See the <a href=\"https://www.quorvel.example/retail/definitions/\">definitions</a> of the "
                      "survey. <img src=\"http://evil.example/x.png\"> "
        + longText);
    openDetail(0);
    tapShown("definitionButton");
    ASSERT_EQ(viewManager()->currentViewName(), "IndicatorDefinitionView");
    QQuickItem *definition = item("indicatorDescription");
    ASSERT_TRUE(definition);
    EXPECT_TRUE(definition->property("text").toString().contains("&lt;img"));
    QQuickItem *scroller = item("scroller");
    EXPECT_GT(scroller->property("contentHeight").toReal(), scroller->height());
    EXPECT_TRUE(drawsIn(definition, QColor("#0274BD"))) << "the link in the screen's link colour";
    save("IndicatorDefinitionView");

    // A tap on the link's words opens its page with the system.
    const QPointF link = linkPoint(definition);
    ASSERT_GE(link.x(), 0);
    QTest::mouseClick(window(), Qt::LeftButton, {}, definition->mapToScene(link).toPoint());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl("https://www.quorvel.example/retail/definitions/"));

    // A definition-less indicator shows an empty text.
    back();
    openDetail(1);
    tapShown("definitionButton");
    EXPECT_EQ(item("indicatorDescription")->property("text").toString(), "");
}
