/*
 * Feeds one list row with a series of indicators and checks the texts, units and marks it shows.
 * The fixture fixes locale, clock and density before the row is created, so the expected texts do
 * not depend on the machine. Each case builds a record, hands it to the same row and reads the
 * child items back by object name.
 */
#include "model/vo/IndicatorVO.h"
#include "platform/Clock.h"
#include "renderers/BaseRenderer.h"
#include "style/Density.h"
#include "support/UiTestRig.h"

#include <QLocale>
#include <QQuickItem>
#include <QTimeZone>
#include <limits>

namespace {
const QDateTime now(QDate(2013, 9, 12), QTime(8, 30), QTimeZone::utc());

// Builds a record published 30 days before the fixed time, on 13 August 2013. Leaving out the
// symbol gives NaN, which equals no number, so the record then also counts as significant.
QSharedPointer<IndicatorVO> indicator(int dbId, const QString &level, const QString &levelUnit, const QString &change,
    const QString &changeUnit, double symbol = std::numeric_limits<double>::quiet_NaN())
{
    auto vo = QSharedPointer<IndicatorVO>::create();
    vo->setDbId(dbId);
    vo->setTitle(QStringLiteral("Indicator %1").arg(dbId));
    vo->setRateChange(level);
    vo->setRateChangeUnitOfMeasure(levelUnit);
    vo->setPercentChange(change);
    vo->setPercentChangeUnit(changeUnit);
    vo->setDisplaySymbol(symbol);
    vo->setIsNotSignificant(symbol == 3 || symbol == 4 || symbol == 5);
    vo->setPubDate(now.addDays(-30));
    return vo;
}

// One row on its own, as a list would hold it.
class HomeRowTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The expected texts need US grouping, as in 136,000.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Clock::setFixed(now);
        Density::instance().setDpi(320);
        QQuickItem *holder = loadText(R"(
            import QtQuick
            import Brevanta
            Item {
                width: 360; height: 200
                IndicatorListItemRenderer { objectName: "row"; width: 360 }
            }
        )");
        ASSERT_TRUE(holder);
        row = find<BaseRenderer>("row");
        ASSERT_TRUE(row);
    }
    void TearDown() override
    {
        Clock::reset();
        QLocale::setDefault(QLocale::c());
        UiTest::TearDown();
    }

    void show(const QSharedPointer<IndicatorVO> &vo)
    {
        // The row is given a bare pointer, so this member keeps the record alive while the checks
        // read from it.
        held = vo;
        row->setRowData(QVariant::fromValue<QObject *>(vo.get()));
    }
    QString text(const char *name) const { return find<QQuickItem>(name, row)->property("text").toString(); }
    bool shown(const char *name) const { return find<QQuickItem>(name, row)->isVisible(); }
    // Which of the three direction marks is visible ("up", "down", "dash"; "" or "many" otherwise).
    QString mark() const
    {
        QStringList on;
        if (shown("positiveChangeIcon"))
            on << "up";
        if (shown("negativeChangeIcon"))
            on << "down";
        if (shown("noChangeIcon"))
            on << "dash";
        return on.size() == 1 ? on.front() : on.isEmpty() ? QString() : QStringLiteral("many");
    }

    BaseRenderer *row = nullptr;
    QSharedPointer<IndicatorVO> held;
};
} // namespace

TEST_F(HomeRowTest, ShowsLevelChangeAndMarks)
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    // The first case reads: level -1234.5 in BLN$ becomes "-$1,234.5 Billion", and change +0.6
    // becomes "+$0.6" with the unit "B". A given symbol decides the mark over the sign, as 0.5
    // with symbol 8 points down. Without a symbol the change decides: 0 gives the dash and 1.2
    // gives up, as does the unreadable "abc". Symbols 4 and 5 add the asterisk; 7, 8 and 9 add the
    // degree. An unknown unit leaves the figures bare.
    const struct
    {
        const char *level;
        const char *levelUnit;
        const char *change;
        const char *changeUnit;
        double symbol;
        const char *levelText;
        const char *figure;
        const char *unit;
        const char *mark;
        bool asterisk;
        bool degree;
    } cases[] = {
        {"-1234.5", "BLN$", "+0.6", "BLN$", 1, "-$1,234.5 Billion", "+$0.6", "B", "up", false, false},
        {"1234.5", "BLN$", "-2.4", "PCT", 2, "$1,234.5 Billion", "-2.4", "%", "down", false, false},
        {"99.1", "IDX", "0.5", "%PTS", 8, "", "0.5", "%pts", "down", false, true},
        {"1,003", "K", "-14", "K", 4, "1,003K", "-14", "K", "down", true, false},
        {"136000", "UNITS", "0", "UNITS", 5, "136,000 Units", "0", "", "dash", true, false},
        {"3.5", "CP$", "3", "CENTS", 7, "3.5 ¢", "3", "¢", "up", false, true},
        {"7.3", "PCT", "-0.3", "PCT", 6, "7.3 %", "-0.3", "%", "down", false, false},
        {"7.3", "PCT", "0", "PCT", none, "7.3 %", "0", "%", "dash", false, false},
        {"7.3", "PCT", "1.2", "PCT", none, "7.3 %", "1.2", "%", "up", false, false},
        {"7.3", "???", "abc", "???", none, "7.3", "abc", "", "up", false, false},
        {"2", "PCT", "1", "PCT", 9, "2 %", "1", "%", "dash", false, true},
    };
    int dbId = 1;
    // One row serves all cases in turn, so a mark left over from the case before would be noticed.
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 / %3 %4 / symbol %5")
                         .arg(c.level, c.levelUnit, c.change, c.changeUnit)
                         .arg(c.symbol)
                         .toStdString());
        // A new id for each case gives a new title, so the title check shows that the row took
        // this record.
        show(indicator(dbId++, QString::fromUtf8(c.level), QString::fromUtf8(c.levelUnit), QString::fromUtf8(c.change),
            QString::fromUtf8(c.changeUnit), c.symbol));
        EXPECT_EQ(text("titleField"), held->title());
        EXPECT_EQ(text("periodCovered"), QString::fromUtf8(c.levelText));
        EXPECT_EQ(text("percentChangeField"), QString::fromUtf8(c.figure));
        EXPECT_EQ(text("percentChangeUnitField"), QString::fromUtf8(c.unit));
        EXPECT_EQ(mark(), QString::fromUtf8(c.mark));
        EXPECT_EQ(shown("asterisk"), c.asterisk);
        EXPECT_EQ(shown("degree"), c.degree);
        EXPECT_EQ(text("asterisk"), "*");
        // The character is U+00BA, the ordinal indicator, and not the degree sign U+00B0.
        EXPECT_EQ(text("degree"), QStringLiteral("\u00BA"));
    }
}
