/*
 * Tests SampleServices, a local HTTP peer that plays the data feeds, calendars, agency site and
 * subscription service, by sending it real requests. The fixture starts the peer with dates left
 * as the files have them; signedUrl() builds an address the data routes accept, and fetch() sends
 * it and waits for the Answer. Tests then change the peer while it runs (feed form, clock, date
 * shift, faults) and look at the next answer, the request log or the stored subscribers. The clock
 * matters for signing as well as for dates, since a signature is tied to its hour.
 */
#include "SampleServices.h"
#include "SampleDataCopy.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

struct Answer
{
    // Stays 0 when no HTTP status arrived, as after a time-out; error then tells why.
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

class SampleServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Keeps a proxy set up on the machine from getting between the client and the local peer.
        nam.setProxy(QNetworkProxy::NoProxy);
        // A fixed shift of 0 keeps the expected dates independent of the day the tests run.
        peer.setDateShiftMonths(0);
        ASSERT_NE(peer.start(), 0);
    }

    // Builds an address with the id and hash that the data routes ask for. The hash covers the
    // address with its own query but without id and hash, so it has to be computed before they are
    // appended. A path without a query gets "?id=", one such as "/…/history?programCode=MARTS"
    // gets "&id=". A null password selects the peer's signing password; tests pass another to get
    // a wrong signature.
    QString signedUrl(
        const QString &path, const QDateTime &at = QDateTime::currentDateTimeUtc(), const QString &password = {}) const
    {
        const QString address = peer.baseUrl() + path;
        const auto &c = peer.credentials();
        return address + (address.contains(QLatin1Char('?')) ? "&" : "?") + "id=" + c.signingId
            + "&hash=" + SampleServices::signatureHash(password.isNull() ? c.signingPassword : password, at, address);
    }

    // Sends one request and blocks until it has finished. The words "data" and "subscription"
    // select the peer's matching credentials, an empty value sends no Authorization header, and
    // anything else is sent as it stands.
    Answer fetch(const QString &url, QByteArray authorization = "data", const QByteArray &method = "GET",
        const QByteArray &body = {}, const QList<QPair<QByteArray, QByteArray>> &headers = {}, int timeoutMs = 5000)
    {
        const auto &c = peer.credentials();
        if (authorization == "data")
            authorization = "Basic " + (c.dataUser + ":" + c.dataPassword).toUtf8().toBase64();
        else if (authorization == "subscription")
            authorization = "Basic " + (c.subscriptionUser + ":" + c.subscriptionPassword).toUtf8().toBase64();
        QNetworkRequest req {QUrl(url)};
        if (!authorization.isEmpty())
            req.setRawHeader("Authorization", authorization);
        for (const auto &[name, value] : headers)
            req.setRawHeader(name, value);
        // When this runs out the request is aborted and still emits finished, with
        // OperationCanceledError.
        req.setTransferTimeout(timeoutMs);
        QNetworkReply *reply = method == "HEAD" ? nam.head(req) : nam.sendCustomRequest(req, method, body);
        Answer a;
        bool done = false;
        QObject::connect(reply, &QNetworkReply::finished, [&] { done = true; });
        // Waiting runs the event loop, without which the reply makes no progress. The 5 seconds on
        // top let the transfer time-out strike first, so a silent peer ends as an Answer with an
        // error and not as a failed wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, timeoutMs + 5000));
        a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        a.body = reply->readAll();
        a.error = reply->error();
        // The reply must be read before this; it is deleted once control is back in the event
        // loop.
        reply->deleteLater();
        return a;
    }

    // Builds the document for both creating a subscriber and replacing topics. Text is inserted
    // without XML escaping, so arguments must not contain "<" or "&". An empty list gives an empty
    // topics element.
    QByteArray subscriberXml(const QString &email, const QStringList &codes)
    {
        QByteArray xml = "<subscriber><email>" + email.toUtf8()
            + "</email><send-notifications type=\"boolean\">true</send-notifications><topics type=\"array\">";
        for (const QString &code : codes)
            xml += "<topic><code>" + code.toUtf8() + "</code></topic>";
        return xml + "</topics></subscriber>";
    }

    QNetworkAccessManager nam;
    SampleServices peer;
};

} // namespace

TEST_F(SampleServicesTest, ServesAtLeastTwentyIndicatorsWithHistoryCalendarAndMapping)
{
    ASSERT_GE(peer.indicatorIds().size(), 20);
    const Answer feed = fetch(signedUrl("/data.quorvel.gov/indicators"));
    ASSERT_EQ(feed.status, 200);
    const QJsonArray items = QJsonDocument::fromJson(feed.body).array();
    ASSERT_FALSE(items.isEmpty());
    const QJsonObject first = items.first().toObject();
    EXPECT_EQ(first.value("dbId").toString(), "1");
    EXPECT_EQ(first.value("dateTimeReleased").toString(), "2025-06-16 08:30:00"); // files as they stand
    // Addresses inside the data must lead back to the peer, so that a client following them stays
    // on it.
    EXPECT_TRUE(first.value("brPdfUrl").toString().startsWith(peer.baseUrl()));

    const Answer history = fetch(signedUrl("/data.quorvel.gov/history?programCode=RESCON&dbId=4&startYear=2023"));
    ASSERT_EQ(history.status, 200);
    EXPECT_GE(QJsonDocument::fromJson(history.body).object().value("data").toArray().size(), 2000);

    const Answer mapping = fetch(signedUrl("/data.quorvel.gov/mapping"));
    ASSERT_EQ(mapping.status, 200);
    const QJsonArray rows = QJsonDocument::fromJson(mapping.body).array();
    // One mapping row per indicator, no more and no fewer.
    EXPECT_EQ(rows.size(), peer.indicatorIds().size());
    const QString calendarUrl = rows.first().toObject().value("calendarWizUrl").toString();
    ASSERT_TRUE(calendarUrl.startsWith(peer.baseUrl()));

    // Calendars are fetched with neither signature nor Authorization header.
    const Answer calendar = fetch(calendarUrl, "");
    ASSERT_EQ(calendar.status, 200);
    EXPECT_TRUE(calendar.body.contains("BEGIN:VTIMEZONE"));
    // The sample calendars cover three ways to write a start: local time with a zone here, a whole
    // day below, and universal time ending in Z in calendar 7.
    EXPECT_TRUE(calendar.body.contains("DTSTART;TZID=\"Eastern Standard Time\":20250616T083000"));
    EXPECT_TRUE(calendar.body.contains("DTSTART;VALUE=DATE:"));
    EXPECT_TRUE(fetch(peer.baseUrl() + "/calendar/7.ics", "").body.contains("Z\r\n")); // universal-time form
    EXPECT_EQ(fetch(peer.baseUrl() + "/calendar/999.ics", "").status, 404);
}

TEST(SampleServicesDataSet, ServesTheDataFilesOfTheDirectoryItIsGiven)
{
    // A copy of the standard set with one history and one calendar of its own.
    QTemporaryDir dir;
    ASSERT_TRUE(copySampleData(dir.path()));
    const QByteArray history
        = R"({"units":"K","timePeriods":["Jan0000","Jan2025"],"adjusted":["yes"],"geoLevels":["US"],)"
          R"("data":[[0,0,0,0,"1.5"],[0,1,0,0,"1.6"]]})";
    for (const auto &[name, text] : {std::pair {"history/4.json", history},
             {"calendar/1.ics", QByteArray("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n")}}) {
        // The file object ends with each pass, which flushes and closes it before the peer is
        // created. Truncate matters because the copied file may be longer than the new text.
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // Declared after dir, so the peer is gone before the directory is removed.
    SampleServices peer(nullptr, dir.path());
    peer.setDateShiftMonths(0);
    ASSERT_NE(peer.start(), 0);
    QNetworkAccessManager nam;
    nam.setProxy(QNetworkProxy::NoProxy);
    const auto get = [&](const QString &path, bool data) {
        QString url = peer.baseUrl() + path;
        QNetworkRequest req;
        if (data) {
            const auto &c = peer.credentials();
            // The right-hand side is evaluated before the append, so the hash covers the address
            // without id and hash. A plain "&" is enough because the data path used here already
            // has a query.
            url += "&id=" + c.signingId
                + "&hash=" + SampleServices::signatureHash(c.signingPassword, QDateTime::currentDateTimeUtc(), url);
            req.setRawHeader("Authorization", "Basic " + (c.dataUser + ":" + c.dataPassword).toUtf8().toBase64());
        }
        req.setUrl(QUrl(url));
        QNetworkReply *reply = nam.get(req);
        EXPECT_TRUE(QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000));
        reply->deleteLater();
        return reply->readAll();
    };
    const QString historyPath = "/data.quorvel.gov/history?programCode=RESCON&dbId=4&startYear=2023";
    // With a shift of 0 the file has to come back byte for byte, spacing included.
    EXPECT_EQ(get(historyPath, true), history);
    EXPECT_EQ(get("/calendar/1.ics", false), "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    EXPECT_EQ(peer.indicatorIds(), SampleServices().indicatorIds()); // the feeds of the copy

    // Moved by a month; a label of a year that does not exist stays as it is.
    peer.setDateShiftMonths(1);
    EXPECT_EQ(QJsonDocument::fromJson(get(historyPath, true)).object().value("timePeriods"),
        QJsonArray({"Jan0000", "Feb2025"}));
}

TEST_F(SampleServicesTest, FeedFormsCarryTheSameIndicators)
{
    // Lists the dbId values in feed order, so the comparison below also catches a changed order.
    const auto ids = [](const QJsonArray &a) {
        QStringList out;
        for (const auto &v : a)
            out << v.toObject().value("dbId").toString();
        return out;
    };
    const QStringList bare = ids(QJsonDocument::fromJson(fetch(signedUrl("/data.bea.gov/indicators")).body).array());
    peer.setFeedForm(SampleServices::FeedForm::DataObject);
    const QStringList wrapped = ids(
        QJsonDocument::fromJson(fetch(signedUrl("/data.bea.gov/indicators")).body).object().value("data").toArray());
    peer.setFeedForm(SampleServices::FeedForm::Xml);
    const QByteArray xml = fetch(signedUrl("/data.bea.gov/indicators")).body;
    EXPECT_FALSE(bare.isEmpty());
    EXPECT_EQ(bare, wrapped);
    EXPECT_TRUE(xml.contains("<channel>"));
    // The space after "<item" keeps a longer element name such as "<items>" out of the count.
    EXPECT_EQ(xml.count("<item "), bare.size());
    EXPECT_TRUE(xml.contains("<item name=\"Gross Domestic Product\">"));
    EXPECT_TRUE(xml.contains("<pubDate>Thu, 26 Jun 2025 08:30:00 EDT</pubDate>"));
}

TEST_F(SampleServicesTest, ChecksAuthorizationAndSignature)
{
    // One instant for the signatures made at a stated age, so their distances are exact.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    struct Case
    {
        const char *name;
        QString url;
        QByteArray authorization;
        int status;
    };
    // A signature holds for its own hour and the one after: at 10:20 one made at 09:20 passes, one
    // made at 08:20 gets 403. Missing or wrong credentials give 401 even with a good signature. In
    // the history rows dbId 1 belongs to program MARTS of the quorvel source, so asking for it
    // under bea or with program VIP gives 404, while leaving out startYear gives 400.
    const Case cases[] = {
        {"signed now", signedUrl("/data.quorvel.gov/mapping", now), "data", 200},
        {"signed in the previous hour", signedUrl("/data.quorvel.gov/mapping", now.addSecs(-3600)), "data", 200},
        {"signed two hours ago", signedUrl("/data.quorvel.gov/mapping", now.addSecs(-7200)), "data", 403},
        {"wrong signing password", signedUrl("/data.quorvel.gov/mapping", now, "0000"), "data", 403},
        {"unsigned", peer.baseUrl() + "/data.quorvel.gov/mapping", "data", 403},
        {"no authorization", signedUrl("/data.quorvel.gov/mapping"), "", 401},
        {"wrong password", signedUrl("/data.quorvel.gov/mapping"), "Basic " + QByteArray("sample-feed:x").toBase64(),
            401},
        {"history signed with its own keys",
            signedUrl("/data.quorvel.gov/history?programCode=MARTS&dbId=1&startYear=2023"), "data", 200},
        {"history of another source", signedUrl("/data.bea.gov/history?programCode=MARTS&dbId=1&startYear=2023"),
            "data", 404},
        {"history with a wrong program", signedUrl("/data.quorvel.gov/history?programCode=VIP&dbId=1&startYear=2023"),
            "data", 404},
        {"history without a year", signedUrl("/data.quorvel.gov/history?programCode=MARTS&dbId=1"), "data", 400},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fetch(c.url, c.authorization).status, c.status) << c.name;

    // the peer's own clock decides the hour
    peer.setClock([now] { return now.addSecs(3 * 3600); });
    EXPECT_EQ(fetch(signedUrl("/data.quorvel.gov/mapping", now)).status, 403);
}

TEST_F(SampleServicesTest, FaultKnobs)
{
    const QString url = signedUrl("/data.quorvel.gov/mapping");
    // The undisturbed answer, which later steps compare with. It is also entry 0 of the request
    // log checked at the end.
    const QByteArray good = fetch(url).body;

    // The fault applies to one answer and then wears off by itself; the ones below set no count
    // and stay until replaced.
    peer.setFault(SampleServices::Route::Mapping, {.serverError = true, .remaining = 1});
    EXPECT_EQ(fetch(url).status, 500);
    EXPECT_EQ(fetch(url).status, 200); // only once

    peer.setFault(SampleServices::Route::Mapping, {.truncated = true});
    const Answer truncated = fetch(url);
    EXPECT_EQ(truncated.status, 200);
    // Half by integer division: of 1001 bytes the first 500 arrive. The status stays 200, so a
    // client can notice the cut only from the body.
    EXPECT_EQ(truncated.body, good.left(good.size() / 2));

    peer.setFault(SampleServices::Route::Mapping, {.malformed = true});
    QJsonParseError error;
    QJsonDocument::fromJson(fetch(url).body, &error);
    EXPECT_NE(error.error, QJsonParseError::NoError);

    peer.setFault(SampleServices::Route::Mapping, {.htmlPage = true});
    const Answer page = fetch(url);
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.startsWith("<!DOCTYPE html>"));

    // the same page as well-formed XHTML, which an XML reader reads to its end
    peer.setFault(SampleServices::Route::Mapping, {.xhtmlPage = true});
    const Answer xhtml = fetch(url);
    EXPECT_EQ(xhtml.status, 200);
    QXmlStreamReader xml(xhtml.body);
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QLatin1String("html"));
    // Stops at the closing html tag; the loop after it reads on, so that an error behind the root
    // element would show too.
    xml.skipCurrentElement();
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    // Setting a fault replaces the previous one as a whole, which is why the body is the good one
    // again and not the XHTML page.
    peer.setFault(SampleServices::Route::Mapping, {.delayMs = 300});
    const Answer delayed = fetch(url);
    EXPECT_EQ(delayed.status, 200);
    EXPECT_EQ(delayed.body, good);

    peer.setFault(SampleServices::Route::Mapping, {.neverAnswer = true});
    // The short time-out of 300 ms keeps the test quick, as no answer will ever end this request.
    const Answer silent = fetch(url, "data", "GET", {}, {}, 300);
    EXPECT_EQ(silent.error, QNetworkReply::OperationCanceledError); // the client's time-out

    // a delayed answer whose client gave up meanwhile is dropped quietly
    peer.setFault(SampleServices::Route::Mapping, {.delayMs = 600});
    fetch(url, "data", "GET", {}, {}, 200);
    // The client gives up after 200 ms and the answer is due at 600. Waiting 700 more, to about
    // 900, lets that moment pass while the peer is still running and can be checked.
    QTest::qWait(700);

    peer.clearFaults();
    EXPECT_EQ(fetch(url).body, good);
    const auto log = peer.requests(SampleServices::Route::Mapping);
    // Eleven requests in order: the good one, 500, its recovery, truncated, malformed, HTML,
    // XHTML, delayed, silent, abandoned, good again. A request added above moves the indexes used
    // below; the silent one is entry 8.
    ASSERT_EQ(log.size(), 11);
    EXPECT_EQ(log[1].status, 500);
    EXPECT_EQ(log[8].status, 0); // never answered
    EXPECT_EQ(log[0].method, "GET");
    // The log holds header names in lower case, whatever spelling the client sent.
    EXPECT_TRUE(log[0].headers.value("authorization").startsWith("Basic "));
}

TEST(SampleServicesFaults, TheCommandLineFormReadsEveryKnob)
{
    using Route = SampleServices::Route;
    struct Case
    {
        const char *text;
        // No value means that the text must be refused.
        std::optional<Route> route;
        // Fields not named in a row keep their defaults, so the row also states which knobs must
        // stay untouched.
        SampleServices::Fault fault;
    };
    // The form is route=knob, with further knobs after commas and a number after a colon:
    // "history=truncated,times:2" sets truncated and remaining = 2 on the History route. Refused
    // are a subscription knob on another route (feed=nokey), a number that is no number or is
    // negative, an unknown knob or route, an empty knob list and a text without "=".
    const Case cases[] = {
        {"feed=malformed", Route::Feed, {.malformed = true}},
        {"calendar=html", Route::Calendar, {.htmlPage = true}},
        {"feed=xhtml", Route::Feed, {.xhtmlPage = true}},
        {"mapping=500", Route::Mapping, {.serverError = true}},
        {"history=truncated,times:2", Route::History, {.truncated = true, .remaining = 2}},
        {"site=never", Route::AgencySite, {.neverAnswer = true}},
        {"subscription=delay:1500", Route::Subscription, {.delayMs = 1500}},
        {"subscription=nokey,blankkey,text", Route::Subscription, {.noKey = true, .blankKey = true, .plainText = true}},
        {"subscription=deep:300,repeat:7", Route::Subscription, {.nestingDepth = 300, .repeat = 7}},
        {"subscription=symbolkeys,redirect", Route::Subscription, {.symbolKeys = true, .redirect = true}},
        {"feed=nokey", std::nullopt, {}},
        {"subscription=deep:many", std::nullopt, {}},
        {"feed=slow", std::nullopt, {}},
        {"feed=delay:-3", std::nullopt, {}},
        {"feed=", std::nullopt, {}},
        {"weather=500", std::nullopt, {}},
        {"malformed", std::nullopt, {}},
    };
    for (const Case &c : cases) {
        QString error;
        const auto parsed = SampleServices::parseFault(QString::fromLatin1(c.text), error);
        // Ends the test on a mismatch, because the code below dereferences both the result and the
        // expected route.
        ASSERT_EQ(parsed.has_value(), c.route.has_value()) << c.text;
        // The error text is filled exactly when the form is refused.
        EXPECT_EQ(error.isEmpty(), c.route.has_value()) << c.text;
        if (!parsed)
            continue;
        // Compared field by field, so a failure names the knob. A new field in Fault needs its own
        // line here, or a wrong value goes unnoticed.
        const SampleServices::Fault &f = parsed->second;
        EXPECT_EQ(parsed->first, *c.route) << c.text;
        EXPECT_EQ(f.delayMs, c.fault.delayMs) << c.text;
        EXPECT_EQ(f.neverAnswer, c.fault.neverAnswer) << c.text;
        EXPECT_EQ(f.serverError, c.fault.serverError) << c.text;
        EXPECT_EQ(f.truncated, c.fault.truncated) << c.text;
        EXPECT_EQ(f.malformed, c.fault.malformed) << c.text;
        EXPECT_EQ(f.htmlPage, c.fault.htmlPage) << c.text;
        EXPECT_EQ(f.xhtmlPage, c.fault.xhtmlPage) << c.text;
        EXPECT_EQ(f.remaining, c.fault.remaining) << c.text;
        EXPECT_EQ(f.noKey, c.fault.noKey) << c.text;
        EXPECT_EQ(f.blankKey, c.fault.blankKey) << c.text;
        EXPECT_EQ(f.plainText, c.fault.plainText) << c.text;
        EXPECT_EQ(f.nestingDepth, c.fault.nestingDepth) << c.text;
        EXPECT_EQ(f.repeat, c.fault.repeat) << c.text;
        EXPECT_EQ(f.symbolKeys, c.fault.symbolKeys) << c.text;
        EXPECT_EQ(f.redirect, c.fault.redirect) << c.text;
    }
}

TEST_F(SampleServicesTest, SubscriptionService)
{
    const QString add = peer.baseUrl() + "/api/account/brevanta/subscribers.xml";
    const auto topicsUrl = [this](const QString &key) {
        return peer.baseUrl() + "/api/account/brevanta/subscribers/" + key + "/topics.xml";
    };
    const QList<QPair<QByteArray, QByteArray>> xmlType = {{"Content-Type", "application/xml"}};

    // Three refusals with different causes: no credentials (401), an unknown topic code (422) and
    // XML that breaks off (400).
    EXPECT_EQ(fetch(add, "", "POST", subscriberXml("a@b.example", {}), xmlType).status, 401);
    EXPECT_EQ(fetch(add, "subscription", "POST", subscriberXml("a@b.example", {"NOPE"}), xmlType).status, 422);
    EXPECT_EQ(fetch(add, "subscription", "POST", "<subscriber><email>", xmlType).status, 400);

    const Answer created = fetch(add, "subscription", "POST", subscriberXml("a@b.example", {"USQUORVEL_101"}), xmlType);
    ASSERT_EQ(created.status, 200);
    // Relies on the refused requests having stored nobody; with a second subscriber the first key
    // could be another one.
    const QString key = peer.subscribers().firstKey();
    EXPECT_TRUE(created.body.contains("<to-param>" + key.toUtf8() + "</to-param>"));

    // The replacement travels as a GET with a body, and the X-HTTP-Method-Override header turns it
    // into a PUT. The new list takes the place of the old one: USQUORVEL_101 from the creation is
    // gone afterwards.
    const Answer replaced
        = fetch(topicsUrl(key), "subscription", "GET", subscriberXml("a@b.example", {"USQUORVEL_102", "USQUORVEL_104"}),
            {{"Content-Type", "application/xml"}, {"X-HTTP-Method-Override", "PUT"}});
    ASSERT_EQ(replaced.status, 200);
    EXPECT_EQ(peer.subscribers().value(key).topics, QStringList({"USQUORVEL_102", "USQUORVEL_104"}));

    // The same address without the override header only reads the list.
    const Answer listed = fetch(topicsUrl(key), "subscription");
    EXPECT_EQ(listed.status, 200);
    EXPECT_TRUE(listed.body.contains("<topic><code>USQUORVEL_102</code><to-param>USQUORVEL_102</to-param></topic>"));
    EXPECT_EQ(fetch(topicsUrl("unknown"), "subscription").status, 404);

    // Keys holding characters that an address escapes, "/" among them.
    peer.setFault(SampleServices::Route::Subscription, {.symbolKeys = true});
    ASSERT_EQ(fetch(add, "subscription", "POST", subscriberXml("c@d.example", {"USQUORVEL_101"}), xmlType).status, 200);
    QString symbolKey;
    // Two subscribers are stored by now, so the new key is picked out by its "/".
    for (const QString &k : peer.subscribers().keys())
        if (k.contains('/'))
            symbolKey = k;
    ASSERT_TRUE(symbolKey.contains('+') && symbolKey.endsWith("=="));
    // Escapes "/" as %2F, "+" as %2B and "=" as %3D; a bare "/" would split the key into two path
    // segments.
    const QString escaped = QString::fromLatin1(QUrl::toPercentEncoding(symbolKey));
    EXPECT_EQ(fetch(topicsUrl(escaped), "subscription").status, 200);
    // The key must match as a whole: the escaped slash and "more" belong to the key and make it an
    // unknown one.
    EXPECT_EQ(fetch(topicsUrl(escaped + "%2Fmore"), "subscription").status, 404);
    peer.forgetSubscribers(); // as on a restart
    EXPECT_EQ(fetch(topicsUrl(key), "subscription").status, 404);
}

TEST_F(SampleServicesTest, SubscriptionKnobsShapeTheAnswersAndAPageInTheServicesPlaceChangesNothing)
{
    const QString add = peer.baseUrl() + "/api/account/brevanta/subscribers.xml";
    const QList<QPair<QByteArray, QByteArray>> xmlType = {{"Content-Type", "application/xml"}};
    const QByteArray document = subscriberXml("a@b.example", {"USQUORVEL_101"});
    using Fault = SampleServices::Fault;
    const struct
    {
        const char *name;
        Fault fault;
        const char *contains; // in the create's answer
        // Text that must not appear in the answer; when empty, nothing is checked.
        const char *lacks;
        // Whether the subscriber is kept. Knobs that only reshape the answer still store it, even
        // when the client gets no usable key; an HTML page or a 500 in place of the service stores
        // nothing.
        bool stored;
    } cases[] = {
        {"no knob", {}, "<to-param>", "<topics", true},
        {"nokey", {.noKey = true}, "<subscriber>", "<to-param>", true},
        {"blankkey", {.blankKey = true}, "<to-param>   </to-param>", "", true},
        {"text", {.plainText = true}, "Subscriber updated", "<", true},
        {"repeat", {.repeat = 3}, "<topics type=\"array\"><topic><code>USQUORVEL_101</code>", "", true},
        {"deep", {.nestingDepth = 3}, "<detail><detail><detail/></detail></detail>", "", true},
        {"html", {.htmlPage = true}, "<!DOCTYPE html>", "<to-param>", false},
        {"500", {.serverError = true}, "500", "<to-param>", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty store, so the size below is 0 or 1 for this case alone.
        peer.forgetSubscribers();
        peer.setFault(SampleServices::Route::Subscription, c.fault);
        const Answer created = fetch(add, "subscription", "POST", document, xmlType);
        EXPECT_TRUE(created.body.contains(c.contains)) << created.body.toStdString();
        // An empty text is contained in every body, so the check would fail without this
        // condition.
        if (*c.lacks) {
            EXPECT_FALSE(created.body.contains(c.lacks)) << created.body.toStdString();
        }
        EXPECT_EQ(peer.subscribers().size(), c.stored ? 1 : 0);
    }

    // The topic list: n topics, or one nested that deep; a redirect to the service's own spelling.
    peer.clearFaults();
    ASSERT_EQ(fetch(add, "subscription", "POST", document, xmlType).status, 200);
    const QString key = peer.subscribers().firstKey();
    const QString topics = peer.baseUrl() + "/api/account/brevanta/subscribers/" + key + "/topics.xml";
    peer.setFault(SampleServices::Route::Subscription, {.repeat = 4});
    // One topic is stored; the knob lists it four times.
    EXPECT_EQ(fetch(topics, "subscription").body.count("<topic>"), 4);
    peer.setFault(SampleServices::Route::Subscription, {.nestingDepth = 2});
    // Depth 2 gives one detail element inside another, placed before the text of the key element.
    EXPECT_TRUE(fetch(topics, "subscription").body.contains("<to-param><detail><detail/></detail>USQUORVEL_101"));
    peer.setFault(SampleServices::Route::Subscription, {.redirect = true});
    peer.clearRequests();
    // An address with the plus sign escaped as %2B, which the peer answers with a redirect to the
    // same path with a bare "+".
    const QString spelled = peer.baseUrl() + "/api/account/brevanta/subscribers/" + key.left(4) + "%2B/topics.xml";
    QNetworkRequest req {QUrl(spelled)};
    // Without this the client would follow the redirect, and the 307 and its Location header could
    // not be seen.
    nam.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = nam.get(req);
    ASSERT_TRUE(QTest::qWaitFor([reply] { return reply->isFinished(); }));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 307);
    EXPECT_EQ(reply->rawHeader("Location"),
        (peer.baseUrl() + "/api/account/brevanta/subscribers/" + key.left(4) + "+/topics.xml").toUtf8());
    reply->deleteLater();
}

TEST_F(SampleServicesTest, AgencySiteAnswersTheProbe)
{
    // The agency site needs neither credentials nor signature, and has to answer HEAD as well as
    // GET.
    EXPECT_EQ(fetch(peer.baseUrl() + "/", "").status, 200);
    EXPECT_EQ(fetch(peer.baseUrl() + "/", "", "HEAD").status, 200);
    EXPECT_TRUE(fetch(peer.baseUrl() + "/econ/currentdata/?programCode=MARTS", "").body.contains("MARTS"));
}

TEST_F(SampleServicesTest, DatesMoveToTheLatestReleaseBeforeNow)
{
    // Retail sales (monthly) come out on the 16th at 8:30 in the agency's zone, GDP (quarterly) on the 26th.
    const QDateTime now(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC);
    peer.setClock([now] { return now; });
    // No fixed shift: the peer works out the move from its clock, instead of the 0 set by the
    // fixture.
    peer.setDateShiftMonths(std::nullopt);
    // Maps dbId to release time and period in one string. The address is signed with the same now
    // that the peer's clock returns; a signature from the real time would be refused.
    const auto released = [&](const QString &source) {
        QMap<QString, QString> out;
        const auto items = QJsonDocument::fromJson(fetch(signedUrl("/data." + source + ".gov/indicators", now)).body);
        for (const auto &v : items.array())
            out.insert(v.toObject().value("dbId").toString(),
                v.toObject().value("dateTimeReleased").toString() + " " + v.toObject().value("statPeriod").toString());
        return out;
    };
    // The file has 16 June 2025; nine months on is 16 March 2026, four days before now. The period
    // moves along to 02/2026.
    EXPECT_EQ(released("quorvel").value("1"), "2026-03-16 08:30:00 02/2026");
    // Quarterly data move in steps of three months: from 26 June 2025 two steps lead to 26
    // December, and a third would reach 26 March 2026, which is after now.
    EXPECT_EQ(released("bea").value("30"), "2025-12-26 08:30:00 Q3/2025");
    // The calendar also reaches past now, with the next monthly release on 16 April.
    EXPECT_TRUE(fetch(peer.baseUrl() + "/calendar/1.ics", "")
                    .body.contains("DTSTART;TZID=\"Eastern Standard Time\":20260416T083000"));
    const QByteArray history
        = fetch(signedUrl("/data.quorvel.gov/history?programCode=MARTS&dbId=1&startYear=2024", now)).body;
    // The closing bracket in the searched text is what ties Feb2026 to the end of the list.
    EXPECT_TRUE(history.contains("\"Feb2026\"]")); // the last period is the one released
}
