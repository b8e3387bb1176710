/*
 * Taps through the settings screens with simulated mouse and key events and checks each result
 * where it lands: in the QML items, in the order of the indicator model, or in rows read back from
 * the SQLite file. The fixture fills the store before the app starts, because the app loads it at
 * launch, and leaves each test on the settings screen with six indicators in release date order.
 * The tests then flip the order, save or cancel the custom order screen, or leave it in mid-drag.
 * Taps go through tapSettled, which lays out the window before and after, so positions inside
 * positioners are current.
 */
#include "ShellFixture.h"
#include "SqliteFile.h"
#include "components/PopupView.h"
#include "events/PopupAlertEvent.h"
#include "model/IndicatorModel.h"
#include "model/SettingsModel.h"
#include "vo/PopupAlertVO.h"

// The settings screens in the whole window, reached through the tab bar, over stored
// indicators and settings (no network).
namespace {

class SettingsViewTest : public ShellTest
{
protected:
    // The order of steps matters. The base SetUp points the agency address at a silent server, so
    // goOffline must come after it to win, and the store must be written before the launch that
    // opens it. An ASSERT inside a helper or lambda only returns from that function, so
    // ASSERT_NO_FATAL_FAILURE is what stops SetUp here.
    void SetUp() override
    {
        ShellTest::SetUp();
        goOffline();
        ASSERT_NO_FATAL_FAILURE(writeStore([](DBDelegate &store) {
            QList<QSharedPointer<IndicatorVO>> list;
            // Each indicator is one minute newer than the one before, so release date order,
            // newest first, is 6, 5, 4, 3, 2, 1.
            for (int i = 1; i <= 6; ++i) {
                auto vo = QSharedPointer<IndicatorVO>::create();
                vo->setDbId(i);
                vo->setTitle(QStringLiteral("Indicator %1").arg(i));
                vo->setPubDate(QDateTime::fromMSecsSinceEpoch(1378000000000 + i * 60000));
                list.append(vo);
            }
            ASSERT_TRUE(store.replaceAll(list));
            // One e-mail alert, on an indicator that is no longer delivered.
            IndicatorSettingsVO stale;
            stale.setDbId(99);
            stale.setTitle("Discontinued");
            // A negative ordinal keeps this row out of the "ordinal >= 0" count in the cancel
            // test.
            stale.setOrdinal(-1);
            stale.setEmailNotifications(true);
            store.createEntity(&stale);
        }));
        ASSERT_NO_FATAL_FAILURE(launchToDashboard());
        // Registered after the launch, so popups raised during start-up are not collected and a
        // test begins with an empty list.
        bus().addEventListener(PopupAlertEvent::SHOW_POPUP_ALERT,
            [this](const Event &e) { alerts.append(static_cast<const PopupAlertEvent &>(e).popupAlertVO->message); });
        tapSettled("settingsBtn");
        ASSERT_EQ(viewManager()->currentViewName(), "SettingsView");
    }

    // False for an item that does not exist as well as for one that is hidden, by itself or
    // through a parent.
    bool shown(const char *objectName) const { return item(objectName) && item(objectName)->isVisible(); }
    QList<int> dashboardOrder()
    {
        QList<int> ids;
        for (const auto &i : beans().indicatorModel->indicators())
            ids.append(i->dbId());
        return ids;
    }

    QStringList alerts;
};

} // namespace

TEST_F(SettingsViewTest, TheSettingsTabShowsTheCountTheOrderMarksAndTheVersion)
{
    EXPECT_EQ(header()->titleText(), "Settings");
    EXPECT_EQ(header()->navigationElement(), "");
    EXPECT_EQ(header()->actionElement(), "");
    for (const char *id : {"notificationsHeader", "notificationInstructions", "emailType", "orderHeader",
             "orderInstructions", "orderByRelease", "orderByCustom", "socialMediaHeader", "socialMediaInstructions",
             "socialMediaTwitterLogout", "appVersionHeader", "content"})
        EXPECT_TRUE(shown(id)) << id;
    // The one counted alert is the stored row for id 99, which matches none of the six indicators.
    EXPECT_EQ(item("emailType")->findChild<QQuickItem *>("emailTypeCount")->property("text").toString(), "1 indicator");
    EXPECT_TRUE(shown("orderByReleaseCheckMark"));
    EXPECT_FALSE(shown("orderByCustomCheckMark"));
    EXPECT_TRUE(shown("emailTypeArrow"));
    EXPECT_TRUE(shown("orderByCustomArrow"));
    EXPECT_EQ(item("appVersionLabel")->property("text").toString(), app->version());
    screenshot("SettingsView");
}

TEST_F(SettingsViewTest, TheReleaseDateRowFlipsTheOrderBothWays)
{
    // Ordinals that disagree with the dates make the flip visible: by date indicator 2 is fifth,
    // by ordinal (0 against 10) it comes first.
    for (const auto &indicator : beans().indicatorModel->indicators())
        indicator->setOrdinal(indicator->dbId() == 2 ? 0 : 10);
    const QList<int> byDate = dashboardOrder();
    tapSettled("orderByRelease");
    EXPECT_TRUE(shown("orderByCustomCheckMark"));
    EXPECT_FALSE(shown("orderByReleaseCheckMark"));
    EXPECT_EQ(dashboardOrder().first(), 2);
    // The choice must also reach the file: one account row whose flag reads "1".
    EXPECT_EQ(SqliteFile::query(storagePath("Brevanta.db"), "SELECT customOrderIndicators FROM AccountVO"),
        QList<QStringList> {{"1"}});
    tapSettled("orderByRelease");
    EXPECT_TRUE(shown("orderByReleaseCheckMark"));
    EXPECT_EQ(dashboardOrder(), byDate);
    EXPECT_EQ(viewManager()->currentViewName(), "SettingsView");
}

TEST_F(SettingsViewTest, TheTwitterButtonLooksPressedWhileHeldAndConfirmsTheLogOut)
{
    QQuickItem *button = item("socialMediaTwitterLogout");
    QQuickItem *fill = item("socialMediaTwitterLogoutBgColor");
    QQuickItem *label = item("socialMediaTwitterLogoutLabel");
    // Press, move and release are sent separately here, so the scene position is worked out by
    // hand instead of by tap().
    const QPoint centre = button->mapToScene({button->width() / 2, button->height() / 2}).toPoint();
    QTest::mousePress(window(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(fill->property("color").value<QColor>(), QColor("#0273BB"));
    EXPECT_EQ(label->property("textStyle").toString(), "helveticaNeueBold15px colorWhite");
    // The finger leaves the button: the normal look, and no tap.
    const QPoint outside(1, centre.y());
    QTest::mouseMove(window(), outside);
    EXPECT_EQ(fill->property("color").value<QColor>(), QColor("#F4F4F4"));
    EXPECT_EQ(label->property("textStyle").toString(), "helveticaNeueBold15px colorMediumGray");
    QTest::mouseRelease(window(), Qt::LeftButton, {}, outside);
    EXPECT_TRUE(alerts.isEmpty());

    tapSettled("socialMediaTwitterLogout");
    EXPECT_EQ(fill->property("color").value<QColor>(), QColor("#F4F4F4"));
    // Comparing the whole list also proves that one tap raises exactly one alert.
    EXPECT_EQ(alerts, QStringList {"Logged out of twitter successfully."});
}

TEST_F(SettingsViewTest, EditAndSaveOnTheCustomOrderScreenTurnTheCustomOrderOn)
{
    tapSettled("orderByCustom");
    ASSERT_EQ(viewManager()->currentViewName(), "SettingsCustomOrderView");
    EXPECT_EQ(header()->titleText(), "Custom Order");
    EXPECT_EQ(header()->actionElement(), "editButton");
    tapSettled("editButton");
    EXPECT_EQ(viewManager()->currentView()->state(), "editOrder");
    EXPECT_EQ(header()->navigationElement(), "cancelButton");
    EXPECT_EQ(header()->actionElement(), "saveButton");
    // Save is available at once, before a row has been moved.
    EXPECT_TRUE(header()->saveEnabled());

    // Nothing is moved before saving, so the release date order itself becomes the custom order
    // and the dashboard must not change.
    const QList<int> shownOrder = dashboardOrder();
    tapSettled("saveButton");
    EXPECT_EQ(viewManager()->currentViewName(), "SettingsView");
    EXPECT_TRUE(shown("orderByCustomCheckMark"));
    EXPECT_EQ(dashboardOrder(), shownOrder);
    // Saving numbers the rows from 0 in shown order: indicator 6 gets 0 and indicator 1 gets 5.
    // The row without an indicator, 99, follows with 6 in place of its -1. The cast makes the
    // ordinals read as whole numbers.
    EXPECT_EQ(SqliteFile::query(storagePath("Brevanta.db"),
                  "SELECT dbId, CAST(ordinal AS INTEGER) FROM IndicatorSettingsVO ORDER BY ordinal"),
        (QList<QStringList> {{"6", "0"}, {"5", "1"}, {"4", "2"}, {"3", "3"}, {"2", "4"}, {"1", "5"}, {"99", "6"}}));
    // The custom order screen was left forward: Back builds a new one in "normal".
    EXPECT_EQ(viewManager()->historyKinds().last(), "SettingsCustomOrderView");
}

TEST_F(SettingsViewTest, CancelOnTheCustomOrderScreenStoresNothing)
{
    tapSettled("orderByCustom");
    tapSettled("editButton");
    auto *model = qvariant_cast<QObject *>(viewManager()->currentView()->property("model"));
    ASSERT_TRUE(model);
    // Changes the list through its model, without a drag, so that Cancel has something to discard.
    QMetaObject::invokeMethod(
        model->property("indicatorSettings").value<QObject *>(), "move", Q_ARG(int, 0), Q_ARG(int, 3));
    tapSettled("cancelButton");
    EXPECT_EQ(viewManager()->currentViewName(), "SettingsView");
    EXPECT_TRUE(shown("orderByReleaseCheckMark"));
    // The only row stored beforehand has ordinal -1, so a count above zero would mean that the
    // cancelled order was written.
    EXPECT_EQ(
        SqliteFile::query(storagePath("Brevanta.db"), "SELECT COUNT(*) FROM IndicatorSettingsVO WHERE ordinal >= 0"),
        QList<QStringList> {{"0"}});
}

TEST_F(SettingsViewTest, LeavingTheCustomOrderScreenDuringADragLeavesNothingBehind)
{
    tapSettled("orderByCustom");
    tapSettled("editButton");
    // A QPointer turns null when its object is destroyed, which lets the test watch for the end of
    // the list further down.
    QPointer<QQuickItem> list = item("settingsList");
    ASSERT_TRUE(list);
    QQuickItem *row = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 0));
    ASSERT_TRUE(row);
    QQuickItem *region = row->findChild<QQuickItem *>("dragRegion");
    ASSERT_TRUE(region);
    const QPoint handle = region->mapToScene({region->width() / 2, region->height() / 2}).toPoint();
    QTest::mousePress(window(), Qt::LeftButton, {}, handle);
    QTest::mouseMove(window(), handle + QPoint(0, 20));
    // The list stops scrolling while a row is dragged, so this proves the drag has begun before
    // the screen is left.
    ASSERT_FALSE(list->property("interactive").toBool());
    // Escape acts as Back while the mouse button is still down.
    QTest::keyClick(window(), Qt::Key_Escape);
    settleLayout(window()->contentItem());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !viewManager()->isTransitionRunning(); }));
    EXPECT_EQ(viewManager()->currentViewName(), "SettingsView");
    // The old screen may be destroyed on a later turn of the event loop, so its end is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&list] { return list.isNull(); }));
    // The release arrives when the dragged row is already gone. Events are then processed so that
    // whatever it queued has run before the last check.
    QTest::mouseRelease(window(), Qt::LeftButton, {}, handle + QPoint(0, 20));
    QCoreApplication::processEvents();
    EXPECT_EQ(viewManager()->currentViewName(), "SettingsView");
}
