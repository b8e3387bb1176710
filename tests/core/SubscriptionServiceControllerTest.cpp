/*
 * Exercises the subscription client over real HTTP on the local machine, first against a small
 * scripted peer and then against SampleServices. A test fills a ConfigModel, has the client read
 * it through configureService or the start-up event, starts a call and waits for its token. What
 * it then compares is the TokenOutcome, the requests the server recorded and the captured log.
 * Server behaviour is set before a call, because it takes effect when the request arrives. The
 * order matters throughout: addresses and logins must be in the model before the client is
 * configured, and the client must be configured before a call can reach the server. A few tests
 * feed SubscriptionListSerializationFilter directly, without a client.
 */
#include "controllers/SubscriptionServiceController.h"
#include "LogCapture.h"
#include "SampleServices.h"
#include "TokenOutcome.h"
#include "configuration/Context.h"
#include "events/StartUpEvent.h"
#include "model/ConfigModel.h"
#include "model/serialization/SubscriptionListSerializationFilter.h"
#include "platform/EventDispatcher.h"
#include "platform/HttpService.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QTest>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {
// What a request brought to the peer.
struct Received
{
    QString method;
    // Value of x-http-method-override, empty when the header is absent. An update travels as GET
    // with PUT here, so method alone does not tell an update from a plain read.
    QString override;
    QString authorization;
    QString contentType;
    QUrl url;
    QByteArray body;
};

// The subscription service as far as the client needs it: it checks the login and answers
// a subscriber document for creates and updates, a topic list for plain reads.
class SubscriptionPeer
{
public:
    // Both handlers keep a pointer to this object and read its fields at each request, so a test
    // can change the answer between two calls. The flag they pass on tells answer() which of the
    // two addresses was hit.
    SubscriptionPeer()
    {
        server.route("/api/subscribers.xml", [this](const QHttpServerRequest &req) { return answer(req, false); });
        // The path placeholder stands for the subscriber key. Its value is ignored here because
        // tests check the key through the recorded URL, where its escaping is still visible.
        server.route("/api/subscribers/<arg>/topics.xml",
            [this](const QString &, const QHttpServerRequest &req) { return answer(req, true); });
        // Port 0 lets the system choose a free port, so parallel runs do not collide. A return of
        // 0 means that listening failed.
        port = server.listen(QHostAddress::LocalHost, 0);
        if (port == 0)
            ADD_FAILURE() << "the test peer cannot listen"; // the calls would all fail, and prove nothing
    }
    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path); }

    // The steps run in a fixed order: record, check the login, apply the forced failure, then
    // choose a document. A wrong login therefore gives 401 even when failWith asks for another
    // status.
    QHttpServerResponse answer(const QHttpServerRequest &req, bool topicsAddress)
    {
        const bool post = req.method() == QHttpServerRequest::Method::Post;
        // Recorded before any check, so a refused or failed request still counts in the tests that
        // expect a certain number of requests.
        requests.append({post                                     ? "POST"
                : req.method() == QHttpServerRequest::Method::Get ? "GET"
                                                                  : "OTHER",
            QString::fromUtf8(req.value("x-http-method-override")), QString::fromUtf8(req.value("authorization")),
            QString::fromUtf8(req.value("content-type")), req.url(), req.body()});
        if (req.value("authorization") != HttpService::basicAuthorization("alerts", "s3cret"))
            return QHttpServerResponse("text/plain", "no", QHttpServerResponder::StatusCode::Unauthorized);
        if (failWith != QHttpServerResponder::StatusCode::Ok)
            return QHttpServerResponse("text/plain", "broken", failWith);
        // The override header alone marks an update on the topics address, whatever the HTTP
        // method. Without it a GET falls through to the topic list.
        const bool update = topicsAddress && req.value("x-http-method-override") == "PUT";
        if (post || update)
            return QHttpServerResponse(subscriberAnswerType, subscriberAnswer);
        return QHttpServerResponse("application/xml", topicList);
    }

    QHttpServer server;
    // Stays 0 when listening failed.
    quint16 port = 0;
    // Grows over the whole test and is not cleared between calls. Each test starts with an empty
    // list because gtest builds a new fixture for it.
    QList<Received> requests;
    // Ok means no forced failure; any other status replaces the document with a short text.
    QHttpServerResponder::StatusCode failWith = QHttpServerResponder::StatusCode::Ok;
    QByteArray topicList = "<topics><topic><to-param>ECON_1</to-param></topic></topics>";
    QByteArray subscriberAnswerType = "application/xml";
    // The type attribute on id matters to the decoded form: such an element becomes a map of type
    // and value, while one without attributes becomes plain text. The to-param is the key the
    // client hands on.
    QByteArray subscriberAnswer = "<?xml version=\"1.0\"?><subscriber><id type=\"integer\">9</id>"
                                  "<to-param>KEY123</to-param></subscriber>";
};

// An XML text in a form that ignores formatting: elements, attributes and trimmed texts.
QString canonical(const QString &xml)
{
    // An empty element is reported as a start and an end, so "<topics/>" and "<topics></topics>"
    // give the same text. Attribute order is kept, so two documents that differ just in that order
    // compare as different.
    QXmlStreamReader r(xml);
    QString out;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            out += QLatin1Char('<') + r.name().toString();
            for (const QXmlStreamAttribute &a : r.attributes())
                out += QLatin1Char(' ') + a.name().toString() + QStringLiteral("=\"") + a.value().toString()
                    + QLatin1Char('"');
            out += QLatin1Char('>');
        } else if (r.isCharacters() && !r.isWhitespace()) {
            // The reader has already resolved entities, so "R&amp;amp;D" in the source arrives as
            // the plain character. A test that cares about escaping has to look at the raw text as
            // well.
            out += r.text().trimmed().toString();
        } else if (r.isEndElement()) {
            out += QStringLiteral("</") + r.name().toString() + QLatin1Char('>');
        }
    }
    // A parse error also ends the loop above, which leaves the text incomplete. Reporting it here
    // shows the malformed document itself and not just a puzzling mismatch in the caller.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString() << "\n" << xml.toStdString();
    return out;
}

// Builds the expected request body in canonical form. The contact is inserted as ready XML and may
// be empty, which leaves the contact elements out; the topics are plain codes and are escaped
// here.
QString document(const QString &contact, const QStringList &topics)
{
    QString topicElements;
    for (const QString &t : topics)
        topicElements += QStringLiteral("<topic><code>%1</code></topic>").arg(t.toHtmlEscaped());
    // Both values go in with one arg() call, so a place marker inside the contact would not be
    // replaced by the topics.
    return canonical(QStringLiteral("<subscriber>%1<send-notifications type=\"boolean\">true</send-notifications>"
                                    "<topics type=\"array\">%2</topics></subscriber>")
                         .arg(contact, topicElements));
}

// SetUp fills the model but leaves the client unconfigured. A test calls configureService itself
// or sends the event, which lets it change the model first or check what an unconfigured client
// does.
class SubscriptionClient : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto service = [](const QString &type, const QString &link) {
            auto s = QSharedPointer<ServiceVO>::create();
            s->type = type;
            s->link = link;
            s->source = "govdelivery";
            return s;
        };
        auto login = [](const QString &source, const QString &user, const QString &password) {
            auto l = QSharedPointer<LoginVO>::create();
            l->source = source;
            l->username = user;
            l->password = password;
            return l;
        };
        // Appended one by one: an initializer list of these trips a false GCC 12 -O2 warning.
        config.services.emplace();
        config.services->append(service("addSubscription", peer.url("/api/subscribers.xml")));
        config.services->append(service("subscriberTopics", peer.url("/api/subscribers/{hash}/topics.xml")));
        // A second entry of the same type. If the client took the last match instead of the first,
        // calls would go to an address for which the peer has no route.
        config.services->append(service("subscriberTopics", peer.url("/unused/{hash}")));
        // The login wanted here stands second on purpose: the client has to choose by source, not
        // by position. The peer refuses any other pair with 401.
        config.logins = ConfigModel::Logins {login("quorvel", "data", "x"), login("govdelivery", "alerts", "s3cret")};
        config.hasConfig = true;
        // The callback reads the member at the time of each call, so a test can switch the network
        // off after the client is set up.
        client.setNetworkAvailability([this] { return network; });
    }

    // Runs the call to its end and returns what arrived.
    TokenOutcome run(const QSharedPointer<AsyncToken> &token)
    {
        // A null token is a failure of the test here, but not a fatal one: the caller goes on with
        // an empty outcome. Calls that are expected to return no token must therefore be checked
        // directly and not through this method.
        TokenOutcome out;
        EXPECT_TRUE(token);
        if (!token)
            return out;
        // The responders are attached after the call has returned. That works because the client
        // delivers even an immediate failure later, a rule that WithoutConfigurationCallsFailLater
        // holds it to.
        out.watch(token);
        EXPECT_TRUE(out.waitDone());
        return out;
    }

    SubscriptionPeer peer;
    EventDispatcher bus;
    HttpService http;
    ConfigModel config;
    // Declared after bus, http and config because it is built from them. Members are destroyed in
    // reverse order, so the client goes before the objects it works with.
    SubscriptionServiceController client {bus, http, config};
    bool network = true;
};
} // namespace

TEST_F(SubscriptionClient, ConfiguresFromTheConfigurationOnStartUpEvent)
{
    // No direct call to configureService here: the event on the shared bus must be enough to make
    // the client read the model.
    bus.dispatchEvent(StartUpEvent(StartUpEvent::LOAD_SUBSCRIPTION_SERVICE));
    EXPECT_EQ(client.subscribeURL(), peer.url("/api/subscribers.xml"));
    EXPECT_EQ(client.subscriberTopicsURL(), peer.url("/api/subscribers/{hash}/topics.xml")); // the first one
    // Found by its source, since the first login in the model belongs to another one.
    EXPECT_EQ(client.login(), "alerts");

    ConfigModel none; // never read: the client stays without addresses
    SubscriptionServiceController unconfigured(bus, http, none);
    unconfigured.configureService();
    EXPECT_TRUE(unconfigured.subscribeURL().isEmpty());
    EXPECT_TRUE(unconfigured.login().isEmpty());
}

TEST_F(SubscriptionClient, NewEmailSubscriberIsAPostOfTheDocument)
{
    client.configureService();
    LogCapture log;
    // The empty key at the end is what makes this a create: with a key the same call becomes an
    // update on the topics address.
    const TokenOutcome out = run(client.subscribe(
        SubscriptionServiceController::SUBSCRIBE_EMAIL, "ann@example.com", QStringList {"ECON_1", "ECON_2"}, ""));
    ASSERT_FALSE(out.fault) << out.fault->faultString.toStdString();
    // The answer arrives as nested maps, with the root element's name as the outer key.
    EXPECT_EQ(out.result.toMap()["subscriber"].toMap()["to-param"], "KEY123");

    ASSERT_EQ(peer.requests.size(), 1);
    const Received &r = peer.requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.override, "");
    // Computed here with Qt's base64 and not with HttpService::basicAuthorization. The peer
    // compares with that function, so an error in it would go unnoticed if this line used it too.
    EXPECT_EQ(r.authorization, "Basic " + QByteArray("alerts:s3cret").toBase64());
    EXPECT_EQ(r.contentType, "application/xml");
    EXPECT_EQ(canonical(QString::fromUtf8(r.body)), document("<email>ann@example.com</email>", {"ECON_1", "ECON_2"}));
    // An exact count, so a line written twice fails the test as well as a missing one.
    EXPECT_EQ(log.count("manageSubscriptions.url : " + peer.url("/api/subscribers.xml")), 1);
    EXPECT_FALSE(log.contains("ann@example.com"));
    EXPECT_TRUE(log.contains("requestXML")); // the dump, with the address masked
}

TEST_F(SubscriptionClient, KnownPhoneSubscriberIsAGetThatOverridesToPut)
{
    client.configureService();
    LogCapture log;
    // The key contains a blank and a plus sign because both need escaping in a path, and the phone
    // number contains punctuation that the client has to drop.
    const TokenOutcome out = run(client.subscribe(
        SubscriptionServiceController::SUBSCRIBE_PHONE, "(301) 555-0100", QStringList {"ECON_1"}, "a b+c"));
    ASSERT_FALSE(out.fault) << out.fault->faultString.toStdString();
    EXPECT_EQ(out.result.toMap()["subscriber"].toMap()["to-param"], "KEY123");

    ASSERT_EQ(peer.requests.size(), 1);
    const Received &r = peer.requests[0];
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.override, "PUT");
    EXPECT_EQ(r.contentType, "application/xml");
    // The fully encoded form is asked for, since the default form of path() would decode part of
    // the escapes and hide a key that was sent raw.
    EXPECT_EQ(r.url.path(QUrl::FullyEncoded), "/api/subscribers/a%20b%2Bc/topics.xml"); // the key is encoded
    EXPECT_EQ(canonical(QString::fromUtf8(r.body)),
        document("<phone>3015550100</phone><country-code>1</country-code>", {"ECON_1"}));
    EXPECT_EQ(client.phone(), "3015550100");
    EXPECT_EQ(log.count("manageSubscriptions.url : " + peer.url("/api/subscribers/***/topics.xml")), 1);
    // Covers the cleaned phone number and the key both escaped and as given, because masking one
    // spelling of the key would still let the other through.
    for (const char *secret : {"3015550100", "a%20b", "a b+c"})
        EXPECT_FALSE(log.contains(secret)) << secret;
}

TEST_F(SubscriptionClient, DocumentUsesTheRememberedContactAndTopics)
{
    network = false; // the document is built before the network test
    using C = SubscriptionServiceController;
    // With no network the call gives a null token, yet requestXML is filled. No contact was given
    // before, so the document carries none. The client is not configured in this test either,
    // which building the document does not need.
    EXPECT_FALSE(client.subscribe(C::SUBSCRIBE_EMAIL, "", QStringList {"A"}, "key"));
    EXPECT_EQ(canonical(client.requestXML()), document("", {"A"}));

    // A missing topic list means "keep the remembered one", so topic A from the call before
    // appears again.
    client.subscribe(C::SUBSCRIBE_EMAIL, "ann@example.com", std::nullopt, "");
    EXPECT_EQ(canonical(client.requestXML()), document("<email>ann@example.com</email>", {"A"}));
    // An empty list is different from a missing one: it replaces the remembered topics with none.
    // The empty contact, on the other hand, keeps the address given before.
    client.subscribe(C::SUBSCRIBE_EMAIL, "", QStringList {}, "key");
    EXPECT_EQ(canonical(client.requestXML()), document("<email>ann@example.com</email>", {}));
    // Looks at the raw text to show that the topics element is still sent when the list is empty.
    // Either spelling of an empty element is accepted.
    EXPECT_TRUE(client.requestXML().contains("<topics type=\"array\"/>") || client.requestXML().contains("></topics>"));

    // Texts are escaped; a phone kind never carries the e-mail address.
    client.subscribe(C::SUBSCRIBE_PHONE, "", QStringList {"R&D <1>"}, "key");
    EXPECT_EQ(canonical(client.requestXML()), document("", {"R&D <1>"}));
    // The canonical form compares unescaped text, so the escaping itself is checked in the raw
    // document. XML allows a bare closing bracket in text, hence the two accepted forms.
    EXPECT_TRUE(client.requestXML().contains("R&amp;D &lt;1>") || client.requestXML().contains("R&amp;D &lt;1&gt;"));
    // The number replaces the missing phone contact while the topics stay as remembered.
    client.subscribe(C::SUBSCRIBE_PHONE, "301.555.0100", std::nullopt, "key");
    EXPECT_EQ(canonical(client.requestXML()),
        document("<phone>3015550100</phone><country-code>1</country-code>", {"R&D <1>"}));
    EXPECT_TRUE(peer.requests.isEmpty()); // no network: nothing was sent
}

TEST_F(SubscriptionClient, PhoneRule)
{
    // Digits are kept and the rest is dropped, so "+1 301 555 0100" becomes "13015550100" with its
    // leading 1. A text without any digit, such as "none", is stored unchanged, and an empty one
    // stays empty.
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {{"(301) 555-0100", "3015550100"}, {"+1 301 555 0100", "13015550100"}, {"none", "none"}, {"", ""}};
    for (const auto &c : cases) {
        client.setPhone(c.in);
        EXPECT_EQ(client.phone(), c.out) << c.in;
    }
}

TEST_F(SubscriptionClient, OnlyTheFirstHashMarkerIsReplaced)
{
    // Index 1 is the first subscriberTopics entry, the one the client uses. The link must change
    // before configureService, which is when the client reads it.
    config.services->at(1)->link = peer.url("/api/subscribers/{hash}/topics.xml?again={hash}");
    client.configureService();
    // The outcome does not matter here; waiting for it guarantees that the request has reached the
    // peer.
    run(client.listSubscriptions("K9"));
    ASSERT_EQ(peer.requests.size(), 1);
    EXPECT_EQ(peer.requests[0].url.path(), "/api/subscribers/K9/topics.xml");
    // Braces may travel percent-encoded in a query, so the text is decoded before comparing. The
    // second marker must arrive as it stands and not as K9.
    EXPECT_EQ(QUrl::fromPercentEncoding(peer.requests[0].url.query(QUrl::FullyEncoded).toUtf8()), "again={hash}");
}

TEST_F(SubscriptionClient, TopicListIsAPlainGetReadByTheFilter)
{
    client.configureService();
    network = false; // the topic list does not test the network
    // One ordinary topic, one without a code and one with two codes, to fix what the filter does
    // with irregular entries.
    peer.topicList = "<topics><topic><to-param>A</to-param></topic><topic><name>x</name></topic>"
                     "<topic><to-param>C</to-param><to-param>D</to-param></topic></topics>";
    const TokenOutcome out = run(client.listSubscriptions("K9"));
    ASSERT_FALSE(out.fault);
    ASSERT_EQ(peer.requests.size(), 1);
    EXPECT_EQ(peer.requests[0].method, "GET");
    EXPECT_EQ(peer.requests[0].override, "");
    // The plain read keeps the form content type, while calls that carry a document send
    // application/xml.
    EXPECT_EQ(peer.requests[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_TRUE(peer.requests[0].body.isEmpty());
    // The list keeps one entry per topic: a topic without a code gives an empty string, and the
    // first code wins when there are two. The answer above therefore reads as A, empty, C.
    EXPECT_EQ(SubscriptionListSerializationFilter().result(QVariant(), out.result), (QStringList {"A", "", "C"}));
}

TEST_F(SubscriptionClient, EmptyKeyGivesACallOnWhichNothingArrives)
{
    client.configureService();
    // Here the token exists but gets neither a result nor a fault. A caller that waits for an
    // outcome would wait without end, so an empty key has to be handled before relying on one.
    const auto token = client.listSubscriptions("");
    ASSERT_TRUE(token);
    TokenOutcome out;
    out.watch(token);
    // Runs the event loop long enough for a stray request or a late outcome to show up. Without it
    // the checks below would pass simply because nothing had been processed yet.
    QTest::qWait(200);
    EXPECT_FALSE(out.done);
    EXPECT_TRUE(peer.requests.isEmpty());
}

TEST_F(SubscriptionClient, NoNetworkSendsNothing)
{
    client.configureService();
    network = false;
    // No network gives a null token, unlike a missing configuration, which gives a token that
    // fails later. Callers have to test the token before they attach to it.
    EXPECT_FALSE(client.subscribe(SubscriptionServiceController::SUBSCRIBE_EMAIL, "ann@example.com", {}, ""));
    QTest::qWait(50);
    EXPECT_TRUE(peer.requests.isEmpty());
}

TEST_F(SubscriptionClient, FailureWritesTwoLinesAndReachesTheCaller)
{
    client.configureService();
    peer.failWith = QHttpServerResponder::StatusCode::ServiceUnavailable;
    LogCapture log;
    // A key is passed so that the failing request carries it in its address. With an empty key
    // there would be nothing for the masking check below to find.
    const TokenOutcome out = run(client.subscribe(
        SubscriptionServiceController::SUBSCRIBE_EMAIL, "ann@example.com", QStringList {"A"}, "SECRETKEY"));
    ASSERT_TRUE(out.fault);
    EXPECT_EQ(out.fault->statusCode, 503);
    // The separator line must appear once for one failed call.
    EXPECT_EQ(log.count("!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"), 1);
    EXPECT_TRUE(log.contains("***FAULT***"));
    EXPECT_FALSE(log.contains("SECRETKEY"));
    EXPECT_FALSE(log.contains("ann@example.com"));
}

TEST_F(SubscriptionClient, AnUpdateTakesEveryAnswerButAnHtmlPageAndACreateOnlyOneWithAKey)
{
    client.configureService();
    // Decoded form of the peer's default document. The id is a map because its element has an
    // attribute; in the next value it is plain text because the element has none.
    const QVariantMap withKey {{"subscriber",
        QVariantMap {{"id", QVariantMap {{"type", "integer"}, {"value", "9"}}}, {"to-param", "KEY123"}}}};
    const QVariantMap withoutKey {{"subscriber", QVariantMap {{"id", "9"}}}};
    const QVariantMap blankKey {{"subscriber", QVariantMap {{"to-param", "  "}}}};
    const QVariant fails; // invalid: the call fails
    // For an update, a readable document arrives as a map and other text as a string, even when
    // empty or cut off. A create also needs a key that is not blank. An HTML page fails both,
    // whether its content type or its text gives it away: leading blanks and letter case do not
    // hide it. The last case has a document with a key, which shows that the HTTP status outweighs
    // the body.
    const struct
    {
        const char *name;
        QByteArray type;
        QByteArray body;
        QHttpServerResponder::StatusCode status;
        QVariant update;
        QVariant create;
        const char *faultCode; // of the calls that fail
    } cases[] = {
        {"document with a key", "application/xml", peer.subscriberAnswer, QHttpServerResponder::StatusCode::Ok, withKey,
            withKey, ""},
        {"document without a key", "application/xml", "<subscriber><id>9</id></subscriber>",
            QHttpServerResponder::StatusCode::Ok, withoutKey, fails, "Client.CouldNotDecode"},
        {"key of blanks", "application/xml", "<subscriber><to-param>  </to-param></subscriber>",
            QHttpServerResponder::StatusCode::Ok, blankKey, fails, "Client.CouldNotDecode"},
        {"plain text", "text/plain", "Subscriber updated", QHttpServerResponder::StatusCode::Ok,
            QString("Subscriber updated"), fails, "Client.CouldNotDecode"},
        {"empty body", "text/plain", "", QHttpServerResponder::StatusCode::Ok, QString(""), fails,
            "Client.CouldNotDecode"},
        {"cut document", "application/xml", "<subscriber><to-param>KEY", QHttpServerResponder::StatusCode::Ok,
            QString("<subscriber><to-param>KEY"), fails, "Client.CouldNotDecode"},
        {"HTML page", "text/html; charset=utf-8", "<p>Down for maintenance</p>", QHttpServerResponder::StatusCode::Ok,
            fails, fails, "Client.HtmlPage"},
        {"XHTML page", "application/xhtml+xml", "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body/></html>",
            QHttpServerResponder::StatusCode::Ok, fails, fails, "Client.HtmlPage"},
        {"HTML page as text", "text/plain", "\n  <!DOCTYPE html>\n<html><body>Sorry</body></html>",
            QHttpServerResponder::StatusCode::Ok, fails, fails, "Client.HtmlPage"},
        {"HTML page as XML", "application/xml", "<HTML><BODY>Sorry</BODY></HTML>", QHttpServerResponder::StatusCode::Ok,
            fails, fails, "Client.HtmlPage"},
        {"HTTP error", "application/xml", peer.subscriberAnswer, QHttpServerResponder::StatusCode::InternalServerError,
            fails, fails, "Server.Error.Request"},
    };
    // The table holds its own copies of the bodies, so overwriting peer.subscriberAnswer inside
    // the loop does not change the cases that were built from it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        peer.subscriberAnswerType = c.type;
        peer.subscriberAnswer = c.body;
        peer.failWith = c.status;
        for (const QString key : {"", "K9"}) { // a create and an update
            SCOPED_TRACE(key.toStdString());
            const QVariant expected = key.isEmpty() ? c.create : c.update;
            const TokenOutcome out = run(client.subscribe(
                SubscriptionServiceController::SUBSCRIBE_EMAIL, "ann@example.com", QStringList {"A"}, key));
            if (!expected.isValid()) {
                // A fatal check, because the next line reads through the fault. It ends the whole
                // test, so later cases do not run after it fails.
                ASSERT_TRUE(out.fault);
                EXPECT_EQ(out.fault->faultCode, c.faultCode);
                continue;
            }
            EXPECT_FALSE(out.fault) << out.fault->faultString.toStdString();
            // The type is checked apart from the value so that a failure shows at once whether
            // text came in place of a decoded map or the other way round.
            EXPECT_EQ(out.result.typeId(), expected.typeId());
            EXPECT_EQ(out.result, expected);
        }
    }
}

TEST_F(SubscriptionClient, AnAnswerNestedTooDeeplyIsAFailedCall)
{
    client.configureService();
    const int depth = 20000; // within the size of an answer
    // The answer has a usable key at its end, so the nesting is the one reason it can fail. Its
    // size is modest: 20000 levels at 7 bytes each are about 140 kB.
    peer.subscriberAnswer = "<subscriber>" + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth)
        + "<to-param>KEY123</to-param></subscriber>";
    const TokenOutcome out = run(
        client.subscribe(SubscriptionServiceController::SUBSCRIBE_EMAIL, "ann@example.com", QStringList {"A"}, ""));
    ASSERT_TRUE(out.fault);
    EXPECT_EQ(out.fault->faultCode, "Client.CouldNotDecode");

    // The counterpart with 50 levels must still decode, so the limit lies somewhere between the
    // two depths.
    peer.subscriberAnswer = "<subscriber>" + QByteArray("<a>").repeated(50) + QByteArray("</a>").repeated(50)
        + "<to-param>KEY123</to-param></subscriber>";
    const TokenOutcome fine = run(
        client.subscribe(SubscriptionServiceController::SUBSCRIBE_EMAIL, "ann@example.com", QStringList {"A"}, ""));
    ASSERT_FALSE(fine.fault);
    EXPECT_EQ(fine.result.toMap().value("subscriber").toMap().value("to-param"), "KEY123");
}

TEST_F(SubscriptionClient, WithoutConfigurationCallsFailLater)
{
    network = true;
    // The client has no addresses here, since configureService was not called. The call still
    // returns a token, and the failure comes through it.
    const auto token = client.subscribe(SubscriptionServiceController::SUBSCRIBE_EMAIL, "ann@example.com", {}, "");
    const TokenOutcome out = run(token); // the caller attaches its steps after the call returned
    EXPECT_TRUE(out.fault);
    const TokenOutcome list = run(client.listSubscriptions("K9"));
    EXPECT_TRUE(list.fault);
    // The calls fail inside the client, before any request is made.
    EXPECT_TRUE(peer.requests.isEmpty());
}

TEST(SubscriptionListSerializationFilter, ReadsTopicCodes)
{
    const SubscriptionListSerializationFilter filter;
    const auto read = [&](const QVariant &answer) { return filter.result(QVariant(), answer); };
    // Just the topics directly below the root count: the one inside "other" is skipped, and
    // elements beside the code do no harm.
    EXPECT_EQ(read(QString("<r><topic><to-param>1</to-param></topic><topic><to-param>2</to-param></topic>"
                           "<other><topic><to-param>no</to-param></topic></other>"
                           "<topic><id>5</id><to-param>3</to-param></topic></r>")),
        (QStringList {"1", "2", "3"}));
    // A readable answer without topics gives an empty list, and so do values that are not text, as
    // the next two lines show. That is a result and must not be confused with the failures further
    // down.
    EXPECT_EQ(read(QString("<r><subscriber/></r>")), QStringList {});
    EXPECT_EQ(read(QVariant(42)), QStringList {});
    EXPECT_EQ(read(QVariant()), QStringList {});
    QString error;
    // Text that is not well-formed XML gives no list at all, and the reason goes into the optional
    // error argument. Callers can thus tell "no subscriptions" from "unreadable answer".
    EXPECT_FALSE(filter.result(QVariant(), QString("<r><topic>"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(read(QString("not xml")));
}

TEST(SubscriptionBean, ContextBuildsTheClientOnTheSubscriptionEndpoint)
{
    // Uses the wiring that Context sets up instead of a client built by hand. The service list is
    // present but empty, so the event must leave the client without an address.
    Context context;
    ASSERT_TRUE(context.beans().subscriptionServiceController);
    context.beans().configModel->hasConfig = true;
    context.beans().configModel->services = ConfigModel::Services {};
    context.bus().dispatchEvent(StartUpEvent(StartUpEvent::LOAD_SUBSCRIPTION_SERVICE));
    EXPECT_TRUE(context.beans().subscriptionServiceController->subscribeURL().isEmpty());
}

namespace {
// The client on the sample services, as the app runs it.
class SampleSubscriptionClient : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The servers must run before the addresses below are made from baseUrl(). If they do not
        // start, the fatal failure here makes gtest skip the test body.
        ASSERT_NE(services.start(), 0);
        const SampleServices::Credentials credentials = SampleServices::sampleDeploymentCredentials();
        auto add = QSharedPointer<ServiceVO>::create(), topics = QSharedPointer<ServiceVO>::create();
        add->type = "addSubscription";
        add->link = services.baseUrl() + "/api/account/brevanta/subscribers.xml";
        topics->type = "subscriberTopics";
        topics->link = services.baseUrl() + "/api/account/brevanta/subscribers/{hash}/topics.xml";
        auto login = QSharedPointer<LoginVO>::create();
        login->source = "govdelivery";
        login->username = credentials.subscriptionUser;
        login->password = credentials.subscriptionPassword;
        config.services = ConfigModel::Services {add, topics};
        config.logins = ConfigModel::Logins {login};
        config.hasConfig = true;
        client.setNetworkAvailability([] { return true; });
        // Last step, because the client reads the model at this point. Tests on this fixture start
        // with a configured client, unlike those on SubscriptionClient.
        client.configureService();
    }

    // The call's one outcome: a second result or fault fails the test.
    static TokenOutcome finish(const QSharedPointer<AsyncToken> &token)
    {
        TokenOutcome out;
        EXPECT_TRUE(token);
        if (!token)
            return out;
        // Shared with both responders, so the counter stays valid if one of them is called after
        // this method has returned.
        auto outcomes = std::make_shared<int>(0);
        token->addResponder(
            nullptr, [outcomes](const QVariant &, AsyncToken &) { ++*outcomes; },
            [outcomes](const Fault &, AsyncToken &) { ++*outcomes; });
        out.watch(token);
        EXPECT_TRUE(out.waitDone());
        // A second outcome could come shortly after the first, which waitDone() alone would miss.
        // The extra wait gives it time to be counted.
        QTest::qWait(50);
        EXPECT_EQ(*outcomes, 1);
        return out;
    }
    // An empty key creates a subscriber, any other updates the one it names. The contact is always
    // the same address, which the tests look for in the service's records.
    TokenOutcome subscribe(const QStringList &topics, const QString &key)
    {
        return finish(client.subscribe(SubscriptionServiceController::SUBSCRIBE_EMAIL, "ann@example.com", topics, key));
    }
    // A subscriber made without any knob, by its key.
    QString created(const QStringList &topics)
    {
        const TokenOutcome out = subscribe(topics, "");
        EXPECT_FALSE(out.fault) << (out.fault ? out.fault->faultString.toStdString() : "");
        // Gives an empty string when the answer holds no usable key, so callers check the key
        // before going on with it.
        return SubscriptionServiceController::subscriberKeyOf(out.result);
    }

    SampleServices services;
    ConfigModel config;
    EventDispatcher bus;
    HttpService http;
    // Last member, since it is built from the three above; it is also the first to be destroyed.
    SubscriptionServiceController client {bus, http, config};
};
} // namespace

TEST_F(SampleSubscriptionClient, CreateReplaceAndReadBackTopics)
{
    const TokenOutcome made = finish(client.subscribe(
        SubscriptionServiceController::SUBSCRIBE_PHONE, "(301) 555-0100", QStringList {"USQUORVEL_101"}, ""));
    ASSERT_FALSE(made.fault) << made.fault->faultString.toStdString();
    const QString key = made.result.toMap()["subscriber"].toMap()["to-param"].toString();
    ASSERT_FALSE(key.isEmpty());
    // Reads the service's own record, so the check does not depend on what the client reports
    // about itself.
    EXPECT_EQ(services.subscribers().value(key).phone, "3015550100");
    EXPECT_EQ(services.subscribers().value(key).countryCode, "1");

    // The empty contact makes the client reuse the remembered phone. An update replaces the whole
    // topic list: USQUORVEL_101 must be gone when the list is read back.
    finish(client.subscribe(
        SubscriptionServiceController::SUBSCRIBE_PHONE, "", QStringList {"USQUORVEL_102", "USQUORVEL_103"}, key));
    const TokenOutcome listed = finish(client.listSubscriptions(key));
    EXPECT_EQ(SubscriptionListSerializationFilter().result(QVariant(), listed.result),
        (QStringList {"USQUORVEL_102", "USQUORVEL_103"}));
}

TEST_F(SampleSubscriptionClient, OnlyAnAnswerTheAppCanUseIsASuccessfulSubscribe)
{
    using Fault = SampleServices::Fault;
    // Create and update differ in one rule: a create needs a key in the answer, while an update
    // already has one and accepts a document without it, or even plain text. A page or an HTTP
    // error fails both.
    const struct
    {
        const char *name;
        Fault fault;
        bool createSucceeds;
        bool updateSucceeds;
        bool updateHasKey;
    } cases[] = {
        {"the subscriber document", {}, true, true, true},
        {"an HTML page", {.htmlPage = true}, false, false, false},
        {"an XHTML page", {.xhtmlPage = true}, false, false, false},
        {"a server error", {.serverError = true}, false, false, false},
        {"a document without a key", {.noKey = true}, false, true, false},
        {"a key of blanks", {.blankKey = true}, false, true, false},
        {"plain text", {.plainText = true}, false, true, false},
        {"half the document", {.truncated = true}, false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with a working service and proves that a create succeeds before the
        // fault is set. The subscriber is then dropped, so the create under test begins with an
        // empty store.
        services.clearFaults();
        services.forgetSubscribers();
        const QString key = created({"USQUORVEL_101"});
        ASSERT_FALSE(key.isEmpty());
        services.forgetSubscribers();

        services.setFault(SampleServices::Route::Subscription, c.fault);
        const TokenOutcome create = subscribe({"USQUORVEL_102"}, "");
        EXPECT_EQ(!create.fault, c.createSucceeds);
        // A failed call must not leave a partial result beside its fault.
        if (create.fault)
            EXPECT_TRUE(create.result.isNull());
        else
            EXPECT_FALSE(SubscriptionServiceController::subscriberKeyOf(create.result).isEmpty());

        services.clearFaults();
        services.forgetSubscribers();
        // Created before the fault is set again, so the fault affects the update and not the
        // subscriber it needs.
        const QString known = created({"USQUORVEL_101"});
        services.setFault(SampleServices::Route::Subscription, c.fault);
        const TokenOutcome update = subscribe({"USQUORVEL_103"}, known);
        EXPECT_EQ(!update.fault, c.updateSucceeds);
        // The result is null when the update failed, and subscriberKeyOf answers that with an
        // empty key. No separate branch is needed.
        EXPECT_EQ(!SubscriptionServiceController::subscriberKeyOf(update.result).isEmpty(), c.updateHasKey);
        // A page in the service's place never reached the service.
        const bool reached = !c.fault.htmlPage && !c.fault.xhtmlPage && !c.fault.serverError;
        // Faults that merely spoil the answer leave the change stored, so the service holds
        // USQUORVEL_103 even when its answer had no key. The pages and the server error leave
        // USQUORVEL_101 in place.
        EXPECT_EQ(
            services.subscribers().value(known).topics, QStringList {reached ? "USQUORVEL_103" : "USQUORVEL_101"});
    }
}

TEST_F(SampleSubscriptionClient, AnUpdateOfASubscriberTheServiceLostCreatesItAnewWithTheSameDocument)
{
    const QString key = created({"USQUORVEL_101"});
    ASSERT_FALSE(key.isEmpty());
    services.forgetSubscribers(); // as on the service's restart
    // Drops the request of the create above, so the counts below cover just the one update call.
    services.clearRequests();

    services.setFault(SampleServices::Route::Subscription, {.symbolKeys = true}); // the new key differs
    // One call, two requests: the update meets a 404 and the client then creates the subscriber.
    // The caller sees a single result that carries the new key, which it has to store in place of
    // the old one.
    const TokenOutcome out = subscribe({"USQUORVEL_102", "USQUORVEL_104"}, key);
    ASSERT_FALSE(out.fault) << out.fault->faultString.toStdString();
    const QString renewed = SubscriptionServiceController::subscriberKeyOf(out.result);
    EXPECT_FALSE(renewed.isEmpty());
    EXPECT_NE(renewed, key);
    EXPECT_EQ(services.subscribers().value(renewed).topics, (QStringList {"USQUORVEL_102", "USQUORVEL_104"}));
    EXPECT_EQ(services.subscribers().value(renewed).email, "ann@example.com");

    const auto requests = services.requests(SampleServices::Route::Subscription);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].headers.value("x-http-method-override"), "PUT");
    EXPECT_EQ(requests[0].status, 404);
    EXPECT_EQ(requests[1].method, "POST");
    // The create repeats the body of the update byte for byte, so contact and topics survive the
    // loss.
    EXPECT_EQ(requests[1].body, requests[0].body);

    // A create that fails as well is the call's one failure.
    services.forgetSubscribers();
    services.setFault(SampleServices::Route::Subscription, {.noKey = true});
    // The update again finds no subscriber, and the create that follows is answered without a key.
    // The caller gets the fault of that create, and finish() checks that it is the one outcome.
    const TokenOutcome failed = subscribe({"USQUORVEL_102"}, renewed);
    ASSERT_TRUE(failed.fault);
    EXPECT_EQ(failed.fault->faultCode, "Client.CouldNotDecode");
    // Other failures of an update are not retried.
    services.clearRequests();
    services.setFault(SampleServices::Route::Subscription, {.serverError = true});
    EXPECT_TRUE(subscribe({"USQUORVEL_102"}, renewed).fault);
    // Just the 404 leads to a create. After a server error the subscriber may still exist, so a
    // second request here would risk a duplicate.
    EXPECT_EQ(services.requests(SampleServices::Route::Subscription).size(), 1);
}

TEST_F(SampleSubscriptionClient, AnswersDeeperOrLargerThanAnyRealOneFailCleanly)
{
    const QString key = created({"USQUORVEL_101", "USQUORVEL_102"});
    ASSERT_FALSE(key.isEmpty());
    using Fault = SampleServices::Fault;
    const SubscriptionListSerializationFilter reader;
    // There are two separate limits. A very large answer fails in the client with its own fault
    // code, before a result is delivered. A smaller one that is nested too deeply still arrives
    // from the list call, and the filter is the one to refuse it.
    const struct
    {
        const char *name;
        Fault fault;
        const char *faultCode; // empty: the answer arrives, and reads as `readable`
        bool readable;
    } cases[] = {
        {"a real list", {}, "", true},
        {"many topics, still within reason", {.repeat = 2000}, "", true},
        {"nested deeper than any list", {.nestingDepth = 1000}, "", false},
        {"nested deep enough to exhaust the stack", {.nestingDepth = 60000}, "Client.AnswerTooLarge", false},
        {"a hundred thousand topics", {.repeat = 100000}, "Client.AnswerTooLarge", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        services.setFault(SampleServices::Route::Subscription, c.fault);
        const TokenOutcome listed = finish(client.listSubscriptions(key));
        // The same fault is applied to an update, because both calls read their answers from the
        // network and need the limit.
        const TokenOutcome updated = subscribe({"USQUORVEL_101", "USQUORVEL_102"}, key);
        if (*c.faultCode) {
            ASSERT_TRUE(listed.fault);
            EXPECT_EQ(listed.fault->faultCode, c.faultCode);
            ASSERT_TRUE(updated.fault);
            EXPECT_EQ(updated.fault->faultCode, c.faultCode);
            continue;
        }
        ASSERT_FALSE(listed.fault) << listed.fault->faultString.toStdString();
        QString error;
        const auto codes = reader.result(QVariant(), listed.result, &error);
        EXPECT_EQ(codes.has_value(), c.readable) << error.toStdString();
        // An update decodes its answer itself, so deep nesting shows up as a failed call here,
        // while the list call above succeeds and leaves the refusal to the filter.
        EXPECT_EQ(!updated.fault, c.readable);
        if (codes) {
            // A repeat of 0 means the real list with the two topics created above; otherwise the
            // count must match, so 2000 repeated topics give 2000 codes.
            EXPECT_EQ(codes->size(), c.fault.repeat > 0 ? c.fault.repeat : 2);
        }
    }
}

TEST_F(SampleSubscriptionClient, TheKeyIsMaskedInEveryFormTheLogCanShow)
{
    services.setFault(SampleServices::Route::Subscription, {.symbolKeys = true});
    const QString key = created({"USQUORVEL_101"});
    // These three characters may be written raw or escaped in an address. The check makes sure the
    // key really has them, since the masking would prove little with plain letters.
    ASSERT_TRUE(key.contains('+') && key.contains('/') && key.contains('='));
    services.forgetSubscribers(); // every call below fails with the address in its text
    // The expected text has the mask exactly where the key stood and the rest of the address
    // intact, so hiding the whole address would fail too.
    const QString shown
        = "Error transferring " + services.baseUrl() + "/api/account/brevanta/subscribers/***/topics.xml";
    // Sent as the app escapes it, and sent back by a redirect as the service spells it.
    for (const bool redirect : {false, true}) {
        SCOPED_TRACE(redirect ? "redirected" : "direct");
        services.setFault(SampleServices::Route::Subscription, {.redirect = redirect});
        LogCapture log;
        // The key was forgotten by the service, so the call ends in 404 and the fault text quotes
        // the address. In the second pass that address is the one from the redirect, with the key
        // in the service's spelling.
        const TokenOutcome out = finish(client.listSubscriptions(key));
        ASSERT_TRUE(out.fault);
        EXPECT_EQ(out.fault->statusCode, 404);
        QStringList faultLines;
        for (const QString &line : log.lines())
            if (line.startsWith("***FAULT***"))
                faultLines.append(line);
        // A single fault line per call, also when a redirect lay in between.
        ASSERT_EQ(faultLines.size(), 1);
        EXPECT_TRUE(faultLines[0].contains(shown)) << faultLines[0].toStdString();
    }
    // Failed EXPECT checks do not end the test by themselves. The request list is examined just
    // when both passes went well.
    if (HasFailure())
        return;
    const auto requests = services.requests(SampleServices::Route::Subscription);
    ASSERT_GE(requests.size(), 2);
    EXPECT_EQ(requests.last().status, 404);
    // The redirected pass ran last, so its two requests close the list: first the 307, then the
    // 404 at the new address.
    EXPECT_EQ(requests[requests.size() - 2].status, 307); // the redirect was followed
}

TEST(SubscriptionListSerializationFilter, AListNestedBeyondTheLimitFailsWithoutWalkingIt)
{
    const int depth = 100000; // deeper than the stack would take
    // Given to the filter directly, so the client's own limit on answers cannot step in. The
    // filter has to refuse the depth by itself and report it as an unreadable list.
    const QString deep = "<topics><topic><to-param>" + QString("<a>").repeated(depth) + "X"
        + QString("</a>").repeated(depth) + "</to-param></topic></topics>";
    QString error;
    EXPECT_FALSE(SubscriptionListSerializationFilter().result(QVariant(), deep, &error));
    EXPECT_FALSE(error.isEmpty());
    // Within the limit a code's nested text still counts, as before.
    const QString nested = "<topics><topic><to-param>" + QString("<a>").repeated(100) + "X"
        + QString("</a>").repeated(100) + "</to-param></topic></topics>";
    // A code's text is gathered from the elements nested inside it, so the X found 100 levels down
    // is still the topic's code.
    EXPECT_EQ(SubscriptionListSerializationFilter().result(QVariant(), nested), QStringList {"X"});
}
