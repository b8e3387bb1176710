/*
 * Feeds JSON and XML bodies to the readers for indicators, indicator mappings and indicator
 * history, and checks the fields, the skipped elements and the errors they give. For indicators,
 * read() turns a body into a list and gives an empty one for garbage, while resultReader() also
 * tells a failed answer from one that merely holds no indicators. History is checked and then kept
 * as text, so its reader is compared with the parser that later reads that text. The fixture sets
 * the process to New York time, since release times come back as device-local times.
 */
#include "LogCapture.h"
#include "TimeZoneGuard.h"
#include "model/serialization/FeedValue.h"
#include "model/serialization/IndicatorHistorySerializationFilter.h"
#include "model/serialization/IndicatorMappingSerializationFilter.h"
#include "model/serialization/IndicatorSerializationFilter.h"
#include "model/vo/IndicatorVO.h"
#include "utils/HistoryDocumentReader.h"

#include <QFile>
#include <cmath>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// Device-local time is the process zone; these readers are tested on the agency's.
class FeedReaders : public ::testing::Test
{
protected:
    // Setting TZ is not enough by itself: tzset() makes the C library take the new zone over.
    void SetUp() override
    {
        m_oldTz = qgetenv("TZ");
        qputenv("TZ", "America/New_York");
        tzset();
    }
    void TearDown() override
    {
        // A null array means TZ was not set at all. Setting it to an empty text instead would not
        // bring back the system's own zone.
        if (m_oldTz.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_oldTz);
        tzset();
    }
    // Builds the expected local time; the instant it stands for depends on the process zone at the
    // time it is used.
    static QDateTime local(int y, int mo, int d, int h, int mi, int s = 0)
    {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
    }
    QByteArray m_oldTz;
};

using Feed = IndicatorSerializationFilter;

// A maintenance page that an XML reader reads without error.
const QByteArray kXhtmlPage = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                              "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
                              "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>Service</title></head>"
                              "<body><p>Down for maintenance<br/></p></body></html>\n";

// The tests below derive variants by replacing exact pieces of this text, such as "dbId":"1",
// "value":"499.7", the release time with its comma, and the word plain. If one of these is changed
// here alone, the replacement finds nothing and the variant silently equals the original. The
// brHighlight and description texts differ so that a result shows which of them was used.
const QByteArray kItem = R"({"programCode":"MARTS","dbId":"1","programAnnotation":"Retail Sales",
  "title":"Advance Monthly Sales","brHighlight":"<b>Sales</b> rose <i>0.4</i> percent.",
  "description":"plain","dateTimeReleased":"2013-08-09 10:00:00","statPeriod":"07/2013","change":"-0.2",
  "changeUnit":"PCT","value":"499.7","unitsOfMeasure":"BLN$","link":"http://x/l","seasonallyAdjusted":"P",
  "periodicity":"M","displaySymbol":"4","brPdfUrl":"http://x/p.pdf","iCalFile":"http://x/c.ics",
  "brXlsUrl":"ignored","confidenceIntervals":"ignored"})";

} // namespace

TEST_F(FeedReaders, JsonItemFillsEveryField)
{
    const auto list = Feed::read("[" + kItem + "]");
    ASSERT_EQ(list.size(), 1);
    const IndicatorVO &vo = *list[0];
    EXPECT_EQ(vo.programCode(), "MARTS");
    EXPECT_EQ(vo.dbId(), 1);
    // The short title comes from programAnnotation; the feed's own title becomes the long one.
    EXPECT_EQ(vo.title(), "Retail Sales");
    EXPECT_EQ(vo.titleLong(), "Advance Monthly Sales");
    // Taken from brHighlight with its tags removed, not from the description member, which holds
    // "plain".
    EXPECT_EQ(vo.description(), "Sales rose 0.4 percent.");
    EXPECT_EQ(vo.pubDate(), local(2013, 8, 9, 10, 0));
    EXPECT_EQ(vo.infoDate(), "07/2013");
    EXPECT_EQ(vo.percentChange(), "-0.2");
    EXPECT_EQ(vo.percentChangeUnit(), "PCT");
    EXPECT_EQ(vo.rateChange(), "499.7");
    EXPECT_EQ(vo.rateChangeUnitOfMeasure(), "BLN$");
    EXPECT_EQ(vo.link(), "http://x/l");
    EXPECT_EQ(vo.seasonallyAdjusted(), "P");
    EXPECT_EQ(vo.periodicity(), "M");
    EXPECT_EQ(vo.displaySymbol(), 4);
    EXPECT_TRUE(vo.isNotSignificant());
    EXPECT_EQ(vo.pdfURL(), "http://x/p.pdf");
    EXPECT_EQ(vo.iCalFile(), "http://x/c.ics");
    EXPECT_TRUE(vo.newIndicator());
    // The item has no members for these two, and they stay null rather than empty.
    EXPECT_TRUE(vo.source().isNull());
    EXPECT_TRUE(vo.history().isNull());
}

TEST_F(FeedReaders, JsonShapesAndSkippedElements)
{
    // replace() changes the array it is called on, so the variant is made from a copy.
    const QByteArray two = "[" + kItem + "," + QByteArray(kItem).replace("\"dbId\":\"1\"", "\"dbId\":\"2\"") + "]";
    struct Case
    {
        const char *name;
        QByteArray body;
        QList<int> dbIds;
    };
    // The list may stand alone or under "data". A body with no list in either place gives no
    // indicators, and within a list the null, boolean, number and empty text elements are passed
    // over without ending the read.
    const Case cases[] = {
        {"bare array", two, {1, 2}},
        {"data object", "{\"data\":" + two + "}", {1, 2}},
        {"data null", R"({"data":null})", {}},
        {"no data", "{}", {}},
        {"data not a list", R"({"data":{"a":1}})", {}},
        {"top-level null", "null", {}},
        {"empty body", "", {}},
        {"skipped elements", "[null,false,0,\"\",7," + kItem + ",12.5]", {1}},
        {"number where a text is expected",
            "[" + QByteArray(kItem).replace("\"value\":\"499.7\"", "\"value\":499.7") + "]", {1}},
    };
    for (const Case &c : cases) {
        QList<int> ids;
        for (const auto &vo : Feed::read(c.body))
            ids << vo->dbId();
        EXPECT_EQ(ids, c.dbIds) << c.name;
    }
    // The id alone would not show that the unquoted number was read, so its text is checked as
    // well.
    EXPECT_EQ(
        Feed::read("[" + QByteArray(kItem).replace("\"value\":\"499.7\"", "\"value\":499.7") + "]")[0]->rateChange(),
        "499.7");
}

TEST_F(FeedReaders, DisplaySymbolAndDescriptionRules)
{
    struct Case
    {
        const char *member; // the "displaySymbol" member, or none
        double symbol; // NaN: not a number
        bool notSignificant;
    };
    // The symbol may be a text or a number. Null and an empty text give 0, while a missing member
    // or a text that is no number gives NaN. Of the values tried, 3, 4 and 5 mark a change as not
    // significant; 7, 0 and NaN do not.
    const Case cases[] = {
        {R"("displaySymbol":"3",)", 3, true},
        {R"("displaySymbol":"5",)", 5, true},
        {R"("displaySymbol":"7",)", 7, false},
        {R"("displaySymbol":4,)", 4, true},
        {R"("displaySymbol":null,)", 0, false},
        {R"("displaySymbol":"",)", 0, false},
        {R"("displaySymbol":"up",)", NAN, false},
        {"", NAN, false},
    };
    for (const Case &c : cases) {
        // A member brings its own trailing comma, so the row without one still makes valid JSON.
        const QByteArray body = QByteArray("[{") + c.member + R"("dateTimeReleased":"2013-08-09 10:00:00"}])";
        const auto list = Feed::read(body);
        ASSERT_EQ(list.size(), 1) << c.member;
        // NaN is not equal to itself, so EXPECT_EQ could not succeed on it.
        if (std::isnan(c.symbol))
            EXPECT_TRUE(std::isnan(list[0]->displaySymbol())) << c.member;
        else
            EXPECT_EQ(list[0]->displaySymbol(), c.symbol) << c.member;
        EXPECT_EQ(list[0]->isNotSignificant(), c.notSignificant) << c.member;
    }

    // The release time is needed here: without it the indicator would be skipped, and [0] would
    // read from an empty list.
    const auto described = [](const QByteArray &members) {
        return Feed::read("[{" + members + R"(,"dateTimeReleased":"2013-08-09 10:00:00"}])")[0]->description();
    };
    // An empty or null brHighlight hands over to description. In the next line the "<" of "<5%"
    // stays because a digit follows it, while the break tag becomes a line break.
    EXPECT_EQ(described(R"("brHighlight":"","description":"The <b>description</b>")"), "The description");
    EXPECT_EQ(described(R"("brHighlight":"Rose <5%.<br/>Fell.","description":"x")"), "Rose <5%.\nFell.");
    EXPECT_EQ(described(R"("brHighlight":null,"description":"<p>Rose.</p><p>Fell.</p>")"), "Rose.\nFell.");
    EXPECT_EQ(described(R"("brHighlight":null,"description":null)"), "");
    // With neither text given, the result is empty but not null.
    EXPECT_FALSE(described(R"("brHighlight":null,"description":null)").isNull());
}

TEST_F(FeedReaders, OneUnreadableReleaseTimeSkipsOnlyThatIndicator)
{
    // Three variants: no release time at all, a date without a time, and a good item with another
    // id.
    const QByteArray missing = QByteArray(kItem).replace(R"("dateTimeReleased":"2013-08-09 10:00:00",)", "");
    const QByteArray noTime = QByteArray(kItem).replace("2013-08-09 10:00:00", "2013-08-09");
    const QByteArray item2 = QByteArray(kItem).replace("\"dbId\":\"1\"", "\"dbId\":\"2\"");
    struct Case
    {
        const char *form;
        QByteArray body;
        const char *line;
    };
    // In both forms the good item stands between two unreadable ones, so the reader has to go on
    // after the first and still notice the last.
    const Case cases[] = {
        {"JSON", "[" + missing + "," + item2 + "," + noTime + "]", "dateTimeReleased"},
        {"XML",
            "<rss><channel><item><dbId>1</dbId></item>"
            "<item><dbId>2</dbId><pubDate>2013-08-09 10:00:00</pubDate></item>"
            "<item><dbId>3</dbId><pubDate>Fri, 09 Aug 2013</pubDate></item></channel></rss>",
            "pubDate"},
    };
    for (const Case &c : cases) {
        LogCapture log;
        const auto list = Feed::read(c.body);
        ASSERT_EQ(list.size(), 1) << c.form;
        EXPECT_EQ(list[0]->dbId(), 2) << c.form;
        // One line for each of the two skipped indicators, naming the member as that form of the
        // feed spells it.
        EXPECT_EQ(log.lines().size(), 2) << c.form;
        EXPECT_TRUE(log.contains(c.line)) << c.form;
    }
}

TEST_F(FeedReaders, ReleaseTimeAndTagRemoval)
{
    EXPECT_EQ(FeedValue::releaseTime("2013-08-09 10:00:00"), local(2013, 8, 9, 10, 0));
    EXPECT_EQ(FeedValue::releaseTime("2013-13-01 10:00:00"), local(2014, 1, 1, 10, 0)); // carried over
    EXPECT_EQ(FeedValue::releaseTime("2013-03-10 10:00:00 EDT"), local(2013, 3, 10, 10, 0)); // clock-change day
    // The whole form is required: a numeric date with dashes, then a time with seconds.
    for (const char *bad : {"", "2013-08-09", "2013-08-09 10:00", "x-08-09 10:00:00", "2013/08/09 10:00:00"})
        EXPECT_FALSE(FeedValue::releaseTime(bad).isValid()) << bad;

    struct Case
    {
        const char *in, *out;
    };
    // A tag runs from its "<" to the next ">", so "<a<b>" goes as one piece, but a tag split by a
    // line break is left as text. A break tag yields no line break where a blank already stands on
    // either side: "One.<br/> Two." becomes "One. Two.". Two break tags in a row give one line
    // break, and paragraph tags add none at the start or end of the text. Names that merely begin
    // with p, such as pre and param, are removed like other tags.
    const Case tags[] = {
        {"<b>bold</b> word", "bold word"},
        {"a <br/>b", "a b"},
        {"x <a<b>y", "x y"},
        {"broken <br\n/> tag", "broken <br\n/> tag"},
        {"no tags", "no tags"},
        // Only a "<" before a letter, "/" or "!" opens a tag: comparisons stay.
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
        {"rose <5% while costs >2%", "rose <5% while costs >2%"},
        {"a<!-- note -->b</i>c", "abc"},
        // A line break or paragraph keeps sentences apart, once, where no blank stands already.
        {"stands at 2,139.0.<br/><i>Figures are seasonally adjusted.</i>",
            "stands at 2,139.0.\nFigures are seasonally adjusted."},
        {"One<BR>two<br />three", "One\ntwo\nthree"},
        {"<p>One.</p><p>Two.</p>", "One.\nTwo."},
        {"One.<br/> Two.<br/>\nThree.<br/><br/>Four.", "One. Two.\nThree.\nFour."},
        {"a<pre>b</param>c", "abc"},
    };
    for (const Case &c : tags)
        EXPECT_EQ(FeedValue::removeTags(c.in), c.out) << c.in;
}

// In this form the short title is the item's name attribute and the long one its title child.
// Items are collected from both channels, which is why three are expected.
TEST_F(FeedReaders, XmlFormWhenTheTextIsNotJson)
{
    const QByteArray xml = R"(<?xml version="1.0"?>
<rss><channel><title>x</title>
 <item name="Retail Sales"><title>Advance Monthly Sales</title>
  <description><![CDATA[<b>Sales</b> rose]]></description><dbId>1</dbId>
  <pubDate>Fri, 09 Aug 2013 10:00:00 EDT</pubDate><infoDate>07/2013</infoDate>
  <percentChange>0.4</percentChange><rateChange>499.7</rateChange><pdf>http://x/p.pdf</pdf>
  <unitsOfMeasure>BLN$</unitsOfMeasure><changeUnit>PCT</changeUnit><iCalFile>http://x/c.ics</iCalFile>
  <displaySymbol>3</displaySymbol></item>
 <item><dbId>2</dbId><pubDate>2013-08-09 10:00:00</pubDate></item>
</channel><channel><item><dbId>3</dbId><pubDate>Mon, 02 Dec 2013 08:30:00 EST</pubDate></item></channel></rss>)";
    const auto list = Feed::read(xml);
    ASSERT_EQ(list.size(), 3);
    const IndicatorVO &a = *list[0];
    EXPECT_EQ(a.title(), "Retail Sales");
    EXPECT_EQ(a.titleLong(), "Advance Monthly Sales");
    EXPECT_EQ(a.description(), "Sales rose");
    EXPECT_EQ(a.dbId(), 1);
    // 10:00 EDT is four hours behind UTC.
    EXPECT_EQ(a.pubDate().toUTC(), QDateTime(QDate(2013, 8, 9), QTime(14, 0), Qt::UTC));
    EXPECT_EQ(a.infoDate(), "07/2013");
    EXPECT_EQ(a.percentChange(), "0.4");
    EXPECT_EQ(a.rateChange(), "499.7");
    EXPECT_EQ(a.pdfURL(), "http://x/p.pdf");
    EXPECT_EQ(a.rateChangeUnitOfMeasure(), "BLN$");
    EXPECT_EQ(a.percentChangeUnit(), "PCT");
    EXPECT_EQ(a.iCalFile(), "http://x/c.ics");
    EXPECT_EQ(a.displaySymbol(), 3);
    EXPECT_TRUE(a.isNotSignificant());
    // The item has no such children either, yet these two stay null, unlike the missing ones
    // checked on the second item.
    EXPECT_TRUE(a.programCode().isNull());
    EXPECT_TRUE(a.link().isNull());

    const IndicatorVO &b = *list[1]; // missing children give empty texts
    EXPECT_EQ(b.pubDate(), local(2013, 8, 9, 10, 0));
    EXPECT_EQ(b.title(), "");
    EXPECT_FALSE(b.title().isNull());
    EXPECT_FALSE(b.percentChange().isNull());
    // A missing symbol is 0 here, whereas a missing member in the JSON form gives NaN.
    EXPECT_EQ(b.displaySymbol(), 0);
    // a winter "EST" date is five hours behind universal time
    EXPECT_EQ(list[2]->pubDate().toUTC(), QDateTime(QDate(2013, 12, 2), QTime(13, 30), Qt::UTC));
}

// The agency dates every form in US Eastern time: one release is one instant on every device.
TEST_F(FeedReaders, EveryFormGivesTheSameInstantInEveryDeviceZone)
{
    // These build the smallest body that still gives one indicator: an id and a release time.
    const auto json
        = [](const char *released) { return QByteArray(R"([{"dbId":"1","dateTimeReleased":")") + released + "\"}]"; };
    const auto xml = [](const char *pubDate) {
        return QByteArray("<rss><channel><item><dbId>1</dbId><pubDate>") + pubDate
            + "</pubDate></item></channel></rss>";
    };
    struct Case
    {
        const char *form;
        QByteArray body;
        QDateTime utc;
    };
    const QDateTime summer(QDate(2013, 8, 14), QTime(14, 0), Qt::UTC); // 10:00 EDT
    const QDateTime winter(QDate(2013, 12, 2), QTime(13, 30), Qt::UTC); // 8:30 EST
    // Zone words other than EDT and EST do not move the time: "10:00:00 GMT" is read as 10:00 in
    // New York, thus 14:00 UTC, the same as with no word.
    const Case cases[] = {
        {"JSON", json("2013-08-14 10:00:00"), summer},
        {"XML plain", xml("2013-08-14 10:00:00"), summer},
        {"XML dated EDT", xml("Wed, 14 Aug 2013 10:00:00 EDT"), summer},
        {"XML dated, other word", xml("Wed, 14 Aug 2013 10:00:00 GMT"), summer},
        {"XML dated, no word", xml("Wed, 14 Aug 2013 10:00:00"), summer},
        {"JSON winter", json("2013-12-02 08:30:00"), winter},
        {"XML plain winter", xml("2013-12-02 08:30:00"), winter},
        {"XML dated EST", xml("Mon, 02 Dec 2013 08:30:00 EST"), winter},
    };
    for (const char *zone :
        {"America/New_York", "America/Los_Angeles", "Europe/London", "Australia/Sydney", "Pacific/Auckland"}) {
        // Takes the place of the fixture's zone for this pass. The bodies and expected instants do
        // not depend on it, so they are built once, outside the loop.
        TimeZoneGuard tz(zone);
        for (const Case &c : cases) {
            const auto list = Feed::read(c.body);
            ASSERT_EQ(list.size(), 1) << zone << " " << c.form;
            EXPECT_EQ(list[0]->pubDate().toUTC(), c.utc) << zone << " " << c.form;
            EXPECT_EQ(list[0]->pubDate().timeSpec(), Qt::LocalTime) << zone << " " << c.form;
        }
    }
}

TEST_F(FeedReaders, BadInputGivesAClearOutcome)
{
    const QByteArray valid = "[" + kItem + "]";
    // 100000 opening brackets: the reader must give up with an empty list rather than run out of
    // stack.
    QByteArray deep(100000, '[');
    // The description grows to 8 << 20, that is 8388608, characters and must still be read as one
    // indicator.
    QByteArray huge = "[" + QByteArray(kItem).replace("plain", QByteArray(8 << 20, 'x')) + "]";
    struct Case
    {
        const char *name;
        QByteArray body;
        int count;
    };
    // The order matters, because cases[5], the row with the wrong member types, is read again by
    // its index at the end of this test. That row still counts as an indicator since its release
    // time is good; a release time given as a number is not accepted and costs the item.
    const Case cases[] = {
        {"truncated JSON", valid.left(valid.size() / 2), 0},
        {"truncated XML", "<rss><channel><item><dbId>1</dbId><pubDate>2013-08-09 10:00:00</pubDate>", 0},
        {"not XML either", "<<{\xff\xfe", 0},
        {"invalid UTF-8", "[{\"dbId\":\"\xff\xfe\",\"dateTimeReleased\":\"2013-08-09 10:00:00\"}]", 0},
        {"deep nesting", deep, 0},
        {"wrong member types",
            R"([{"dbId":{"a":1},"title":[1,2],"value":true,"change":{},"displaySymbol":[],"dateTimeReleased":"2013-08-09 10:00:00"}])",
            1},
        {"date as a number", R"([{"dbId":"1","dateTimeReleased":20130809}])", 0},
        {"huge text", huge, 1},
        {"elements that are lists or texts", R"([[1],"text",true])", 0},
        {"an HTML error page", "<html><body><h1>500</h1></body></html>", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Feed::read(c.body).size(), c.count) << c.name;

    // The endpoint's reader fails what is neither JSON nor well-formed XML; a well-formed
    // feed without indicators is an answer.
    struct ReaderCase
    {
        const char *name;
        QByteArray body;
        bool answer;
    };
    // An unreadable release time leaves the list empty but is still an answer. For XML, being well
    // formed is not enough: the XHTML page and the error document fail, while a document with a
    // channel passes whatever its root is called.
    const ReaderCase readerCases[] = {
        {"valid", valid, true},
        {"empty array", "[]", true},
        {"data null", R"({"data":null})", true},
        {"empty object", "{}", true},
        {"XML without items", "<rss><channel></channel></rss>", true},
        {"one unreadable release time", R"([{"dbId":"1","dateTimeReleased":20130809}])", true},
        {"truncated JSON", valid.left(valid.size() / 2), false},
        {"truncated XML", "<rss><channel><item><dbId>1</dbId><pubDate>2013-08-09 10:00:00</pubDate>", false},
        {"not XML either", "<<{\xff\xfe", false},
        {"an HTML page",
            "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Service</title></head>"
            "<body><p>Down for maintenance<br></p></body></html>",
            false},
        {"empty body", "", false},
        {"a well-formed XHTML page", kXhtmlPage, false},
        {"an XML error document", "<errors><error>Down for maintenance</error></errors>", false},
        {"XML of another root name with a channel", "<feed><channel></channel></feed>", true},
    };
    for (const ReaderCase &c : readerCases) {
        QString error;
        // The two outcomes exclude each other: a valid result comes with no error text, and an
        // invalid one comes with some.
        const QVariant result = Feed::resultReader()(c.body, error);
        EXPECT_EQ(result.isValid(), c.answer) << c.name;
        EXPECT_EQ(error.isEmpty(), c.answer) << c.name;
    }
    QString error;
    EXPECT_EQ(Feed::resultReader()(valid, error).value<Feed::Indicators>().size(), 1);

    // Wrong types fall back field by field: an object as id gives 0, a list as title gives a null
    // text, the boolean becomes the text "true", and a list as symbol gives NaN.
    const auto odd = Feed::read(cases[5].body);
    EXPECT_EQ(odd[0]->dbId(), 0);
    EXPECT_TRUE(odd[0]->titleLong().isNull());
    EXPECT_EQ(odd[0]->rateChange(), "true");
    EXPECT_TRUE(std::isnan(odd[0]->displaySymbol()));
}

TEST_F(FeedReaders, NumericMembersGiveTheirDecimalText)
{
    struct Case
    {
        const char *json;
        const char *text;
    };
    // The text must come out as the feed wrote it. Six significant digits would turn 1234567 into
    // 1.23457e+06, and an exponent would turn -0.00005 into -5e-05. The longest value does not fit
    // a 64-bit integer, so it cannot pass through one.
    const Case cases[] = {
        {"499.7", "499.7"},
        {"-0.2", "-0.2"},
        {"1256", "1256"},
        {"1234567", "1234567"},
        {"0.0001", "0.0001"},
        {"-0.00005", "-0.00005"},
        {"123456789012345680000", "123456789012345680000"},
        {"0", "0"},
    };
    for (const Case &c : cases) {
        // The same literal goes into both members, so one row covers two fields.
        const QByteArray body = QByteArray(R"([{"dbId":1,"dateTimeReleased":"2013-08-09 10:00:00","value":)") + c.json
            + R"(,"change":)" + c.json + "}]";
        const auto list = Feed::read(body);
        ASSERT_EQ(list.size(), 1) << c.json;
        EXPECT_EQ(list[0]->rateChange(), c.text) << c.json;
        EXPECT_EQ(list[0]->percentChange(), c.text) << c.json;
    }
}

TEST_F(FeedReaders, MappingList)
{
    using Mapping = IndicatorMappingSerializationFilter;
    // Ids may be texts or numbers. The null is dropped, but the empty object is kept as a row with
    // id 0, so three of the four elements remain.
    const auto rows = Mapping::read(
        R"([{"dbId":"12","govDeliveryCode":"T12","calendarWizUrl":"http://c/12.ics"},null,{"dbId":3},{}])");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].indicatorDbId, 12);
    EXPECT_EQ(rows[0].deliveryCode, "T12");
    EXPECT_EQ(rows[0].iCalFile, "http://c/12.ics");
    EXPECT_EQ(rows[1].indicatorDbId, 3);
    EXPECT_TRUE(rows[1].deliveryCode.isNull());
    EXPECT_EQ(rows[2].indicatorDbId, 0);

    // An object is accepted in place of a list, and its member values become the rows.
    EXPECT_EQ(Mapping::read(R"({"a":{"dbId":"1"},"b":{"dbId":2}})").size(), 2);
    for (const char *bad : {"", "not json", "[{\"dbId\":", "<xml/>", "\xff\xfe"})
        EXPECT_TRUE(Mapping::read(bad).isEmpty()) << bad;
    // An id that is no number gives 0 and does not drop the row.
    EXPECT_EQ(Mapping::read(R"([{"dbId":"x"}])")[0].indicatorDbId, 0);
}

TEST_F(FeedReaders, TheHistoryAndMappingRequestsFailAnAnswerThatIsNotTheirDocument)
{
    // What a failed call keeps (the stored history, the stored mapping fields) is only kept
    // when garbage fails the call instead of standing for a document.
    const QByteArray history = R"({"units":["Percent"],"data":[[0,0,0,0,"1.5"]]})";
    const QByteArray mapping = R"([{"dbId":"1","govDeliveryCode":"T1","calendarWizUrl":"http://c/1.ics"}])";
    struct Case
    {
        const char *name;
        HttpRequest::ResultReader reader;
        QByteArray body;
        bool answer;
    };
    const auto historyReader = IndicatorHistorySerializationFilter::resultReader();
    const auto mappingReader = IndicatorMappingSerializationFilter::resultReader();
    // A history answer needs a top-level "data" that is not null; its shape is not judged, as 1 or
    // a text passes. Of two "data" members the last counts, so null then [] passes and [] then
    // null fails. The depth limit is 1024 levels: the object plus 1023 arrays is accepted, the
    // object plus 1024 is not. A bad byte is tolerated inside a text, where decoding replaces it,
    // but not between tokens.
    const Case cases[] = {
        {"history", historyReader, history, true},
        {"history, wrapped", historyReader, R"({"data":{"data":[]}})", true},
        {"history cut short", historyReader, history.left(history.size() / 2), false},
        {"history garbled", historyReader, history.left(20) + "<<{\xff\xfe\"]]>}", false},
        {"history as an HTML page", historyReader, "<html><body><h1>500</h1></body></html>", false},
        {"history as an XHTML page", historyReader, kXhtmlPage, false},
        {"history as a list", historyReader, "[1,2]", false},
        {"history as an error object", historyReader, R"({"error":"Service unavailable","code":503})", false},
        {"history with its rows only below the top", historyReader, R"({"x":{"data":[]}})", false},
        {"history with null rows", historyReader, R"({"data":null,"error":"No series"})", false},
        {"history with null rows given last", historyReader, R"({"data":[],"data":null})", false},
        {"history with null rows given first", historyReader, R"({"data":null,"data":[]})", true},
        {"history empty", historyReader, "", false},
        {"history with texts of every kind", historyReader,
            "{\"data\":\"\\u00e9\\n\\\"\\/"
            "\",\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x93\x88\":[-0.5e+3,1E2,0,true,false,null,{}]} ",
            true},
        {"history nested too deep", historyReader, "{\"data\":" + QByteArray(1024, '[') + QByteArray(1024, ']') + "}",
            false},
        {"history nested deep", historyReader, "{\"data\":" + QByteArray(1023, '[') + "1" + QByteArray(1023, ']') + "}",
            true},
        // Stored as text, which gives a byte that is no UTF-8 character the replacement
        // character and drops a byte-order mark at the start: what the processor then reads.
        {"history with a byte that is not UTF-8", historyReader, "{\"data\":\"Regi\xf3n\"}", true},
        {"history with an overlong UTF-8 form", historyReader, "{\"data\":\"\xc0\xaf\"}", true},
        {"history with an encoded surrogate", historyReader, "{\"data\":\"\xed\xa0\x80\"}", true},
        {"history past the last character", historyReader, "{\"data\":\"\xf4\x90\x80\x80\"}", true},
        {"history with the last character", historyReader, "{\"data\":\"\xf4\x8f\xbf\xbf\xef\xbf\xbe\"}", true},
        {"history with a cut UTF-8 character", historyReader, "{\"data\":\"\xe2\x82\"}", true},
        {"history with a cut UTF-8 character before the quote", historyReader, "{\"data\":\"\xc3\"}", true},
        {"history with a byte that is not UTF-8 outside a text", historyReader,
            "{\"data\":\xff"
            "1}",
            false},
        {"history after a byte-order mark", historyReader, "\xef\xbb\xbf{\"data\":1}", true},
        {"history after a blank and a byte-order mark", historyReader, " \xef\xbb\xbf{\"data\":1}", false},
        {"history with a short unicode escape", historyReader, "{\"data\":\"\\u12\"}", false},
        {"history with a leading zero", historyReader, "{\"data\":01}", false},
        {"history with a bare exponent", historyReader, "{\"data\":1e+}", false},
        {"history with a lone minus", historyReader, "{\"data\":-}", false},
        {"history with a lone point", historyReader, "{\"data\":-.}", false},
        {"history with a plus", historyReader, "{\"data\":+1}", false},
        {"history with a trailing comma", historyReader, "{\"data\":[1,]}", false},
        {"history with a key that is no text", historyReader, "{a:1}", false},
        {"history with something after it", historyReader, "{} {}", false},
        {"history with a misspelt word", historyReader, "{\"data\":tru}", false},
        // as lenient as Qt's parser, which the history processor reads with
        {"history with a line break in a text", historyReader, "{\"data\":\"x\ny\"}", true},
        {"history with an unknown escape", historyReader, "{\"data\":\"\\x\"}", true},
        {"history with numbers without a digit on one side", historyReader, "{\"data\":[1.,.5,-0,1.e5]}", true},
        {"mapping", mappingReader, mapping, true},
        {"mapping as an object", mappingReader, R"({"a":{"dbId":"1"}})", true},
        {"mapping empty list", mappingReader, "[]", true},
        {"mapping cut short", mappingReader, mapping.left(mapping.size() / 2), false},
        {"mapping as an HTML page", mappingReader, "<html><body><h1>500</h1></body></html>", false},
        {"mapping as an XHTML page", mappingReader, kXhtmlPage, false},
        {"mapping empty", mappingReader, "", false},
    };
    for (const Case &c : cases) {
        // New for each row, so the text of one failure cannot count against the next.
        QString error;
        const QVariant result = c.reader(c.body, error);
        EXPECT_EQ(result.isValid(), c.answer) << c.name;
        EXPECT_EQ(error.isEmpty(), c.answer) << c.name;
        // The history processor reads the stored text with Qt's parser: a history answer is
        // one it reads.
        if (QByteArray(c.name).startsWith("history")) {
            // The names choose the rows for this check, so a new history row must begin with
            // "history". The body is decoded as the stored text is, and both parsers must agree on
            // accepting or refusing it.
            EXPECT_EQ(HistoryDocumentReader::readWithQtJson(QString::fromUtf8(c.body)).has_value(), c.answer) << c.name;
        }
    }
    QString error;
    EXPECT_EQ(historyReader(history, error).toString(), QString::fromUtf8(history)); // kept as it came
    // Unlike history, which stays text, a mapping answer arrives already read into rows.
    const auto rows = mappingReader(mapping, error).value<IndicatorMappingSerializationFilter::Mappings>();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].deliveryCode, "T1");
}

TEST_F(FeedReaders, TheSampleFeedReadsWhole)
{
    // The source path is joined in at compile time, so the test needs the source tree in place
    // when it runs.
    QFile file(BREVANTA_SOURCE_DIR "/tools/sample-services/data/feed/quorvel.json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto json = Feed::read(file.readAll());
    // Keeps the loop below from passing on an empty or nearly empty list.
    ASSERT_GE(json.size(), 10);
    for (const auto &vo : json) {
        EXPECT_TRUE(vo->pubDate().isValid()) << vo->dbId();
        // No sample text may keep a "<": neither a leftover tag nor a comparison is expected in
        // this data.
        EXPECT_FALSE(vo->description().contains('<')) << vo->dbId();
    }
}
