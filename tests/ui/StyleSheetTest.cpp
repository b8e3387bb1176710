/*
 * Checks the style sheet parser without a QML scene. The first test feeds single values to
 * parseValue, and the others parse whole sheets and look declarations up by selector. Bad input is
 * expected to cost just the rule or declaration it stands in, with a log message, while the rules
 * around it still take effect.
 */
#include "style/StyleSheet.h"
#include "LogCapture.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {
// An unknown selector gives an invalid QVariant, so a missing rule shows up as a failed comparison
// instead of a null dereference.
QVariant valueOf(const StyleSheet &sheet, const QString &selector, const QString &name)
{
    const auto *declaration = sheet.declaration(selector);
    return declaration ? declaration->value(name) : QVariant();
}
} // namespace

TEST(StyleSheetValues, EachKindOfValue)
{
    // The expected type matters as well as the value: 12 and 12px both become the double 12.0. A
    // comma makes a list whose entries are parsed one by one, unless quotes enclose it, as in "a;
    // b, c".
    struct Case
    {
        const char *text;
        QVariant expected;
    } cases[] = {
        {"#0274BD", QColor(0x02, 0x74, 0xBD)},
        {"#fff", QColor(255, 255, 255)},
        {"0x3F3F3F", QColor(0x3F, 0x3F, 0x3F)},
        {"12", 12.0},
        {"12px", 12.0},
        {"-0.5", -0.5},
        {"true", true},
        {"false", false},
        {"helveticaNeue", QStringLiteral("helveticaNeue")},
        {"\"a; b, c\"", QStringLiteral("a; b, c")},
        {"Embed(\"icon_checkMark.png\")", QStringLiteral("qrc:/assets/images/medRes/icon_checkMark.png")},
        {"Embed(source='/assets/images/lowRes/x.png')", QStringLiteral("qrc:/assets/images/lowRes/x.png")},
        {"2, 90", QVariantList {2.0, 90.0}},
        {"1, 45, #000000, 0.5", QVariantList {1.0, 45.0, QColor(Qt::black), 0.5}},
    };
    // The second argument is the image folder for a bare Embed name, hence medRes in the icon's
    // path; a source that begins with /assets keeps its own folder, lowRes.
    for (const Case &c : cases)
        EXPECT_EQ(StyleSheet::parseValue(QString::fromUtf8(c.text), QStringLiteral("medRes")), c.expected) << c.text;
}

TEST(StyleSheetRules, SelectorsStatesListsAndComments)
{
    // The lookups below use normalised names: font-size is found as fontSize, and s|Label as Label
    // without its prefix. "Label, .caption" feeds two selectors, and the @font-face source ends up
    // in fontSources() as a resource path.
    const StyleSheet sheet = StyleSheet::parse(QStringLiteral(R"(
        @namespace s "library://ns.example.com/flex/spark";
        /* a comment with { braces } */
        global { font-size: 20; color: #333333; }
        IndicatorListItemRenderer { backgroundColor: #FFFFFF; titleStyle: dashboardTitle; }
        IndicatorListItemRenderer:selected { backgroundColor: #D6E7F5 }
        s|Label, .caption { fontFamily: helveticaNeue; }
        .caption { fontSize: 11; }
        @font-face { src: url("/assets/fonts/Verdana.ttf"); fontFamily: Verdana; }
    )"));
    EXPECT_EQ(valueOf(sheet, "global", "fontSize"), 20.0);
    EXPECT_EQ(valueOf(sheet, "IndicatorListItemRenderer", "titleStyle"), QStringLiteral("dashboardTitle"));
    EXPECT_EQ(valueOf(sheet, "IndicatorListItemRenderer:selected", "backgroundColor"), QColor(0xD6, 0xE7, 0xF5));
    EXPECT_EQ(valueOf(sheet, "Label", "fontFamily"), QStringLiteral("helveticaNeue"));
    // A later rule adds to (and overrides) an earlier one for the same selector.
    EXPECT_EQ(valueOf(sheet, ".caption", "fontFamily"), QStringLiteral("helveticaNeue"));
    EXPECT_EQ(valueOf(sheet, ".caption", "fontSize"), 11.0);
    EXPECT_EQ(sheet.fontSources(), QStringList {":/assets/fonts/Verdana.ttf"});
    EXPECT_EQ(sheet.declaration(".missing"), nullptr);
}

TEST(StyleSheetRules, MalformedRulesAreSkippedWithADiagnostic)
{
    LogCapture log;
    // The unclosed rule has to come last, since it runs to the end of the text. .after follows the
    // faulty rules to prove that parsing picks up again, and .good keeps the colour set before its
    // broken declaration.
    const StyleSheet sheet = StyleSheet::parse(QStringLiteral(R"(
        A > B { color: #FF0000; }
        @media (application-dpi: 160) { .x { color: #00FF00; } }
        .good { color: #0000FF; broken; }
        .after { fontSize: 9; }
        .unclosed { color: #000000;
    )"));
    EXPECT_EQ(valueOf(sheet, ".good", "color"), QColor(Qt::blue));
    EXPECT_EQ(valueOf(sheet, ".after", "fontSize"), 9.0);
    EXPECT_EQ(sheet.declaration(".x"), nullptr);
    EXPECT_EQ(sheet.declaration(".unclosed"), nullptr);
    EXPECT_TRUE(log.contains("StyleSheet: skipped selector \"A > B\""));
    EXPECT_TRUE(log.contains("StyleSheet: skipped at-rule") || log.contains("StyleSheet: skipped nested rule"));
    EXPECT_TRUE(log.contains("StyleSheet: skipped declaration \"broken\""));
    EXPECT_TRUE(log.contains("StyleSheet: skipped unclosed rule"));
}
