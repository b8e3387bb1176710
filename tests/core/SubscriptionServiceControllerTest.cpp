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
    SubscriptionPeer()
    {
        server.route("/api/subscribers.xml", [this](const QHttpServerRequest &req) { return answer(req, false); });
        server.route("/api/subscribers/<arg>/topics.xml",
            [this](const QString &, const QHttpServerRequest &req) { return answer(req, true); });
        port = server.listen(QHostAddress::LocalHost, 0);
        if (port == 0)
            ADD_FAILURE() << "the test peer cannot listen"; // the calls would all fail, and prove nothing
    }
    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path); }

    QHttpServerResponse answer(const QHttpServerRequest &req, bool topicsAddress)
    {
        const bool post = req.method() == QHttpServerRequest::Method::Post;
        requests.append({post                                     ? "POST"
                : req.method() == QHttpServerRequest::Method::Get ? "GET"
                                                                  : "OTHER",
            QString::fromUtf8(req.value("x-http-method-override")), QString::fromUtf8(req.value("authorization")),
            QString::fromUtf8(req.value("content-type")), req.url(), req.body()});
        if (req.value("authorization") != HttpService::basicAuthorization("alerts", "s3cret"))
            return QHttpServerResponse("text/plain", "no", QHttpServerResponder::StatusCode::Unauthorized);
        if (failWith != QHttpServerResponder::StatusCode::Ok)
            return QHttpServerResponse("text/plain", "broken", failWith);
        const bool update = topicsAddress && req.value("x-http-method-override") == "PUT";
        if (post || update)
            return QHttpServerResponse(subscriberAnswerType, subscriberAnswer);
        return QHttpServerResponse("application/xml", topicList);
    }

    QHttpServer server;
    quint16 port = 0;
    QList<Received> requests;
    QHttpServerResponder::StatusCode failWith = QHttpServerResponder::StatusCode::Ok;
    QByteArray topicList = "<topics><topic><to-param>ECON_1</to-param></topic></topics>";
    QByteArray subscriberAnswerType = "application/xml";
    QByteArray subscriberAnswer = "<?xml version=\"1.0\"?><subscriber><id type=\"integer\">9</id>"
                                  "<to-param>KEY123</to-param></subscriber>";
};

// An XML text in a form that ignores formatting: elements, attributes and trimmed texts.
QString canonical(const QString &xml)
{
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
            out += r.text().trimmed().toString();
        } else if (r.isEndElement()) {
            out += QStringLiteral("</") + r.name().toString() + QLatin1Char('>');
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString() << "\n" << xml.toStdString();
    return out;
}

QString document(const QString &contact, const QStringList &topics)
{
    QString topicElements;
    for (const QString &t : topics)
        topicElements += QStringLiteral("<topic><code>%1</code></topic>").arg(t.toHtmlEscaped());
    return canonical(QStringLiteral("<subscriber>%1<send-notifications type=\"boolean\">true</send-notifications>"
                                    "<topics type=\"array\">%2</topics></subscriber>")
                         .arg(contact, topicElements));
}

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
        config.services->append(service("subscriberTopics", peer.url("/unused/{hash}")));
        config.logins = ConfigModel::Logins {login("quorvel", "data", "x"), login("govdelivery", "alerts", "s3cret")};
        config.hasConfig = true;
        client.setNetworkAvailability([this] { return network; });
    }

    // Runs the call to its end and returns what arrived.
    TokenOutcome run(const QSharedPointer<AsyncToken> &token)
    {
        TokenOutcome out;
        EXPECT_TRUE(token);
        if (!token)
            return out;
        out.watch(token);
        EXPECT_TRUE(out.waitDone());
        return out;
    }

    SubscriptionPeer peer;
    EventDispatcher bus;
    HttpService http;
    ConfigModel config;
    SubscriptionServiceController client {bus, http, config};
    bool network = true;
};
} // namespace

TEST_F(SubscriptionClient, ConfiguresFromTheConfigurationOnStartUpEvent)
{
    bus.dispatchEvent(StartUpEvent(StartUpEvent::LOAD_SUBSCRIPTION_SERVICE));
    EXPECT_EQ(client.subscribeURL(), peer.url("/api/subscribers.xml"));
    EXPECT_EQ(client.subscriberTopicsURL(), peer.url("/api/subscribers/{hash}/topics.xml")); // the first one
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
    const TokenOutcome out = run(client.subscribe(
        SubscriptionServiceController::SUBSCRIBE_EMAIL, "ann@example.com", QStringList {"ECON_1", "ECON_2"}, ""));
    ASSERT_FALSE(out.fault) << out.fault->faultString.toStdString();
    EXPECT_EQ(out.result.toMap()["subscriber"].toMap()["to-param"], "KEY123");

    ASSERT_EQ(peer.requests.size(), 1);
    const Received &r = peer.requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.override, "");
    EXPECT_EQ(r.authorization, "Basic " + QByteArray("alerts:s3cret").toBase64());
    EXPECT_EQ(r.contentType, "application/xml");
    EXPECT_EQ(canonical(QString::fromUtf8(r.body)), document("<email>ann@example.com</email>", {"ECON_1", "ECON_2"}));
    EXPECT_EQ(log.count("manageSubscriptions.url : " + peer.url("/api/subscribers.xml")), 1);
    EXPECT_FALSE(log.contains("ann@example.com"));
    EXPECT_TRUE(log.contains("requestXML")); // the dump, with the address masked
}

TEST_F(SubscriptionClient, KnownPhoneSubscriberIsAGetThatOverridesToPut)
{
    client.configureService();
    LogCapture log;
    const TokenOutcome out = run(client.subscribe(
        SubscriptionServiceController::SUBSCRIBE_PHONE, "(301) 555-0100", QStringList {"ECON_1"}, "a b+c"));
    ASSERT_FALSE(out.fault) << out.fault->faultString.toStdString();
    EXPECT_EQ(out.result.toMap()["subscriber"].toMap()["to-param"], "KEY123");

    ASSERT_EQ(peer.requests.size(), 1);
    const Received &r = peer.requests[0];
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.override, "PUT");
    EXPECT_EQ(r.contentType, "application/xml");
    EXPECT_EQ(r.url.path(QUrl::FullyEncoded), "/api/subscribers/a%20b%2Bc/topics.xml"); // the key is encoded
    EXPECT_EQ(canonical(QString::fromUtf8(r.body)),
        document("<phone>3015550100</phone><country-code>1</country-code>", {"ECON_1"}));
    EXPECT_EQ(client.phone(), "3015550100");
    EXPECT_EQ(log.count("manageSubscriptions.url : " + peer.url("/api/subscribers/***/topics.xml")), 1);
    for (const char *secret : {"3015550100", "a%20b", "a b+c"})
        EXPECT_FALSE(log.contains(secret)) << secret;
}

TEST_F(SubscriptionClient, DocumentUsesTheRememberedContactAndTopics)
{
    network = false; // the document is built before the network test
    using C = SubscriptionServiceController;
    EXPECT_FALSE(client.subscribe(C::SUBSCRIBE_EMAIL, "", QStringList {"A"}, "key"));
    EXPECT_EQ(canonical(client.requestXML()), document("", {"A"}));

    client.subscribe(C::SUBSCRIBE_EMAIL, "ann@example.com", std::nullopt, "");
    EXPECT_EQ(canonical(client.requestXML()), document("<email>ann@example.com</email>", {"A"}));
    client.subscribe(C::SUBSCRIBE_EMAIL, "", QStringList {}, "key");
    EXPECT_EQ(canonical(client.requestXML()), document("<email>ann@example.com</email>", {}));
    EXPECT_TRUE(client.requestXML().contains("<topics type=\"array\"/>") || client.requestXML().contains("></topics>"));

    // Texts are escaped; a phone kind never carries the e-mail address.
    client.subscribe(C::SUBSCRIBE_PHONE, "", QStringList {"R&D <1>"}, "key");
    EXPECT_EQ(canonical(client.requestXML()), document("", {"R&D <1>"}));
    EXPECT_TRUE(client.requestXML().contains("R&amp;D &lt;1>") || client.requestXML().contains("R&amp;D &lt;1&gt;"));
    client.subscribe(C::SUBSCRIBE_PHONE, "301.555.0100", std::nullopt, "key");
    EXPECT_EQ(canonical(client.requestXML()),
        document("<phone>3015550100</phone><country-code>1</country-code>", {"R&D <1>"}));
    EXPECT_TRUE(peer.requests.isEmpty()); // no network: nothing was sent
}

TEST_F(SubscriptionClient, PhoneRule)
{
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
    config.services->at(1)->link = peer.url("/api/subscribers/{hash}/topics.xml?again={hash}");
    client.configureService();
    run(client.listSubscriptions("K9"));
    ASSERT_EQ(peer.requests.size(), 1);
    EXPECT_EQ(peer.requests[0].url.path(), "/api/subscribers/K9/topics.xml");
    EXPECT_EQ(QUrl::fromPercentEncoding(peer.requests[0].url.query(QUrl::FullyEncoded).toUtf8()), "again={hash}");
}

TEST_F(SubscriptionClient, TopicListIsAPlainGetReadByTheFilter)
{
    client.configureService();
    network = false; // the topic list does not test the network
    peer.topicList = "<topics><topic><to-param>A</to-param></topic><topic><name>x</name></topic>"
                     "<topic><to-param>C</to-param><to-param>D</to-param></topic></topics>";
    const TokenOutcome out = run(client.listSubscriptions("K9"));
    ASSERT_FALSE(out.fault);
    ASSERT_EQ(peer.requests.size(), 1);
    EXPECT_EQ(peer.requests[0].method, "GET");
    EXPECT_EQ(peer.requests[0].override, "");
    EXPECT_EQ(peer.requests[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_TRUE(peer.requests[0].body.isEmpty());
    EXPECT_EQ(SubscriptionListSerializationFilter().result(QVariant(), out.result), (QStringList {"A", "", "C"}));
}

TEST_F(SubscriptionClient, EmptyKeyGivesACallOnWhichNothingArrives)
{
    client.configureService();
    const auto token = client.listSubscriptions("");
    ASSERT_TRUE(token);
    TokenOutcome out;
    out.watch(token);
    QTest::qWait(200);
    EXPECT_FALSE(out.done);
    EXPECT_TRUE(peer.requests.isEmpty());
}

TEST_F(SubscriptionClient, NoNetworkSendsNothing)
{
    client.configureService();
    network = false;
    EXPECT_FALSE(client.subscribe(SubscriptionServiceController::SUBSCRIBE_EMAIL, "ann@example.com", {}, ""));
    QTest::qWait(50);
    EXPECT_TRUE(peer.requests.isEmpty());
}

TEST_F(SubscriptionClient, FailureWritesTwoLinesAndReachesTheCaller)
{
    client.configureService();
    peer.failWith = QHttpServerResponder::StatusCode::NotFound;
    LogCapture log;
    const TokenOutcome out = run(client.subscribe(
        SubscriptionServiceController::SUBSCRIBE_EMAIL, "ann@example.com", QStringList {"A"}, "SECRETKEY"));
    ASSERT_TRUE(out.fault);
    EXPECT_EQ(out.fault->statusCode, 404);
    EXPECT_EQ(log.count("!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"), 1);
    EXPECT_TRUE(log.contains("***FAULT***"));
    EXPECT_FALSE(log.contains("SECRETKEY"));
    EXPECT_FALSE(log.contains("ann@example.com"));
}

TEST_F(SubscriptionClient, EveryAnswerOfTheServiceIsAResultAndOnlyAnHttpErrorFails)
{
    client.configureService();
    const QVariantMap withKey {{"subscriber",
        QVariantMap {{"id", QVariantMap {{"type", "integer"}, {"value", "9"}}}, {"to-param", "KEY123"}}}};
    const QVariantMap withoutKey {{"subscriber", QVariantMap {{"id", "9"}}}};
    const struct
    {
        const char *name;
        QByteArray type;
        QByteArray body;
        QHttpServerResponder::StatusCode status;
        QVariant result; // invalid: the call fails
    } cases[] = {
        {"document with a key", "application/xml", peer.subscriberAnswer, QHttpServerResponder::StatusCode::Ok,
            withKey},
        {"document without a key", "application/xml", "<subscriber><id>9</id></subscriber>",
            QHttpServerResponder::StatusCode::Ok, withoutKey},
        {"plain text", "text/plain", "Subscriber updated", QHttpServerResponder::StatusCode::Ok,
            QString("Subscriber updated")},
        {"empty body", "text/plain", "", QHttpServerResponder::StatusCode::Ok, QString("")},
        {"cut document", "application/xml", "<subscriber><to-param>KEY", QHttpServerResponder::StatusCode::Ok,
            QString("<subscriber><to-param>KEY")},
        {"HTTP error", "application/xml", peer.subscriberAnswer, QHttpServerResponder::StatusCode::InternalServerError,
            QVariant()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        peer.subscriberAnswerType = c.type;
        peer.subscriberAnswer = c.body;
        peer.failWith = c.status;
        for (const QString key : {"", "K9"}) { // a create and an update
            SCOPED_TRACE(key.toStdString());
            const TokenOutcome out = run(client.subscribe(
                SubscriptionServiceController::SUBSCRIBE_EMAIL, "ann@example.com", QStringList {"A"}, key));
            if (!c.result.isValid()) {
                ASSERT_TRUE(out.fault);
                EXPECT_EQ(out.fault->statusCode, 500);
                continue;
            }
            EXPECT_FALSE(out.fault) << out.fault->faultString.toStdString();
            EXPECT_EQ(out.result.typeId(), c.result.typeId());
            EXPECT_EQ(out.result, c.result);
        }
    }
}

TEST_F(SubscriptionClient, AnAnswerNestedTooDeeplyIsAFailedCall)
{
    client.configureService();
    const int depth = 200000;
    peer.subscriberAnswer = "<subscriber>" + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth)
        + "<to-param>KEY123</to-param></subscriber>";
    const TokenOutcome out = run(
        client.subscribe(SubscriptionServiceController::SUBSCRIBE_EMAIL, "ann@example.com", QStringList {"A"}, ""));
    ASSERT_TRUE(out.fault);
    EXPECT_EQ(out.fault->faultCode, "Client.CouldNotDecode");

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
    const auto token = client.subscribe(SubscriptionServiceController::SUBSCRIBE_EMAIL, "ann@example.com", {}, "");
    const TokenOutcome out = run(token); // the caller attaches its steps after the call returned
    EXPECT_TRUE(out.fault);
    const TokenOutcome list = run(client.listSubscriptions("K9"));
    EXPECT_TRUE(list.fault);
    EXPECT_TRUE(peer.requests.isEmpty());
}

TEST(SubscriptionListSerializationFilter, ReadsTopicCodes)
{
    const SubscriptionListSerializationFilter filter;
    const auto read = [&](const QVariant &answer) { return filter.result(QVariant(), answer); };
    EXPECT_EQ(read(QString("<r><topic><to-param>1</to-param></topic><topic><to-param>2</to-param></topic>"
                           "<other><topic><to-param>no</to-param></topic></other>"
                           "<topic><id>5</id><to-param>3</to-param></topic></r>")),
        (QStringList {"1", "2", "3"}));
    EXPECT_EQ(read(QString("<r><subscriber/></r>")), QStringList {});
    EXPECT_EQ(read(QVariant(42)), QStringList {});
    EXPECT_EQ(read(QVariant()), QStringList {});
    QString error;
    EXPECT_FALSE(filter.result(QVariant(), QString("<r><topic>"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(read(QString("not xml")));
}

TEST(SubscriptionBean, ContextBuildsTheClientOnTheSubscriptionEndpoint)
{
    Context context;
    ASSERT_TRUE(context.beans().subscriptionServiceController);
    context.beans().configModel->hasConfig = true;
    context.beans().configModel->services = ConfigModel::Services {};
    context.bus().dispatchEvent(StartUpEvent(StartUpEvent::LOAD_SUBSCRIPTION_SERVICE));
    EXPECT_TRUE(context.beans().subscriptionServiceController->subscribeURL().isEmpty());
}

TEST(SubscriptionWithTheSampleServices, CreateReplaceAndReadBackTopics)
{
    SampleServices services;
    ASSERT_NE(services.start(), 0);
    const SampleServices::Credentials credentials = SampleServices::sampleDeploymentCredentials();
    ConfigModel config;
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

    EventDispatcher bus;
    HttpService http;
    SubscriptionServiceController client(bus, http, config);
    client.setNetworkAvailability([] { return true; });
    client.configureService();

    const auto finish = [](const QSharedPointer<AsyncToken> &token) {
        TokenOutcome out;
        out.watch(token);
        EXPECT_TRUE(out.waitDone());
        EXPECT_FALSE(out.fault) << (out.fault ? out.fault->faultString.toStdString() : "");
        return out;
    };
    const TokenOutcome created = finish(client.subscribe(
        SubscriptionServiceController::SUBSCRIBE_PHONE, "(301) 555-0100", QStringList {"USQUORVEL_101"}, ""));
    const QString key = created.result.toMap()["subscriber"].toMap()["to-param"].toString();
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(services.subscribers().value(key).phone, "3015550100");
    EXPECT_EQ(services.subscribers().value(key).countryCode, "1");

    finish(client.subscribe(
        SubscriptionServiceController::SUBSCRIBE_PHONE, "", QStringList {"USQUORVEL_102", "USQUORVEL_103"}, key));
    const TokenOutcome listed = finish(client.listSubscriptions(key));
    EXPECT_EQ(SubscriptionListSerializationFilter().result(QVariant(), listed.result),
        (QStringList {"USQUORVEL_102", "USQUORVEL_103"}));
}
