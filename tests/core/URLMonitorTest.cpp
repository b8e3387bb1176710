/*
 * Runs URLMonitor against a small HTTP server inside the test process and checks which answers
 * count as available and when statusChanged is emitted. The server and the monitor share the
 * test's event loop, so nothing moves until a test waits in spy.wait or qWait. Tests steer the
 * server through the public fields of Site and read its hit counter to learn that a probe has
 * arrived.
 */
#include "platform/URLMonitor.h"
#include "RefusingPort.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A site whose answer the test changes; it counts the probes and keeps the last authorization.
class Site
{
public:
    Site()
    {
        // The handler reads delayMs and status through this on every request, so a test can change
        // the next answer while the monitor is running.
        server.route("/", [this](const QHttpServerRequest &req) {
            ++hits;
            authorization = req.value("authorization");
            // qWait keeps the event loop turning, so the monitor's own timeout can expire during
            // the delay; a plain sleep would block it too.
            if (delayMs > 0)
                QTest::qWait(delayMs);
            return QHttpServerResponse("text/html", "<html>site</html>", status);
        });
        // Answers only when released: a probe sent here is surely in flight meanwhile.
        server.route("/held", [this](const QHttpServerRequest &, QHttpServerResponder &&responder) {
            ++hits;
            auto kept = std::make_unique<QHttpServerResponder>(std::move(responder));
            // The socket is noted before the responder is moved away. The QPointer turns null if
            // the connection is deleted, which release() relies on.
            QPointer<QTcpSocket> socket = kept->socket();
            held.push_back({std::move(kept), socket});
        });
        // This route does not count a hit, so hits shows just the requests that reach the target.
        // The address is built per request, when port is already known.
        server.route("/moved", [this] {
            QHttpServerResponse r(QHttpServerResponder::StatusCode::Found);
            r.setHeader("Location", url("/").toString().toUtf8());
            return r;
        });
        // Port 0 asks the system for a free port; listen returns 0 on failure.
        port = server.listen(QHostAddress::LocalHost, 0);
        // ASSERT macros return from the function and cannot be used in a constructor, so the
        // failure is added without leaving.
        if (port == 0)
            ADD_FAILURE() << "the test peer cannot listen"; // the calls would all fail, and prove nothing
    }
    QUrl url(const QString &path = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path));
    }

    void release()
    {
        // The caller may have hung up meanwhile, and its connection gone with it.
        for (const auto &[responder, socket] : held)
            if (socket && socket->state() == QAbstractSocket::ConnectedState)
                responder->write("<html>site</html>", "text/html");
        held.clear();
    }

    // Declared before held, so the kept responders are destroyed before the server.
    QHttpServer server;
    std::vector<std::pair<std::unique_ptr<QHttpServerResponder>, QPointer<QTcpSocket>>> held;
    quint16 port = 0;
    int hits = 0;
    int delayMs = 0;
    QByteArray authorization;
    QHttpServerResponder::StatusCode status = QHttpServerResponder::StatusCode::Ok;
};

// Flattens the recorded signals into their first argument, in order of emission, so that a whole
// history can be compared at once.
QList<bool> reports(const QSignalSpy &spy)
{
    QList<bool> out;
    for (const auto &args : spy)
        out.append(args.at(0).toBool());
    return out;
}
} // namespace

TEST(URLMonitor, ReportsOnceAfterStartThenOnlyOnChange)
{
    Site site;
    URLMonitor monitor(site.url());
    monitor.setPollInterval(50);
    monitor.setRequestHeader("Authorization", "Basic dTpw");
    // The spy is attached before start() so that the first report cannot be missed.
    QSignalSpy spy(&monitor, &URLMonitor::statusChanged);
    EXPECT_FALSE(monitor.hasReported());

    monitor.start();
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_TRUE(monitor.available());
    EXPECT_TRUE(monitor.hasReported());
    EXPECT_EQ(site.authorization, "Basic dTpw");

    // Several re-checks with the same answer report nothing.
    const int before = site.hits;
    // Three further probes must arrive, which shows that polling goes on while the signal count
    // stays at one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return site.hits >= before + 3; }, 5000));
    EXPECT_EQ(spy.count(), 1);

    site.status = QHttpServerResponder::StatusCode::ServiceUnavailable;
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_FALSE(monitor.available());

    site.status = QHttpServerResponder::StatusCode::Ok;
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(reports(spy), QList<bool>({true, false, true}));
}

TEST(URLMonitor, UnreachableAddressesAreUnavailable)
{
    Site site;
    site.status = QHttpServerResponder::StatusCode::NotFound;
    // In turn: an answer of 404, a refused connection, a scheme other than HTTP, and text that is
    // no address.
    const QList<QUrl> addresses {
        site.url(), QUrl(RefusingPort::url("/")), QUrl("ftp://127.0.0.1/"), QUrl("not an address")};
    for (const QUrl &address : addresses) {
        URLMonitor monitor(address);
        monitor.setPollInterval(0);
        QSignalSpy spy(&monitor, &URLMonitor::statusChanged);
        monitor.start();
        // wait() needs a signal emitted after it is called. Even an address that can be rejected
        // at once must therefore be reported from the event loop and not inside start().
        ASSERT_TRUE(spy.wait(5000)) << qPrintable(address.toString());
        EXPECT_EQ(reports(spy), QList<bool>({false})) << qPrintable(address.toString());
    }
    // The first address alone leads to the site, and it is probed once.
    EXPECT_EQ(site.hits, 1);
}

TEST(URLMonitor, SlowAnswerTimesOut)
{
    Site site;
    // The answer takes 800 ms against a timeout of 100 ms. The handler runs inside spy.wait, which
    // cannot return before the handler has, so site outlives it.
    site.delayMs = 800;
    URLMonitor monitor(site.url());
    monitor.setPollInterval(0);
    monitor.setTimeout(100);
    QSignalSpy spy(&monitor, &URLMonitor::statusChanged);
    monitor.start();
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_FALSE(monitor.available());
}

TEST(URLMonitor, FollowsRedirects)
{
    Site site;
    URLMonitor monitor(site.url("/moved"));
    monitor.setPollInterval(0);
    QSignalSpy spy(&monitor, &URLMonitor::statusChanged);
    monitor.start();
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_TRUE(monitor.available());
    // The one hit is the redirect's target, so the report came from the final answer and not from
    // the 302.
    EXPECT_EQ(site.hits, 1);
}

TEST(URLMonitor, StopSilencesAndRestartReportsAgain)
{
    Site site;
    URLMonitor monitor(site.url());
    monitor.setPollInterval(0);
    QSignalSpy spy(&monitor, &URLMonitor::statusChanged);
    monitor.start();
    monitor.stop(); // the probe in flight delivers nothing
    // Leaves time for a late answer to show up before the count is checked.
    QTest::qWait(200);
    EXPECT_EQ(spy.count(), 0);

    monitor.start();
    ASSERT_TRUE(spy.wait(5000));
    monitor.stop();
    monitor.start();
    ASSERT_TRUE(spy.wait(5000));
    // The status was true both times; a restart reports it again although it did not change.
    EXPECT_EQ(reports(spy), QList<bool>({true, true}));
}

TEST(URLMonitor, DestroyedWithAProbeInFlight)
{
    Site site;
    QObject observer;
    int reportsSeen = 0;
    {
        URLMonitor monitor(site.url("/held"));
        // The observer and the counter live outside the inner scope, so a late signal would still
        // be counted.
        QObject::connect(&monitor, &URLMonitor::statusChanged, &observer, [&] { ++reportsSeen; });
        monitor.start();
        // Once the hit is counted the request is held unanswered, so the monitor is destroyed with
        // its probe still open.
        ASSERT_TRUE(QTest::qWaitFor([&] { return site.hits == 1; }, 5000));
        EXPECT_EQ(reportsSeen, 0);
    }
    // The answer comes after the monitor is gone: it must reach nothing (and touch no freed memory).
    site.release();
    QTest::qWait(200);
    EXPECT_EQ(reportsSeen, 0);
}
