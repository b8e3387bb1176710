/*
 * Runs a DBDelegate against real SQLite files in a temporary directory and checks both what it
 * gives back and what the file holds. The tests look at the file through connections of their own,
 * so a mistake that the store makes alike in writing and reading still shows. Failures are judged
 * by the result, the captured log and a count of error events. A second initWithDatabase on a file
 * plays the next start of the app. The later tests damage or lock the file first and check what is
 * set aside, carried over or left alone.
 */
#include "model/proxies/DBDelegate.h"
#include "LogCapture.h"
#include "SqliteFile.h"
#include "TempStorage.h"
#include "TimeZoneGuard.h"
#include "events/ErrorEvent.h"
#include "model/IndicatorModel.h"
#include "model/vo/AccountVO.h"
#include "model/vo/IndicatorSettingsVO.h"
#include "model/vo/IndicatorVO.h"
#include "model/vo/ScheduleVO.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/EventDispatcher.h"
#include "platform/TableSchema.h"
#include "utils/CommonFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimeZone>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
using SqliteFile::execute;
using SqliteFile::query;

// The bus is declared before the store, which is given a reference to it: members are built in
// this order and destroyed in the reverse, so the bus outlasts the store. The store has no file
// until a test calls open, which leaves room to prepare an old or broken file first.
class DBDelegateTest : public TempStorageTest
{
public:
    void SetUp() override
    {
        TempStorageTest::SetUp();
        bus.addEventListener(ErrorEvent::ERROR_LOADING_DATA_FROM_DATABASE, [this](const Event &) { ++errorEvents; });
    }
    QString dbPath() const { return storagePath("Brevanta.db"); }
    void open() { store.initWithDatabase("Brevanta.db"); }

    EventDispatcher bus;
    DBDelegate store {bus};
    int errorEvents = 0;
};

// The record has no key yet: dbId is a plain column, while id stays 0 until a save inserts the
// row. The default release date, 1378387800000, is 13:30 UTC on 5 September 2013.
QSharedPointer<ScheduleVO> schedule(int dbId, qint64 ms = 1378387800000)
{
    auto s = QSharedPointer<ScheduleVO>::create();
    s->setDbId(dbId);
    s->setReleaseDate(QDateTime::fromMSecsSinceEpoch(ms));
    return s;
}

// Twenty indicators with 20,000 characters of history each: a file of many pages.
QList<QSharedPointer<IndicatorVO>> bulkyIndicators()
{
    // One letter per record, b for the first up to u for the twentieth. Together they hold 400,000
    // characters, about 98 pages of 4096 bytes, so a file cut in half or overwritten after its
    // first page loses a good deal of them.
    QList<QSharedPointer<IndicatorVO>> list;
    for (int i = 1; i <= 20; ++i) {
        auto vo = QSharedPointer<IndicatorVO>::create();
        vo->setDbId(i);
        vo->setHistory(QString(20000, QLatin1Char('a' + i)));
        list.append(vo);
    }
    return list;
}

} // namespace

// Each table is made when its type is first used, hence the four loads before the file is read.
// The expected statements are compared letter by letter, so a renamed, moved or retyped column
// fails here.
TEST_F(DBDelegateTest, FirstUseWritesExactlyTheFourTablesAndTheirIndexes)
{
    open();
    ASSERT_TRUE(store.loadAll<IndicatorVO>());
    ASSERT_TRUE(store.loadAll<ScheduleVO>());
    ASSERT_TRUE(store.loadAll<IndicatorSettingsVO>());
    ASSERT_TRUE(store.loadAll<AccountVO>());
    const QString bookkeeping = "created_at date,updated_at date,marked_for_deletion boolean)";
    // Sorted as the query sorts, by bytes: capitals come before small letters, so the tables lead,
    // the indexes follow and sqlite_sequence, which SQLite adds by itself for autoincrement keys,
    // is last.
    const QList<QStringList> expected = {
        {"table", "AccountVO",
            "CREATE TABLE AccountVO(id integer primary key autoincrement,phone text,email text,"
            "govDeliveryEmailHash text,govDeliverySMSHash text,customOrderIndicators boolean,facebookToken text,"
            "twitterToken text,"
                + bookkeeping},
        {"table", "IndicatorSettingsVO",
            "CREATE TABLE IndicatorSettingsVO(id integer primary key autoincrement,dbId integer,title text,"
            "pushNotifications boolean,smsNotifications boolean,emailNotifications boolean,placement integer,"
            "adjusted boolean,regionsToShow text,ordinal real,"
                + bookkeeping},
        {"table", "IndicatorVO",
            "CREATE TABLE IndicatorVO(id integer primary key autoincrement,dbId integer,programCode text,source "
            "text,title text,titleLong text,description text,definition text,pubDate date,infoDate text,"
            "percentChange text,percentChangeUnit text,rateChange text,rateChangeUnitOfMeasure text,link text,"
            "icon text,iconBitmap text,seasonallyAdjusted text,periodicity text,history text,newIndicator "
            "boolean,isNotSignificant boolean,pdfURL text,scheduleData text,subscribeTopicCode text,iCalFile "
            "text,deliveryCode text,ordinal real,nextPublishDate date,nextPublishDateMs text,"
            "facebookPostTemplate text,twitterPostTemplate text,postLinkURL text,displaySymbol real,"
                + bookkeeping},
        {"table", "ScheduleVO",
            "CREATE TABLE ScheduleVO(id integer primary key autoincrement,dbId integer,releaseDate date,"
            "periodCovered integer,timeSlotName text,"
                + bookkeeping},
        {"index", "account_v_o_id_idx_id_idx", "CREATE INDEX account_v_o_id_idx_id_idx on AccountVO(id asc)"},
        {"index", "indicator_settings_v_o_id_idx_id_idx",
            "CREATE INDEX indicator_settings_v_o_id_idx_id_idx on IndicatorSettingsVO(id asc)"},
        {"index", "indicator_v_o_id_idx_id_idx", "CREATE INDEX indicator_v_o_id_idx_id_idx on IndicatorVO(id asc)"},
        {"index", "schedule_v_o_id_idx_id_idx", "CREATE INDEX schedule_v_o_id_idx_id_idx on ScheduleVO(id asc)"},
        {"table", "sqlite_sequence", "CREATE TABLE sqlite_sequence(name,seq)"},
    };
    EXPECT_EQ(query(dbPath(), "select type,name,sql from sqlite_master order by name"), expected);
    EXPECT_EQ(errorEvents, 0);
}

TEST_F(DBDelegateTest, SavedTwiceIsInsertedOnceThenUpdatedUnderTheSameKey)
{
    open();
    // With the time held still the stamps can be foretold: created_at gets 1000000 and keeps it,
    // and the update 5000 ms later sets updated_at to 1005000.
    Clock::setFixed(QDateTime::fromMSecsSinceEpoch(1000000));
    AccountVO account;
    EXPECT_EQ(store.createEntity(&account), 1);
    EXPECT_EQ(account.id(), 1);
    Clock::advance(5000);
    account.setEmail("enciphered");
    EXPECT_EQ(store.createEntity(&account), 1);
    EXPECT_EQ(account.id(), 1);
    EXPECT_EQ(query(dbPath(), "select id,email,created_at,updated_at,marked_for_deletion from AccountVO"),
        QList<QStringList>({{"1", "enciphered", "1000000", "1005000", "0"}}));
}

TEST_F(DBDelegateTest, EveryKindOfValueReadsBackAsWritten)
{
    open();
    IndicatorVO vo;
    vo.setDbId(252);
    vo.setTitle(""); // empty, not absent
    vo.setHistory(QString::fromUtf8("Évolution — 1,5 %"));
    vo.setPubDate(QDateTime(QDate(2013, 9, 5), QTime(8, 30, 0, 123), QTimeZone::utc()));
    vo.setNextPublishDate(QDateTime(QDate(2013, 12, 31), QTime(23, 59, 59, 999))); // device-local
    vo.setIsNotSignificant(true);
    vo.setDisplaySymbol(3);
    vo.setSchedulaData("never read");
    // The image is a real one, yet its column reads NULL below: pictures are not written. The
    // label after it has no column at all.
    vo.setIconBitmap(QImage(2, 2, QImage::Format_ARGB32));
    vo.setAdjustedHistoryLabel("in memory only");
    ASSERT_EQ(store.createEntity(&vo), 1);

    // The raw row shows what the getters would hide: an empty title is stored as empty text and an
    // unset programCode as NULL, booleans are 1 and 0, the unset ordinal is NULL, and rateChange
    // holds 10 though the test never set it.
    EXPECT_EQ(query(dbPath(),
                  "select title,programCode,pubDate,isNotSignificant,newIndicator,ordinal,displaySymbol,"
                  "scheduleData,iconBitmap,rateChange from IndicatorVO"),
        QList<QStringList>({{"", "NULL", "1378369800123", "1", "0", "NULL", "3.0", "never read", "NULL", "10"}}));

    const auto loaded = store.load<IndicatorVO>(1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->id(), 1);
    EXPECT_EQ(loaded->dbId(), 252);
    // isNull and isEmpty are asked separately, since a null QString is empty too and the second
    // check alone would pass for a title lost on the way.
    EXPECT_FALSE(loaded->title().isNull());
    EXPECT_TRUE(loaded->title().isEmpty());
    EXPECT_TRUE(loaded->programCode().isNull());
    EXPECT_EQ(loaded->history(), vo.history());
    EXPECT_EQ(loaded->pubDate().toMSecsSinceEpoch(), vo.pubDate().toMSecsSinceEpoch());
    EXPECT_EQ(loaded->nextPublishDate(), vo.nextPublishDate());
    EXPECT_TRUE(loaded->isNotSignificant());
    EXPECT_EQ(loaded->ordinal(), 0); // NaN was stored as NULL
    EXPECT_EQ(loaded->displaySymbol(), 3);
    EXPECT_EQ(loaded->schedulaData(), "never read");
    EXPECT_TRUE(loaded->iconBitmap().isNull());
    EXPECT_TRUE(loaded->adjustedHistoryLabel().isNull());
    EXPECT_FALSE(store.load<IndicatorVO>(2));
}

// The raw updates between load and read make the moment of reading visible: text put into the row
// after the load can only come back if the getter went to the file then.
TEST_F(DBDelegateTest, LoadingAllIndicatorsLeavesTheirHistoryInTheRowUntilItIsFirstRead)
{
    open();
    auto a = QSharedPointer<IndicatorVO>::create();
    a->setHistory("H1");
    auto b = QSharedPointer<IndicatorVO>::create();
    b->setHistory("H2");
    ASSERT_TRUE(store.saveAll(QList<QSharedPointer<IndicatorVO>> {a, b}));

    const auto loaded = store.loadAll<IndicatorVO>().value();
    ASSERT_EQ(loaded.size(), 2);
    // Changed in the file after the load: the record reads the row as it is at first use.
    execute(dbPath(), "update IndicatorVO set history='changed in the file' where id=1");
    EXPECT_EQ(loaded[0]->history(), "changed in the file");
    EXPECT_EQ(loaded[1]->history(), "H2");
    execute(dbPath(), "update IndicatorVO set history='later' where id=1");
    EXPECT_EQ(loaded[0]->history(), "changed in the file"); // read once

    // A save of a record whose history was never read leaves the history in its row; the
    // same text set again is no change.
    const auto again = store.loadAll<IndicatorVO>().value();
    // Counting starts after the setup, so its own inserts are left out. Setting H2 on a record
    // that has not read its history still has to be recognised as no change, or the save would
    // count as a write.
    SqliteFile::countRowWrites(dbPath(), {"IndicatorVO"});
    again[1]->setHistory("H2");
    EXPECT_TRUE(store.saveAll(again));
    EXPECT_EQ(SqliteFile::rowWrites(dbPath()), 0);
    // Only the title differs. The row keeps the text later, which no record here has read; a save
    // that wrote the unread history as null would wipe it.
    again[0]->setTitle("A");
    EXPECT_TRUE(store.saveAll(again));
    EXPECT_EQ(query(dbPath(), "select title,history from IndicatorVO order by id"),
        QList<QStringList>({{"A", "later"}, {"NULL", "H2"}}));
    EXPECT_EQ(errorEvents, 0);
}

// The history is still unread when the row goes, so the text has to be fetched before the removal.
// In the deleteEntity case the store is handed a different object for the same row, so it has to
// reach the record that is held here and not just the one it is given.
TEST_F(DBDelegateTest, ARecordWhoseRowGoesKeepsTheHistoryItHadAndWritesItWhenSavedAgain)
{
    open();
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"clearTable", [this] { store.clearTable<IndicatorVO>(); }},
        {"replaceAll",
            [this] { store.replaceAll(QList<QSharedPointer<IndicatorVO>> {QSharedPointer<IndicatorVO>::create()}); }},
        {"deleteEntity", [this] { store.deleteEntity(store.loadAll<IndicatorVO>().value().first().get()); }},
        {"a download replacing the model's indicators",
            [this] {
                IndicatorModel model(store);
                model.loadIndicators();
                model.saveIndicatorsToDatabase(IndicatorModel::IndicatorList {QSharedPointer<IndicatorVO>::create()});
            }},
    };
    // Clearing a table that does not exist yet is an error, so it is made first.
    ASSERT_TRUE(store.loadAll<IndicatorVO>()); // the table exists
    for (const auto &[way, removeRows] : ways) {
        store.clearTable<IndicatorVO>();
        IndicatorVO vo;
        vo.setDbId(4);
        vo.setHistory("the stored history");
        ASSERT_TRUE(store.createEntity(&vo)) << way;
        const auto held = store.loadAll<IndicatorVO>().value().first(); // a screen still shows it

        removeRows();
        EXPECT_EQ(held->history(), "the stored history") << way;
        // An id of 0 marks a record as not stored. With its old id the save could be taken for an
        // update of a row that is gone.
        held->setId(0); // saved anew, as a replace saves the records it is given
        ASSERT_TRUE(store.replaceAll(QList<QSharedPointer<IndicatorVO>> {held})) << way;
        EXPECT_EQ(
            query(dbPath(), "select dbId,history from IndicatorVO"), QList<QStringList>({{"4", "the stored history"}}))
            << way;
    }
    EXPECT_EQ(errorEvents, 0);
}

TEST_F(DBDelegateTest, ARecordThatOutlivesItsStoreOrItsRowReadsNoHistory)
{
    QSharedPointer<IndicatorVO> orphan, rowless;
    LogCapture log;
    {
        EventDispatcher innerBus;
        DBDelegate store(innerBus);
        store.initWithDatabase("Brevanta.db");
        for (int i = 0; i < 2; ++i) {
            IndicatorVO vo;
            vo.setHistory("H");
            ASSERT_TRUE(store.createEntity(&vo));
        }
        const auto loaded = store.loadAll<IndicatorVO>().value();
        orphan = loaded[0];
        rowless = loaded[1];
        // Gone behind the store's back: nothing warns the records.
        execute(dbPath(), "delete from IndicatorVO where id=2");
        EXPECT_TRUE(rowless->history().isNull());
        EXPECT_TRUE(log.contains("the row 2 of IndicatorVO is gone")) << log.lines().join('\n').toStdString();
    }
    // This history was not asked for while the store lived; a text read once is kept and would
    // come back here. Without a store the getter gives a null string.
    EXPECT_TRUE(orphan->history().isNull());
}

TEST_F(DBDelegateTest, TheFileKeepsPointerMapsWhetherNewOrConvertedOnce)
{
    const auto mode = [this] { return query(dbPath(), "pragma auto_vacuum"); };
    open();
    IndicatorVO vo;
    // 20,000 characters do not fit on a page of 4096 bytes, so the row spills onto overflow pages,
    // which a conversion has to carry over as well.
    vo.setHistory(QString(20000, u'h'));
    ASSERT_EQ(store.createEntity(&vo), 1);
    ASSERT_TRUE(store.createEntity(schedule(1).get()));
    EXPECT_EQ(mode(), QList<QStringList>({{"2"}})); // incremental

    // A file of before: no pointer maps, rows and keys of its own.
    store.initWithDatabase("Brevanta.db");
    // On an existing file auto_vacuum changes from or to none only with a vacuum. Deleting the one
    // schedule leaves its table empty while sqlite_sequence still says 1: a conversion that lost
    // the counter would hand out key 1 again instead of 2 at the end.
    execute(dbPath(), "pragma auto_vacuum=none; vacuum; delete from ScheduleVO where id=1");
    ASSERT_EQ(mode(), QList<QStringList>({{"0"}}));
    const auto before
        = query(dbPath(), "select id,length(history) from IndicatorVO union all select seq, name from sqlite_sequence");
    {
        // Another connection is writing: the conversion waits for a later start, the store
        // works as it is.
        sqlite3 *other = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath().toUtf8().constData(), &other), SQLITE_OK);
        // Holds the write lock without changing anything, so readers go on while the rebuild
        // cannot start.
        ASSERT_EQ(sqlite3_exec(other, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
        LogCapture log;
        open();
        EXPECT_TRUE(log.contains("the database file keeps its layout of pages for now"))
            << log.lines().join('\n').toStdString();
        EXPECT_EQ(store.loadAll<IndicatorVO>().value().size(), 1);
        sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    EXPECT_EQ(mode(), QList<QStringList>({{"0"}}));
    open();
    EXPECT_EQ(mode(), QList<QStringList>({{"2"}}));
    EXPECT_EQ(
        query(dbPath(), "select id,length(history) from IndicatorVO union all select seq, name from sqlite_sequence"),
        before);
    EXPECT_EQ(store.createEntity(schedule(2).get()), 2); // the next key as before
    EXPECT_EQ(errorEvents, 0);
}

TEST_F(DBDelegateTest, ALoadedDateIsTheSameInstantAndShowsTheSameDeviceTexts)
{
    // Loaded dates are universal times (no zone conversion while loading); every text and
    // local day made from them is the device's, as for the date that was saved.
    for (const char *zone : {"America/New_York", "Asia/Tokyo", "America/Santiago"}) {
        SCOPED_TRACE(zone);
        TimeZoneGuard tz(zone);
        DBDelegate fresh(bus);
        fresh.initWithDatabase(QString::fromLatin1(zone).replace('/', '-') + ".db");
        // Made after the guard has set the zone, as it is read in the device's zone. In New York
        // 23:30 is 03:30 UTC on the 6th, so a text or day taken from the universal time without
        // conversion would show the wrong date.
        const QDateTime local(QDate(2013, 9, 5), QTime(23, 30));
        auto saved = QSharedPointer<ScheduleVO>::create();
        saved->setReleaseDate(local);
        ASSERT_TRUE(fresh.createEntity(saved.get()));
        const auto loaded = fresh.loadAll<ScheduleVO>().value().at(0)->releaseDate();
        EXPECT_EQ(loaded.toMSecsSinceEpoch(), local.toMSecsSinceEpoch());
        EXPECT_EQ(loaded.toLocalTime().date(), QDate(2013, 9, 5));
        for (const char *pattern : {"MMM D, YYYY, L:NN A", "MM/DD/YY", "MMMM YYYY"})
            EXPECT_EQ(CommonFunctions::DateFormat(loaded, pattern), CommonFunctions::DateFormat(local, pattern));
        EXPECT_EQ(CommonFunctions::DateFormatBetter(loaded), CommonFunctions::DateFormatBetter(local));
    }
}

TEST_F(DBDelegateTest, LoadAllGivesAnEmptyListForAnEmptyTableAndRowsInKeyOrder)
{
    open();
    // An empty table gives a list without rows, while a failed load gives no value; the result
    // keeps the two apart.
    const auto empty = store.loadAll<ScheduleVO>();
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());

    // The keys 1, 2 and 3 go to dbId 30, 10 and 20; a list sorted by dbId would begin with 10.
    for (int dbId : {30, 10, 20})
        store.createEntity(schedule(dbId).get());
    const auto rows = store.loadAll<ScheduleVO>();
    ASSERT_EQ(rows->size(), 3);
    EXPECT_EQ(rows->at(0)->id(), 1);
    EXPECT_EQ(rows->at(0)->dbId(), 30);
    EXPECT_EQ(rows->at(1)->dbId(), 10);
    EXPECT_EQ(rows->at(2)->dbId(), 20);
    EXPECT_EQ(rows->at(2)->releaseDate(), QDateTime::fromMSecsSinceEpoch(1378387800000));
}

TEST_F(DBDelegateTest, AnOlderFileGainsTheMissingColumnsAndOldRowsReadDefaults)
{
    // Written before open, so the store meets a table that is already there, with fewer columns
    // than the class and no index.
    execute(dbPath(),
        "create table AccountVO(id integer primary key autoincrement,phone text,email text,"
        "created_at date,updated_at date,marked_for_deletion boolean);"
        "insert into AccountVO(phone,email,created_at,updated_at,marked_for_deletion) values "
        "('p','e',1,1,0);");
    open();
    const auto rows = store.loadAll<AccountVO>();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->at(0)->phone(), "p");
    EXPECT_FALSE(rows->at(0)->customOrderIndicators());
    EXPECT_TRUE(rows->at(0)->twitterToken().isNull());
    // SQLite adds a column at the end, so the five new ones follow the bookkeeping columns and the
    // order differs from that of a new table. Code that reads rows cannot count on a column's
    // position in the class.
    EXPECT_EQ(query(dbPath(), "select group_concat(name) from pragma_table_info('AccountVO')"),
        QList<QStringList>({{"id,phone,email,created_at,updated_at,marked_for_deletion,govDeliveryEmailHash,"
                             "govDeliverySMSHash,customOrderIndicators,facebookToken,twitterToken"}}));
    EXPECT_EQ(query(dbPath(), "select count(*) from sqlite_master where name='account_v_o_id_idx_id_idx'"),
        QList<QStringList>({{"1"}}));
}

TEST_F(DBDelegateTest, ColumnNamesOfTheStoredSchemaCompareWithoutRegardToCase)
{
    // SQLite's own names compare without regard to case: the file's spelling is its own.
    QString create = TableSchema(IndicatorVO::staticMetaObject).createSql();
    // Both the key and an ordinary column get another spelling. A check that minded case would
    // take periodicity for missing and try to add it, which SQLite refuses as a duplicate name.
    create.replace("(id integer", "(ID integer").replace(",periodicity text", ",periodicIty text");
    execute(dbPath(),
        create
            + ";insert into IndicatorVO(dbId,periodicIty,created_at,updated_at,marked_for_deletion) "
              "values (7,'M',1,1,0);");
    open();
    LogCapture log;
    const auto rows = store.loadAll<IndicatorVO>();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->at(0)->id(), 1);
    EXPECT_EQ(rows->at(0)->periodicity(), "M");
    rows->at(0)->setPeriodicity("Q");
    EXPECT_EQ(store.createEntity(rows->at(0).get()), 1);
    IndicatorVO added;
    added.setPeriodicity("A");
    EXPECT_EQ(store.createEntity(&added), 2);
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
    EXPECT_EQ(errorEvents, 0);
    EXPECT_EQ(query(dbPath(), "select id,periodicity from IndicatorVO order by id"),
        QList<QStringList>({{"1", "Q"}, {"2", "A"}}));
    EXPECT_EQ(query(dbPath(), "select count(*) from pragma_table_info('IndicatorVO') where name like 'periodicity'"),
        QList<QStringList>({{"1"}}));
}

TEST_F(DBDelegateTest, SavingNothingAndUpdatingAClearedRowWriteNothing)
{
    open();
    LogCapture log;
    // A null record is no failure: the result is 0, a key that no saved row has, and nothing is
    // logged.
    EXPECT_EQ(store.createEntity(nullptr), 0);
    auto s = schedule(1);
    store.createEntity(s.get());
    store.clearTable<ScheduleVO>();
    s->setPeriodCovered(3);
    // The record keeps key 1 after its row was cleared, so this is an update that matches no row.
    // The returned key thus says that the save ran, not that a row exists.
    EXPECT_EQ(store.createEntity(s.get()), 1);
    EXPECT_EQ(query(dbPath(), "select count(*) from ScheduleVO"), QList<QStringList>({{"0"}}));
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(errorEvents, 0);
}

TEST_F(DBDelegateTest, DeleteRemovesTheRowAndReportsOneAlreadyGone)
{
    open();
    auto a = schedule(1);
    auto b = schedule(2);
    store.createEntity(a.get());
    store.createEntity(b.get());
    LogCapture log;
    store.deleteEntity(a.get());
    EXPECT_TRUE(log.lines().isEmpty());
    // The second delete finds no row and logs one line; the text is compared whole, down to its
    // last blank.
    store.deleteEntity(a.get());
    EXPECT_EQ(
        log.lines(), QStringList({"Attempt to remove object with no record, or that has already been removed. "}));
    EXPECT_EQ(query(dbPath(), "select dbId from ScheduleVO"), QList<QStringList>({{"2"}}));
}

TEST_F(DBDelegateTest, FailuresOutsideSavesAreReportedWithCodeMessageAndEvent)
{
    struct Case
    {
        const char *name;
        std::function<void(DBDelegateTest &)> run;
        const char *line;
    };
    const Case cases[] = {
        {"clearing a table not yet created",
            [](DBDelegateTest &t) {
                t.open();
                t.store.clearTable<ScheduleVO>();
            },
            "DBDelegate Error: 1: no such table: ScheduleVO"},
        {"a table check that meets a broken table",
            [](DBDelegateTest &t) {
                // A view takes the table's name. It has one column, id, so the store finds
                // something there to which it cannot add the columns it misses.
                execute(t.dbPath(), "create view ScheduleVO as select 1 as id");
                t.open();
                EXPECT_FALSE(t.store.loadAll<ScheduleVO>().has_value());
            },
            "DBDelegate Error: 1: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dbPath());
        DBDelegateTest &t = *this;
        errorEvents = 0;
        LogCapture log;
        c.run(t);
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines()[0].startsWith(c.line)) << log.lines()[0].toStdString();
        EXPECT_EQ(errorEvents, 1);
    }
}

// A directory cannot be made below a plain file, so the open has to fail; 14 is SQLite's code for
// that. Each later call fails by itself and has its own event, which with the one of the start
// makes three.
TEST(DBDelegate, AFileThatCannotBeOpenedIsReportedAndLaterOperationsFail)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    Device::instance().setStorageDirectory(dir.filePath("blocker/storage")); // under a plain file
    EventDispatcher bus;
    int errorEvents = 0;
    bus.addEventListener(ErrorEvent::ERROR_LOADING_DATA_FROM_DATABASE, [&](const Event &) { ++errorEvents; });
    DBDelegate store(bus);
    LogCapture log;
    store.initWithDatabase("Brevanta.db");
    EXPECT_EQ(log.lines(), QStringList({"DBDelegate Error: 14: unable to open database file"}));
    EXPECT_FALSE(store.loadAll<AccountVO>().has_value());
    AccountVO account;
    EXPECT_FALSE(store.createEntity(&account).has_value());
    EXPECT_EQ(errorEvents, 3);
    Device::instance().resetToDefaults();
}

TEST_F(DBDelegateTest, AnSqlErrorInASaveOrADeleteIsRolledBackAndReportedOncePerRun)
{
    // The trigger makes the chosen statement fail inside SQLite, as a full disk would. fail
    // performs that one statement and is called twice per case.
    struct Case
    {
        const char *name;
        const char *trigger;
        std::function<void(DBDelegate &, ScheduleVO &stored)> fail;
    };
    const Case cases[] = {
        {"insert", "before insert on ScheduleVO when new.dbId = 13",
            [](DBDelegate &store, ScheduleVO &) {
                auto failing = schedule(13);
                EXPECT_FALSE(store.createEntity(failing.get()).has_value());
                EXPECT_EQ(failing->id(), 0);
            }},
        {"delete", "before delete on ScheduleVO when old.dbId = 12",
            [](DBDelegate &store, ScheduleVO &stored) { store.deleteEntity(&stored); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dbPath());
        errorEvents = 0;
        // A store of its own for each case, hiding the fixture's, because failed writes are
        // announced once per run and a store that has failed before would stay silent.
        DBDelegate store(bus);
        store.initWithDatabase("Brevanta.db");
        auto stored = schedule(12);
        ASSERT_EQ(store.createEntity(stored.get()), 1);
        execute(dbPath(),
            QStringLiteral("create trigger full %1 begin select raise(abort, 'database or disk is full'); end")
                .arg(c.trigger));
        LogCapture log;
        c.fail(store, *stored);
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines()[0].contains("database or disk is full"));
        // Failed writes are logged without the prefix that the failures outside saves carry.
        EXPECT_FALSE(log.lines()[0].startsWith("DBDelegate Error"));
        EXPECT_EQ(errorEvents, 1); // the user hears of a failed write
        EXPECT_EQ(query(dbPath(), "select dbId from ScheduleVO"), QList<QStringList>({{"12"}}));
        // The connection is usable again afterwards, and the failed change used up no key.
        EXPECT_EQ(store.createEntity(schedule(14).get()), 2);
        EXPECT_EQ(query(dbPath(), "select dbId from ScheduleVO order by id"), QList<QStringList>({{"12"}, {"14"}}));
        // Later failures of the run are written, not announced again.
        c.fail(store, *stored);
        EXPECT_EQ(log.lines().size(), 2);
        EXPECT_EQ(errorEvents, 1);
    }
}

TEST_F(DBDelegateTest, ReplaceAllSwapsEveryRowOrNoneAtAll)
{
    open();
    const QList<QSharedPointer<ScheduleVO>> before {schedule(1), schedule(2)};
    ASSERT_TRUE(store.replaceAll(before));
    EXPECT_EQ(before[1]->id(), 2);

    execute(dbPath(),
        "create trigger full before insert on ScheduleVO when new.dbId = 13 "
        "begin select raise(abort, 'database or disk is full'); end");
    // 11 and 12 stand before the refused 13, so work is already done when the failure comes: the
    // old rows must return, and no record may keep the id of a row that does not exist.
    const QList<QSharedPointer<ScheduleVO>> failing {schedule(11), schedule(12), schedule(13)};
    LogCapture log;
    EXPECT_FALSE(store.replaceAll(failing));
    EXPECT_EQ(query(dbPath(), "select id,dbId from ScheduleVO"), QList<QStringList>({{"1", "1"}, {"2", "2"}}));
    for (const auto &s : failing)
        EXPECT_EQ(s->id(), 0);
    EXPECT_EQ(errorEvents, 1);
    EXPECT_EQ(log.lines().size(), 1);

    // Nulls in the list are skipped. The keys 1 and 2 stay used though their rows are removed, so
    // 21 and 22 get 3 and 4.
    const QList<QSharedPointer<ScheduleVO>> after {schedule(21), nullptr, schedule(22)};
    ASSERT_TRUE(store.replaceAll(after));
    EXPECT_EQ(query(dbPath(), "select dbId from ScheduleVO order by id"), QList<QStringList>({{"21"}, {"22"}}));
    EXPECT_EQ(after[2]->id(), 4); // the failed replace used up no keys
}

TEST_F(DBDelegateTest, ReplaceAllCreatesTheTableOnItsFirstUse)
{
    open();
    // Unlike clearTable, which reports a table not yet created, replaceAll makes it.
    ASSERT_TRUE(store.replaceAll(QList<QSharedPointer<ScheduleVO>> {schedule(5)}));
    const auto rows = store.loadAll<ScheduleVO>();
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->at(0)->dbId(), 5);
}

TEST_F(DBDelegateTest, ADamagedFileIsSetAsideAndTheStoreStartsWithANewOne)
{
    // The name of the file set aside carries the time, so the clock is fixed: 12:30:05 on 1
    // January 2027 gives the ending 20270101T123005Z.
    Clock::setFixed(QDateTime(QDate(2027, 1, 1), QTime(12, 30, 5), Qt::UTC));
    struct Case
    {
        const char *name;
        std::function<QByteArray(const QByteArray &)> damage;
        bool setAside;
    };
    const auto noise = [](qsizetype size) {
        QByteArray bytes(size, '\0');
        // A fixed seed gives the same bytes in each run, so a failure can be repeated.
        QRandomGenerator generator(14);
        for (char &b : bytes)
            b = char(generator.bounded(256));
        return bytes;
    };
    // In the third case the first page is whole, so the header reads well and only a look beyond
    // it finds the damage. An empty file counts as a new database for SQLite, so it is used as it
    // is and nothing is set aside.
    const Case cases[] = {
        {"random bytes", [&](const QByteArray &file) { return noise(file.size()); }, true},
        {"cut to half its length", [](const QByteArray &file) { return file.left(file.size() / 2); }, true},
        {"every page after the first overwritten",
            [&](const QByteArray &file) { return file.left(4096) + noise(file.size() - 4096); }, true},
        {"empty", [](const QByteArray &) { return QByteArray(); }, false},
    };
    for (const Case &c : cases) {
        // Removes what the case before left, the file it set aside included: the clock stands
        // still, so the next one gets the same name.
        for (const QString &name : QDir(storagePath("")).entryList(QDir::Files))
            QFile::remove(storagePath(name));
        {
            // The block closes the writer before the file is read: closing the last connection
            // brings the contents of the log into the file.
            DBDelegate writer(bus);
            writer.initWithDatabase("Brevanta.db");
            ASSERT_TRUE(writer.replaceAll(bulkyIndicators())) << c.name;
            ASSERT_TRUE(writer.replaceAll(QList<QSharedPointer<ScheduleVO>> {schedule(1), schedule(2)})) << c.name;
        }
        QFile file(dbPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray damaged = c.damage(file.readAll());
        file.close();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
        file.close();

        errorEvents = 0;
        LogCapture log;
        DBDelegate reader(bus);
        reader.initWithDatabase("Brevanta.db");
        // The start reads nothing from it, as on a first start, and writes go to the new file.
        const auto schedules = reader.loadAll<ScheduleVO>();
        ASSERT_TRUE(schedules.has_value()) << c.name;
        EXPECT_TRUE(schedules->isEmpty()) << c.name;
        const auto indicators = reader.loadAll<IndicatorVO>();
        ASSERT_TRUE(indicators.has_value()) << c.name;
        EXPECT_TRUE(indicators->isEmpty()) << c.name;
        EXPECT_EQ(errorEvents, 0) << c.name;
        // Key 1 shows that the counter is new as well; the damaged file had already given out 1
        // and 2.
        EXPECT_EQ(reader.createEntity(schedule(3).get()), 1) << c.name;

        const QString aside = storagePath("Brevanta.db.damaged-20270101T123005Z");
        EXPECT_EQ(QFile::exists(aside), c.setAside) << c.name;
        EXPECT_EQ(log.contains("set aside as Brevanta.db.damaged-20270101T123005Z"), c.setAside) << c.name;
        if (c.setAside) {
            QFile kept(aside);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << c.name;
            EXPECT_EQ(kept.readAll(), damaged) << c.name << ": kept as it was";
        }
    }
    Clock::reset();
}

TEST_F(DBDelegateTest, DamageALaterReadMeetsIsSetAsideAtTheNextStartWithTheUsersRowsThatStillRead)
{
    constexpr int kSettings = 400; // on many pages
    {
        DBDelegate writer(bus);
        writer.initWithDatabase("Brevanta.db");
        ASSERT_TRUE(writer.replaceAll(bulkyIndicators()));
        AccountVO account;
        account.setGovDeliveryEmailHash("subscriber-key");
        ASSERT_TRUE(writer.createEntity(&account));
        QList<QSharedPointer<IndicatorSettingsVO>> settings;
        // dbId and the number at the end of the title count from 0, keys from 1, so the title of
        // the row with key n ends in n - 1. 400 titles of at least 301 characters fill about
        // thirty pages.
        for (int i = 0; i < kSettings; ++i) {
            auto s = QSharedPointer<IndicatorSettingsVO>::create();
            s->setDbId(i);
            s->setTitle(QString(300, QLatin1Char('t')) + QString::number(i));
            settings.append(s);
        }
        ASSERT_TRUE(writer.saveAll(settings));
    }
    // One page of settings rows in the middle of the table is zeroed.
    const auto leaves = query(dbPath(),
        "select pageno,ncell from dbstat where name='IndicatorSettingsVO' and pagetype='leaf' order by pageno");
    // With three leaves or more the middle one is neither the first nor the last, so rows survive
    // on both sides of the hole.
    ASSERT_GT(leaves.size(), 2);
    const int pageNumber = leaves[leaves.size() / 2][0].toInt();
    const int lost = leaves[leaves.size() / 2][1].toInt();
    {
        QFile file(dbPath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // SQLite numbers pages from 1, so page 3 begins at byte 8192.
        ASSERT_TRUE(file.seek(qint64(pageNumber - 1) * 4096));
        file.write(QByteArray(4096, '\0'));
    }

    open();
    ASSERT_TRUE(store.loadAll<IndicatorVO>().has_value()); // the first read finds nothing wrong
    {
        LogCapture log;
        EXPECT_FALSE(store.loadAll<IndicatorSettingsVO>().has_value());
        EXPECT_EQ(errorEvents, 1);
        EXPECT_TRUE(log.contains("it is set aside at the next start"));
    }
    // The rest of the run goes on with the file as it is.
    EXPECT_TRUE(QDir(storagePath("")).entryList({"Brevanta.db.damaged-*"}).isEmpty());
    ASSERT_TRUE(store.loadAll<AccountVO>().has_value());

    errorEvents = 0;
    // The new file takes over the account and the settings with their keys, while the indicators
    // are dropped.
    open(); // the next start
    EXPECT_EQ(QDir(storagePath("")).entryList({"Brevanta.db.damaged-*"}).size(), 1);
    const auto indicators = store.loadAll<IndicatorVO>();
    ASSERT_TRUE(indicators.has_value());
    EXPECT_TRUE(indicators->isEmpty()); // they download again
    const auto accounts = store.loadAll<AccountVO>();
    ASSERT_TRUE(accounts.has_value());
    ASSERT_EQ(accounts->size(), 1);
    EXPECT_EQ(accounts->at(0)->id(), 1);
    EXPECT_EQ(accounts->at(0)->govDeliveryEmailHash(), "subscriber-key");
    // Every settings row but those of the zeroed page, under its own key.
    const auto settings = store.loadAll<IndicatorSettingsVO>();
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->size(), kSettings - lost);
    // The last key is still 400, since the zeroed leaf lay in the middle; renumbered rows would
    // end at 400 - lost.
    EXPECT_EQ(settings->last()->id(), kSettings);
    for (const auto &s : *settings)
        EXPECT_EQ(s->title(), QString(300, QLatin1Char('t')) + QString::number(s->id() - 1));
    EXPECT_EQ(errorEvents, 0);

    // A new settings row takes a key after the carried ones.
    auto added = QSharedPointer<IndicatorSettingsVO>::create();
    // The carried rows end at 400, so the next key is 401 and no lost key is given to a new row.
    EXPECT_EQ(store.createEntity(added.get()), kSettings + 1);
}

TEST_F(DBDelegateTest, TheLogOfASetAsideFileGoesWithItAndWhatItHoldsIsCarried)
{
    Clock::setFixed(QDateTime(QDate(2027, 1, 1), QTime(12, 30, 5), Qt::UTC));
    {
        DBDelegate writer(bus);
        writer.initWithDatabase("Brevanta.db");
        ASSERT_TRUE(writer.replaceAll(bulkyIndicators()));
        ASSERT_TRUE(writer.replaceAll(QList<QSharedPointer<ScheduleVO>> {schedule(1), schedule(2)}));
    }
    // rootpage is where the table's tree starts. Two short rows fit on that page, so zeroing it
    // takes the whole table and leaves the others alone.
    const auto root = query(dbPath(), "select rootpage from sqlite_master where name='ScheduleVO'");
    ASSERT_EQ(root.size(), 1);
    {
        QFile file(dbPath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(qint64(root[0][0].toInt() - 1) * 4096));
        file.write(QByteArray(4096, '\0'));
    }
    // A run meets the damage after it stored the account, which is still only in the log,
    // and ends without closing the file (the app is stopped, the device loses power).
    QTemporaryDir crash;
    {
        DBDelegate run(bus);
        run.initWithDatabase("Brevanta.db");
        ASSERT_TRUE(run.loadAll<IndicatorVO>().has_value());
        AccountVO account;
        account.setGovDeliveryEmailHash("subscriber-key");
        ASSERT_TRUE(run.createEntity(&account));
        EXPECT_FALSE(run.loadAll<ScheduleVO>().has_value());
        // Copied while the connection is open. At its close SQLite would write the log into the
        // file and remove it, and the account would no longer be in the log alone.
        for (const QString &name : QDir(storagePath("")).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(storagePath(name), crash.filePath(name)));
    }
    // The files that the orderly close left are replaced by the copies, which puts the directory
    // back to the moment of the crash.
    for (const QString &name : QDir(storagePath("")).entryList(QDir::Files))
        QFile::remove(storagePath(name));
    for (const QString &name : QDir(crash.path()).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(crash.filePath(name), storagePath(name)));
    ASSERT_GT(QFileInfo(dbPath() + "-wal").size(), 0);

    errorEvents = 0;
    open(); // the next start
    const QString aside = "Brevanta.db.damaged-20270101T123005Z";
    // SQLite finds a log by the name of its database plus -wal, so the three files have to take
    // the new name together; a log left behind would be taken for that of the new file.
    EXPECT_EQ(QDir(storagePath("")).entryList({"Brevanta.db.damaged-*"}, QDir::Files, QDir::Name),
        QStringList({aside, aside + "-shm", aside + "-wal"}));
    // The new file starts empty, and the account the log held is carried into it.
    const auto indicators = store.loadAll<IndicatorVO>();
    ASSERT_TRUE(indicators.has_value());
    EXPECT_TRUE(indicators->isEmpty());
    const auto accounts = store.loadAll<AccountVO>();
    ASSERT_TRUE(accounts.has_value());
    ASSERT_EQ(accounts->size(), 1);
    EXPECT_EQ(accounts->at(0)->govDeliveryEmailHash(), "subscriber-key");
    EXPECT_EQ(errorEvents, 0);
}

TEST_F(DBDelegateTest, AFileAnotherConnectionIsWritingIsNotTakenAsDamaged)
{
    // While a writer grows the file, its first page names the new page count before the pages
    // that follow are there: for now the header names pages to come.
    struct Case
    {
        const char *name;
        const char *writer; // on the other connection, left open
        int indicatorsAfter;
    };
    // The first writer adds no rows and leaves its transaction open. The second doubles the table:
    // 20 rows and 20 copies under dbId 101 to 120 make 40, and with automatic checkpoints off its
    // pages stay in the log.
    const Case cases[] = {
        // With a rollback journal the writer holds the file's lock until its pages are in.
        {"a write through a rollback journal", "pragma journal_mode=delete; begin exclusive", 20},
        // With a write-ahead log the pages are in the log, and a copy back to the file writes
        // the first page first (here one cut short, as by a crash).
        {"a copy back from a write-ahead log",
            "pragma wal_autocheckpoint=0; insert into IndicatorVO(dbId,history,created_at,updated_at,"
            "marked_for_deletion) select dbId+100,history,1,1,0 from IndicatorVO",
            40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &name : QDir(storagePath("")).entryList(QDir::Files))
            QFile::remove(storagePath(name));
        {
            // Closed before the other connection opens, which has to be alone on the file to
            // change from a write-ahead log to a rollback journal.
            DBDelegate writer(bus);
            writer.initWithDatabase("Brevanta.db");
            ASSERT_TRUE(writer.replaceAll(bulkyIndicators()));
        }
        sqlite3 *other = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath().toUtf8().constData(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, c.writer, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
        QFile file(dbPath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Bytes 28 to 31 of an SQLite file hold its size in pages, highest byte first: 0, 0, 1, 4
        // means 260.
        ASSERT_TRUE(file.seek(28));
        const QByteArray pages = file.read(4);
        // Each char goes through quint8 first; where char is signed, a byte of 128 or more would
        // become negative and fill the higher bits.
        const quint32 count = quint32(quint8(pages[0])) << 24 | quint32(quint8(pages[1])) << 16
            | quint32(quint8(pages[2])) << 8 | quint32(quint8(pages[3]));
        const quint32 grown = count + 8;
        const char grownBytes[4] = {char(grown >> 24), char(grown >> 16), char(grown >> 8), char(grown)};
        ASSERT_TRUE(file.seek(28));
        ASSERT_EQ(file.write(grownBytes, 4), 4);
        // QFile buffers its writes; without the flush the store could still see the old count.
        file.flush();

        LogCapture log;
        DBDelegate store(bus);
        store.initWithDatabase("Brevanta.db");
        // The header now names 8 pages that the file does not have, which without a writer at work
        // would look like a file cut short. The store has to leave the file in its place.
        EXPECT_TRUE(QDir(storagePath("")).entryList({"Brevanta.db.damaged-*"}).isEmpty());
        EXPECT_FALSE(log.contains("damaged"));

        // The writer finishes; the file holds what it wrote.
        ASSERT_TRUE(file.seek(28));
        ASSERT_EQ(file.write(pages), 4);
        file.close();
        // Autocommit is off only while a transaction is open, which is so in the first case: its
        // lock has to go before the store can read.
        if (sqlite3_get_autocommit(other) == 0) {
            EXPECT_EQ(sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        sqlite3_close(other);
        const auto indicators = store.loadAll<IndicatorVO>();
        ASSERT_TRUE(indicators.has_value());
        EXPECT_EQ(indicators->size(), c.indicatorsAfter);
    }
}
