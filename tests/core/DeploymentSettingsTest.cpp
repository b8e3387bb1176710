/*
 * Runs DeploymentSettings::applyEnvironment() once per table row and checks its error text
 * together with the port and agency address it leaves behind. A row starts from the deployment's
 * own values, sets or clears the environment variable, may override the agency address, and only
 * then applies the environment. The fixture puts the real variable back afterwards, because the
 * environment is shared by the whole test process.
 */
#include "platform/DeploymentSettings.h"
#include "TempStorage.h"

#include <gtest/gtest.h>

namespace {

// The sample deployment's own values, which every case starts from.
const QString kPort = QStringLiteral("18080");
const QString kAgency = QStringLiteral("http://127.0.0.1:18080");

struct PortCase
{
    const char *name;
    const char *variable; // nullptr: not set
    const char *agency; // nullptr: the deployment's own address
    QString wantPort;
    QString wantAgency;
    bool wantError;
};

// gtest finds this by argument lookup when it prints a parameter; without it a failing row would
// be shown as the raw bytes of the struct.
void PrintTo(const PortCase &c, std::ostream *os)
{
    *os << c.name;
}

class PortVariable : public TempStorageTest, public ::testing::WithParamInterface<PortCase>
{
protected:
    void SetUp() override
    {
        TempStorageTest::SetUp();
        // qgetenv gives an empty array for an unset variable as well as for an empty one, so this
        // flag tells TearDown whether to restore the value or to unset it.
        m_had = qEnvironmentVariableIsSet(DeploymentSettings::PORT_VARIABLE);
        m_old = qgetenv(DeploymentSettings::PORT_VARIABLE);
    }
    void TearDown() override
    {
        if (m_had)
            qputenv(DeploymentSettings::PORT_VARIABLE, m_old);
        else
            qunsetenv(DeploymentSettings::PORT_VARIABLE);
        TempStorageTest::TearDown();
    }

    bool m_had = false;
    QByteArray m_old;
};

TEST_P(PortVariable, MovesTheSampleServicesAndTheAgencyAddressTheyServe)
{
    const PortCase &c = GetParam();
    // Guards the starting point: a value left over from an earlier row stops the test here instead
    // of blurring the checks below.
    ASSERT_EQ(DeploymentSettings::value("sampleServicesPort"), kPort);
    ASSERT_EQ(DeploymentSettings::value("agencyWebAddress"), kAgency);
    if (c.variable)
        qputenv(DeploymentSettings::PORT_VARIABLE, c.variable);
    else
        qunsetenv(DeploymentSettings::PORT_VARIABLE);
    if (c.agency)
        DeploymentSettings::override("agencyWebAddress", c.agency);

    const QString error = DeploymentSettings::applyEnvironment();

    if (c.wantError) {
        EXPECT_TRUE(error.contains("BREVANTA_SAMPLE_SERVICES_PORT")) << error.toStdString();
        // Rows that want an error all set the variable, so it is not null here.
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.variable))) << error.toStdString();
    } else
        EXPECT_EQ(error, "");
    // Checked after an error too: a refused value must leave both settings as they were.
    EXPECT_EQ(DeploymentSettings::value("sampleServicesPort"), c.wantPort);
    EXPECT_EQ(DeploymentSettings::value("agencyWebAddress"), c.wantAgency);
}

// The port is stored as the number read, not as typed: "08101" gives "8101" in both settings. In
// the address just the port is exchanged, so "/econ/" survives. 65535 is the highest value taken
// and 65536 is refused. The row names become test names, so they must be unique and free of
// blanks.
INSTANTIATE_TEST_SUITE_P(DeploymentSettings, PortVariable,
    ::testing::Values(PortCase {"Unset", nullptr, nullptr, kPort, kAgency, false},
        PortCase {"Empty", "", nullptr, kPort, kAgency, false},
        PortCase {"Chosen", "18101", nullptr, "18101", "http://127.0.0.1:18101", false},
        PortCase {"LeadingZero", "08101", nullptr, "8101", "http://127.0.0.1:8101", false},
        PortCase {"Highest", "65535", nullptr, "65535", "http://127.0.0.1:65535", false},
        PortCase {"PathKept", "18101", "http://127.0.0.1:18080/econ/", "18101", "http://127.0.0.1:18101/econ/", false},
        // An agency site that the sample services do not serve stays where it is.
        PortCase {
            "AgencyElsewhere", "18101", "https://agency.example/econ", "18101", "https://agency.example/econ", false},
        PortCase {"AgencyOnOtherPort", "18101", "http://127.0.0.1:9000", "18101", "http://127.0.0.1:9000", false},
        // A value that is not a port changes nothing: the app must not fall back to the
        // deployment's port, where some other program may answer.
        PortCase {"Zero", "0", nullptr, kPort, kAgency, true},
        PortCase {"TooHigh", "65536", nullptr, kPort, kAgency, true},
        PortCase {"Negative", "-1", nullptr, kPort, kAgency, true},
        PortCase {"Signed", "+18101", nullptr, kPort, kAgency, true},
        PortCase {"Spaces", " 18101", nullptr, kPort, kAgency, true},
        PortCase {"NotANumber", "port", nullptr, kPort, kAgency, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
