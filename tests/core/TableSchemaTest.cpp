/*
 * Checks the SQL text and update decisions that TableSchema derives from a record class's meta
 * object; no statement is run against a database. The expected strings are compared whole where
 * the exact layout matters and by comma-bounded fragments for the much wider IndicatorVO. The last
 * test follows one record from its stored state through several changes, passing the result of
 * fieldsToUpdate on to updateSql, so its steps depend on their order.
 */
#include "platform/TableSchema.h"
#include "model/vo/AccountVO.h"
#include "model/vo/IndicatorSettingsVO.h"
#include "model/vo/IndicatorVO.h"
#include "model/vo/ScheduleVO.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(TableSchema, AccountStatementsAreExactlyTheFileLayout)
{
    // The static meta object is enough to build the schema, so no AccountVO instance is created.
    const TableSchema s(AccountVO::staticMetaObject);
    EXPECT_EQ(s.createSql(),
        "create table if not exists main.AccountVO(id integer primary key autoincrement,phone text,email "
        "text,govDeliveryEmailHash text,govDeliverySMSHash text,customOrderIndicators boolean,facebookToken "
        "text,twitterToken text,created_at date,updated_at date,marked_for_deletion boolean)");
    // The table part of the name is the class name with its capitals lowered, each after the first
    // preceded by an underscore: AccountVO gives account_v_o.
    EXPECT_EQ(s.indexSql(), "create index if not exists main.account_v_o_id_idx_id_idx on AccountVO(id asc)");
    // The timestamp and deletion columns are filtered on or written but not read back. In SQL a
    // NULL flag fails the <> comparison too, so such a row is left out as well.
    EXPECT_EQ(s.selectAllSql(),
        "select t0.id,t0.phone,t0.email,t0.govDeliveryEmailHash,t0.govDeliverySMSHash,t0.customOrderIndicators,"
        "t0.facebookToken,t0.twitterToken from main.AccountVO t0 where t0.marked_for_deletion<>true");
    // Reading by id has no deletion filter, so a row marked for deletion can still be fetched this
    // way.
    EXPECT_EQ(s.selectOneSql(),
        "select t0.id,t0.phone,t0.email,t0.govDeliveryEmailHash,t0.govDeliverySMSHash,t0.customOrderIndicators,"
        "t0.facebookToken,t0.twitterToken from main.AccountVO t0 where t0.id=:accountVOId");
    // The id is left out so that autoincrement assigns it. Columns such as created_at bind to
    // camel-case parameters such as :createdAt.
    EXPECT_EQ(s.insertSql(),
        "insert into main.AccountVO(phone,email,govDeliveryEmailHash,govDeliverySMSHash,customOrderIndicators,"
        "facebookToken,twitterToken,created_at,updated_at,marked_for_deletion) values (:phone,:email,"
        ":govDeliveryEmailHash,:govDeliverySMSHash,:customOrderIndicators,:facebookToken,:twitterToken,"
        ":createdAt,:updatedAt,:markedForDeletion)");
    // created_at and marked_for_deletion are not in the set list, so an update leaves both as they
    // were; id appears only in the where clause.
    EXPECT_EQ(s.updateSql(),
        "update main.AccountVO set phone=:phone,email=:email,govDeliveryEmailHash=:govDeliveryEmailHash,"
        "govDeliverySMSHash=:govDeliverySMSHash,customOrderIndicators=:customOrderIndicators,"
        "facebookToken=:facebookToken,twitterToken=:twitterToken,updated_at=:updatedAt where id=:accountVOId");
    EXPECT_EQ(s.deleteSql(), "delete from main.AccountVO where id=:accountVOId");
    EXPECT_EQ(s.clearSql(), "DELETE FROM AccountVO");
}

TEST(TableSchema, AddsOnlyTheMissingColumnsInOneBatch)
{
    const TableSchema s(AccountVO::staticMetaObject);
    // Two names are absent from the list, and each gets its own statement ended by a semicolon, in
    // table order. The id is absent as well, yet no statement is expected for it.
    EXPECT_EQ(s.addColumnsSql({"phone", "email", "govDeliveryEmailHash", "govDeliverySMSHash", "customOrderIndicators",
                  "facebookToken", "created_at", "updated_at"}),
        "alter table main.AccountVO add twitterToken text;alter table main.AccountVO add marked_for_deletion boolean;");
    EXPECT_EQ(s.addColumnsSql({"phone", "email", "govDeliveryEmailHash", "govDeliverySMSHash", "customOrderIndicators",
                  "facebookToken", "twitterToken", "created_at", "updated_at", "marked_for_deletion"}),
        "");
    // Column names compare as SQLite's do, without regard to case.
    EXPECT_EQ(s.addColumnsSql({"PHONE", "Email", "govdeliveryemailhash", "govDeliverySmsHash", "customOrderIndicators",
                  "facebookToken", "twitterTOKEN", "Created_At", "updated_at", "marked_for_deletion"}),
        "");
}

TEST(TableSchema, KeyParameterAndIndexNameOfEveryRecord)
{
    struct Case
    {
        const QMetaObject &meta;
        const char *key;
        const char *index;
    };
    const Case cases[] = {
        {IndicatorVO::staticMetaObject, ":indicatorVOId", "indicator_v_o_id_idx_id_idx"},
        {ScheduleVO::staticMetaObject, ":scheduleVOId", "schedule_v_o_id_idx_id_idx"},
        {IndicatorSettingsVO::staticMetaObject, ":indicatorSettingsVOId", "indicator_settings_v_o_id_idx_id_idx"},
        {AccountVO::staticMetaObject, ":accountVOId", "account_v_o_id_idx_id_idx"},
    };
    for (const Case &c : cases) {
        const TableSchema s(c.meta);
        // The parameter includes its colon and lowers just the first letter: ScheduleVO gives
        // :scheduleVOId.
        EXPECT_EQ(s.keyParameter(), c.key);
        EXPECT_EQ(s.indexName(), c.index);
    }
}

TEST(TableSchema, IndicatorMapsScheduleDataAndSkipsTransientCaptions)
{
    const TableSchema s(IndicatorVO::staticMetaObject);
    // The column is spelled scheduleData while its parameter is :schedulaData, so one cannot be
    // derived from the other. The commas around each fragment make it match whole names and fix
    // the neighbouring columns.
    EXPECT_TRUE(s.insertSql().contains(",pdfURL,scheduleData,subscribeTopicCode,"));
    EXPECT_TRUE(s.insertSql().contains(",:pdfURL,:schedulaData,:subscribeTopicCode,"));
    EXPECT_TRUE(s.updateSql().contains(",scheduleData=:schedulaData,"));
    EXPECT_TRUE(s.selectAllSql().contains(",t0.scheduleData,"));
    // The history stays in its row when all rows are loaded; one row is read whole.
    EXPECT_TRUE(s.selectAllSql().contains(",t0.periodicity,t0.newIndicator,"));
    EXPECT_TRUE(s.selectOneSql().contains(",t0.periodicity,t0.history,t0.newIndicator,"));
    // The field left out of the bulk select has its own statement, keyed by id, to fetch it later.
    EXPECT_EQ(s.selectDeferredSql(), "select t0.history from main.IndicatorVO t0 where t0.id=:indicatorVOId");
    EXPECT_EQ(s.selectDeferredSql(QLatin1String("history")), s.selectDeferredSql());
    // A null string, not just an empty one, tells the caller that the field has no deferred
    // statement.
    EXPECT_TRUE(s.selectDeferredSql(QLatin1String("title")).isNull()); // loaded with the row
    EXPECT_TRUE(s.createSql().contains(",history text,"));
    EXPECT_FALSE(s.createSql().contains("HistoryLabel"));
    EXPECT_FALSE(s.createSql().contains("schedulaData"));
}

TEST(TableSchema, AnUpdateWritesTheColumnsOfTheChangedFieldsOrAllWhenItCannotTell)
{
    const TableSchema s(IndicatorVO::staticMetaObject);
    IndicatorVO vo;
    vo.setId(3);
    // The id is set before this call, so it belongs to the baseline and does not count as a
    // change.
    vo.markStored(); // as loaded from its row
    // Zero means that nothing needs writing, which is distinct from ALL_FIELDS.
    EXPECT_EQ(s.fieldsToUpdate(&vo), 0u);
    vo.setNextPublishDate(QDateTime::fromMSecsSinceEpoch(1378384200000, Qt::UTC));
    vo.setNextPublishDateMs("1378353600000");
    vo.setAdjustedHistoryLabel("Seasonally Adjusted"); // not stored
    // Two stored fields changed, so two columns are written, and updated_at is added without
    // having been set here. The label leaves no trace in the statement.
    EXPECT_EQ(s.updateSql(s.fieldsToUpdate(&vo)),
        "update main.IndicatorVO set nextPublishDate=:nextPublishDate,nextPublishDateMs=:nextPublishDateMs,"
        "updated_at=:updatedAt where id=:indicatorVOId");
    vo.setIconBitmap(QImage(1, 1, QImage::Format_ARGB32)); // its column holds NULL already
    EXPECT_EQ(s.updateSql(s.fieldsToUpdate(&vo)),
        "update main.IndicatorVO set nextPublishDate=:nextPublishDate,nextPublishDateMs=:nextPublishDateMs,"
        "updated_at=:updatedAt where id=:indicatorVOId");
    // With another id the record no longer stands for the row it was marked against, so the
    // recorded changes cannot be relied on and every field is written.
    vo.setId(4);
    EXPECT_EQ(s.fieldsToUpdate(&vo), TableSchema::ALL_FIELDS);
    EXPECT_EQ(s.updateSql(TableSchema::ALL_FIELDS), s.updateSql());
    // The full update does write the bitmap column that the narrower one above left out.
    EXPECT_TRUE(s.updateSql().contains(",iconBitmap=:iconBitmap,"));
    QObject untracked; // no change tracking at all
    EXPECT_EQ(s.fieldsToUpdate(&untracked), TableSchema::ALL_FIELDS);
}
