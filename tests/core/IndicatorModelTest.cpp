/*
 * Exercises the indicator list against a real SQLite file in temporary storage: saving, loading,
 * sorting, stepping through it and the history data kept beside it. A test usually writes through
 * save() and then looks at the list in memory and at the recorded events. What reached the disk is
 * checked with a second model loaded from the same store, or by counting rows in the file, because
 * the first model would only show its own list. Failed writes are provoked by SQLite triggers, so
 * the error paths run through the real database.
 */
#include "model/IndicatorModel.h"
#include "LogCapture.h"
#include "SqliteFile.h"
#include "TempStorage.h"
#include "events/IndicatorEvent.h"
#include "model/proxies/DBDelegate.h"
#include "platform/EventDispatcher.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds a record that has not been stored. A publication time of 0 leaves the date unset and a
// NaN ordinal means no ordinal; both are the missing keys of the sort test. dbId is given here and
// differs from id(), which the store assigns on insert.
QSharedPointer<IndicatorVO> indicator(int dbId, qint64 pubDateMs = 0, double ordinal = NAN)
{
    auto vo = QSharedPointer<IndicatorVO>::create();
    vo->setDbId(dbId);
    vo->setTitle(QStringLiteral("Indicator %1").arg(dbId));
    if (pubDateMs)
        vo->setPubDate(QDateTime::fromMSecsSinceEpoch(pubDateMs));
    vo->setOrdinal(ordinal);
    return vo;
}

// Keeps the list's order, which is what most callers compare. Each entry is dereferenced, so a
// list with a null entry must not be passed.
QList<int> dbIds(const IndicatorModel &model)
{
    QList<int> ids;
    for (const auto &vo : model.indicators())
        ids.append(vo->dbId());
    return ids;
}

class IndicatorModelTest : public TempStorageTest
{
protected:
    // Stands in for a full disk: inserting that indicator aborts the statement.
    void failInsertsOf(int dbId)
    {
        // In SQLite, raise(abort) undoes the current statement but leaves the transaction and its
        // earlier inserts in place. A replace that fails here therefore keeps the old rows only if
        // it rolls back as a whole.
        SqliteFile::execute(storagePath("Brevanta.db"),
            QStringLiteral("create trigger full before insert on IndicatorVO when new.dbId = %1 "
                           "begin select raise(abort, 'database or disk is full'); end")
                .arg(dbId));
    }
    void SetUp() override
    {
        // The base goes first, because the database opened next has to lie under its storage path.
        TempStorageTest::SetUp();
        store.initWithDatabase("Brevanta.db");
        // The listeners sit on this model only, so loads made through a second model do not show
        // up in events.
        for (auto type : {IndicatorEvent::GET_ALL_LOCAL_INDICATORS_COMPLETE, IndicatorEvent::SAVE_INDICATORS_COMPLETE})
            model.addEventListener(type, [this](const Event &e) { events.append(e.type()); });
    }
    // Passes a list each time, even an empty one. Saving no list at all is a different case, done
    // by handing std::nullopt to the model directly.
    void save(const QList<QSharedPointer<IndicatorVO>> &list) { model.saveIndicatorsToDatabase(list); }

    // The order of these members matters: the store refers to the bus, the model to the store and
    // the tester to the model, and they are destroyed in reverse.
    EventDispatcher bus;
    DBDelegate store {bus};
    IndicatorModel model {store};
    // Checks the model's consistency whenever it signals a change and aborts the run on a
    // violation, so saves and sorts with wrong model signals fail in these tests too.
    QAbstractItemModelTester tester {&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QStringList events;
};

} // namespace

TEST_F(IndicatorModelTest, HoldsNoListUntilTheFirstLoadThenTheStoredRowsInStoreOrder)
{
    EXPECT_FALSE(model.hasIndicatorList());
    EXPECT_FALSE(model.getIndicatorByDbId(1));
    // The ids are out of order on purpose, so that a load sorted by dbId would be noticed.
    save({indicator(30), indicator(10), indicator(20)});
    IndicatorModel reloaded(store);
    reloaded.loadIndicators();
    EXPECT_TRUE(reloaded.hasIndicators());
    EXPECT_EQ(dbIds(reloaded), QList<int>({30, 10, 20}));
    model.loadIndicators();
    // One save and one load: the load through the second model is not recorded.
    EXPECT_EQ(events, QStringList({"saveIndicatorsComplete", "getAllLocalIndicatorsComplete"}));
}

TEST_F(IndicatorModelTest, AFailedLoadLeavesNoListAndStillAnnouncesIt)
{
    EventDispatcher otherBus;
    DBDelegate closed(otherBus); // never opened
    IndicatorModel failing(closed);
    int announced = 0;
    failing.addEventListener(IndicatorEvent::GET_ALL_LOCAL_INDICATORS_COMPLETE, [&](const Event &) { ++announced; });
    LogCapture log;
    failing.loadIndicators();
    EXPECT_FALSE(failing.hasIndicatorList());
    EXPECT_FALSE(failing.hasIndicators());
    // A failed load still announces completion, exactly once, so that whoever waits for it can go
    // on.
    EXPECT_EQ(announced, 1);
}

TEST_F(IndicatorModelTest, ShowsTheRecordsAsRolesThatFollowTheirChanges)
{
    const auto a = indicator(252);
    save({a, indicator(7)});
    EXPECT_EQ(model.roleNames().value(IndicatorModel::IndicatorRole), "indicator");
    const QModelIndex first = model.index(0);
    EXPECT_EQ(model.data(first, IndicatorModel::IndicatorRole).value<IndicatorVO *>(), a.get());
    EXPECT_EQ(model.data(first, IndicatorModel::DbIdRole), 252);
    // Created after the save, so it counts only the signal that setTitle causes.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    a->setTitle("Retail Sales");
    // An assertion, because the next line reads the first recorded signal.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), first);
    EXPECT_EQ(model.data(first, IndicatorModel::TitleRole), "Retail Sales");

    // Records dropped from the list no longer reach the model.
    save({indicator(9)});
    changed.clear();
    // The test's own pointer keeps the record alive, so the setter really runs; the count stays 0
    // only because the model has let go of it.
    a->setTitle("gone");
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(IndicatorModelTest, ReplacingStoresTheNewListAndDropsHistoryMappingsAndPoints)
{
    save({indicator(1), indicator(2)});
    model.addHistoryMappingForIndicator(1, "units", {"Percent"});
    IndicatorDataPoints points;
    for (int i = 0; i < 3; ++i)
        points.append(QSharedPointer<IndicatorDataPointVO>::create());
    model.cacheHistoryForIndicator(1, points);
    // Shows that the points were held before the save, so that their absence afterwards is the
    // save's doing.
    ASSERT_EQ(model.getDataPointsForIndicator(1)->size(), 3);

    save({indicator(3)});
    EXPECT_EQ(dbIds(model), QList<int>({3}));
    // This is the row id, not dbId: numbering goes on after the two replaced rows instead of
    // starting again at 1.
    EXPECT_EQ(model.indicators()[0]->id(), 3);
    EXPECT_FALSE(model.getHistoryDataMappingForIndicator(1, "units"));
    EXPECT_FALSE(model.getDataPointsForIndicator(1));
    EXPECT_EQ(SqliteFile::rowCount(storagePath("Brevanta.db"), "IndicatorVO"), 1);
}

TEST_F(IndicatorModelTest, SavingNoListEmptiesTheTableAndHoldsNoList)
{
    save({indicator(1)});
    events.clear();
    // No list is not an empty list: the table is emptied and the model then reports that it holds
    // none.
    model.saveIndicatorsToDatabase(std::nullopt);
    EXPECT_FALSE(model.hasIndicatorList());
    EXPECT_EQ(SqliteFile::rowCount(storagePath("Brevanta.db"), "IndicatorVO"), 0);
    EXPECT_EQ(events, QStringList({"saveIndicatorsComplete"}));
}

TEST_F(IndicatorModelTest, AFailedReplaceKeepsTheIndicatorsStoredBefore)
{
    save({indicator(1), indicator(2)});
    // Only the third record fails, so 11 and 12 have already been inserted when the replace breaks
    // off.
    failInsertsOf(13);

    LogCapture log;
    save({indicator(11), indicator(12), indicator(13)});
    EXPECT_EQ(events.last(), "saveIndicatorsComplete");
    IndicatorModel reloaded(store);
    reloaded.loadIndicators();
    EXPECT_EQ(dbIds(reloaded), QList<int>({1, 2}));
    // The rolled-back inserts must leave no row ids behind, or a later update would address rows
    // that do not exist.
    for (const auto &vo : model.indicators())
        EXPECT_EQ(vo->id(), 0);
}

TEST_F(IndicatorModelTest, TheSaveAfterAFailedReplaceFinishesItInsteadOfAddingToTheOldRows)
{
    save({indicator(1), indicator(2)});
    failInsertsOf(13);
    LogCapture log;
    save({indicator(11), indicator(12), indicator(13)});
    // From here on inserts work again, as if space had been freed.
    SqliteFile::execute(storagePath("Brevanta.db"), "drop trigger full");

    // Whichever save comes next writes the list held, and only that.
    const auto stored = [this] {
        IndicatorModel reloaded(store);
        reloaded.loadIndicators();
        return dbIds(reloaded);
    };
    // Asks for one record, yet all three must arrive: the unfinished replace goes first and
    // removes rows 1 and 2.
    model.updateIndicator(model.indicators()[1].get());
    EXPECT_EQ(stored(), QList<int>({11, 12, 13}));
    model.indicators()[0]->setTitle("changed");
    // The replace is done by now, so this is an ordinary update and must not insert the rows a
    // second time.
    model.updateAllIndicators();
    EXPECT_EQ(stored(), QList<int>({11, 12, 13}));
    EXPECT_EQ(SqliteFile::rowCount(storagePath("Brevanta.db"), "IndicatorVO"), 3);
}

TEST_F(IndicatorModelTest, EveryFailedWriteCountsAsALoadError)
{
    // Lowers the flag before each write, so that an earlier failure cannot pass for the one being
    // tested.
    const auto failingWrite = [this](const std::function<void()> &write) {
        model.setHasDataLoadError(false);
        write();
        return model.hasDataLoadError();
    };
    save({indicator(1), indicator(2)});
    ASSERT_FALSE(model.hasDataLoadError());
    // With nothing changed there is nothing to write, and the flag stays down.
    EXPECT_FALSE(failingWrite([this] { model.updateAllIndicators(); }));

    // Blocks updates only; inserts still work until the second trigger is added below.
    SqliteFile::execute(storagePath("Brevanta.db"),
        "create trigger readonly before update on IndicatorVO begin select raise(abort, 'attempt to write a "
        "readonly database'); end");
    LogCapture log;
    // Only changed records are written.
    model.indicators()[0]->setTitle("changed");
    EXPECT_TRUE(failingWrite([this] { model.updateAllIndicators(); }));
    model.indicators()[1]->setTitle("changed");
    EXPECT_TRUE(failingWrite([this] { model.updateIndicator(model.indicators()[1].get()); }));
    failInsertsOf(13);
    EXPECT_TRUE(failingWrite([this] { save({indicator(11), indicator(13)}); }));
    EXPECT_TRUE(failingWrite([this] { model.updateAllIndicators(); })); // the replace, again
}

TEST_F(IndicatorModelTest, WritesTheCountOfMoreThanNineteenIndicators)
{
    // The two sides of the limit: 19 records log nothing, 20 log their count.
    for (int n : {19, 20}) {
        QList<QSharedPointer<IndicatorVO>> list;
        for (int i = 0; i < n; ++i)
            list.append(indicator(i));
        LogCapture log;
        save(list);
        EXPECT_EQ(log.lines(), n > 19 ? QStringList({"indicators.length : 20"}) : QStringList());
    }
}

TEST_F(IndicatorModelTest, OrdersSortStablyWithMissingKeysLast)
{
    const qint64 day = 86400000;
    // Ordinals are 1, none, 0, 1, 0 and dates day 2, day 3, day 2, none, day 3, so both orders
    // have ties and a missing key.
    save({indicator(1, 2 * day, 1), indicator(2, 3 * day, NAN), indicator(3, 2 * day, 0), indicator(4, 0, 1),
        indicator(5, 3 * day, 0)});
    // A persistent index must follow its record when rows move: record 3 goes from row 2 to 0 and
    // back to 2.
    const QPersistentModelIndex third(model.index(2)); // dbId 3
    model.updateIndicatorOrder(true);
    // Ascending ordinals: 3 and 5 share 0, 1 and 4 share 1, each pair in its former sequence, and
    // 2 has none.
    EXPECT_EQ(dbIds(model), QList<int>({3, 5, 1, 4, 2}));
    EXPECT_EQ(third.row(), 0);
    model.updateIndicatorOrder(false);
    // Newest first. A sort of the saved sequence would have given 2, 5, 1, 3, 4 instead.
    EXPECT_EQ(dbIds(model), QList<int>({5, 2, 3, 1, 4})); // ties keep the custom order's sequence
    EXPECT_EQ(third.row(), 2);
    EXPECT_EQ(model.getIndicatorIndexByDbId(1), 3);
    EXPECT_EQ(model.getIndicatorIndexByDbId(99), -1);
}

TEST_F(IndicatorModelTest, NextAndPreviousStopAtBothEnds)
{
    save({indicator(1), indicator(2), indicator(3)});
    struct Step
    {
        bool next;
        int expectedDbId; // 0: none
        int indexAfter;
    };
    // Stepping past either end returns no record and leaves the index alone, so the fourth step
    // stays at 2 and the fifth goes back to 1.
    const Step steps[]
        = {{false, 0, 0}, {true, 2, 1}, {true, 3, 2}, {true, 0, 2}, {false, 2, 1}, {false, 1, 0}, {false, 0, 0}};
    for (const Step &s : steps) {
        const auto vo = s.next ? model.getNextIndicator() : model.getPreviousIndicator();
        EXPECT_EQ(vo ? vo->dbId() : 0, s.expectedDbId);
        EXPECT_EQ(model.currentIndicatorIndex(), s.indexAfter);
    }
}

// A download replaced the list with a shorter one while a detail screen showed a later
// position: the index is brought back into the list, so swiping goes on from its end.
TEST_F(IndicatorModelTest, ASwipeAfterTheListShrankComesBackIntoTheList)
{
    struct Case
    {
        const char *name;
        int indexBefore; // on the list of five, before it shrinks to three
        bool next;
        int expectedDbId; // 0: none
        int indexAfter;
    };
    // From beyond the end, "previous" lands on the last record instead of stepping over it, and
    // "next" finds nothing but still sets the index to 2. From below the start, "next" gives the
    // first record, while "previous" leaves the index as it was.
    const Case cases[] = {
        {"previous from beyond the end", 4, false, 3, 2},
        {"previous from just past the end", 3, false, 3, 2},
        {"next from beyond the end", 4, true, 0, 2},
        {"previous from the last", 2, false, 2, 1},
        {"next from below the start", -5, true, 1, 0},
        {"previous from below the start", -5, false, 0, -5},
        // The position of a record no longer in the list (a detail screen rebuilt by Back).
        {"next from a record no longer listed", -1, true, 1, 0},
        {"previous from a record no longer listed", -1, false, 0, -1},
    };
    for (const Case &c : cases) {
        save({indicator(1), indicator(2), indicator(3), indicator(4), indicator(5)});
        // Set while five records are listed; the shorter save that follows does not correct the
        // index, the next step does.
        model.setCurrentIndicatorIndex(c.indexBefore);
        save({indicator(1), indicator(2), indicator(3)});
        const auto vo = c.next ? model.getNextIndicator() : model.getPreviousIndicator();
        EXPECT_EQ(vo ? vo->dbId() : 0, c.expectedDbId) << c.name;
        EXPECT_EQ(model.currentIndicatorIndex(), c.indexAfter) << c.name;
        // the swipe after that works as usual
        const auto back = model.getPreviousIndicator();
        // dbIds are one more than positions, so the record before index i has dbId i: from index 2
        // the step back gives 2, and from 0 or below it gives none.
        EXPECT_EQ(back ? back->dbId() : 0, c.indexAfter > 0 ? c.indexAfter : 0) << c.name;
    }
}

TEST_F(IndicatorModelTest, FindsByCodeAndSource)
{
    auto a = indicator(1);
    a->setProgramCode("RESSALES");
    a->setSource("quorvel");
    auto b = indicator(2);
    b->setProgramCode("RESSALES");
    b->setSource("bea");
    save({a, b});
    // Both records share the program code, so only the source can pick the second.
    EXPECT_EQ(model.getIndicatorByCodeAndSource("RESSALES", "bea"), b);
    EXPECT_FALSE(model.getIndicatorByCodeAndSource("RESSALES", "other"));
}

TEST_F(IndicatorModelTest, HistoryDataIsNoneOutsideTheStoredMappings)
{
    EXPECT_TRUE(model.getHistoryData(1, "units", 0).isNull()); // no mappings at all
    model.addHistoryMappingForIndicator(1, "units", {"Percent", "Units"});
    // Position 1 must now read "Dollars" and position 2 nothing; appended entries would leave
    // "Units" at 1.
    model.addHistoryMappingForIndicator(1, "units", {"Percent", "Dollars"}); // replaces
    struct Case
    {
        int dbId;
        const char *type;
        int position;
        const char *expected; // nullptr: none
    };
    const Case cases[] = {
        {1, "units", 1, "Dollars"},
        {1, "units", 0, "Percent"},
        {1, "units", 2, nullptr},
        {1, "units", -1, nullptr},
        {1, "adjusted", 0, nullptr},
        {2, "units", 0, nullptr},
    };
    for (const Case &c : cases) {
        const QString text = model.getHistoryData(c.dbId, c.type, c.position);
        // None is a null string. Comparing with "" would not do, since Qt treats null and empty
        // strings as equal.
        if (c.expected)
            EXPECT_EQ(text, c.expected);
        else
            EXPECT_TRUE(text.isNull()) << c.dbId << c.type << c.position;
    }
}

TEST_F(IndicatorModelTest, UpdatesWriteThroughUnderTheSameKeys)
{
    const auto a = indicator(1);
    // The null entry is skipped when storing, so the file ends up with two rows.
    save({a, nullptr, indicator(2)});
    a->setOrdinal(4);
    model.updateIndicator(a.get());
    LogCapture log;
    model.updateAllIndicators();
    EXPECT_EQ(log.lines(), QStringList({"updateAllIndicators "}));
    EXPECT_EQ(SqliteFile::rowCount(storagePath("Brevanta.db"), "IndicatorVO"), 2);
    // Read back by row id, which must be unchanged: an update rewrites its row and does not add
    // one.
    EXPECT_EQ(store.load<IndicatorVO>(a->id())->ordinal(), 4);
}
