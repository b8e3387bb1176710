#include "LogCapture.h"
#include "SqliteFile.h"
#include "TempStorage.h"
#include "UntrackedFieldRecord.h"
#include "events/ErrorEvent.h"
#include "model/IndicatorModel.h"
#include "model/ScheduleModel.h"
#include "model/proxies/DBDelegate.h"
#include "model/vo/IndicatorVO.h"
#include "platform/EventDispatcher.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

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
    b->setTitle("B2"); // an unchanged row is not written, so it could not fail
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
    model.indicators()[1]->setTitle("B3"); // an unchanged row is not written, so it could not fail
    model.updateAllIndicators();
    EXPECT_EQ(query(db(), "select title from IndicatorVO order by id"), QList<QStringList>({{"A2"}, {"B2"}}));
}

TEST_F(StoreBatchSave, OnlyRecordsWithAChangedStoredFieldAreWritten)
{
    auto a = indicator(1, "A");
    auto b = indicator(2, "B");
    ASSERT_TRUE(store.saveAll(QList<QSharedPointer<IndicatorVO>> {a, b}));
    SqliteFile::countRowWrites(db(), {"IndicatorVO"});

    EXPECT_TRUE(store.saveAll(QList<QSharedPointer<IndicatorVO>> {a, b}));
    EXPECT_EQ(store.createEntity(a.get()), std::optional<int>(1));
    // Fields that are not stored, or always stored as NULL, leave the row as it is.
    a->setAdjustedHistoryLabel("Seasonally Adjusted");
    a->setIconBitmap(QImage(2, 2, QImage::Format_ARGB32));
    a->setTitle("A"); // the same value again
    EXPECT_TRUE(store.saveAll(QList<QSharedPointer<IndicatorVO>> {a, b}));
    EXPECT_EQ(SqliteFile::rowWrites(db()), 0);

    b->setRateChange("4.5");
    EXPECT_TRUE(store.saveAll(QList<QSharedPointer<IndicatorVO>> {a, b}));
    EXPECT_EQ(SqliteFile::rowWrites(db()), 1);
    EXPECT_TRUE(store.saveAll(QList<QSharedPointer<IndicatorVO>> {a, b}));
    EXPECT_EQ(SqliteFile::rowWrites(db()), 1);
    EXPECT_EQ(query(db(), "select title,rateChange from IndicatorVO order by id"),
        QList<QStringList>({{"A", "10"}, {"B", "4.5"}}));

    // Loaded records start unchanged; a record whose key was set by hand is written.
    const auto loaded = store.loadAll<IndicatorVO>().value();
    EXPECT_TRUE(store.saveAll(loaded));
    EXPECT_EQ(SqliteFile::rowWrites(db()), 1);
    auto byKey = indicator(1, "by key");
    byKey->setId(1);
    EXPECT_EQ(store.createEntity(byKey.get()), std::optional<int>(1));
    EXPECT_EQ(SqliteFile::rowWrites(db()), 2);
}

TEST_F(StoreBatchSave, AnUpdateWritesOnlyTheColumnsOfTheFieldsThatChanged)
{
    // The row holds values the record does not know of: a column the update leaves alone keeps them.
    const auto outside = [this] { execute(db(), "update IndicatorVO set title='outside', history='outside'"); };
    const auto row
        = [this] { return query(db(), "select title,history,nextPublishDateMs,iconBitmap from IndicatorVO"); };
    const auto save = std::map<std::string, std::function<bool(IndicatorVO &)>> {
        {"saveAll", [this](IndicatorVO &vo) { return store.saveAll(QList<QObject *> {&vo}); }},
        {"createEntity", [this](IndicatorVO &vo) { return store.createEntity(&vo).has_value(); }},
    };
    for (const auto &[name, saveOne] : save) {
        store.clearTable<IndicatorVO>();
        auto vo = indicator(1, "A");
        vo->setHistory("H");
        ASSERT_TRUE(saveOne(*vo)) << name;
        outside();
        vo->setNextPublishDateMs("1378353600000");
        vo->setIconBitmap(QImage(2, 2, QImage::Format_ARGB32)); // its column always receives NULL
        ASSERT_TRUE(saveOne(*vo)) << name;
        EXPECT_EQ(row(), QList<QStringList>({{"outside", "outside", "1378353600000", "NULL"}})) << name;

        // A key set by hand names another row, which learns every field.
        const int key = vo->id();
        vo->setId(0);
        vo->setId(key);
        vo->setRateChange("4.5");
        ASSERT_TRUE(saveOne(*vo)) << name;
        EXPECT_EQ(row(), QList<QStringList>({{"A", "H", "1378353600000", "NULL"}})) << name;
    }
}

TEST_F(StoreBatchSave, ABatchCommitsOnceAtItsEndAndEachSaveInsideKeepsItsOwnOutcome)
{
    auto a = indicator(1, "A");
    ASSERT_TRUE(store.saveAll(QList<QSharedPointer<IndicatorVO>> {a}));
    execute(db(),
        "create trigger full before insert on IndicatorVO when new.dbId = 13 "
        "begin select raise(abort, 'database or disk is full'); end");
    auto failing = indicator(13, "failing");
    auto later = indicator(3, "C");
    LogCapture log;
    {
        IDBDelegate::Batch outer(store);
        IDBDelegate::Batch inner(store); // batches nest
        a->setTitle("A2");
        EXPECT_TRUE(store.saveAll(QList<QSharedPointer<IndicatorVO>> {a}));
        EXPECT_FALSE(store.createEntity(failing.get()).has_value());
        EXPECT_EQ(failing->id(), 0);
        EXPECT_EQ(store.createEntity(later.get()), std::optional<int>(2));
        a->setTitle("A3"); // changed after its save: stays to be written
        // Nothing is in the file until the outermost batch ends.
        EXPECT_EQ(query(db(), "select title from IndicatorVO order by id"), QList<QStringList>({{"A"}}));
    }
    EXPECT_EQ(
        query(db(), "select id,title from IndicatorVO order by id"), QList<QStringList>({{"1", "A2"}, {"2", "C"}}));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].contains("database or disk is full"));

    SqliteFile::countRowWrites(db(), {"IndicatorVO"});
    EXPECT_TRUE(store.saveAll(QList<QSharedPointer<IndicatorVO>> {a, later}));
    EXPECT_EQ(SqliteFile::rowWrites(db()), 1);
    EXPECT_EQ(query(db(), "select title from IndicatorVO where id = 1"), QList<QStringList>({{"A3"}}));
}

TEST_F(StoreBatchSave, AFailedCommitOfABatchGivesItsNewRecordsTheirKeysBackAndKeepsThemUnsaved)
{
    // A record inserted and then saved again inside the batch was written twice: it must get
    // the key from before its first write, or its next save updates a row that never was.
    for (const bool savedAgain : {false, true}) {
        SCOPED_TRACE(savedAgain ? "inserted, then saved again" : "inserted");
        store.clearTable<IndicatorVO>();
        auto a = indicator(1, "A");
        ASSERT_TRUE(store.saveAll(QList<QSharedPointer<IndicatorVO>> {a}));
        auto fresh = indicator(2, "B");
        LogCapture log;
        std::unique_ptr<SqliteFile::FullDisk> full;
        {
            IDBDelegate::Batch batch(store);
            a->setTitle("A2");
            ASSERT_TRUE(store.saveAll(QList<QSharedPointer<IndicatorVO>> {a, fresh}));
            const int inserted = fresh->id();
            EXPECT_GT(inserted, a->id());
            if (savedAgain) {
                fresh->setTitle("B2");
                ASSERT_EQ(store.createEntity(fresh.get()), std::optional<int>(inserted));
            }
            // From here on the disk is full: the batch's commit fails.
            full = std::make_unique<SqliteFile::FullDisk>();
        }
        full.reset();
        EXPECT_EQ(fresh->id(), 0);
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines()[0].contains("rolled back"));
        EXPECT_EQ(query(db(), "select title from IndicatorVO"), QList<QStringList>({{"A"}}));

        // Both are written by the next save.
        ASSERT_TRUE(store.saveAll(QList<QSharedPointer<IndicatorVO>> {a, fresh}));
        EXPECT_EQ(query(db(), "select title from IndicatorVO order by id"),
            QList<QStringList>({{"A2"}, {savedAgain ? "B2" : "B"}}));
    }
}

TEST_F(StoreBatchSave, AFailedCommitCountsAsAFailedSaveForTheModelsWhoseRecordsItHeld)
{
    int databaseErrors = 0;
    bus.addEventListener(ErrorEvent::ERROR_LOADING_DATA_FROM_DATABASE, [&](const Event &) { ++databaseErrors; });
    IndicatorModel indicators(store);
    ScheduleModel schedules(store);
    indicators.saveIndicatorsToDatabase(IndicatorModel::IndicatorList {indicator(1, "A"), indicator(2, "B")});
    const auto release = [](int dbId) {
        // Not QSharedPointer::create: inlined into this lambda, g++ 12 warns of an
        // uninitialised pointer it cannot reach.
        QSharedPointer<ScheduleVO> vo(new ScheduleVO);
        vo->setDbId(dbId);
        return vo;
    };
    // SQLite ends the whole transaction on some errors (a full disk, an I/O error).
    ASSERT_TRUE(store.loadAll<ScheduleVO>());
    execute(db(),
        "create trigger lost before insert on ScheduleVO when new.dbId = 2 "
        "begin select raise(rollback, 'disk I/O error'); end");

    struct Case
    {
        const char *write;
        std::function<void()> run;
        bool indicatorsFailed, schedulesFailed;
    };
    const Case cases[] = {
        {"an indicator's save",
            [&] {
                indicators.indicators()[0]->setTitle("A2");
                indicators.updateAllIndicators();
            },
            true, false},
        {"the release dates' replace", [&] { schedules.saveSchedules(ScheduleModel::ScheduleList {release(1)}); },
            false, true},
        {"an indicator's save, then an error that ends the batch",
            [&] {
                indicators.indicators()[1]->setTitle("B2");
                indicators.updateAllIndicators();
                schedules.saveSchedules(ScheduleModel::ScheduleList {release(2)});
            },
            true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.write);
        indicators.setHasDataLoadError(false);
        schedules.setHasDataLoadError(false);
        LogCapture log;
        {
            SqliteFile::FullDisk full; // the batch's commit fails
            IDBDelegate::Batch batch(store);
            c.run();
        }
        EXPECT_TRUE(log.contains("Database change rolled back"));
        EXPECT_EQ(indicators.hasDataLoadError(), c.indicatorsFailed);
        EXPECT_EQ(schedules.hasDataLoadError(), c.schedulesFailed);
    }
    EXPECT_EQ(databaseErrors, 1); // once per run
    EXPECT_EQ(query(db(), "select title from IndicatorVO order by id"), QList<QStringList>({{"A"}, {"B"}}));
    EXPECT_EQ(store.loadAll<ScheduleVO>().value().size(), 0);

    // The records stay unsaved: the next save writes them.
    indicators.updateAllIndicators();
    EXPECT_EQ(query(db(), "select title from IndicatorVO order by id"), QList<QStringList>({{"A2"}, {"B2"}}));
}

TEST_F(StoreBatchSave, AnErrorThatEndsTheBatchGivesARecordInsertedInItItsFirstKeyBack)
{
    // SQLite ends the whole transaction on some errors (a full disk, an I/O error); here a
    // trigger does the same. A record inserted earlier in the batch must be inserted again.
    const QList<std::function<bool(QSharedPointer<IndicatorVO>)>> saves {
        [this](QSharedPointer<IndicatorVO> r) { return store.createEntity(r.get()).has_value(); },
        [this](QSharedPointer<IndicatorVO> r) { return store.saveAll(QList<QSharedPointer<IndicatorVO>> {r}); },
        [this](QSharedPointer<IndicatorVO> r) { return store.replaceAll(QList<QSharedPointer<IndicatorVO>> {r}); },
    };
    for (qsizetype i = 0; i < saves.size(); ++i) {
        SCOPED_TRACE(i);
        store.clearTable<IndicatorVO>();
        for (const char *event : {"insert", "update"})
            execute(db(),
                QStringLiteral("create trigger lost_%1 before %1 on IndicatorVO when new.title = 'B2' "
                               "begin select raise(rollback, 'disk I/O error'); end")
                    .arg(event));
        auto fresh = indicator(2, "B");
        LogCapture log;
        {
            IDBDelegate::Batch batch(store);
            ASSERT_TRUE(saves[i](fresh));
            EXPECT_GT(fresh->id(), 0);
            fresh->setTitle("B2");
            EXPECT_FALSE(saves[i](fresh));
        }
        EXPECT_EQ(fresh->id(), 0);
        EXPECT_EQ(query(db(), "select count(*) from IndicatorVO"), QList<QStringList>({{"0"}}));

        execute(db(), "drop trigger lost_insert");
        execute(db(), "drop trigger lost_update");
        ASSERT_TRUE(saves[i](fresh));
        store.initWithDatabase("Brevanta.db"); // reopened as at the next start
        const auto rows = store.loadAll<IndicatorVO>();
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->size(), 1);
        EXPECT_EQ(rows->first()->title(), "B2");
    }
}

TEST_F(StoreBatchSave, ARecordWithAFieldThatReportsNoChangeIsAlwaysWritten)
{
    UntrackedFieldRecord record;
    record.setProperty("note", "first");
    ASSERT_TRUE(store.createEntity(&record));
    const auto loaded = store.load<UntrackedFieldRecord>(record.id());
    ASSERT_TRUE(loaded);
    loaded->setProperty("note", "second");
    ASSERT_TRUE(store.saveAll(QList<QSharedPointer<UntrackedFieldRecord>> {loaded}));
    EXPECT_EQ(query(db(), "select note from UntrackedFieldRecord"), QList<QStringList>({{"second"}}));
    loaded->setProperty("note", "third");
    ASSERT_TRUE(store.createEntity(loaded.get()));
    EXPECT_EQ(query(db(), "select note from UntrackedFieldRecord"), QList<QStringList>({{"third"}}));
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
