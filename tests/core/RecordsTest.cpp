#include "model/vo/IndicatorSettingsVO.h"
#include "model/vo/IndicatorVO.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(Records, DefaultsOfAPlainRecord)
{
    IndicatorVO vo;
    EXPECT_EQ(vo.id(), 0);
    EXPECT_EQ(vo.rateChange(), "10");
    EXPECT_TRUE(vo.title().isNull());
    EXPECT_TRUE(std::isnan(vo.ordinal()));
    EXPECT_TRUE(std::isnan(vo.displaySymbol()));
    IndicatorSettingsVO settings;
    EXPECT_FALSE(settings.adjusted());
    EXPECT_TRUE(std::isnan(settings.ordinal()));
}

TEST(Records, SettersNotifyOnlyOnChange)
{
    IndicatorVO vo;
    QSignalSpy spy(&vo, &IndicatorVO::ordinalChanged);
    vo.setOrdinal(std::numeric_limits<double>::quiet_NaN()); // NaN to NaN is no change
    vo.setOrdinal(2);
    vo.setOrdinal(2);
    EXPECT_EQ(spy.count(), 1);
}

TEST(Records, CloneCopiesEveryFieldWithKeyAndCaptions)
{
    IndicatorVO vo;
    vo.setId(7);
    vo.setDbId(252);
    vo.setAdjustedHistoryLabel("Adjusted, in Thousands");
    vo.setPubDate(QDateTime::fromMSecsSinceEpoch(1378389600123));
    const auto copy = vo.clone();
    EXPECT_EQ(copy->id(), 7);
    EXPECT_EQ(copy->dbId(), 252);
    EXPECT_EQ(copy->adjustedHistoryLabel(), "Adjusted, in Thousands");
    EXPECT_EQ(copy->pubDate(), vo.pubDate());
    EXPECT_EQ(copy->rateChange(), "10");
}
