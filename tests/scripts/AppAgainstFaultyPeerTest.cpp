#include "SqliteFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

// The app binary of this build tree against the sample services binary with fault knobs:
// what a user sees as "Brevanta.db" after starts against a misbehaving peer.
namespace {

constexpr int WAIT_MS = 120000; // a bound for a hung process, not a speed requirement

// A started program whose output is collected as it arrives.
class Program
{
public:
    Program(const QString &path, const QStringList &arguments, const QProcessEnvironment &env)
    {
        process.setProcessEnvironment(env);
        QObject::connect(
            &process, &QProcess::readyReadStandardOutput, [this] { out += process.readAllStandardOutput(); });
        QObject::connect(
            &process, &QProcess::readyReadStandardError, [this] { err += process.readAllStandardError(); });
        process.start(path, arguments);
    }
    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(WAIT_MS))
                process.kill();
            process.waitForFinished(WAIT_MS);
        }
    }
    bool waitFor(const QString &text) const
    {
        return QTest::qWaitFor([&] { return out.contains(text.toUtf8()) || err.contains(text.toUtf8()); }, WAIT_MS);
    }
    bool running() const { return process.state() == QProcess::Running; }

    QProcess process;
    QByteArray out, err;
};

class AppAgainstFaultyPeer : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_data.isValid()); }

    // The sample services on a port of the system's choosing.
    void startPeer(const QStringList &faults = {})
    {
        peer.reset();
        QStringList arguments {"--port", "0"};
        for (const QString &fault : faults)
            arguments << "--fault" << fault;
        peer = std::make_unique<Program>(BREVANTA_BINARY_DIR "/tools/sample-services/brevanta-sample-services",
            arguments, QProcessEnvironment::systemEnvironment());
        ASSERT_TRUE(peer->waitFor("listening on")) << peer->err.toStdString();
        const auto match = QRegularExpression(R"(127\.0\.0\.1:(\d+))").match(QString::fromUtf8(peer->out));
        ASSERT_TRUE(match.hasMatch());
        port = match.captured(1);
    }
    QProcessEnvironment appEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", m_data.path());
        env.insert("XDG_DATA_HOME", m_data.filePath("data"));
        env.insert("XDG_RUNTIME_DIR", m_data.path());
        env.insert("BREVANTA_SAMPLE_SERVICES_PORT", port);
        env.insert("QT_LOGGING_RULES", "brevanta.debug=true");
        return env;
    }
    std::unique_ptr<Program> launchApp(const QStringList &arguments = {}) const
    {
        return std::make_unique<Program>(BREVANTA_BINARY_DIR "/brevanta", arguments, appEnvironment());
    }
    QString database() const { return m_data.filePath("data/Brevanta/Brevanta/Brevanta.db"); }
    QList<QStringList> rows(const QString &sql) const { return SqliteFile::query(database(), sql); }
    // A count read from the write-ahead log's latest commit, a read that never holds up the
    // running app's writes; -1 while the file or the table is missing.
    int countWhileRunning(const char *sql) const
    {
        const QByteArray uri = "file:" + QUrl::fromLocalFile(database()).path(QUrl::FullyEncoded).toUtf8() + "?mode=ro";
        sqlite3 *db = nullptr;
        int count = -1;
        if (QFile::exists(database())
            && sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
                count = sqlite3_column_int(stmt, 0);
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return count;
    }
    // What the user has stored: indicators, their histories, release dates and settings.
    QList<QList<QStringList>> stored() const
    {
        return {rows("select dbId, title, history is not null from IndicatorVO order by dbId"),
            rows("select dbId, releaseDate from ScheduleVO order by id"),
            rows("select dbId, pushNotifications, ordinal from IndicatorSettingsVO order by dbId")};
    }
    // What a failed history, mapping, feed or calendar call must not cost: every history,
    // calendar address and topic code, and every release date (in a stable order, since
    // calendars that are downloaded again arrive in any order). The peer's port, which
    // every start of a peer picks anew, is left out of the addresses.
    QList<QList<QStringList>> keptData() const
    {
        static const QRegularExpression port(R"(127\.0\.0\.1:\d+)");
        auto indicators = rows("select dbId, history, iCalFile, deliveryCode from IndicatorVO order by dbId");
        for (QStringList &row : indicators)
            row[2].replace(port, "peer");
        return {indicators, rows("select dbId, releaseDate from ScheduleVO order by dbId, releaseDate")};
    }
    // A first start against the healthy peer fills the file.
    void firstStart()
    {
        startPeer();
        auto app = launchApp();
        // Filled once the release dates are in and the next dates were set from them.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QTest::qWait(200);
                return countWhileRunning("select count(*) from ScheduleVO") > 0
                    && countWhileRunning("select count(*) from IndicatorSettingsVO") >= 20
                    && countWhileRunning("select count(*) from IndicatorVO where nextPublishDate > 0") > 0;
            },
            WAIT_MS))
            << app->err.toStdString();
        EXPECT_TRUE(app->running());
    }
    // The next start finds every indicator due and downloads again: published so late that
    // no stored release follows, the next release date is unknown.
    void makeEverythingStale() const
    {
        SqliteFile::execute(database(), "update IndicatorVO set pubDate = 4102444800000, nextPublishDate = 1");
    }

    std::unique_ptr<Program> peer;
    QString port;

private:
    QTemporaryDir m_data;
};

} // namespace

TEST_F(AppAgainstFaultyPeer, StartsAgainstAFailingPeerLoseNothingStoredAndTheAppKeepsRunning)
{
    ASSERT_NO_FATAL_FAILURE(firstStart());
    const auto before = stored();
    ASSERT_EQ(before[0].size(), 20);
    ASSERT_GT(before[1].size(), 20);

    struct Case
    {
        const char *name;
        QStringList faults;
    };
    const Case cases[] = {
        {"a malformed feed and HTML calendars", {"feed=malformed", "calendar=html"}},
        {"an HTML page on every data route", {"feed=html", "history=html", "mapping=html", "calendar=html"}},
        {"a failing mapping and HTML calendars", {"mapping=500", "calendar=html"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeEverythingStale();
        startPeer(c.faults);
        auto app = launchApp();
        // The start downloads, fails and reports it with a diagnostic line.
        ASSERT_TRUE(app->waitFor("errorDownloadingData")) << app->err.toStdString();
        EXPECT_TRUE(app->running());
        // A second launch with the same storage is handed to the running app, which goes on.
        Program second(BREVANTA_BINARY_DIR "/brevanta", {"brevanta://indicator"}, appEnvironment());
        ASSERT_TRUE(second.process.waitForFinished(WAIT_MS));
        EXPECT_EQ(second.process.exitCode(), 0);
        EXPECT_TRUE(second.out.contains("this launch was handed to it")) << second.out.toStdString();
        QTest::qWait(500);
        EXPECT_TRUE(app->running()) << app->err.toStdString();
        app.reset();

        const auto after = stored();
        EXPECT_EQ(after[1], before[1]) << "every release date stays";
        EXPECT_EQ(after[2], before[2]) << "every setting stays";
        ASSERT_EQ(after[0].size(), before[0].size()) << "every indicator stays";
        for (qsizetype i = 0; i < after[0].size(); ++i)
            EXPECT_EQ(after[0][i], before[0][i]) << "indicator " << i << ": title and history";
    }
}

TEST_F(AppAgainstFaultyPeer, AFailedHistoryMappingFeedOrCalendarCallKeepsWhatWasStored)
{
    ASSERT_NO_FATAL_FAILURE(firstStart());
    const auto before = keptData();
    ASSERT_EQ(before[0].size(), 20);
    for (const QStringList &row : before[0])
        ASSERT_FALSE(row[1].isEmpty() || row[2].isEmpty() || row[3].isEmpty()) << row[0].toStdString();
    ASSERT_GT(before[1].size(), 20);

    struct Case
    {
        const char *name;
        QString fault;
        bool feedFails; // the page is a failed feed call, not a feed without indicators
    };
    const Case cases[] = {
        {"every history call fails", "history=500", false},
        {"the mapping call fails", "mapping=500", false},
        {"the feed answers a well-formed XHTML maintenance page", "feed=xhtml", true},
        {"every calendar is cut short before its closing line", "calendar=truncated", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeEverythingStale();
        startPeer({c.fault});
        auto app = launchApp();
        // The start downloads everything again; its second pass ends with the notification
        // step, which on a desktop says that the extension is missing.
        ASSERT_TRUE(app->waitFor("cannot call aneRemoveAllNotifications")) << app->err.toStdString();
        QTest::qWait(500);
        EXPECT_TRUE(app->running()) << app->err.toStdString();
        EXPECT_EQ(app->err.contains("feed request of quorvel failed"), c.feedFails) << app->err.toStdString();
        app.reset();

        const auto after = keptData();
        EXPECT_EQ(after[1], before[1]) << "every release date stays";
        ASSERT_EQ(after[0].size(), before[0].size()) << "every indicator stays";
        for (qsizetype i = 0; i < after[0].size(); ++i)
            EXPECT_EQ(after[0][i], before[0][i]) << "indicator " << i << ": history, calendar address, topic code";
    }
}
