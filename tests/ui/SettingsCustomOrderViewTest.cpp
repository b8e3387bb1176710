/*
 * Drives the custom order screen with synthetic mouse events, then checks the row order held by
 * the presentation model and the scroll state of the QML list. SetUp() fills the shared indicator
 * model with thirty rows and places the screen; edit() switches it to the state in which rows
 * carry a drag handle. The tests turn a row index into a window point, press there, move in small
 * steps and release. Events are processed along the way, because the QML side has to react before
 * its properties are read.
 */
#include "ScreenFixture.h"
#include "model/AccountModel.h"
#include "model/IndicatorModel.h"
#include "model/SettingsModel.h"
#include "model/proxies/DBDelegate.h"
#include "presentation/SettingsCustomOrderPresentationModel.h"

#include <QQmlProperty>
#include <QTest>

// The custom order screen on its own, with its model on real shared models: rows dragged by
// their handles with the pointer.
namespace {

class SettingsCustomOrderViewTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        IndicatorModel::IndicatorList list;
        // Each publication date is one minute later than the one before, so id 30 is the newest.
        // The tests rely on this: the untouched list reads 30, 29, 28 from the top.
        for (int i = 1; i <= 30; ++i) {
            auto vo = QSharedPointer<IndicatorVO>::create();
            vo->setDbId(i);
            vo->setTitle(QStringLiteral("Indicator %1").arg(i));
            vo->setPubDate(QDateTime::fromMSecsSinceEpoch(1378000000000 + i * 60000));
            list.append(vo);
        }
        indicatorModel.saveIndicatorsToDatabase(list);
        indicatorModel.updateIndicatorOrder(false);

        model
            = std::make_unique<SettingsCustomOrderPresentationModel>(bus, indicatorModel, settingsModel, accountModel);
        model->init();
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so the tests can use the
        // screen and its thirty rows unchecked.
        ASSERT_TRUE(placeScreen("SettingsCustomOrderView.qml", model.get()));
        ASSERT_EQ(rows()->count(), 30);
    }

    IndicatorSettingsListModel *rows() const { return model->indicatorSettings(); }
    QQuickItem *list() const { return find("settingsList"); }
    // Gives null for a row the list has no item for, such as one far outside the view. handleOf()
    // and labelOf() use the result directly, so their row must be on or near the screen.
    QQuickItem *rowAt(int index) const
    {
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(list(), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, index));
        return row;
    }
    // Read from the model's records, not from the items on screen, so rows scrolled out of view
    // are included.
    QList<int> order() const
    {
        QList<int> ids;
        for (const auto &r : rows()->records())
            ids.append(r->dbId());
        return ids;
    }
    void edit()
    {
        model->onEditCustomerOrderClick();
        QCoreApplication::processEvents();
        ASSERT_EQ(screen->state(), "editOrder");
        ASSERT_TRUE(rowAt(0) && rowAt(0)->findChild<QQuickItem *>("dragRegion"));
    }
    // A point in the window: the centre of a row's drag handle, or of its label.
    QPoint handleOf(int index) const
    {
        // The region exists only in the "editOrder" state, so edit() comes first.
        QQuickItem *region = rowAt(index)->findChild<QQuickItem *>("dragRegion");
        return region->mapToScene({region->width() / 2, region->height() / 2}).toPoint();
    }
    QPoint labelOf(int index) const
    {
        QQuickItem *row = rowAt(index);
        return row->mapToScene({row->width() / 4, row->height() / 2}).toPoint();
    }
    // Moves the pressed pointer in small steps, as a finger does.
    void moveTo(QPoint from, QPoint to)
    {
        const int steps = 12;
        for (int s = 1; s <= steps; ++s) {
            // Multiplying before dividing keeps rounding from adding up: for a 30 pixel move the
            // first step is 30 * 1 / 12, rounded to 3, and the last is 30 * 12 / 12, exactly the
            // target.
            QTest::mouseMove(window(), from + (to - from) * s / steps);
            QCoreApplication::processEvents();
        }
    }

    // Declared before the model that is built on it, so it is destroyed after it.
    AccountModel accountModel {store};
    std::unique_ptr<SettingsCustomOrderPresentationModel> model;
};

} // namespace

TEST_F(SettingsCustomOrderViewTest, NormalStateShowsPlainRowsInTheDashboardOrder)
{
    EXPECT_EQ(screen->state(), "normal");
    EXPECT_EQ(find("instructionLabel")->property("text").toString(),
        "Touch edit to change the custom order of indicators below:");
    QQuickItem *first = rowAt(0);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->findChild<QQuickItem *>("dragRegion"));
    EXPECT_EQ(first->findChild<QQuickItem *>("titleField")->property("text").toString(), "Indicator 30");
}

TEST_F(SettingsCustomOrderViewTest, ARowDraggedByItsHandleMovesAndTheListScrollsAgainAfterwards)
{
    edit();
    EXPECT_EQ(find("instructionLabel")->property("text").toString(),
        "Drag and drop the indicators to customize the order in which you would like them to appear.");
    saveScreenshot("SettingsCustomOrderView-edit");

    // Both points are taken before the press, while the rows still stand at their original places.
    const QPoint from = handleOf(0);
    const QPoint to = labelOf(3);
    QTest::mousePress(window(), Qt::LeftButton, {}, from);
    QCoreApplication::processEvents();
    EXPECT_FALSE(list()->property("interactive").toBool()); // mouse mode: pressing and moving drags
    moveTo(from, QPoint(from.x(), to.y()));
    // The order changes while the button is still down. Id 30 leaves row 0 and passes 29, 28 and
    // 27, which each move up one, so it stands at row 3.
    EXPECT_EQ(order().mid(0, 4), (QList<int> {29, 28, 27, 30}));
    saveScreenshot("SettingsCustomOrderView-dragging");
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(from.x(), to.y()));
    QCoreApplication::processEvents();

    EXPECT_TRUE(list()->property("interactive").toBool());
    EXPECT_EQ(order().mid(0, 4), (QList<int> {29, 28, 27, 30}));
    EXPECT_EQ(list()->property("contentY").toReal(), 0);
    // Nothing is stored until Save.
    EXPECT_EQ(settingsModel.getSettingsForIndicator(30)->ordinal(), -1);
}

TEST_F(SettingsCustomOrderViewTest, APressOutsideTheHandleScrollsTheListInBothStates)
{
    // The normal state goes first, since edit() has no counterpart here that leads back from
    // "editOrder".
    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "editOrder" : "normal");
        list()->setProperty("contentY", 0);
        // After the jump to the top the first rows need their items at once, because labelOf()
        // looks them up next.
        QMetaObject::invokeMethod(list(), "forceLayout");
        if (editing)
            edit();
        const QPoint from = labelOf(6);
        const QPoint to = labelOf(1);
        QTest::mousePress(window(), Qt::LeftButton, {}, from);
        moveTo(from, to);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, to);
        // The list may glide on after the release. Waiting for it to rest keeps the movement out
        // of the next pass, which sets the position back to 0.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !list()->property("moving").toBool(); }));
        EXPECT_GT(list()->property("contentY").toReal(), 0);
        EXPECT_EQ(order().mid(0, 3), (QList<int> {30, 29, 28}));
    }
}

TEST_F(SettingsCustomOrderViewTest, ADragSwapsTheScrollBarsForNoneAndPutsThemBackAfterTheRelease)
{
    edit();
    // The instance is looked up afresh on each call, because the press and the release replace it
    // and a kept pointer could refer to a deleted item.
    const auto scroller = [this] { return list()->property("scrollerSkinInstance").value<QQuickItem *>(); };
    ASSERT_TRUE(scroller());
    EXPECT_TRUE(scroller()->isVisible());
    const QPoint from = handleOf(1);
    QTest::mousePress(window(), Qt::LeftButton, {}, from);
    QCoreApplication::processEvents();
    ASSERT_TRUE(scroller());
    EXPECT_FALSE(scroller()->isVisible()); // no bars while a row is dragged
    QTest::mouseRelease(window(), Qt::LeftButton, {}, from);
    EXPECT_TRUE(QTest::qWaitFor([&] { return scroller() && scroller()->isVisible(); }));
}

TEST_F(SettingsCustomOrderViewTest, AListRebuiltDuringADragScrollsAgain)
{
    edit();
    const QPoint from = handleOf(0);
    QTest::mousePress(window(), Qt::LeftButton, {}, from);
    moveTo(from, from + QPoint(0, 30));
    ASSERT_FALSE(list()->property("interactive").toBool());
    // A load of the settings table (a new indicator arrived) rebuilds every row.
    settingsModel.getSettingsForIndicator(1234);
    // No indicator has the id 1234, so the lookup misses and loads the table. The row that took
    // the press is gone when the release below arrives.
    QCoreApplication::processEvents();
    QTest::mouseRelease(window(), Qt::LeftButton, {}, from + QPoint(0, 30));
    QCoreApplication::processEvents();
    EXPECT_TRUE(list()->property("interactive").toBool());
    // -1 stands for no row being dragged.
    EXPECT_EQ(screen->property("dragIndex").toInt(), -1);
    EXPECT_TRUE(QTest::qWaitFor([this] {
        const auto bars = list()->property("scrollerSkinInstance").value<QQuickItem *>();
        return bars && bars->isVisible();
    }));

    // An ordinary scroll after the rebuild shows that the list really takes the pointer again,
    // beyond what its property says.
    const QPoint label = labelOf(6);
    QTest::mousePress(window(), Qt::LeftButton, {}, label);
    moveTo(label, labelOf(1));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, labelOf(1));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !list()->property("moving").toBool(); }));
    EXPECT_GT(list()->property("contentY").toReal(), 0);
}

// With 30 rows and about 8 on screen, one drag takes a row anywhere: held near the bottom
// or top edge (or past it), the dragged row scrolls the list and moves along with it.
TEST_F(SettingsCustomOrderViewTest, ARowHeldAtAnEdgeScrollsTheListAndMovesWithIt)
{
    edit();
    const auto contentY = [this] { return list()->property("contentY").toReal(); };
    const QRectF box = list()->mapRectToScene(QRectF(0, 0, list()->width(), list()->height()));
    // If all rows fitted, the list would already be at both ends and the waits below would pass
    // without any scrolling.
    ASSERT_LT(box.height(), 10 * rowAt(0)->height()) << "the rows do not all fit";
    // The second case builds on the first: id 30 has to be at row 29, with the list scrolled to
    // the bottom, before it can be dragged back to row 0. The pointer is held 10 pixels past the
    // bottom edge in one case and 4 pixels inside the top edge in the other.
    const struct
    {
        const char *what;
        int from;
        int fromId;
        double towardY; // where the pointer is held, in the window
        const char *edge; // the list's property that says it has scrolled all the way
        int landsAt;
    } cases[] = {
        {"to the bottom", 0, 30, box.bottom() + 10, "atYEnd", 29},
        {"back to the top", 29, 30, box.top() + 4, "atYBeginning", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(rowAt(c.from)) << "the row is on screen";
        ASSERT_EQ(order()[c.from], c.fromId);
        const QPoint from = handleOf(c.from);
        const QPoint held(from.x(), int(c.towardY));
        QTest::mousePress(window(), Qt::LeftButton, {}, from);
        moveTo(from, held);
        // Read once the pointer has stopped at the edge, so any later change comes from the list
        // scrolling by itself.
        const qreal before = contentY();
        EXPECT_TRUE(QTest::qWaitFor([&] { return list()->property(c.edge).toBool(); }, 5000));
        EXPECT_NE(contentY(), before);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, held);
        QCoreApplication::processEvents();
        EXPECT_EQ(order()[c.landsAt], c.fromId) << "dropped where it was held, not at the last visible place";
        // No row may be lost or doubled by all the moves on the way.
        EXPECT_EQ(order().size(), 30);
        const qreal settled = contentY();
        QTest::qWait(100);
        EXPECT_EQ(contentY(), settled) << "no scrolling once the row is dropped";
    }
    saveScreenshot("SettingsCustomOrderView-dragged-to-the-top");
}
