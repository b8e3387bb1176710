#include "ScriptRun.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// scripts/setup on a bare machine, with no network: the PATH holds only stand-ins for
// dpkg-query (records each package asked about, reports it missing), apt-get (records
// its arguments), id, optionally sudo (records, then runs the rest), and bash and grep.
// The real apt-get and sudo can never be reached.
namespace {

struct SetupCase
{
    const char *name;
    int uid;
    bool hasSudo;
    bool installed; // every package already there
    int wantExit;
    bool wantInstall;
    bool wantSudo;
};

void PrintTo(const SetupCase &c, std::ostream *os)
{
    *os << c.name;
}

class SetupScript : public ::testing::TestWithParam<SetupCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bin.isValid());
        ASSERT_TRUE(m_log.isValid());
        for (const char *tool : {"bash", "grep"})
            ASSERT_TRUE(QFile::link(QStandardPaths::findExecutable(QString::fromLatin1(tool)),
                QDir(m_bin.path()).filePath(QString::fromLatin1(tool))))
                << tool;
        writeStandIn(m_bin.path(), "dpkg-query",
            R"(printf '%s\n' "${*: -1}" >>"$STANDIN_LOG/dpkg-query"
[ "$STANDIN_INSTALLED" = 1 ] && printf 'install ok installed'
exit 0
)");
        writeStandIn(m_bin.path(), "apt-get", R"(printf '%s|%s\n' "$DEBIAN_FRONTEND" "$*" >>"$STANDIN_LOG/apt-get")");
        writeStandIn(m_bin.path(), "id", R"([ "$1" = -u ] && echo "$STANDIN_UID")");
    }

    ScriptRun run(const SetupCase &c)
    {
        if (c.hasSudo)
            writeStandIn(m_bin.path(), "sudo", R"(printf '%s\n' "$*" >>"$STANDIN_LOG/sudo"
[ "$1" = -E ] && shift
exec "$@"
)");
        QProcessEnvironment env;
        env.insert("PATH", m_bin.path());
        env.insert("STANDIN_LOG", m_log.path());
        env.insert("STANDIN_UID", QString::number(c.uid));
        env.insert("STANDIN_INSTALLED", c.installed ? "1" : "0");
        return ScriptRun::run("setup", {}, env);
    }
    QStringList logged(const char *tool) const { return readLines(QDir(m_log.path()).filePath(tool)); }

    QTemporaryDir m_bin;
    QTemporaryDir m_log;
};

TEST_P(SetupScript, InstallsEveryMissingPackageWithOneIndexUpdate)
{
    const SetupCase &c = GetParam();
    const ScriptRun r = run(c);
    EXPECT_EQ(r.exitCode, c.wantExit) << r.err.toStdString();

    const QStringList packages = logged("dpkg-query");
    // The real list, with what the tests and the checks need.
    for (const char *p : {"g++", "qt6-base-dev", "libgtest-dev", "tzdata", "shellcheck"})
        EXPECT_TRUE(packages.contains(p)) << p;

    const QStringList aptGet = logged("apt-get");
    if (c.wantInstall) {
        const QString install = "noninteractive|install -y -qq --no-install-recommends " + packages.join(' ');
        EXPECT_EQ(aptGet, QStringList({"noninteractive|update -qq", install}));
    } else
        EXPECT_EQ(aptGet, QStringList());

    if (c.wantSudo) {
        ASSERT_EQ(logged("sudo").size(), 2);
        EXPECT_EQ(logged("sudo").at(0), "-E apt-get update -qq");
        EXPECT_TRUE(logged("sudo").at(1).startsWith("-E apt-get install "));
    } else
        EXPECT_EQ(logged("sudo"), QStringList());

    if (c.wantExit != 0) {
        // A user without sudo is told which packages to install.
        for (const QString &p : packages)
            EXPECT_TRUE(r.err.contains(' ' + p)) << p.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Setup, SetupScript,
    ::testing::Values(SetupCase {"RootWithoutSudo", 0, false, false, 0, true, false},
        SetupCase {"RootWithSudo", 0, true, false, 0, true, false},
        SetupCase {"UserWithSudo", 1000, true, false, 0, true, true},
        SetupCase {"UserWithoutSudo", 1000, false, false, 1, false, false},
        SetupCase {"NothingMissing", 1000, false, true, 0, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
