/*
 * These tests save release dates through one model and read them back, often through a second
 * model on the same store, so that what reached the database is checked apart from what stayed in
 * memory. Two helpers build a release and reduce a list to its days of the month, which lets order
 * be compared as plain numbers. The fixture records the type of each announced event, and the
 * cases cover saving, replacing, clearing, a failed load and a failed save.
 */
#include "model/ScheduleModel.h"
#include "LogCapture.h"
#include "SqliteFile.h"
#include "TempStorage.h"
#include "events/ScheduleEvent.h"
#include "model/proxies/DBDelegate.h"
#include "platform/EventDispatcher.h"

#include <gtest/gtest.h>

namespace {

QSharedPointer<ScheduleVO> release(int dbId, int day)
{
    auto vo = QSharedPointer<ScheduleVO>::create();
    vo->setDbId(dbId);
    vo->setReleaseDate(QDateTime(QDate(2013, 9, day), QTime(8, 30)));
    return vo;
}

// An absent list and an empty one both give no days, so presence has to be checked separately
// where it matters.
QList<int> days(const std::optional<ScheduleModel::ScheduleList> &list)
{
    QList<int> out;
    for (const auto &vo : list.value_or(ScheduleModel::ScheduleList()))
        out.append(vo->releaseDate().toLocalTime().date().day());
    return out;
}

class ScheduleModelTest : public TempStorageTest
{
protected:
    void SetUp() override
    {
        TempStorageTest::SetUp();
        store.initWithDatabase("Brevanta.db");
        for (auto type : {ScheduleEvent::GET_LOCAL_SCHEDULES_COMPLETE, ScheduleEvent::SAVE_SCHEDULES_COMPLETE})
            model.addEventListener(type, [this](const Event &e) { events.append(e.type()); });
    }

    // Declaration order matters: the store is built on the bus and the model on the store, so each
    // must exist before the next and outlive it.
    EventDispatcher bus;
    DBDelegate store {bus};
    ScheduleModel model {store};
    QStringList events;
};

} // namespace

TEST_F(ScheduleModelTest, SavingNoListChangesAndAnnouncesNothing)
{
    model.saveSchedules({{release(1, 5)}});
    events.clear();
    model.saveSchedules(std::nullopt);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(model.schedules().size(), 1);
    // A fresh model holds nothing of its own, so the one release it finds must come from the
    // table.
    ScheduleModel reloaded(store);
    reloaded.loadSchedules();
    EXPECT_EQ(reloaded.schedules().size(), 1);
}

TEST_F(ScheduleModelTest, ReplacesTheReleasesAndGroupsThemPerIndicatorInOrder)
{
    EXPECT_FALSE(model.getScheduleByDbId(1));
    model.saveSchedules({{release(9, 1)}});
    // The two indicators are interleaved on purpose. Grouping keeps the order of the saved list
    // and doesn't sort by date, so indicator 1 gives 12 then 5. Indicator 9 from the previous save
    // must be gone.
    model.saveSchedules({{release(1, 12), release(2, 3), release(1, 5), release(2, 20)}});
    EXPECT_EQ(events, QStringList({"saveSchedulesComplete", "saveSchedulesComplete"}));
    EXPECT_TRUE(model.hasSchedules());
    EXPECT_EQ(days(model.getScheduleByDbId(1)), QList<int>({12, 5}));
    EXPECT_EQ(days(model.getScheduleByDbId(2)), QList<int>({3, 20}));
    EXPECT_FALSE(model.getScheduleByDbId(9));

    ScheduleModel reloaded(store);
    reloaded.addEventListener(
        ScheduleEvent::GET_LOCAL_SCHEDULES_COMPLETE, [this](const Event &e) { events.append(e.type()); });
    reloaded.loadSchedules();
    EXPECT_EQ(events.last(), "getLocalSchedulesComplete");
    EXPECT_EQ(days(reloaded.schedules()), QList<int>({12, 3, 5, 20}));
    EXPECT_EQ(days(reloaded.getScheduleByDbId(2)), QList<int>({3, 20}));
}

TEST_F(ScheduleModelTest, AFailedLoadLeavesNoListAndAnEmptyMap)
{
    EventDispatcher otherBus;
    // This delegate is never given a database, which is what makes the load fail.
    DBDelegate closed(otherBus);
    ScheduleModel failing(closed);
    bool announced = false;
    failing.addEventListener(ScheduleEvent::GET_LOCAL_SCHEDULES_COMPLETE, [&](const Event &) { announced = true; });
    LogCapture log;
    failing.loadSchedules();
    // Listeners are told even on failure, so they must look at the model to learn whether a list
    // arrived.
    EXPECT_TRUE(announced);
    EXPECT_FALSE(failing.hasScheduleList());
    EXPECT_FALSE(failing.hasSchedules());
    EXPECT_FALSE(failing.getScheduleByDbId(1));
}

TEST_F(ScheduleModelTest, ClearEmptiesTheTableAndTheList)
{
    model.saveSchedules({{release(1, 5)}});
    model.clear();
    // A cleared model holds a list with nothing in it, unlike a failed load, which leaves no list
    // at all.
    EXPECT_TRUE(model.hasScheduleList());
    EXPECT_FALSE(model.hasSchedules());
    ScheduleModel reloaded(store);
    reloaded.loadSchedules();
    EXPECT_TRUE(reloaded.hasScheduleList());
    EXPECT_FALSE(reloaded.hasSchedules());
}

TEST_F(ScheduleModelTest, AFailedSaveCountsAsALoadErrorAndKeepsTheStoredReleases)
{
    model.saveSchedules(ScheduleModel::ScheduleList {release(1, 3)});
    ASSERT_FALSE(model.hasDataLoadError());
    // The trigger aborts inserts only; deletes still work. If a save removes old rows before
    // inserting, the earlier row survives only when the whole replacement is undone.
    SqliteFile::execute(storagePath("Brevanta.db"),
        "create trigger readonly before insert on ScheduleVO begin select raise(abort, 'attempt to write a readonly "
        "database'); end");
    LogCapture log;
    model.saveSchedules(ScheduleModel::ScheduleList {release(1, 10), release(2, 11)});
    EXPECT_TRUE(model.hasDataLoadError());
    EXPECT_EQ(events.last(), "saveSchedulesComplete");
    EXPECT_EQ(SqliteFile::rowCount(storagePath("Brevanta.db"), "ScheduleVO"), 1);
}
