/*
 * Checks the bundled resources against the names the app uses: bitmaps per density, font families,
 * and the style sheet's selectors, names and picture addresses. requiredBitmaps supplies the
 * bitmap names, a fixed list plus those derived from the sample feeds. StyleManager and Density
 * are shared by the whole process, so a sheet or dpi set by one test stays in force until
 * something puts it back. SampleRowScreenshot renders two rows with the app's own sheet and checks
 * height, pixels and font.
 */
#include "style/Density.h"
#include "style/StyleManager.h"
#include "support/UiTestRig.h"
#include "utils/StyleClient.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>

namespace {
// Every bitmap that the screens name, and the list pictures of the sample indicators.
QStringList requiredBitmaps()
{
    // Bare names: the bitmap test adds the density folder and the .png or .svg ending.
    QStringList names {"icon_backArrow", "icon_info", "icon_refresh", "bv_icon_logo", "tab_home", "tab_schedule",
        "tab_settings", "icon_calendarPrevious", "icon_calendarNext", "icon_checkMark", "icon_detailArrow",
        "icon_arrowGrayVertical", "icon_Dash", "newIndicator", "calendar", "emailButton", "twitterButton",
        "icon_pageNext", "icon_pagePrevious", "icon_rotate", "icon_dragHandle", "splash", "icon_mapUS", "icon_mapS",
        "icon_mapW", "icon_mapMW", "icon_mapNE"};
    // The list picture of every indicator that the sample services deliver.
    QDir feeds(QStringLiteral(BREVANTA_SOURCE_DIR "/tools/sample-services/data/feed"));
    // The feeds are read from the source tree, so an indicator added there needs its pictures in
    // the resources before the bitmap test passes again.
    for (const QString &feed : feeds.entryList({QStringLiteral("*.json")})) {
        QFile file(feeds.filePath(feed));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // Going through a variant accepts the id as a number or as a string: 12 and "12" both give
        // indicatorIcon_12.
        for (const QJsonValue &indicator : QJsonDocument::fromJson(file.readAll()).array())
            names << QStringLiteral("indicatorIcon_%1").arg(indicator[QLatin1String("dbId")].toVariant().toString());
    }
    return names;
}
} // namespace

TEST(Assets, EveryBitmapInThreeDensities)
{
    const QStringList names = requiredBitmaps();
    // Guards against feeds that were not found or are empty, which would otherwise shorten the
    // list unnoticed.
    EXPECT_GE(names.filter(QStringLiteral("indicatorIcon_")).size(), 20);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QImage high(QStringLiteral(":/assets/images/highRes/%1.png").arg(name));
        const QImage medium(QStringLiteral(":/assets/images/medRes/%1.png").arg(name));
        const QImage low(QStringLiteral(":/assets/images/lowRes/%1.png").arg(name));
        // Ends the whole test at the first picture that cannot be loaded, since its size would
        // mean nothing; the trace above names it.
        ASSERT_FALSE(high.isNull() || medium.isNull() || low.isNull());
        // The high resolution is the reference: 64 wide needs 32 in low and 48 in medium. The
        // tolerance of 1 allows for rounding, as 33 wide would ask for 16.5 and 24.75.
        EXPECT_NEAR(low.width(), high.width() / 2.0, 1);
        EXPECT_NEAR(medium.width(), high.width() * 0.75, 1);
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/assets/images/vector/%1.svg").arg(name)));
    }
    EXPECT_EQ(QImage(":/assets/images/highRes/bv_icon_logo.png").size(), QSize(848, 123));
}

TEST(Assets, FontsByTheSheetsFamilyNames)
{
    // The test loads no fonts itself, so the manager has to exist before the families are listed.
    StyleManager::instance();
    const QStringList families = QFontDatabase::families();
    for (const char *family : {"helveticaNeue", "helveticaNeueBold", "helveticaNeueBoldNoCCF", "Verdana", "VerdanaBold",
             "verdanaItalics", "RobotoRegular", "RobotoBold"}) {
        SCOPED_TRACE(family);
        EXPECT_TRUE(families.contains(QString::fromLatin1(family)));
        QFont font(QString::fromLatin1(family));
        // RobotoBold is the only family asked for in bold; the others, bold copies included, must
        // match in normal weight.
        font.setBold(qstrcmp(family, "RobotoBold") == 0);
        // QFontInfo tells which font was really matched, so a silent fallback to another family
        // fails here.
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(family));
    }
    // The bold copies are bold glyphs in normal weight: wider than the regular face.
    const QFont regular(QStringLiteral("helveticaNeue"), 20);
    const QFont bold(QStringLiteral("helveticaNeueBold"), 20);
    EXPECT_GT(
        QFontMetrics(bold).horizontalAdvance("Retail Sales"), QFontMetrics(regular).horizontalAdvance("Retail Sales"));
}

// The app's sheet declares every style name that its rows, calendar and header name,
// and every picture it embeds exists.
TEST(Assets, StyleSheetDeclaresEveryName)
{
    StyleManager &manager = StyleManager::instance();
    // The manager may still hold a sheet set by another test, such as the one SampleRowScreenshot
    // installs with a selector renamed.
    manager.restoreDefault();
    const StyleSheet &sheet = manager.sheet();
    const QStringList rowTypes {"IndicatorListItemRenderer", "CalendarListItemRenderer", "ScheduleListItemRenderer",
        "SettingsListItemRenderer", "SettingsListItemCheckboxRenderer"};
    for (const QString &type : rowTypes) {
        SCOPED_TRACE(type.toStdString());
        const auto *d = sheet.declaration(type);
        // Stops here when the type is missing, because the checks below go through this pointer.
        ASSERT_TRUE(d);
        for (const char *name : {"paddingTop", "paddingLeft", "paddingRight", "paddingBottom", "horizontalGap",
                 "verticalGap", "backgroundColor", "separatorColor", "titleStyle"})
            EXPECT_TRUE(d->contains(QString::fromLatin1(name))) << name;
        // The states are selectors of their own, so each row type must declare both besides its
        // base entry.
        EXPECT_TRUE(sheet.declaration(type + ":selected"));
        EXPECT_TRUE(sheet.declaration(type + ":up"));
    }
    for (const char *selector : {"CalendarHeader", "CalendarGrid", "Day", "HeaderBar", "SmallCapsuleButton", "global",
             ".headerBarTitle", ".helveticaNeue12px", ".helveticaNeue14px", ".helveticaNeueBold12px",
             ".helveticaNeueBold15px", ".colorDarkGray", ".colorMediumGray", ".colorWhite", ".chartLabel"})
        EXPECT_TRUE(sheet.declaration(QString::fromLatin1(selector))) << selector;

    // Every "...Style" value names a declared text style; every embedded picture exists.
    for (const QString &selector : sheet.selectors()) {
        const auto *d = sheet.declaration(selector);
        for (auto it = d->cbegin(); it != d->cend(); ++it) {
            // The value is a class name without its dot: a titleStyle of helveticaNeue12px
            // requires the selector .helveticaNeue12px.
            if (it.key().endsWith(QLatin1String("Style"))) {
                EXPECT_TRUE(sheet.declaration(u'.' + it.value().toString()))
                    << selector.toStdString() << " " << it.key().toStdString();
            }
            if (it.value().toString().startsWith(QLatin1String("qrc:/"))) {
                // Dropping the first three characters turns qrc:/assets/a.png into :/assets/a.png,
                // the form in which QFile finds resources.
                EXPECT_TRUE(QFile::exists(it.value().toString().mid(3))) << it.value().toString().toStdString();
            }
        }
    }
    for (const char *name : {"IndicatorListItemRenderer", "CalendarHeader"})
        EXPECT_TRUE(sheet.declaration(QString::fromLatin1(name)));
    const auto *header = sheet.declaration("HeaderBar");
    for (const char *name : {"paddingLeft", "paddingRight", "paddingTop", "paddingBottom", "titleAlign", "chromeColor",
             "backgroundAlpha", "textShadowColor", "textShadowAlpha"})
        EXPECT_TRUE(header->contains(QString::fromLatin1(name))) << name;
    const auto *calendarHeader = sheet.declaration("CalendarHeader");
    for (const char *name : {"titleStyle", "dayStyle", "lastArrow", "nextArrow", "backgroundColor", "buttonPadding",
             "paddingTop", "paddingBottom", "gap"})
        EXPECT_TRUE(calendarHeader->contains(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(sheet.declaration("Day")->contains("highlightedDateStyle"));
    EXPECT_TRUE(sheet.declaration("SettingsListItemCheckboxRenderer")->contains("checkMarkIcon"));
    // From here on come names demanded of particular row types, beyond the list checked for all
    // five above.
    for (const char *name : {"dataDetailStyle", "percentChangeStyle", "titleSettingsStyle", "downBackgroundColor"})
        EXPECT_TRUE(sheet.declaration("IndicatorListItemRenderer")->contains(QString::fromLatin1(name))) << name;
    for (const char *name : {"releaseDateStyle", "releasePeriodStyle", "downBackgroundColor"})
        EXPECT_TRUE(sheet.declaration("CalendarListItemRenderer")->contains(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(sheet.declaration("ScheduleListItemRenderer")->contains("releaseDateStyle"));
}

TEST(Assets, EmbeddedPicturesFollowTheDensity)
{
    // The same declaration is fetched anew after each change of dpi, and only the folder in the
    // address may differ: lowRes at 160, highRes at 326.
    Density::instance().setDpi(160);
    EXPECT_EQ(StyleManager::instance().declaration("CalendarHeader")->value("nextArrow").toString(),
        "qrc:/assets/images/lowRes/icon_calendarNext.png");
    Density::instance().setDpi(326);
    EXPECT_EQ(StyleManager::instance().declaration("CalendarHeader")->value("nextArrow").toString(),
        "qrc:/assets/images/highRes/icon_calendarNext.png");
    // Density is shared, so later tests would otherwise run at 326 dpi.
    Density::instance().reset();
}

// Adds nothing to UiTest; it only gives the screenshot test a suite name of its own.
class SampleRowScreenshot : public UiTest
{
};

// A sample row with the app's fonts, icons and sheet, in both states.
TEST_F(SampleRowScreenshot, UpAndSelected)
{
    // The sample row takes the dashboard row's declarations.
    QFile file(":/assets/styles/brevanta.css");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The replacement covers every occurrence, so the state selectors follow along:
    // IndicatorListItemRenderer:selected becomes SampleRow:selected.
    StyleManager::instance().setStyleSheetText(
        QString::fromUtf8(file.readAll()).replace("IndicatorListItemRenderer", "SampleRow"));
    // Set before the rows are created, as the expected height below is worked out for 320 dpi.
    Density::instance().setDpi(320);
    // The rows differ in data as well as in state: a rise marked as new against a fall with a
    // longer title, so one picture shows both sides of each.
    ASSERT_TRUE(loadText(R"(
        import QtQuick
        import Brevanta
        import "."
        Column {
            width: 720
            SampleRow {
                objectName: "up"; width: 720
                rowData: ({ dbId: 1, title: "Advance Monthly Retail Sales", level: "$503.1 Billion",
                            change: "0.7", unit: "%", up: true, isNew: true })
            }
            SampleRow {
                objectName: "selected"; width: 720; selected: true
                rowData: ({ dbId: 4, title: "New Residential Construction: Housing Starts", level: "1,356 K",
                            change: "-4.3", unit: "%", up: false, isNew: false })
            }
        })",
        QSize(720, 300)));
    // Lets pending events run before sizes and pixels are read.
    QCoreApplication::processEvents();
    auto *up = find<StyleClient>("up");
    auto *selected = find<StyleClient>("selected");
    ASSERT_TRUE(up && selected);
    // The height grows with the dpi, from 62 at 150: at 320 it is 62 * 320 / 150, about 132.27.
    EXPECT_NEAR(up->height(), 62 * 320 / 150.0, 0.01);
    // Sampled at half the row's width, 360 of 720, and 4 below the top. The two different colours
    // show that the state selectors of the renamed sheet took effect.
    EXPECT_EQ(pixel(find("background", up), {up->width() / 2, 4}), QColor("#FFFFFF"));
    EXPECT_EQ(pixel(find("background", selected), {selected->width() / 2, 4}), QColor("#D6E7F5"));
    const QFont titleFont = find("title", up)->property("font").value<QFont>();
    EXPECT_EQ(QFontInfo(titleFont).family(), "helveticaNeueBold");
    saveScreenshot("sample-row-up-and-selected");
}
