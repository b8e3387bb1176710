#include "platform/TableSchema.h"
#include "model/vo/AccountVO.h"
#include "model/vo/IndicatorSettingsVO.h"
#include "model/vo/IndicatorVO.h"
#include "model/vo/ScheduleVO.h"

#include <gtest/gtest.h>

TEST(TableSchema, AccountStatementsAreExactlyTheFileLayout)
{
    const TableSchema s(AccountVO::staticMetaObject);
    EXPECT_EQ(s.createSql(),
        "create table if not exists main.AccountVO(id integer primary key autoincrement,phone text,email "
        "text,govDeliveryEmailHash text,govDeliverySMSHash text,customOrderIndicators boolean,facebookToken "
        "text,twitterToken text,created_at date,updated_at date,marked_for_deletion boolean)");
    EXPECT_EQ(s.indexSql(), "create index if not exists main.account_v_o_id_idx_id_idx on AccountVO(id asc)");
    EXPECT_EQ(s.selectAllSql(),
        "select t0.id,t0.phone,t0.email,t0.govDeliveryEmailHash,t0.govDeliverySMSHash,t0.customOrderIndicators,"
        "t0.facebookToken,t0.twitterToken from main.AccountVO t0 where t0.marked_for_deletion<>true");
    EXPECT_EQ(s.selectOneSql(),
        "select t0.id,t0.phone,t0.email,t0.govDeliveryEmailHash,t0.govDeliverySMSHash,t0.customOrderIndicators,"
        "t0.facebookToken,t0.twitterToken from main.AccountVO t0 where t0.id=:accountVOId");
    EXPECT_EQ(s.insertSql(),
        "insert into main.AccountVO(phone,email,govDeliveryEmailHash,govDeliverySMSHash,customOrderIndicators,"
        "facebookToken,twitterToken,created_at,updated_at,marked_for_deletion) values (:phone,:email,"
        ":govDeliveryEmailHash,:govDeliverySMSHash,:customOrderIndicators,:facebookToken,:twitterToken,"
        ":createdAt,:updatedAt,:markedForDeletion)");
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
        EXPECT_EQ(s.keyParameter(), c.key);
        EXPECT_EQ(s.indexName(), c.index);
    }
}

TEST(TableSchema, IndicatorMapsScheduleDataAndSkipsTransientCaptions)
{
    const TableSchema s(IndicatorVO::staticMetaObject);
    EXPECT_TRUE(s.insertSql().contains(",pdfURL,scheduleData,subscribeTopicCode,"));
    EXPECT_TRUE(s.insertSql().contains(",:pdfURL,:schedulaData,:subscribeTopicCode,"));
    EXPECT_TRUE(s.updateSql().contains(",scheduleData=:schedulaData,"));
    EXPECT_TRUE(s.selectAllSql().contains(",t0.scheduleData,"));
    EXPECT_FALSE(s.createSql().contains("HistoryLabel"));
    EXPECT_FALSE(s.createSql().contains("schedulaData"));
}
