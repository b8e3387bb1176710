#include "platform/URLMonitor.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A site whose answer the test changes; it counts the probes and keeps the last authorization.
class Site
{
public:
    Site()
    {
        server.route("/", [this](const QHttpServerRequest &req) {
            ++hits;
            authorization = req.value("authorization");
            if (delayMs > 0)
                QTest::qWait(delayMs);
            return QHttpServerResponse("text/html", "<html>site</html>", status);
        });
        server.route("/moved", [this] {
            QHttpServerResponse r(QHttpServerResponder::StatusCode::Found);
            r.setHeader("Location", url("/").toString().toUtf8());
            return r;
        });
        port = server.listen(QHostAddress::LocalHost, 0);
    }
    QUrl url(const QString &path = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path));
    }

    QHttpServer server;
    quint16 port = 0;
    int hits = 0;
    int delayMs = 0;
    QByteArray authorization;
    QHttpServerResponder::StatusCode status = QHttpServerResponder::StatusCode::Ok;
};

// A loopback port with nobody listening.
QUrl closedAddress()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
}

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
    QSignalSpy spy(&monitor, &URLMonitor::statusChanged);
    EXPECT_FALSE(monitor.hasReported());

    monitor.start();
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_TRUE(monitor.available());
    EXPECT_TRUE(monitor.hasReported());
    EXPECT_EQ(site.authorization, "Basic dTpw");

    // Several re-checks with the same answer report nothing.
    const int before = site.hits;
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
    const QList<QUrl> addresses {site.url(), closedAddress(), QUrl("ftp://127.0.0.1/"), QUrl("not an address")};
    for (const QUrl &address : addresses) {
        URLMonitor monitor(address);
        monitor.setPollInterval(0);
        QSignalSpy spy(&monitor, &URLMonitor::statusChanged);
        monitor.start();
        ASSERT_TRUE(spy.wait(5000)) << qPrintable(address.toString());
        EXPECT_EQ(reports(spy), QList<bool>({false})) << qPrintable(address.toString());
    }
    EXPECT_EQ(site.hits, 1);
}

TEST(URLMonitor, SlowAnswerTimesOut)
{
    Site site;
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
    QTest::qWait(200);
    EXPECT_EQ(spy.count(), 0);

    monitor.start();
    ASSERT_TRUE(spy.wait(5000));
    monitor.stop();
    monitor.start();
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(reports(spy), QList<bool>({true, true}));
}

TEST(URLMonitor, DestroyedWithAProbeInFlight)
{
    Site site;
    site.delayMs = 200;
    {
        URLMonitor monitor(site.url());
        monitor.start();
        QTest::qWait(20);
    }
    QTest::qWait(400); // a late answer must reach nothing
    SUCCEED();
}
