#include "SampleDataCopy.h"
#include "ScriptRun.h"

#include <QHttpServer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// scripts/with-sample-services, which scripts/run uses to start the sample services
// (of this build tree) before the app and stop them after it. The "app" here is a
// small command that leaves a trace.
namespace {

class SampleServicesScript : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    ScriptRun run(const QString &port, const QString &command, const QString &dataSet = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("BREVANTA_SAMPLE_SERVICES_PORT", port);
        if (!dataSet.isEmpty())
            env.insert("BREVANTA_SAMPLE_DATA", dataSet);
        env.insert("TRACE", m_dir.path());
        return ScriptRun::run("with-sample-services", {BREVANTA_BINARY_DIR, "bash", "-c", command}, env);
    }
    QStringList trace() const { return readLines(QDir(m_dir.path()).filePath("trace")); }

    // A port that nothing listens on: outside the range the system hands out for port 0,
    // so only an explicit choice could take it meanwhile, and checked once.
    static quint16 freePort()
    {
        for (;;) {
            const auto port = quint16(QRandomGenerator::global()->bounded(20000, 32000));
            QTcpServer probe;
            if (probe.listen(QHostAddress::LocalHost, port))
                return port;
        }
    }

    QTemporaryDir m_dir;
};

// What the "app" notes: the port it was given and the first line of the agency site's answer.
const QString kAppAsks = R"(printf '%s\n' "$BREVANTA_SAMPLE_SERVICES_PORT" >>"$TRACE/trace"
exec 3<>"/dev/tcp/127.0.0.1/$BREVANTA_SAMPLE_SERVICES_PORT"
printf 'GET / HTTP/1.0\r\n\r\n' >&3
read -r status <&3
printf '%s\n' "${status%$'\r'}" >>"$TRACE/trace")";

} // namespace

TEST_F(SampleServicesScript, StartsTheAppOnlyOnceTheServicesAnswerAndStopsThemAfter)
{
    const quint16 port = freePort();
    const ScriptRun r = run(QString::number(port), kAppAsks + "\nexit 3");
    EXPECT_EQ(r.exitCode, 3) << "the app's own exit status, " << r.err.toStdString();
    EXPECT_EQ(trace(), QStringList({QString::number(port), "HTTP/1.1 200 OK"}));
    // The services ended with the app.
    QTcpServer after;
    EXPECT_TRUE(after.listen(QHostAddress::LocalHost, port));
}

TEST_F(SampleServicesScript, APortTakenByAnotherProgramStopsBeforeTheApp)
{
    // The other program answers like a web site, so an answer on the port proves nothing.
    QHttpServer other;
    int asked = 0;
    other.route("/", [&] {
        ++asked;
        return QStringLiteral("another site");
    });
    const quint16 port = other.listen(QHostAddress::LocalHost, 0);
    ASSERT_NE(port, 0);

    const ScriptRun r = run(QString::number(port), kAppAsks);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("cannot listen on 127.0.0.1:%1").arg(port))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("BREVANTA_SAMPLE_SERVICES_PORT=")) << r.err.toStdString();
    EXPECT_EQ(trace(), QStringList()) << "the app was started";
    EXPECT_EQ(asked, 0);
}

TEST_F(SampleServicesScript, AValueThatIsNotAPortStartsNothing)
{
    for (const char *value : {"port", "0", "65536", "-1", "18080x"}) {
        const ScriptRun r = run(value, kAppAsks);
        EXPECT_EQ(r.exitCode, 2) << value;
        EXPECT_TRUE(r.err.contains(QStringLiteral("not \"%1\"").arg(value))) << r.err.toStdString();
    }
    EXPECT_EQ(trace(), QStringList());
}

TEST_F(SampleServicesScript, TheServicesServeTheDataSetTheyAreGiven)
{
    // A set with one calendar of its own (the other files as in the standard set).
    QTemporaryDir set;
    ASSERT_TRUE(copySampleData(set.path()));
    QFile calendar(set.filePath("calendar/1.ics"));
    ASSERT_TRUE(calendar.open(QIODevice::WriteOnly | QIODevice::Truncate));
    calendar.write("BEGIN:VCALENDAR\r\nX-WR-CALNAME:another set\r\nEND:VCALENDAR\r\n");
    calendar.close();

    const QString asksForTheCalendar = R"(exec 3<>"/dev/tcp/127.0.0.1/$BREVANTA_SAMPLE_SERVICES_PORT"
printf 'GET /calendar/1.ics HTTP/1.0\r\n\r\n' >&3
while read -r -t 10 line <&3; do
  if [[ $line == X-WR-CALNAME* ]]; then printf '%s\n' "${line%$'\r'}" >>"$TRACE/trace"; break; fi
done)";
    const ScriptRun r = run(QString::number(freePort()), asksForTheCalendar, set.path());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(trace(), QStringList({"X-WR-CALNAME:another set"}));

    const ScriptRun missing = run(QString::number(freePort()), kAppAsks, set.filePath("nothing-here"));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("no data files")) << missing.err.toStdString();
    EXPECT_EQ(trace(), QStringList({"X-WR-CALNAME:another set"})) << "the app was started";
}
