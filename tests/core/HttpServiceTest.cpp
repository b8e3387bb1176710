/*
 * Exercises HttpService against a real HTTP server that runs in the test process on the loopback
 * interface. Each test starts its own Peer, fills an HttpRequest with one of its addresses and
 * calls send(), which hands back a token. A TokenOutcome watches that token and keeps the result
 * or the fault, and waitDone() holds the test until one of them has come. Client and server live
 * on the same thread, so nothing is answered until the test waits; what a test does between send()
 * and the wait therefore comes before the answer.
 */
#include "platform/HttpService.h"
#include "TokenOutcome.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {
// A small loopback peer: /ok answers text, /fail answers 500 with a body, /slow never answers in time.
class Peer
{
public:
    Peer()
    {
        // Echoes the Authorization header, so that the body proves the header reached the peer.
        server.route("/ok", [](const QHttpServerRequest &req) {
            return QHttpServerResponse(QByteArray("hello ") + req.value("authorization"));
        });
        server.route("/fail", [] {
            return QHttpServerResponse("text/plain", "broken", QHttpServerResponder::StatusCode::InternalServerError);
        });
        // qWait keeps the event loop turning, so the client's own time-out can still fire on this
        // thread during the 1500 ms.
        server.route("/slow", [] {
            QTest::qWait(1500);
            return QHttpServerResponse("late");
        });
        // Sends a byte every 200 ms of a body it never finishes: the call must still end at its time-out.
        server.route("/trickle", [this](const QHttpServerRequest &, QHttpServerResponder &&responder) {
            // The responder can only be moved, so a shared pointer holds it; the timer's lambda
            // keeps it alive, and the timer goes with the server that owns it.
            auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
            held->writeStatusLine();
            held->writeHeader("Content-Type", "text/plain");
            // At one byte per 200 ms these 1000 bytes would take 200 seconds, far longer than the
            // time-outs tested. The announced length also exceeds the 500 byte limit of a later
            // test.
            held->writeHeader("Content-Length", "1000");
            auto *tick = new QTimer(&server);
            QObject::connect(tick, &QTimer::timeout, tick, [held] { held->writeBody("x"); });
            tick->start(200);
        });
        // 300,000 bytes of text.
        server.route("/big", [] { return QHttpServerResponse("text/plain", QByteArray(300000, 'x')); });
        // An answer of the given type and body.
        server.route("/page", [](const QHttpServerRequest &req) {
            const QUrlQuery q(req.url());
            return QHttpServerResponse(q.queryItemValue("type", QUrl::FullyDecoded).toUtf8(),
                q.queryItemValue("body", QUrl::FullyDecoded).toUtf8());
        });
        // Port 0 lets the system pick a free port, so runs side by side do not collide. url()
        // depends on the port stored here.
        port = server.listen(QHostAddress::LocalHost, 0);
        if (port == 0)
            ADD_FAILURE() << "the test peer cannot listen"; // the calls would all fail, and prove nothing
    }
    QUrl url(const QString &path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)); }
    QHttpServer server;
    quint16 port = 0;
};

} // namespace

TEST(HttpService, DeliversResultWithHeadersAndContext)
{
    Peer peer;
    HttpService http;
    HttpRequest req;
    req.url = peer.url("/ok");
    req.headers.append({"Authorization", HttpService::basicAuthorization("u", "p")});
    auto token = http.send(req);
    token->context.insert("source", "quorvel");
    TokenOutcome out;
    out.watch(token);
    ASSERT_TRUE(out.waitDone());
    // "dTpw" is the Base64 form of "u:p".
    EXPECT_EQ(out.result.toString(), "hello Basic dTpw");
    EXPECT_EQ(token->context.value("source"), "quorvel");
    EXPECT_EQ(http.pendingCount(), 0);
}

TEST(HttpService, ErrorStatusIsAFaultWithItsBody)
{
    Peer peer;
    HttpService http;
    HttpRequest req;
    req.url = peer.url("/fail");
    TokenOutcome out;
    out.watch(http.send(req));
    ASSERT_TRUE(out.waitDone());
    ASSERT_TRUE(out.fault);
    EXPECT_EQ(out.fault->statusCode, 500);
    EXPECT_EQ(out.fault->body, "broken");
    EXPECT_FALSE(out.fault->timedOut);
}

TEST(HttpService, TimeOutIsAFaultCountedFromTheStartOfTheCall)
{
    // A peer that never answers, and one that sends a byte now and then and never finishes.
    for (const char *path : {"/slow", "/trickle"}) {
        Peer peer;
        HttpService http;
        HttpRequest req;
        req.url = peer.url(path);
        // One second is shorter than the 1500 ms of /slow. /trickle has sent only a few bytes by
        // then, and a time-out that began anew with each byte would never fire.
        req.timeoutSeconds = 1;
        TokenOutcome out;
        out.watch(http.send(req));
        ASSERT_TRUE(out.waitDone()) << path;
        ASSERT_TRUE(out.fault) << path;
        EXPECT_TRUE(out.fault->timedOut) << path;
        EXPECT_EQ(out.fault->faultCode, "Client.Timeout") << path;
        EXPECT_EQ(http.pendingCount(), 0) << path;
    }
}

TEST(HttpService, CancelledCallDeliversNothing)
{
    Peer peer;
    HttpService http;
    HttpRequest req;
    req.url = peer.url("/ok");
    auto token = http.send(req);
    TokenOutcome out;
    out.watch(token);
    // The event loop has not run since send(), so the cancel comes before any answer. The 300 ms
    // that follow give a loopback answer ample time to show up if the cancel had no effect.
    http.cancel(token->messageId());
    QTest::qWait(300);
    EXPECT_FALSE(out.done);
    EXPECT_FALSE(http.isPending(token->messageId()));
}

TEST(HttpService, GuardedResponderOfADeadCallerIsSkipped)
{
    Peer peer;
    HttpService http;
    HttpRequest req;
    req.url = peer.url("/ok");
    auto token = http.send(req);
    bool called = false;
    {
        // The caller dies at the end of this block, before the event loop can deliver the answer.
        // The second watcher below has no such guard and shows that the call itself still
        // completes.
        QObject caller;
        token->addResponder(&caller, [&](const QVariant &, AsyncToken &) { called = true; });
    }
    TokenOutcome out;
    out.watch(token);
    ASSERT_TRUE(out.waitDone());
    ASSERT_FALSE(out.fault) << "the call has to succeed for the skip to count";
    EXPECT_FALSE(called);
}

TEST(HttpService, AnAnswerBeyondTheLimitOfItsCallIsAFailedCall)
{
    Peer peer;
    HttpService http;
    const struct
    {
        const char *path;
        qint64 limit;
        bool fails;
    } cases[] = {
        {"/big", 0, false}, // calls without a limit take any answer, as before
        {"/big", 300000, false}, {"/big", 299999, true},
        {"/trickle", 500, true}, // its length tells at once: no waiting for the body
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.limit));
        HttpRequest req;
        req.url = peer.url(c.path);
        req.maxAnswerBytes = c.limit;
        TokenOutcome out;
        out.watch(http.send(req));
        ASSERT_TRUE(out.waitDone());
        ASSERT_EQ(bool(out.fault), c.fails);
        if (c.fails) {
            EXPECT_EQ(out.fault->faultCode, "Client.AnswerTooLarge");
            EXPECT_FALSE(out.fault->timedOut);
        } else {
            EXPECT_EQ(out.result.toString().size(), 300000);
        }
        EXPECT_EQ(http.pendingCount(), 0);
    }
}

TEST(HttpService, AnHtmlPageFailsTheCallsThatRefuseIt)
{
    Peer peer;
    HttpService http;
    const struct
    {
        const char *type;
        const char *body;
        // True where the type or the start of the body marks a page. The first row is a page by
        // its type alone, although its body is plain text; the third by its body alone, past
        // leading blanks and in mixed case. XML with another root element is none.
        bool page;
    } cases[] = {
        {"text/html; charset=utf-8", "Down for maintenance", true},
        {"Application/XHTML+XML", "<html xmlns=\"http://www.w3.org/1999/xhtml\"/>", true},
        {"text/plain", "  \n<!doctype HTML><p>Sorry</p>", true},
        {"application/xml", "\xEF\xBB\xBF<html><body/></html>", true},
        {"application/xml", "<subscriber><to-param>K</to-param></subscriber>", false},
        {"text/plain", "Subscriber updated", false},
        {"text/plain", "", false},
    };
    for (const auto &c : cases) {
        // Each answer is fetched twice, since a page is an ordinary result unless the request
        // refuses it.
        for (const bool refused : {false, true}) {
            SCOPED_TRACE(std::string(c.type) + " " + c.body + (refused ? " refused" : ""));
            HttpRequest req;
            QUrl url = peer.url("/page");
            QUrlQuery query;
            // Type and body are percent-encoded so that characters such as "=" in the markup
            // cannot be taken for query syntax; the peer decodes them fully before it answers.
            query.addQueryItem("type", QString::fromUtf8(QUrl::toPercentEncoding(c.type)));
            query.addQueryItem("body", QString::fromUtf8(QUrl::toPercentEncoding(QString::fromUtf8(c.body))));
            url.setQuery(query);
            req.url = url;
            req.htmlPageFails = refused;
            TokenOutcome out;
            out.watch(http.send(req));
            ASSERT_TRUE(out.waitDone());
            ASSERT_EQ(bool(out.fault), refused && c.page);
            if (out.fault)
                EXPECT_EQ(out.fault->faultCode, "Client.HtmlPage");
            else
                EXPECT_EQ(out.result.toString(), QString::fromUtf8(c.body));
        }
    }
}
