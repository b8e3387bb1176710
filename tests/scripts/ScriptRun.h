#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

// One run of a repository script, waited for with the event loop running (a peer in
// this process may have to answer meanwhile).
struct ScriptRun
{
    int exitCode = -1;
    QString out;
    QString err;

    static ScriptRun run(const QString &script, const QStringList &arguments, const QProcessEnvironment &env)
    {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(BREVANTA_SOURCE_DIR "/scripts/") + script, arguments);
        ScriptRun r;
        if (!process.waitForStarted()) {
            r.err = process.errorString();
            return r;
        }
        // Generous: a loaded machine is slow, and a hang shows here rather than in ctest.
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 300000)) {
            process.kill();
            process.waitForFinished();
            r.err = QStringLiteral("did not end");
            return r;
        }
        r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        r.err = QString::fromLocal8Bit(process.readAllStandardError());
        return r;
    }
};

// Writes an executable stand-in (a bash script) into a directory.
inline void writeStandIn(const QString &dir, const QString &name, const QByteArray &body)
{
    QFile file(QDir(dir).filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write("#!" + QStandardPaths::findExecutable(QStringLiteral("bash")).toLocal8Bit() + "\n" + body);
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

inline QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
