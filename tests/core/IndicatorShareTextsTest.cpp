/*
 * Each test fills an IndicatorVO with a change, a display symbol, a template and a link, then
 * reads back the finished share text. The post and mail texts start from the same template and
 * replace its placeholders with the direction word, the percentage and the level, then add a space
 * and the link. The mail also spells out percent signs as words, and how many of them depends on
 * the platform version held by the shared Device. Device state and the default locale are global
 * to the process, so the fixture sets both before each test and puts them back afterwards.
 */
#include "model/vo/IndicatorVO.h"
#include "platform/Device.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

namespace {
const QString salesTemplate = QStringLiteral("Sales are &changeDirection &changePercent% since the last report.");
const QString shareLink = QStringLiteral("https://example.org/r");

class ShareTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The Android test changes the platform version, and the mail text depends on it, so each
        // test starts from the defaults.
        Device::instance().resetToDefaults();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        Device::instance().resetToDefaults();
        QLocale::setDefault(m_locale);
    }

    // Both templates get the same text, so a difference between post and mail comes from the
    // replacement rules alone.
    void set(const QString &change, double symbol, const QString &templ = salesTemplate)
    {
        vo.setPercentChange(change);
        vo.setDisplaySymbol(symbol);
        vo.setTwitterPostTemplate(templ);
        vo.setFacebookPostTemplate(templ);
        vo.setPostLinkURL(shareLink);
    }

    IndicatorVO vo;
    // Initialised with the default locale when the fixture is constructed, which is before SetUp
    // changes it, so TearDown can restore the earlier one.
    QLocale m_locale;
};

// Not a number stands for no display symbol, which leaves the direction to the sign of the change.
constexpr double none = std::numeric_limits<double>::quiet_NaN();
} // namespace

TEST_F(ShareTexts, ExamplesOfTheTemplates)
{
    set("0.6", 1);
    EXPECT_EQ(vo.twitterPostMessage(), "Sales are up 0.6% since the last report. " + shareLink);
    EXPECT_EQ(vo.emailMessage(), "Sales are up 0.6 percent since the last report. " + shareLink);
    set("-0.2", 4);
    EXPECT_EQ(vo.twitterPostMessage(), "Sales are down -0.2% since the last report. " + shareLink);
    set("0", 5);
    // A zero change turns the whole run "&changeDirection &changePercent%" into the single word
    // "unchanged", so no "0%" is left behind.
    EXPECT_EQ(vo.twitterPostMessage(), "Sales are unchanged since the last report. " + shareLink);
    EXPECT_EQ(vo.emailMessage(), "Sales are unchanged since the last report. " + shareLink);
}

// Symbols 1 and 3 mean up, 2 and 4 mean down, whatever the sign says: "-1.0" with symbol 3 reads
// "up".
TEST_F(ShareTexts, DirectionRules)
{
    const struct
    {
        const char *change;
        double symbol;
        const char *word;
    } cases[] = {
        {"-1.0", 3, "up"},
        {"1.0", 2, "down"},
        {"-1.0", 7, "down"},
        {"1.0", 8, "up"}, // only 1 to 4 decide; 8 leaves it to the sign
        {"2.5", 0, "up"},
        {" +0.4 ", none, "up"},
        {"0.3*", 9, "down"}, // not a number
        {"-0.1", none, "down"},
        {"", none, "unchanged"},
        {"0.0", 5, "unchanged"},
    };
    for (const auto &c : cases) {
        set(QString::fromLatin1(c.change), c.symbol, "Jobs &changeDirection &changePercent% now");
        const QString word = QString::fromLatin1(c.word);
        // The change is printed as it was given, blanks included: " +0.4 " is read as a positive
        // number but appears as "up  +0.4 % now".
        const QString expected = word == "unchanged"
            ? "Jobs unchanged now " + shareLink
            : "Jobs " + word + " " + QString::fromLatin1(c.change) + "% now " + shareLink;
        EXPECT_EQ(vo.twitterPostMessage(), expected) << c.change << " " << c.symbol;
    }
}

TEST_F(ShareTexts, ZeroWithoutTheExactRunKeepsThePlaceholder)
{
    set("0", none, "Sales &changeDirection by &changePercent%.");
    // The word "by" breaks up the run that "unchanged" replaces, so the direction stays unfilled
    // while the percentage is still replaced.
    EXPECT_EQ(vo.twitterPostMessage(), "Sales &changeDirection by 0%. " + shareLink);
}

TEST_F(ShareTexts, OnlyTheFirstOccurrenceIsReplacedAndTheLevelIsGrouped)
{
    set("1.5", 1, "&changeDirection &changeDirection at &changeValue, &changeValue, &changePercent% &changePercent%");
    // The level arrives as plain digits and gets its thousands separators from the US English
    // default locale set in SetUp.
    vo.setRateChange("1234567.5");
    EXPECT_EQ(
        vo.twitterPostMessage(), "up &changeDirection at 1,234,567.5, &changeValue, 1.5% &changePercent% " + shareLink);
    // The mail replaces "&changePercent%" first, then the next bare "&changePercent".
    EXPECT_EQ(vo.emailMessage(), "up &changeDirection at 1,234,567.5, &changeValue, 1.5 percent 1.5% " + shareLink);
}

TEST_F(ShareTexts, AndroidSpellsOutTheFirstPercentSignOfTheMailOnly)
{
    // The literal "5%" stands before the placeholder, so it is the first percent sign in the
    // finished text.
    const QString templ = QStringLiteral("A 5% share is &changeDirection &changePercent% now.");
    set("0.6", 1, templ);
    const QString elsewhere = vo.emailMessage();
    EXPECT_EQ(elsewhere, "A 5% share is up 0.6 percent now. " + shareLink);
    Device::instance().setPlatformVersion("AND 11,0,0");
    EXPECT_EQ(vo.emailMessage(), "A 5 percent share is up 0.6 percent now. " + shareLink);
    // The Android rule touches the mail only; the post keeps both signs.
    EXPECT_EQ(vo.twitterPostMessage(), "A 5% share is up 0.6% now. " + shareLink);
    // A plain template reads the same on every system.
    set("0.6", 1);
    EXPECT_EQ(vo.emailMessage(), "Sales are up 0.6 percent since the last report. " + shareLink);
}

TEST_F(ShareTexts, MissingTemplateGivesAnEmptyText)
{
    set("0.6", 1, QString());
    // The link is set here, yet without a template it is not sent on its own.
    EXPECT_EQ(vo.twitterPostMessage(), "");
    EXPECT_EQ(vo.emailMessage(), "");
}
