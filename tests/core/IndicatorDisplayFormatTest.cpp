/*
 * Runs tables of inputs through the formatting helpers and compares the resulting texts,
 * directions, rotations and flags with literal expectations. Most tests loop over an array of
 * cases and use EXPECT with the input in the message, so one bad row is named and the rows after
 * it still run. Texts are held as UTF-8 literals and converted with fromUtf8, because some contain
 * the cent sign. The level tests run under a fixed default locale, since their digit grouping
 * depends on it, while the release test passes its own "now" so that the age limit can be hit to
 * the millisecond.
 */
#include "utils/IndicatorDisplayFormat.h"

#include <QLocale>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <limits>

namespace {
using Direction = IndicatorDisplayFormat::Direction;
// Stands for a missing symbol. NaN equals nothing, not even itself, so it can match no symbol code
// and the change has to decide.
const double none = std::numeric_limits<double>::quiet_NaN();

// The default locale is shared by the whole process, so each test sets US English and puts the
// former one back, even when its body chose another.
class EnglishLocale : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(m_previous); }

private:
    // A default-constructed QLocale copies the current default. The fixture object is built before
    // SetUp runs, so this holds the locale from before the test.
    QLocale m_previous;
};

// Used for failure messages. Without a default label, compilers can warn when a new direction is
// not handled.
const char *name(Direction d)
{
    switch (d) {
    case Direction::Up:
        return "up";
    case Direction::Down:
        return "down";
    case Direction::Unchanged:
        return "dash";
    }
    return "?";
}
} // namespace

using IndicatorLevelText = EnglishLocale;

// The level may come with or without grouping commas; both are read as numbers and grouped again.
// A minus goes before the dollar sign, so "-5" gives "-$5 Billion". IDX gives an empty text
// although 99.1 is a number, while an unknown code still shows its number.
TEST_F(IndicatorLevelText, EveryLevelCodeOnBothScreens)
{
    const struct
    {
        const char *level;
        const char *code;
        const char *row;
        const char *detail;
    } cases[] = {
        {"1,234.5", "BLN$", "$1,234.5 Billion", "$1,234.5 Billion"},
        {"-1234.5", "BLN$", "-$1,234.5 Billion", "-$1,234.5 Billion"}, {"-5", "BLN$", "-$5 Billion", "-$5 Billion"},
        {"136000", "UNITS", "136,000 Units", "136,000 Units"}, {"-42", "UNITS", "-42 Units", "-42 Units"},
        {"3.5", "CP$", "3.5 ¢", "3.5 ¢"}, {"7.3", "PCT", "7.3 %", "7.3 %"}, {"-0.4", "PCT", "-0.4 %", "-0.4 %"},
        {"99.1", "IDX", "", ""}, {"1,003", "K", "1,003K", "1,003K"}, {"-12", "K", "-12K", "-12K"},
        {"2,345,678", "XYZ", "2,345,678", "2,345,678"}, // unknown code: the number alone
        {"499.7", "", "499.7", "499.7"}, {"-3", "pct", "-3", "-3"}, // codes are matched exactly
        {"n/a", "UNITS", " Units", " Units"}, // no number: an empty figure
    };
    for (const auto &c : cases) {
        const QString level = QString::fromUtf8(c.level);
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(IndicatorDisplayFormat::dashboardLevelText(level, code), QString::fromUtf8(c.row))
            << c.level << " " << c.code;
        EXPECT_EQ(IndicatorDisplayFormat::detailLevelText(level, code), QString::fromUtf8(c.detail))
            << c.level << " " << c.code;
    }
}

TEST_F(IndicatorLevelText, GroupingFollowsTheDeviceLocale)
{
    // Only the output follows the locale. The input keeps the comma for thousands and the point
    // for decimals, so it must not be parsed with the German separators.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(IndicatorDisplayFormat::dashboardLevelText("-1,234.5", "BLN$"), "-$1.234,5 Billion");
}

// With BLN$ the dollar sign goes in after an explicit sign: "+0.6" becomes "+$0.6", but an
// unsigned "0.6" stays without a dollar.
TEST(IndicatorChangeText, EveryChangeCodeOnBothScreens)
{
    const struct
    {
        const char *change;
        const char *code;
        const char *figure;
        // The row's unit is a text of its own and not always what the detail text appends: BLN$
        // gives "B" here but " Billion" there, and UNITS gives nothing here but "Units" there.
        const char *rowUnit;
        const char *detail;
    } cases[] = {
        {"+0.6", "BLN$", "+$0.6", "B", "+$0.6 Billion"},
        {"-2.4", "BLN$", "-$2.4", "B", "-$2.4 Billion"},
        {"0.6", "BLN$", "0.6", "B", "0.6 Billion"},
        {"-2.4", "PCT", "-2.4", "%", "-2.4%"},
        {"0.5", "%PTS", "0.5", "%pts", "0.5%pts"},
        {"-0.1", "%PTS", "-0.1", "%pts", "-0.1%pts"},
        {"3", "CENTS", "3", "¢", "3¢"},
        {"-14", "K", "-14", "K", "-14K"},
        {"12", "UNITS", "12", "", "12Units"},
        {"-0.3", "PCT", "-0.3", "%", "-0.3%"},
        {"3", "QTR", "3", "", "3"}, // unknown code: the figure alone
        {"+1.0", "", "+1.0", "", "+1.0"},
    };
    for (const auto &c : cases) {
        const QString change = QString::fromUtf8(c.change);
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(IndicatorDisplayFormat::changeFigure(change, code), QString::fromUtf8(c.figure))
            << c.change << " " << c.code;
        EXPECT_EQ(IndicatorDisplayFormat::dashboardChangeUnit(code), QString::fromUtf8(c.rowUnit)) << c.code;
        EXPECT_EQ(IndicatorDisplayFormat::detailChangeText(change, code), QString::fromUtf8(c.detail))
            << c.change << " " << c.code;
    }
}

// Symbols 1, 3 and 7 mean up, 2, 4 and 8 down, and 0, 5 and 9 unchanged. Otherwise the sign of the
// change decides; an empty change is unchanged, and text that is no number counts as up.
TEST(IndicatorDirection, DisplaySymbolsAndChangeFallbacks)
{
    const struct
    {
        // Fractions are not cut off: 7.5 with "-1" is down and has no degree mark, where 7 would
        // be up with one.
        double symbol;
        const char *change;
        Direction direction;
        bool degree;
    } cases[] = {
        // The symbol decides whatever the change says.
        {1, "-5", Direction::Up, false},
        {3, "-5", Direction::Up, false},
        {7, "-5", Direction::Up, true},
        {2, "5", Direction::Down, false},
        {4, "5", Direction::Down, false},
        {8, "5", Direction::Down, true},
        {5, "5", Direction::Unchanged, false},
        {9, "-5", Direction::Unchanged, true},
        {0, "5", Direction::Unchanged, false},
        // Any other symbol, or none: the change read as a number.
        {6, "-0.3", Direction::Down, false},
        {6, "0", Direction::Unchanged, false},
        {6, "1.2", Direction::Up, false},
        {6, "abc", Direction::Up, false},
        {6, "", Direction::Unchanged, false},
        {none, "-0.3", Direction::Down, false},
        {none, "0", Direction::Unchanged, false},
        {none, "0.0", Direction::Unchanged, false},
        {none, "1.2", Direction::Up, false},
        {none, "+1.2", Direction::Up, false},
        {none, "abc", Direction::Up, false},
        {none, "", Direction::Unchanged, false},
        {none, " -0.3 ", Direction::Down, false},
        {none, "-inf", Direction::Up, false}, // not a decimal number, as in the share texts
        {none, "-1,5", Direction::Up, false},
        {10, "-1", Direction::Down, false},
        {-1, "1", Direction::Up, false},
        {7.5, "-1", Direction::Down, false},
    };
    for (const auto &c : cases) {
        const Direction got = IndicatorDisplayFormat::direction(c.symbol, QString::fromUtf8(c.change));
        EXPECT_EQ(got, c.direction) << "symbol " << c.symbol << " change '" << c.change << "': " << name(got);
        EXPECT_EQ(IndicatorDisplayFormat::hasDegreeMark(c.symbol), c.degree) << "symbol " << c.symbol;
    }
    // Down is the unturned position and up is half a turn.
    EXPECT_EQ(IndicatorDisplayFormat::rotation(Direction::Up), 180);
    EXPECT_EQ(IndicatorDisplayFormat::rotation(Direction::Down), 0);
}

TEST(IndicatorNewRelease, ShownForLessThanSevenDays)
{
    const QDateTime now(QDate(2013, 9, 12), QTime(8, 30), QTimeZone::utc());
    // One hour in milliseconds, the unit addMSecs takes.
    const qint64 hour = 3600 * 1000;
    // 6 * 24 + 23 is 167 hours, one hour short of the 168 in seven days.
    EXPECT_TRUE(IndicatorDisplayFormat::isNewRelease(now.addMSecs(-(6 * 24 + 23) * hour), now));
    EXPECT_TRUE(IndicatorDisplayFormat::isNewRelease(now.addMSecs(-7 * 24 * hour + 1), now));
    // The limit itself is excluded: exactly seven days is no longer new, while one millisecond
    // less still is.
    EXPECT_FALSE(IndicatorDisplayFormat::isNewRelease(now.addDays(-7), now));
    EXPECT_FALSE(IndicatorDisplayFormat::isNewRelease(now.addDays(-30), now));
    EXPECT_TRUE(IndicatorDisplayFormat::isNewRelease(now, now));
    // An invalid date has no age and is never shown as new.
    EXPECT_FALSE(IndicatorDisplayFormat::isNewRelease(QDateTime(), now));
    // The same instant in another zone is the same age.
    EXPECT_FALSE(IndicatorDisplayFormat::isNewRelease(now.addDays(-7).toTimeZone(QTimeZone(-4 * 3600)), now));
}

// Dash and rotation are worked out separately, so a dash can carry either rotation. Symbol 5 with
// "-1" is a dash at 0, symbol 9 with "1" a dash at 180.
TEST(IndicatorDetailMark, DashAndTurnOfTheDetailArrow)
{
    const struct
    {
        double symbol;
        const char *change;
        bool dash;
        int rotation;
    } cases[] = {
        {1, "-1", false, 180}, {3, "-1", false, 180}, {7, "0", false, 180}, // up whatever the change
        {2, "1", false, 0}, {4, "1", false, 0}, {8, "0", false, 0}, // down whatever the change
        {5, "-1", true, 0}, {9, "1", true, 180}, {0, "", true, 180}, // a dash, turned by the change
        {6, "0", true, 180}, {6, "-1", false, 0}, {6, "2", false, 180}, // other symbols: by the change
        {none, "", true, 180}, {none, "x", false, 180}, // not a number: neither below nor equal to 0
    };
    for (const auto &c : cases) {
        const QString change = QString::fromUtf8(c.change);
        // The dash is simply the unchanged direction, so it follows the same symbol and fallback
        // rules as the row.
        const bool dash = IndicatorDisplayFormat::direction(c.symbol, change) == Direction::Unchanged;
        EXPECT_EQ(dash, c.dash) << "symbol " << c.symbol << " change '" << c.change << "'";
        // This needs symbol and change, because the direction alone cannot tell the two turns of a
        // dash apart. When the change decides, only a number below 0 gives 0.
        EXPECT_EQ(IndicatorDisplayFormat::detailRotation(c.symbol, change), c.rotation)
            << "symbol " << c.symbol << " change '" << c.change << "'";
    }
}
