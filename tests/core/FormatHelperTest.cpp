/*
 * Checks how feed text, period labels and chart values turn into display strings, and how region
 * names lead to an abbreviation, a colour and icon paths. The checks call static functions
 * directly, with no fixture. Grouping and decimal signs depend on the locale in force, so the
 * number tests hold a LocaleScope for the locale their expected text is written in.
 */
#include "utils/FormatHelper.h"
#include "LocaleScope.h"
#include "utils/RegionMapper.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);
} // namespace

TEST(FormatHelper, LongNumberRebuildsGroupingAndKeepsFractionDigits)
{
    // The scope needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before the first case runs.
    LocaleScope scope(english);
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {
        {"1,234,567", "1,234,567"},
        {"12345678.25", "12,345,678.25"},
        {"499.7", "499.7"},
        {"485.0", "485.0"},
        {"-1,250.5", "-1,250.5"},
        {" 1000 ", "1,000"},
        {"0", "0"},
        {"", ""},
        {"N/A", ""},
        {"NaN", ""},
        {"inf", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatHelper::FormatLongNumber(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(FormatHelper, LongNumberReadsDotsWhateverTheDeviceLocale)
{
    LocaleScope scope(QLocale(QLocale::German, QLocale::Germany));
    // The feed's text is always "1,234.5" style; German shows it with its own characters.
    EXPECT_EQ(FormatHelper::FormatLongNumber("1,234.5"), "1.234,5");
}

TEST(FormatHelper, TimePeriodsAndMonths)
{
    // The last four characters are taken as the year and joined to the rest by one blank, so "Sep
    // 2012" splits into "Sep " and "2012" and shows two blanks.
    EXPECT_EQ(FormatHelper::formatTimePeriod("Jan2013"), "Jan 2013");
    EXPECT_EQ(FormatHelper::formatTimePeriod("Jan2013", true), "January 2013");
    EXPECT_EQ(FormatHelper::formatTimePeriod("Q12013", true), "Q1 2013"); // outside the month table
    EXPECT_EQ(FormatHelper::formatTimePeriod("Sep 2012"), "Sep  2012"); // the name keeps its blank
    // Nothing stands before the year of a label of four characters or fewer.
    EXPECT_EQ(FormatHelper::formatTimePeriod("2013"), " 2013");
    EXPECT_EQ(FormatHelper::formatTimePeriod("Q2", true), " Q2");
    EXPECT_EQ(FormatHelper::formatTimePeriod(""), " ");
    EXPECT_EQ(FormatHelper::getYear("Dec2011"), "2011");
    EXPECT_EQ(FormatHelper::getMonthFromAbbreviation("May"), "May");
    EXPECT_EQ(FormatHelper::getMonthFromAbbreviation("Sep"), "September");
    // The lookup is case-sensitive and a miss returns its argument.
    EXPECT_EQ(FormatHelper::getMonthFromAbbreviation("sep"), "sep");
}

TEST(FormatHelper, ChartValues)
{
    LocaleScope scope(english);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The k form is chosen before rounding: -999.96 is still short of a thousand, so it stays
    // plain and then rounds to -1,000. -0.04 rounds to zero and loses its sign.
    const struct
    {
        double value;
        bool oneDecimal;
        const char *out;
    } cases[] = {
        {250, false, "250"},
        {999, false, "999"},
        {1500, true, "1.5k"},
        {1500, false, "2k"}, // half rounds up
        {-1500, false, "-1k"}, // half toward positive infinity
        {-1000, false, "-1k"},
        {1000, true, "1k"}, // no trailing zero
        {-999.96, true, "-1,000"},
        {2500000, false, "2,500k"},
        {-0.04, true, "0"},
        {12.25, true, "12.3"},
        {nan, true, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatHelper::formatChartValue(c.value, c.oneDecimal), QString::fromLatin1(c.out))
            << c.value << " " << c.oneDecimal;
}

TEST(RegionMapper, TableAndUnknownNames)
{
    for (const char *name : {"United States", "U.S. Total"}) {
        EXPECT_EQ(RegionMapper::getAbbreviationForRegion(name), "US");
        EXPECT_EQ(RegionMapper::getColorForRegion(name), 0x2374ABu);
        EXPECT_EQ(RegionMapper::getLdpiIconForRegion(name), "assets/images/lowRes/icon_mapUS.png");
        EXPECT_EQ(RegionMapper::getMdpiIconForRegion(name), "assets/images/medRes/icon_mapUS.png");
        EXPECT_EQ(RegionMapper::getHdpiIconForRegion(name), "assets/images/highRes/icon_mapUS.png");
    }
    EXPECT_EQ(RegionMapper::getHdpiIconForRegion("South"), "assets/images/highRes/icon_mapS.png");
    EXPECT_EQ(RegionMapper::getColorForRegion("West"), 0xB62626u);
    EXPECT_EQ(RegionMapper::getAbbreviationForRegion("Midwest"), "MW");
    EXPECT_EQ(RegionMapper::getColorForRegion("Northeast"), 0x8066CEu);

    // A miss must be a null string; comparing with "" would accept an empty one too.
    EXPECT_TRUE(RegionMapper::getAbbreviationForRegion("south").isNull());
    EXPECT_EQ(RegionMapper::getColorForRegion("south"), 0u);
    EXPECT_TRUE(RegionMapper::getLdpiIconForRegion("south").isNull());
    EXPECT_TRUE(RegionMapper::getHdpiIconForRegion("").isNull());
}
