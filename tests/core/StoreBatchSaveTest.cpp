#include "LogCapture.h"
#include "SqliteFile.h"
#include "TempStorage.h"
#include "model/IndicatorModel.h"
#include "model/proxies/DBDelegate.h"
#include "model/vo/IndicatorVO.h"
#include "platform/EventDispatcher.h"

#include <gtest/gtest.h>

// Saving many records at once: the store's batch save and the indicator model's
// "write every indicator" that the dashboard runs on each show.
namespace {
using SqliteFile::execute;
using SqliteFile::query;

QSharedPointer<IndicatorVO> indicator(int dbId, const QString &title)
{
    auto vo = QSharedPointer<IndicatorVO>::create();
    vo->setDbId(dbId);
    vo->setTitle(title);
    return vo;
}

class StoreBatchSave : public TempStorageTest
{
protected:
    void SetUp() override
    {
        TempStorageTest::SetUp();
        store.initWithDatabase("Brevanta.db");
        ASSERT_TRUE(store.loadAll<IndicatorVO>()); // creates the table
    }
    QString db() const { return storagePath("Brevanta.db"); }
    // Any update of the row with this dbId fails as a full disk would.
    void failUpdatesOf(int dbId)
    {
        execute(db(),
            QStringLiteral("create trigger full before update on IndicatorVO when new.dbId = %1 "
                           "begin select raise(abort, 'database or disk is full'); end")
                .arg(dbId));
    }

    EventDispatcher bus;
    DBDelegate store {bus};
};

} // namespace

TEST_F(StoreBatchSave, InsertsNewRecordsAndUpdatesKnownOnesSkippingEmptyEntries)
{
    auto a = indicator(1, "A");
    auto b = indicator(2, "B");
    ASSERT_TRUE(store.saveAll(QList<QSharedPointer<IndicatorVO>> {a, nullptr, b}));
    EXPECT_EQ(a->id(), 1);
    EXPECT_EQ(b->id(), 2);

    a->setTitle("A2");
    auto c = indicator(3, "C");
    ASSERT_TRUE(store.saveAll(QList<QSharedPointer<IndicatorVO>> {c, a, b}));
    EXPECT_EQ(c->id(), 3);
    EXPECT_EQ(query(db(), "select id,dbId,title from IndicatorVO order by id"),
        QList<QStringList>({{"1", "1", "A2"}, {"2", "2", "B"}, {"3", "3", "C"}}));
}

TEST_F(StoreBatchSave, AFailureLeavesTheFileAndTheKeysAsTheyWere)
{
    auto a = indicator(1, "A");
    auto b = indicator(2, "B");
    ASSERT_TRUE(store.saveAll(QList<QSharedPointer<IndicatorVO>> {a, b}));
    failUpdatesOf(2);
    a->setTitle("A2");
    auto fresh = indicator(9, "new");
    LogCapture log;
    EXPECT_FALSE(store.saveAll(QList<QSharedPointer<IndicatorVO>> {a, fresh, b}));
    EXPECT_EQ(fresh->id(), 0); // its insert was rolled back with the rest
    EXPECT_EQ(
        query(db(), "select id,title from IndicatorVO order by id"), QList<QStringList>({{"1", "A"}, {"2", "B"}}));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].contains("database or disk is full"));
}

TEST_F(StoreBatchSave, ARecordListedTwiceGetsItsFirstKeyBackWhenTheBatchFails)
{
    // Listed twice, a new record is inserted once and then updated under its new key; after
    // the rollback it must be new again, or its next save would update a row that is not there.
    auto twice = indicator(1, "twice");
    auto failing = indicator(2, "failing");
    execute(db(),
        "create trigger full before insert on IndicatorVO when new.dbId = 2 "
        "begin select raise(abort, 'database or disk is full'); end");
    EXPECT_FALSE(store.saveAll(QList<QSharedPointer<IndicatorVO>> {twice, twice, failing}));
    EXPECT_EQ(twice->id(), 0);
    EXPECT_FALSE(store.replaceAll(QList<QSharedPointer<IndicatorVO>> {twice, twice, failing}));
    EXPECT_EQ(twice->id(), 0);

    execute(db(), "drop trigger full");
    ASSERT_EQ(store.createEntity(twice.get()), std::optional<int>(1));
    EXPECT_EQ(query(db(), "select id,title from IndicatorVO"), QList<QStringList>({{"1", "twice"}}));
}

TEST_F(StoreBatchSave, UpdateAllIndicatorsWritesTheWholeListAsOneTransaction)
{
    IndicatorModel model(store);
    model.saveIndicatorsToDatabase(IndicatorModel::IndicatorList {indicator(1, "A"), indicator(2, "B")});
    model.indicators()[0]->setTitle("A2");
    model.indicators()[1]->setTitle("B2");
    model.updateAllIndicators();
    EXPECT_EQ(query(db(), "select title from IndicatorVO order by id"), QList<QStringList>({{"A2"}, {"B2"}}));

    // With the last row failing, the first one's change does not reach the file either.
    failUpdatesOf(2);
    model.indicators()[0]->setTitle("A3");
    model.updateAllIndicators();
    EXPECT_EQ(query(db(), "select title from IndicatorVO order by id"), QList<QStringList>({{"A2"}, {"B2"}}));
}

TEST(StoreBatchSaveWithoutFile, NothingToSaveTouchesNothing)
{
    EventDispatcher bus;
    int errors = 0;
    bus.addEventListener(QStringLiteral("errorLoadingDataFromDatabase"), [&](const Event &) { ++errors; });
    DBDelegate store(bus); // never opened
    EXPECT_TRUE(store.saveAll(QList<QSharedPointer<IndicatorVO>> {}));
    EXPECT_TRUE(store.saveAll(QList<QSharedPointer<IndicatorVO>> {nullptr}));
    EXPECT_EQ(errors, 0);
    EXPECT_FALSE(store.saveAll(QList<QSharedPointer<IndicatorVO>> {indicator(1, "A")}));
    EXPECT_EQ(errors, 1);
}
