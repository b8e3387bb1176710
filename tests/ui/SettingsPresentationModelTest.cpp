/*
 * Tests the settings and custom order presentation models without any view, on one bus, one store
 * and one set of shared models, and then the custom order across a restart of the whole
 * application context. A test usually holds indicators first, builds a screen model through a
 * helper, calls the handlers that the view would call, and compares the dashboard order, the
 * database tables and the events caught on the bus. Order numbers live both in the settings
 * records and in the indicators, with -1 for a settings record not yet numbered. That is why many
 * checks read both tables.
 */
#include "presentation/SettingsPresentationModel.h"
#include "SettingsFixture.h"
#include "events/HeaderBarEvent.h"
#include "events/NavigationEvent.h"
#include "events/PopupAlertEvent.h"
#include "model/IndicatorSettingsListModel.h"
#include "presentation/SettingsCustomOrderPresentationModel.h"

#include "AgencySite.h"
#include "RecordingPopupView.h"
#include "SampleServices.h"
#include "configuration/Context.h"
#include "controllers/ApplicationController.h"
#include "events/StartUpEvent.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// The settings screen's and the custom order screen's models on the shared models.
namespace {

// Adds to the shared models a record of what the screen models send over the bus, since no view is
// there to react to it.
class SettingsModelsTest : public SettingsFixture
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        // The listeners are in place before any screen model exists, so nothing sent during its
        // init is missed. The casts in them rely on each event type being dispatched with its own
        // event class.
        for (const QString &type : {QString(NavigationEvent::NAVIGATE_SETTINGS_DETAIL),
                 QString(NavigationEvent::NAVIGATE_SETTINGS_CUSTOM_ORDER), QString(NavigationEvent::NAVIGATE_SETTINGS)})
            bus.addEventListener(type, [this](const Event &e) {
                navigations.append(e.type());
                navigationData.append(static_cast<const NavigationEvent &>(e).data);
            });
        bus.addEventListener(HeaderBarEvent::SET_CUSTOM_STATE,
            [this](const Event &e) { headerStates.append(static_cast<const HeaderBarEvent &>(e).data); });
        bus.addEventListener(PopupAlertEvent::SHOW_POPUP_ALERT,
            [this](const Event &e) { alerts.append(static_cast<const PopupAlertEvent &>(e).popupAlertVO); });
    }

    // Hold the indicators before calling this: init loads the account and the records, and makes
    // default records for the indicators held at that moment.
    std::unique_ptr<SettingsPresentationModel> settingsScreen()
    {
        auto model = std::make_unique<SettingsPresentationModel>(bus, accountModel, settingsModel, indicatorModel);
        model->init();
        return model;
    }
    // The rows are filled by loadSettings, in the order that the dashboard and the records have at
    // that time. Later changes to the numbers alone need a new screen model here.
    std::unique_ptr<SettingsCustomOrderPresentationModel> customOrderScreen()
    {
        auto model
            = std::make_unique<SettingsCustomOrderPresentationModel>(bus, indicatorModel, settingsModel, accountModel);
        model->init();
        model->loadSettings();
        return model;
    }
    static QList<int> rowIds(SettingsCustomOrderPresentationModel &model)
    {
        QList<int> ids;
        for (const auto &r : model.indicatorSettings()->records())
            ids.append(r->dbId());
        return ids;
    }

    // Event types in the order they were sent, with the data of each in navigationData. A test
    // that clears only this list can no longer pair the two by index.
    QStringList navigations;
    QVariantList navigationData;
    QVariantList headerStates;
    QList<QSharedPointer<PopupAlertVO>> alerts;
};

} // namespace

TEST_F(SettingsModelsTest, CountTextsCountEveryStoredRecordOfEachFlag)
{
    EXPECT_EQ(SettingsPresentationModel::countText(0), "None");
    EXPECT_EQ(SettingsPresentationModel::countText(1), "1 indicator");
    EXPECT_EQ(SettingsPresentationModel::countText(2), "2 indicators");
    EXPECT_EQ(SettingsPresentationModel::countText(12), "12 indicators");

    struct Case
    {
        const char *name;
        // Only records with a flag matter to the counts. Held indicators left out here get
        // defaults with every flag off and add nothing.
        QList<std::tuple<int, bool, bool, bool>> records; // dbId, e-mail, sms, push
        QString email, sms, push;
    };
    const QList<Case> cases = {
        {"no flags", {{1, false, false, false}, {2, false, false, false}}, "None", "None", "None"},
        {"one each", {{1, true, false, false}, {2, false, true, false}, {3, false, false, true}}, "1 indicator",
            "1 indicator", "1 indicator"},
        {"two e-mail", {{1, true, false, true}, {2, true, false, false}}, "2 indicators", "None", "1 indicator"},
        // Indicator 99 is no longer held; its record still counts.
        {"stale record", {{1, true, false, false}, {99, true, true, false}}, "2 indicators", "1 indicator", "None"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both steps are needed to start a case clean: the table is emptied, and a new settings
        // model replaces the one that would still hold the records of the case before.
        SqliteFile::execute(storagePath("Brevanta.db"), "DELETE FROM IndicatorSettingsVO");
        SettingsModel freshSettings(store, indicatorModel);
        holdIndicators(3);
        for (const auto &[dbId, email, sms, push] : c.records) {
            auto s = freshSettings.createDefaultSettingsFor(QStringLiteral("I%1").arg(dbId), dbId);
            s->setEmailNotifications(email);
            s->setSmsNotifications(sms);
            s->setPushNotifications(push);
            freshSettings.saveSettingsForIndicator(s);
        }
        // Built after the records are saved, so that init alone has to find them, the stale one
        // included.
        SettingsPresentationModel model(bus, accountModel, freshSettings, indicatorModel);
        EXPECT_EQ(model.emailCount(), "None"); // until computed
        model.init();
        EXPECT_EQ(model.emailCount(), c.email);
        EXPECT_EQ(model.smsCount(), c.sms);
        EXPECT_EQ(model.pushCount(), c.push);
    }
}

// A save that ends while the screen is shown (Back left the notification settings before the
// subscription's answer): the counts follow the records as they are stored.
TEST_F(SettingsModelsTest, TheCountsFollowTheRecordsSavedWhileTheScreenIsShown)
{
    holdIndicators(3);
    storeSettings(1, -1, true);
    auto model = settingsScreen();
    ASSERT_EQ(model->emailCount(), "1 indicator");
    QSignalSpy counts(model.get(), &SettingsPresentationModel::countsChanged);

    // Indicator 2 has a record already, made by the screen's init, so this changes an existing
    // record and saves it.
    auto second = settingsModel.getSettingsForIndicator(2);
    second->setEmailNotifications(true);
    settingsModel.saveSettingsForIndicator(second);
    EXPECT_EQ(model->emailCount(), "2 indicators");
    // A record made anew for an indicator already counted stands in for the one before.
    auto replacement = settingsModel.createDefaultSettingsFor(QStringLiteral("Indicator 1"), 1);
    replacement->setSmsNotifications(true);
    settingsModel.saveSettingsForIndicator(replacement);
    // The new record for indicator 1 has e-mail off and SMS on. E-mail therefore drops from 2 to 1
    // and SMS rises from 0 to 1. Adding the new record beside the old one would have left e-mail
    // at 2.
    EXPECT_EQ(model->emailCount(), "1 indicator");
    EXPECT_EQ(model->smsCount(), "1 indicator");
    // A record of an indicator that had none counts from its save on.
    storeSettings(42, -1, true);
    EXPECT_EQ(model->emailCount(), "2 indicators");
    // The records are those of 1, 2, 3 and 42; the replacement for 1 added none. The three signals
    // match the three saves.
    EXPECT_EQ(model->indicatorSettings().size(), 4);
    EXPECT_EQ(counts.size(), 3);

    // Torn down, the screen follows nothing more.
    model->tearDown();
    // Indicator 3 had e-mail off, so a model that was still listening would now show 3 indicators.
    storeSettings(3, -1, true);
    EXPECT_EQ(model->emailCount(), "2 indicators");
}

TEST_F(SettingsModelsTest, InitLoadsTheAccountAndEveryRecord)
{
    holdIndicators(3);
    storeSettings(42, -1);
    // Shows that the account comes from the screen's init and was not loaded by the fixture.
    ASSERT_FALSE(accountModel.account());
    auto model = settingsScreen();
    ASSERT_TRUE(accountModel.account());
    EXPECT_FALSE(accountModel.account()->customOrderIndicators());
    EXPECT_EQ(model->indicatorSettings().size(), 4); // three defaults made for the held indicators, and 42
}

TEST_F(SettingsModelsTest, TwoOrderFlipsRestoreTheOrderAndTheFlagAndEachStoresTheAccount)
{
    holdIndicators(4);
    // A custom order that differs from the newest-first one.
    const QList<int> custom = {2, 4, 1, 3};
    // Indicator 2 gets number 0, 4 gets 1, 1 gets 2 and 3 gets 3. The numbers are set on the held
    // objects, and the dashboard keeps its order until the flip applies them.
    for (int place = 0; place < custom.size(); ++place)
        indicatorModel.getIndicatorByDbId(custom[place])->setOrdinal(place);
    auto model = settingsScreen();
    const QList<int> byDate = dashboardOrder();
    ASSERT_EQ(byDate, (QList<int> {4, 3, 2, 1}));

    model->onOrderByDateClick();
    EXPECT_TRUE(accountModel.account()->customOrderIndicators());
    EXPECT_EQ(dashboardOrder(), custom);
    // Read from the database after each flip, because the flag in memory would look right even if
    // the account had not been stored.
    EXPECT_EQ(storedCustomOrderFlag(), "1");

    model->onOrderByDateClick();
    EXPECT_FALSE(accountModel.account()->customOrderIndicators());
    EXPECT_EQ(dashboardOrder(), byDate);
    EXPECT_EQ(storedCustomOrderFlag(), "0");
    // The indicators' order numbers stay as they were.
    EXPECT_EQ(indicatorModel.getIndicatorByDbId(2)->ordinal(), 0);
}

TEST_F(SettingsModelsTest, AFlipBackToTheCustomOrderShowsTheSavedOrderAfterARefresh)
{
    holdIndicators(4);
    auto order = customOrderScreen();
    // The rows start as 4, 3, 2, 1. Moving the first to the last place gives 3, 2, 1, 4, the order
    // that the save applies to the dashboard.
    ASSERT_TRUE(order->indicatorSettings()->move(0, 3));
    order->onSaveOrderOrderClick();
    const QList<int> saved = dashboardOrder();
    ASSERT_EQ(saved, (QList<int> {3, 2, 1, 4}));

    auto model = settingsScreen();
    model->onOrderByDateClick();
    ASSERT_EQ(dashboardOrder(), (QList<int> {4, 3, 2, 1}));
    // A refresh while the dashboard is by date delivers the indicators anew, without numbers.
    holdIndicators(4);
    model->onOrderByDateClick();
    EXPECT_TRUE(accountModel.account()->customOrderIndicators());
    EXPECT_EQ(dashboardOrder(), saved);
}

TEST_F(SettingsModelsTest, RowsOpenTheirScreensAndOnlyKnownAlertKinds)
{
    holdIndicators(2);
    auto model = settingsScreen();
    // Only the three notification kinds may navigate. The other ids must be ignored without
    // sending an event.
    for (const char *id : {"emailType", "smsType", "pushType", "orderByRelease", ""})
        model->onNotificationTypeClick(id);
    EXPECT_EQ(navigations, QStringList(3, "navigateSettingsDetail"));
    EXPECT_EQ(navigationData, (QVariantList {"emailType", "smsType", "pushType"}));

    navigations.clear();
    model->onCustomOrderClick();
    EXPECT_EQ(navigations, QStringList {"navigateSettingsCustomOrder"});
    EXPECT_FALSE(accountModel.account()->customOrderIndicators());
    // Opening the custom order screen does not switch the order on: the flag stays off and the
    // account table has no row yet. Only a save on that screen turns it on.
    EXPECT_EQ(storedCustomOrderFlag(), "none"); // nothing stored

    model->tearDown();
    // After the tear-down the handler sends nothing, so the count stays at the one navigation from
    // before.
    model->onCustomOrderClick();
    EXPECT_EQ(navigations.size(), 1);
}

// Two taps must give two alerts, so the message is not held back as a repeat. The alert has a
// single button and no callback on it.
TEST_F(SettingsModelsTest, TwitterLogOutShowsItsMessageOnEveryTap)
{
    auto model = settingsScreen();
    model->onTwitterLogoutClick();
    model->onTwitterLogoutClick();
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts[0]->message, "Logged out of twitter successfully.");
    EXPECT_EQ(alerts[0]->leftButtonTitle, "OK");
    EXPECT_FALSE(alerts[0]->leftButtonCallback);
    EXPECT_FALSE(alerts[0]->hasRightButton());
}

TEST_F(SettingsModelsTest, CustomOrderRowsFollowTheDashboardUntilEveryRecordHasANumber)
{
    holdIndicators(3);
    storeSettings(99, 5); // a stale record with a number; the held ones get -1 defaults
    auto partial = customOrderScreen();
    // The held indicators have -1, so the records are not completely numbered. The rows then copy
    // the dashboard, and the stale record 99 is left out although it has a number.
    EXPECT_EQ(rowIds(*partial), (QList<int> {3, 2, 1}));

    // Setting the numbers on the shared records is enough, without saving them. With 5 on the
    // stale record every record is now numbered, so a new screen sorts by number and shows 99
    // last.
    settingsModel.getSettingsForIndicator(1)->setOrdinal(0);
    settingsModel.getSettingsForIndicator(2)->setOrdinal(1);
    settingsModel.getSettingsForIndicator(3)->setOrdinal(2);
    auto complete = customOrderScreen();
    EXPECT_EQ(rowIds(*complete), (QList<int> {1, 2, 3, 99}));
}

TEST_F(SettingsModelsTest, EditTurnsTheRowsDraggableAndAsksForCancelAndSave)
{
    holdIndicators(2);
    auto model = customOrderScreen();
    EXPECT_EQ(model->currentState(), "normal");
    model->onEditCustomerOrderClick();
    EXPECT_EQ(model->currentState(), "editOrder");
    ASSERT_EQ(headerStates.size(), 1);
    const auto header = headerStates.first().value<HeaderBarModel>();
    EXPECT_EQ(header.navigationContent, QStringList {"cancelButton"});
    // Save is offered enabled from the start of the edit, which fits the rule that an order can be
    // saved without a single move.
    EXPECT_EQ(header.actionContent, QStringList {"enabledSaveButton"});
}

TEST_F(SettingsModelsTest, SaveNumbersEveryRowTurnsTheCustomOrderOnAndOpensSettings)
{
    struct Case
    {
        const char *name;
        int from, to;
        QList<int> order;
    };
    // All cases start from 4, 3, 2, 1. Moving place 3 to place 1 takes indicator 1 out of the end
    // and puts it behind 4, which gives 4, 1, 3, 2.
    const QList<Case> cases = {
        {"without a move", 0, 0, {4, 3, 2, 1}},
        {"first to last", 0, 3, {3, 2, 1, 4}},
        {"last to second", 3, 1, {4, 1, 3, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The database and the models are renewed together for each case. Otherwise the numbers
        // and the account flag of the last save would decide the order of the rows at the start.
        SqliteFile::execute(storagePath("Brevanta.db"), "DELETE FROM IndicatorSettingsVO");
        SqliteFile::execute(storagePath("Brevanta.db"), "DELETE FROM AccountVO");
        SettingsModel freshSettings(store, indicatorModel);
        AccountModel freshAccount(store);
        holdIndicators(4);
        navigations.clear();
        SettingsCustomOrderPresentationModel model(bus, indicatorModel, freshSettings, freshAccount);
        model.init();
        model.loadSettings();
        model.onEditCustomerOrderClick();
        // The list refuses a move onto the same place and returns false, so the case without a
        // move has to skip the call.
        if (c.from != c.to) {
            ASSERT_TRUE(model.indicatorSettings()->move(c.from, c.to));
        }
        model.onSaveOrderOrderClick();

        EXPECT_EQ(dashboardOrder(), c.order);
        // The expected text pairs each indicator with its place. For the order 4, 1, 3, 2 it is
        // 1:1, 2:3, 3:2, 4:0.
        QStringList expected;
        for (int dbId = 1; dbId <= 4; ++dbId)
            expected.append(QStringLiteral("%1:%2").arg(dbId).arg(c.order.indexOf(dbId)));
        // The settings records and the indicators must end up with the same numbers, as both are
        // kept in step by one save.
        EXPECT_EQ(storedOrdinals("IndicatorSettingsVO"), expected);
        EXPECT_EQ(storedOrdinals("IndicatorVO"), expected);
        EXPECT_TRUE(freshAccount.account()->customOrderIndicators());
        EXPECT_EQ(storedCustomOrderFlag(), "1");
        EXPECT_EQ(navigations, QStringList {"navigateSettings"});
        EXPECT_TRUE(freshSettings.hasOrdinalSettings());
    }
}

TEST_F(SettingsModelsTest, SaveAlsoNumbersTheRecordsTheRowsDoNotShow)
{
    holdIndicators(2);
    storeSettings(77, -1);
    storeSettings(99, -1);
    auto model = customOrderScreen();
    ASSERT_EQ(rowIds(*model), (QList<int> {2, 1}));
    model->onSaveOrderOrderClick();
    // The visible rows 2 and 1 take 0 and 1, and the hidden records go on from there with 2 and 3.
    // If they kept -1, the records would not count as completely numbered and the saved order
    // would not be used for the rows.
    EXPECT_EQ(storedOrdinals("IndicatorSettingsVO"), (QStringList {"1:1", "2:0", "77:2", "99:3"}));
    EXPECT_TRUE(settingsModel.hasOrdinalSettings());
}

TEST_F(SettingsModelsTest, CancelAfterAMoveStoresNothing)
{
    holdIndicators(3);
    auto model = customOrderScreen();
    // Taken after the screen is built, since building it may itself make default records, and
    // before the edit starts.
    const QStringList settingsBefore = storedOrdinals("IndicatorSettingsVO");
    const QStringList indicatorsBefore = storedOrdinals("IndicatorVO");
    model->onEditCustomerOrderClick();
    // The move changes the rows of this screen only. The dashboard, both tables and the numbers in
    // the shared records are compared below to show that none of it leaked out.
    ASSERT_TRUE(model->indicatorSettings()->move(0, 2));
    // Cancel and Back leave through the view manager: the model is torn down unsaved.
    model->tearDown();
    model.reset();

    EXPECT_EQ(storedOrdinals("IndicatorSettingsVO"), settingsBefore);
    EXPECT_EQ(storedOrdinals("IndicatorVO"), indicatorsBefore);
    EXPECT_EQ(storedCustomOrderFlag(), "none");
    EXPECT_EQ(dashboardOrder(), (QList<int> {3, 2, 1}));
    for (int id : {1, 2, 3})
        EXPECT_EQ(settingsModel.getSettingsForIndicator(id)->ordinal(), -1);
}

TEST_F(SettingsModelsTest, ASettingsLoadGivesNewIndicatorsDefaultsAndRebuildsTheRows)
{
    holdIndicators(2);
    auto model = customOrderScreen();
    ASSERT_EQ(rowIds(*model), (QList<int> {2, 1}));

    holdIndicators(3); // indicator 3 arrives without a record
    // With false as second argument the lookup does not load the table on a miss, so it can ask
    // whether a record is there without creating the very thing it tests for.
    ASSERT_FALSE(settingsModel.getSettingsForIndicator(3, false));
    settingsModel.getSettingsForIndicator(1234); // a miss with reload loads the table
    ASSERT_TRUE(settingsModel.getSettingsForIndicator(3, false));
    EXPECT_EQ(settingsModel.getSettingsForIndicator(3, false)->ordinal(), -1);
    // The rows were rebuilt by the load alone: the test did not call loadSettings again. The new
    // indicator is the newest, and without numbers the rows follow the dashboard, so it comes
    // first.
    EXPECT_EQ(rowIds(*model), (QList<int> {3, 2, 1}));

    // After the tear-down a load changes nothing of the model.
    model->tearDown();
    holdIndicators(4);
    settingsModel.getSettingsForIndicator(1234);
    EXPECT_EQ(rowIds(*model), (QList<int> {3, 2, 1}));
}

TEST_F(SettingsModelsTest, ALoadOfAnEmptyTableDoesNotRunAway)
{
    // No indicator and no record: each list made in the reaction loads the table again.
    auto model = customOrderScreen();
    // The lookup misses and loads the table, and the screen reacts to that load with another one.
    // Coming back from this call at all is the main check; the empty row list is the second.
    settingsModel.getSettingsForIndicator(5);
    EXPECT_EQ(model->indicatorSettings()->count(), 0);
}

TEST_F(SettingsModelsTest, TheRowListModelIsAConsistentItemModel)
{
    holdIndicators(5);
    auto model = customOrderScreen();
    IndicatorSettingsListModel *rows = model->indicatorSettings();
    // Checks the item model's signals and indexes on every change and aborts on the first
    // inconsistency, so it has to be attached before the moves.
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::Fatal);

    // Reads through index, data and role as a view does, and not through the record list.
    const auto ids = [rows] {
        QList<int> out;
        for (int r = 0; r < rows->rowCount(); ++r)
            out.append(rows->data(rows->index(r), IndicatorSettingsListModel::DbIdRole).toInt());
        return out;
    };
    EXPECT_EQ(ids(), (QList<int> {5, 4, 3, 2, 1}));
    // The first move turns 5, 4, 3, 2, 1 into 4, 3, 2, 1, 5, and the second takes the 1 at place 3
    // to place 1. The three refused moves are onto itself, below the first and past the last
    // place, and leave the rows alone.
    EXPECT_TRUE(rows->move(0, 4));
    EXPECT_TRUE(rows->move(3, 1));
    EXPECT_FALSE(rows->move(2, 2));
    EXPECT_FALSE(rows->move(-1, 2));
    EXPECT_FALSE(rows->move(0, 5));
    EXPECT_EQ(ids(), (QList<int> {4, 1, 3, 2, 5}));
    EXPECT_EQ(rows->data(rows->index(1), IndicatorSettingsListModel::TitleRole), "Indicator 1");

    rows->toggleSelected(1);
    rows->toggleSelected(3);
    // Indicators 1 and 2 are selected. The move gives 4, 3, 2, 5, 1, and the selected records come
    // back in row order, so 2 is before 1 although 1 was selected first.
    EXPECT_TRUE(rows->move(1, 4)); // the selection moves with its row
    EXPECT_EQ(rows->selectedRecords().size(), 2);
    EXPECT_EQ(rows->selectedRecords().at(0)->dbId(), 2);
    EXPECT_EQ(rows->selectedRecords().at(1)->dbId(), 1);
    // Row 1 is indicator 3 now. The rows share their records with the settings model, so a new
    // title shows without setting the rows again.
    settingsModel.getSettingsForIndicator(3)->setTitle("Renamed");
    EXPECT_EQ(rows->data(rows->index(1), IndicatorSettingsListModel::TitleRole), "Renamed");
    rows->setRecords({});
    EXPECT_EQ(rows->rowCount(), 0);
}

// A record of an indicator that is no longer delivered, saved with the custom order, does
// not keep the next start from applying that order.
class CustomOrderRestartTest : public TempStorageTest
{
protected:
    void SetUp() override
    {
        TempStorageTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(useSampleServices(peer));
    }
    // Starts the application anew over the same storage and waits until the start-up is complete.
    // The reference it returns belongs to the current context and is gone with the next call.
    Beans &start()
    {
        // The old context has to be gone before the new one is built. Without this line the
        // assignment would destroy it only afterwards, and two contexts would work on the same
        // database for a while.
        context.reset();
        context = std::make_unique<Context>(&popup);
        bool complete = false;
        context->bus().addEventListener(
            StartUpEvent::START_UP_COMPLETE, [&complete](const Event &) { complete = true; });
        context->bus().dispatchEvent(Event(ApplicationController::APPLICATION_COMPLETE));
        // Runs the event loop while waiting, for up to 30 seconds. It is an EXPECT because an
        // ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([&complete] { return complete; }, 30000));
        return context->beans();
    }
    QList<int> dashboardOrder() const
    {
        QList<int> ids;
        for (const auto &i : context->beans().indicatorModel->indicators())
            ids.append(i->dbId());
        return ids;
    }

    // The order of these members matters: the last one is destroyed first, so the context goes
    // before the popup view it points to and before the sample services.
    SampleServices peer;
    RecordingPopupView popup;
    std::unique_ptr<Context> context;
};

TEST_F(CustomOrderRestartTest, TheSavedOrderWithAStaleRecordIsAppliedAtTheNextStart)
{
    Beans &first = start();
    // With only two rows the two moves below would undo each other, and the saved order would be
    // the default one. With three rows a, b, c they give c, b, a.
    ASSERT_GE(first.indicatorModel->count(), 3);
    auto stale = first.settingsModel->createDefaultSettingsFor("Discontinued", 9999);
    first.settingsModel->saveSettingsForIndicator(stale);

    auto model = context->create<SettingsCustomOrderPresentationModel>();
    model->loadSettings();
    IndicatorSettingsListModel *rows = model->indicatorSettings();
    ASSERT_EQ(rows->count(), first.indicatorModel->count()); // the stale record is not shown
    ASSERT_TRUE(rows->move(0, rows->count() - 1));
    ASSERT_TRUE(rows->move(1, 0));
    // Copied now, because the row list goes away with the model below.
    QList<int> saved;
    for (const auto &r : rows->records())
        saved.append(r->dbId());
    model->onSaveOrderOrderClick();
    // The model was made by the first context and must not outlive it, so it is released before
    // the restart.
    model.reset();
    ASSERT_EQ(dashboardOrder(), saved);

    // From here on the beans of the first start are gone, and everything is read from the new
    // context or the database.
    start();
    EXPECT_EQ(dashboardOrder(), saved);
    const QString db = storagePath("Brevanta.db");
    EXPECT_EQ(SqliteFile::query(db, "SELECT customOrderIndicators FROM AccountVO"), QList<QStringList> {{"1"}});
    // The rows took the numbers from 0 to one less than their count, so the stale record follows
    // with the count itself.
    EXPECT_EQ(SqliteFile::query(db, "SELECT CAST(ordinal AS INTEGER) FROM IndicatorSettingsVO WHERE dbId = 9999"),
        QList<QStringList> {{QString::number(saved.size())}});
    QList<int> byStoredNumber;
    for (const QStringList &row : SqliteFile::query(db, "SELECT dbId FROM IndicatorVO ORDER BY ordinal"))
        byStoredNumber.append(row.first().toInt());
    // The indicators' own stored numbers must give the same order as the dashboard does after the
    // restart.
    EXPECT_EQ(byStoredNumber, saved);
}
