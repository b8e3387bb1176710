/*
 * Runs the Python generator as a child process into a temporary directory and compares what it
 * wrote with the committed set. Both sets are read into maps keyed by relative path, so they can
 * be compared file by file although their directories differ. Files outside history/ must be equal
 * byte for byte in every case; histories that were asked to be longer are parsed and judged by row
 * count, levels, value types and period labels. An empty string from generate() means success.
 */
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// tools/sample-services/generate_data.py: the data set the sample services serve, and the
// larger ones it writes for benchmarks into a directory of their own.
namespace {

const QString kStandard = QStringLiteral(BREVANTA_SOURCE_DIR "/tools/sample-services/data");

// Runs the generator; gives its error output when it failed.
QString generate(const QStringList &arguments)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("python3")),
        QStringList {QStringLiteral(BREVANTA_SOURCE_DIR "/tools/sample-services/generate_data.py")} + arguments);
    // A program that cannot be started and one still running after two minutes both make
    // waitForFinished false. The "failed: " prefix keeps the result different from the empty
    // success value even when nothing was written to standard error.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return {};
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file of the set, by its path inside the set.
QMap<QString, QByteArray> files(const QString &dir)
{
    // QMap sorts its keys, so the order in which the directory is walked does not affect a
    // comparison of two sets.
    QMap<QString, QByteArray> out;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(QDir(dir).relativeFilePath(path), readAll(path));
    }
    return out;
}

// The document's own member or the one of its "data" object (both shapes occur).
QJsonObject historyOf(const QByteArray &text)
{
    const QJsonObject top = QJsonDocument::fromJson(text).object();
    // "data" is an object in the wrapped shape but the array of rows in the flat one, so its type
    // tells the two apart. Callers read the rows from "data" of the result in both.
    return top.value("data").isObject() ? top.value("data").toObject() : top;
}

} // namespace

TEST(SampleDataGenerator, WritesTheStandardSetAsCommittedAndLongerHistoriesOnRequest)
{
    const QMap<QString, QByteArray> standard = files(kStandard);
    // With a missing or empty standard directory the loops below would compare nothing and pass.
    ASSERT_GE(standard.size(), 40);

    struct Case
    {
        const char *name;
        QStringList arguments;
        int scale; // of every history but the one below
        int dbIdWithRows; // 0: none
        int rows;
    };
    const QList<Case> cases = {
        {"standard", {}, 1, 0, 0},
        {"scaled", {"--scale", "3"}, 3, 0, 0},
        {"one history of a given length", {"--history-rows", "4=1001"}, 1, 4, 1001},
    };
    for (const Case &c : cases) {
        QTemporaryDir out;
        ASSERT_EQ(generate(QStringList {"--out", out.path()} + c.arguments), QString()) << c.name;
        const QMap<QString, QByteArray> written = files(out.path());
        // Has to hold before the contents are compared, since value() gives an empty array for a
        // file that was not written.
        ASSERT_EQ(written.keys(), standard.keys()) << c.name;
        for (auto it = standard.cbegin(); it != standard.cend(); ++it) {
            if (c.scale == 1 && c.dbIdWithRows == 0) {
                EXPECT_EQ(written.value(it.key()), it.value()) << c.name << " " << it.key().toStdString();
                continue;
            }
            if (!it.key().startsWith("history/")) {
                EXPECT_EQ(written.value(it.key()), it.value()) << c.name << " " << it.key().toStdString();
                continue;
            }
            const QJsonObject before = historyOf(it.value()), after = historyOf(written.value(it.key()));
            const QJsonArray rows = after.value("data").toArray();
            const bool given = it.key() == QStringLiteral("history/%1.json").arg(c.dbIdWithRows);
            // With "4=1001" only history/4.json must have 1001 rows and the others keep their
            // count; with scale 3 a history of 100 rows must have 300.
            const qsizetype expected = given ? c.rows : before.value("data").toArray().size() * c.scale;
            EXPECT_EQ(rows.size(), expected) << c.name << " " << it.key().toStdString();
            EXPECT_EQ(after.value("geoLevels"), before.value("geoLevels")) << c.name;
            // As the service writes them: most values as texts, of the length of the real ones;
            // period labels end in four digits.
            qsizetype texts = 0;
            for (const QJsonValue &row : rows) {
                const QJsonValue value = row.toArray().at(4);
                texts += value.isString();
                EXPECT_LT(value.isString() ? value.toString().size() : 0, 12) << c.name;
            }
            // Six of seven values, about 0.857, should be texts, give or take 0.02: for 1001 rows
            // that is 838 to 878 texts. A history without rows fails here too, because 0/0 is not
            // near any number.
            EXPECT_NEAR(double(texts) / double(rows.size()), 6.0 / 7.0, 0.02)
                << c.name << " " << it.key().toStdString();
            static const QRegularExpression fourDigits(QStringLiteral("\\d{4}$"));
            for (const QJsonValue &label : after.value("timePeriods").toArray())
                ASSERT_TRUE(fourDigits.match(label.toString()).hasMatch())
                    << c.name << " " << label.toString().toStdString();
        }
    }
}

TEST(SampleDataGenerator, RefusesSizesItCannotWrite)
{
    QTemporaryDir out;
    for (const QStringList &arguments : QList<QStringList> {
             {"--scale", "0"}, {"--history-rows", "999=10"}, {"--history-rows", "4"}, {"--history-rows", "4=-1"}})
        EXPECT_NE(generate(QStringList {"--out", out.path()} + arguments), QString())
            << arguments.join(' ').toStdString();
    // The refused runs share one directory, so this single check shows that none of them left a
    // file behind.
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}
