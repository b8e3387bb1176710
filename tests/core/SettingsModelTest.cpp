/*
 * These tests check how the settings model loads, creates, orders and saves one settings record
 * per indicator. Rows are planted directly in the store or indicators are given to the indicator
 * model, then the settings model is asked for its records and the table is read again to see what
 * was written. A counter of load events shows when the model went back to the database and when it
 * answered from memory.
 */
#include "model/SettingsModel.h"
#include "TempStorage.h"
#include "events/SettingEvent.h"
#include "model/IndicatorModel.h"
#include "model/proxies/DBDelegate.h"
#include "platform/EventDispatcher.h"

#include <gtest/gtest.h>

namespace {

class SettingsModelTest : public TempStorageTest
{
protected:
    void SetUp() override
    {
        TempStorageTest::SetUp();
        store.initWithDatabase("Brevanta.db");
        model.addEventListener(SettingEvent::SETTING_LOADED, [this](const Event &) { ++loads; });
    }
    // Passes the list through the indicator model, which the settings model consults to find out
    // which indicators need a record.
    void holdIndicators(const QList<std::pair<int, QString>> &indicators)
    {
        IndicatorModel::IndicatorList list;
        for (const auto &[dbId, title] : indicators) {
            auto vo = QSharedPointer<IndicatorVO>::create();
            vo->setDbId(dbId);
            vo->setTitle(title);
            list.append(vo);
        }
        indicatorModel.saveIndicatorsToDatabase(list);
    }
    // Writes the row straight to the store without telling the settings model, so the model sees
    // it only on its next load.
    QSharedPointer<IndicatorSettingsVO> stored(int dbId, double ordinal, const QString &title = "t")
    {
        auto s = QSharedPointer<IndicatorSettingsVO>::create();
        s->setDbId(dbId);
        s->setTitle(title);
        s->setOrdinal(ordinal);
        store.createEntity(s.get());
        return s;
    }
    static QList<int> dbIds(const SettingsModel::SettingsList &list)
    {
        QList<int> ids;
        for (const auto &s : list)
            ids.append(s->dbId());
        return ids;
    }

    // The settings model is built on both the store and the indicator model, so these must be
    // declared before it.
    EventDispatcher bus;
    DBDelegate store {bus};
    IndicatorModel indicatorModel {store};
    SettingsModel model {store, indicatorModel};
    int loads = 0;
};

} // namespace

TEST_F(SettingsModelTest, EmptyAndOrdinalFlagsBeforeAndAfterTheFirstLoad)
{
    EXPECT_TRUE(model.settingsIsEmpty());
    // Without a map the answer is false, while an empty map counts as ordered because it holds no
    // record that lacks an ordinal. Asking for all settings is what creates the map.
    EXPECT_FALSE(model.hasOrdinalSettings()); // no map yet
    EXPECT_TRUE(model.getAllSettings().isEmpty());
    EXPECT_TRUE(model.settingsIsEmpty());
    EXPECT_TRUE(model.hasOrdinalSettings()); // an empty map
}

TEST_F(SettingsModelTest, WithoutAnIndicatorListReturnsTheSettingsHeldAndCreatesNothing)
{
    stored(5, 0);
    const auto all = model.getAllSettings();
    EXPECT_EQ(dbIds(all), QList<int>({5}));
    // With no indicators to go by, the record for number 5 is neither dropped nor joined by a
    // default.
    EXPECT_EQ(store.loadAll<IndicatorSettingsVO>()->size(), 1);
}

TEST_F(SettingsModelTest, GivesEveryIndicatorWithoutSettingsAStoredDefault)
{
    stored(1, 0);
    holdIndicators({{1, "Retail Sales"}, {2, "Housing Starts"}});
    EXPECT_TRUE(model.getSettingsForIndicator(1));
    EXPECT_TRUE(model.hasOrdinalSettings());

    const auto all = model.getAllSettings();
    // The default made for indicator 2 has ordinal -1, so it sorts ahead of the stored 0. That
    // same -1 means "not ordered yet" and turns the ordinal flag false below, although it was true
    // before the default was made.
    EXPECT_EQ(dbIds(all), QList<int>({2, 1})); // -1 before 0
    const auto made = model.getSettingsForIndicator(2, false);
    ASSERT_TRUE(made);
    // A row number above zero shows that the default was written to the table and not just kept in
    // memory.
    EXPECT_GT(made->id(), 0);
    EXPECT_EQ(made->title(), "Housing Starts");
    EXPECT_TRUE(made->adjusted());
    EXPECT_EQ(made->ordinal(), -1);
    EXPECT_FALSE(made->pushNotifications() || made->smsNotifications() || made->emailNotifications());
    EXPECT_TRUE(made->regionsToShow().isNull());
    EXPECT_FALSE(model.hasOrdinalSettings());
}

TEST_F(SettingsModelTest, DefaultsForMissingSavesOnlyIndicatorsWithoutARecordInMemory)
{
    stored(1, 3, "Kept");
    holdIndicators({{1, "Retail Sales"}, {2, "Housing Starts"}});
    ASSERT_TRUE(model.getSettingsForIndicator(1)); // the table is in memory
    const int before = loads;

    // The added null entry must be passed over. The call works from the records already in memory,
    // so the load counter stays put, and only indicator 2 gets a row.
    model.saveDefaultsForMissing(indicatorModel.indicators() + IndicatorModel::IndicatorList {nullptr});
    EXPECT_EQ(loads, before);
    EXPECT_EQ(model.getSettingsForIndicator(1, false)->title(), "Kept");
    const auto made = model.getSettingsForIndicator(2, false);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->title(), "Housing Starts");
    EXPECT_EQ(made->ordinal(), -1);
    EXPECT_EQ(store.loadAll<IndicatorSettingsVO>()->size(), 2); // one row written
}

TEST_F(SettingsModelTest, ARecordWithoutTitleIsReplacedByADefaultInANewRow)
{
    stored(1, 3, QString());
    holdIndicators({{1, "Retail Sales"}});
    model.getAllSettings();
    const auto rows = store.loadAll<IndicatorSettingsVO>();
    // The untitled row isn't updated or removed: the default goes into a second row with the same
    // indicator number. A fresh model reads both, and the later one replaces the earlier in its
    // map.
    ASSERT_EQ(rows->size(), 2);
    EXPECT_EQ(rows->at(0)->dbId(), 1);
    EXPECT_EQ(rows->at(1)->dbId(), 1);

    SettingsModel next(store, indicatorModel);
    EXPECT_EQ(next.getSettingsForIndicator(1)->title(), "Retail Sales"); // the last row wins
}

TEST_F(SettingsModelTest, AMissWithReloadLoadsTheWholeTableEveryTime)
{
    stored(1, 0);
    // A lookup that finds nothing loads the table again each time, so two misses make two loads.
    // Passing false skips the reload, and a hit needs none, which leaves the counter at 2.
    EXPECT_FALSE(model.getSettingsForIndicator(9));
    EXPECT_FALSE(model.getSettingsForIndicator(9));
    EXPECT_EQ(loads, 2);
    EXPECT_FALSE(model.getSettingsForIndicator(9, false));
    EXPECT_TRUE(model.getSettingsForIndicator(1));
    EXPECT_EQ(loads, 2);
}

TEST_F(SettingsModelTest, SortsByOrdinalWithTiesByIndicatorNumber)
{
    stored(4, 1);
    stored(3, 0);
    stored(2, 1);
    stored(1, 2);
    // Indicator 3 leads with ordinal 0 and indicator 1 ends with 2. Numbers 2 and 4 share ordinal
    // 1 and fall back to indicator number, although 4 was stored first.
    EXPECT_EQ(dbIds(model.getAllSettings()), QList<int>({3, 2, 4, 1}));
}

TEST_F(SettingsModelTest, SavingKeepsTheSharedRecordAndWritesItThrough)
{
    const auto settings = model.createDefaultSettingsFor("Retail Sales", 7);
    model.saveSettingsForIndicator(settings);
    // The caller changes the very object it saved earlier. The second save must update that row,
    // not add another, and the model must go on returning the same pointer rather than a copy.
    settings->setPushNotifications(true);
    model.saveSettingsForIndicator(settings);
    EXPECT_EQ(model.getSettingsForIndicator(7, false), settings);
    const auto rows = store.loadAll<IndicatorSettingsVO>();
    ASSERT_EQ(rows->size(), 1);
    EXPECT_TRUE(rows->at(0)->pushNotifications());
}
