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
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Clock::setFixed(now);
        Density::instance().setDpi(320);
        makeRow();
    }
    // A fresh row, made at the density of the moment (the app's is fixed at start).
    void makeRow()
    {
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
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 / %3 %4 / symbol %5")
                         .arg(c.level, c.levelUnit, c.change, c.changeUnit)
                         .arg(c.symbol)
                         .toStdString());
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
        EXPECT_EQ(text("degree"), QStringLiteral("\u00BA"));
    }
}

TEST_F(HomeRowTest, ARecycledRowKeepsNothingOfItsLastIndicator)
{
    auto first = indicator(1, "7.3", "PCT", "-0.3", "PCT", 8);
    first->setPubDate(now.addDays(-1));
    show(first);
    ASSERT_EQ(text("percentChangeUnitField"), "%");
    ASSERT_TRUE(shown("degree"));
    ASSERT_TRUE(shown("newIndicatorIcon"));

    show(indicator(2, "136000", "UNITS", "12", "UNITS", 5));
    EXPECT_EQ(text("titleField"), "Indicator 2");
    EXPECT_EQ(text("periodCovered"), "136,000 Units");
    EXPECT_EQ(text("percentChangeField"), "12");
    EXPECT_EQ(text("percentChangeUnitField"), "");
    EXPECT_EQ(mark(), "dash");
    EXPECT_TRUE(shown("asterisk"));
    EXPECT_FALSE(shown("degree"));
    EXPECT_FALSE(shown("newIndicatorIcon"));
    EXPECT_TRUE(find<QQuickItem>("indicatorIcon", row)->property("source").toString().endsWith("indicatorIcon_2.png"));
}

TEST_F(HomeRowTest, NewStripForLessThanSevenDaysByTheClock)
{
    const qint64 hour = 3600 * 1000;
    const struct
    {
        qint64 ageMs;
        bool strip;
    } cases[] = {
        {(6 * 24 + 23) * hour, true},
        {7 * 24 * hour - 1, true},
        {7 * 24 * hour, false},
        {8 * 24 * hour, false},
        {0, true},
    };
    for (const auto &c : cases) {
        auto vo = indicator(3, "1", "PCT", "1", "PCT");
        vo->setPubDate(now.addMSecs(-c.ageMs));
        vo->setNewIndicator(!c.strip); // the stored flag is not read
        show(vo);
        EXPECT_EQ(shown("newIndicatorIcon"), c.strip) << c.ageMs;
    }
    auto undated = indicator(4, "1", "PCT", "1", "PCT");
    undated->setPubDate(QDateTime());
    show(undated);
    EXPECT_FALSE(shown("newIndicatorIcon"));
}

TEST_F(HomeRowTest, LayoutFollowsTheDensity)
{
    show(indicator(5, "7.3", "PCT", "-0.3", "PCT", 4));
    const double f = Density::instance().multiplier2();
    EXPECT_DOUBLE_EQ(row->height(), 62 * f);

    auto *strip = find<QQuickItem>("newIndicatorIcon", row);
    EXPECT_DOUBLE_EQ(strip->x() + strip->width(), row->width());
    EXPECT_DOUBLE_EQ(strip->width(), 8 * f);
    EXPECT_DOUBLE_EQ(strip->height(), 62 * f - 1);
    auto *separator = find<QQuickItem>("separator", row);
    EXPECT_DOUBLE_EQ(separator->y() + separator->height(), row->height());
    EXPECT_DOUBLE_EQ(separator->height(), 1 * f);

    // Unit right after the figure, both left of the arrow; arrow and marks right of them.
    auto *arrow = find<QQuickItem>("negativeChangeIcon", row);
    auto *figure = find<QQuickItem>("percentChangeField", row);
    auto *unit = find<QQuickItem>("percentChangeUnitField", row);
    auto *asterisk = find<QQuickItem>("asterisk", row);
    const int paddingRight = row->getStyle("paddingRight").toInt();
    const int verticalGap = row->getStyle("verticalGap").toInt();
    const int horizontalGap = row->getStyle("horizontalGap").toInt();
    EXPECT_GT(arrow->width(), 0);
    EXPECT_DOUBLE_EQ(arrow->x() + arrow->width(), strip->x() - paddingRight - verticalGap);
    EXPECT_NEAR(arrow->y() + arrow->height() / 2, row->height() / 2, 0.5);
    EXPECT_DOUBLE_EQ(unit->x() + unit->width(), arrow->x() - horizontalGap);
    EXPECT_DOUBLE_EQ(figure->x() + figure->width(), unit->x());
    EXPECT_DOUBLE_EQ(asterisk->x() + asterisk->width() / 2, arrow->x() + arrow->width());
    EXPECT_DOUBLE_EQ(asterisk->y(), arrow->y() - asterisk->width() / 2);

    // Icon at the left padding; title and level after it, the title ending at the figure.
    auto *icon = find<QQuickItem>("indicatorIconHolder", row);
    auto *title = find<QQuickItem>("titleField", row);
    auto *level = find<QQuickItem>("periodCovered", row);
    EXPECT_DOUBLE_EQ(icon->x(), row->getStyle("paddingLeft").toInt());
    EXPECT_GT(icon->width(), 0);
    EXPECT_DOUBLE_EQ(title->x(), icon->x() + icon->width() + horizontalGap);
    EXPECT_DOUBLE_EQ(title->x() + title->width(), figure->x());
    EXPECT_DOUBLE_EQ(level->y(), title->y() + title->height());
    EXPECT_DOUBLE_EQ(level->width(), row->width() / 2);
    EXPECT_DOUBLE_EQ(find<QQuickItem>("indicatorIcon", row)->opacity(), 0.7);
}

TEST_F(HomeRowTest, PicturesComeFromTheDensityFolder)
{
    const struct
    {
        double dpi;
        const char *folder;
    } cases[] = {{160, "lowRes"}, {240, "medRes"}, {320, "highRes"}};
    for (const auto &c : cases) {
        Density::instance().setDpi(c.dpi);
        makeRow();
        show(indicator(5, "1", "PCT", "1", "PCT"));
        EXPECT_EQ(find<QQuickItem>("indicatorIcon", row)->property("source").toString(),
            QStringLiteral("qrc:/assets/images/%1/indicatorIcon_5.png").arg(c.folder));
        EXPECT_EQ(find<QQuickItem>("negativeChangeIcon", row)->property("source").toString(),
            QStringLiteral("qrc:/assets/images/%1/icon_arrowGrayVertical.png").arg(c.folder));
    }
    // An indicator the app has no picture for shows none, quietly.
    show(indicator(9999, "1", "PCT", "1", "PCT"));
    EXPECT_EQ(find<QQuickItem>("indicatorIcon", row)->property("source").toString(), "");
}

TEST_F(HomeRowTest, PressAndSelectionRepaintFromTheStyles)
{
    show(indicator(7, "1", "PCT", "1", "PCT"));
    auto *background = find<QQuickItem>("background", row);
    auto colour = [&] { return background->property("color").value<QColor>(); };
    const QColor up = row->getStyle("backgroundColor").value<QColor>();
    EXPECT_EQ(colour(), up);

    press(row);
    EXPECT_EQ(colour(), row->getStyle("downBackgroundColor").value<QColor>());
    release(row);
    EXPECT_EQ(colour(), up);

    row->setSelected(true);
    EXPECT_EQ(row->currentCSSState(), "selected");
    EXPECT_EQ(colour(), QColor("#D6E7F5"));
    EXPECT_EQ(find<QQuickItem>("separator", row)->property("color").value<QColor>(), QColor("#A9C8E3"));
    row->setSelected(false);
    EXPECT_EQ(row->currentCSSState(), "up");
    EXPECT_EQ(colour(), QColor("#FFFFFF"));
}
