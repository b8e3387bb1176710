/*
 * Points the shared Device at a private directory for each test, and afterwards resets the
 * process-wide device, clock and deployment settings so that nothing carries over to the next
 * test.
 */
#include "TempStorage.h"

#include "platform/Clock.h"
#include "platform/DeploymentSettings.h"
#include "platform/Device.h"

#include <QDir>

void TempStorageTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    Device::instance().resetToDefaults();
    Device::instance().setStorageDirectory(m_dir.path());
}

void TempStorageTest::TearDown()
{
    Device::instance().resetToDefaults();
    Clock::reset();
    DeploymentSettings::clearOverrides();
}

QString TempStorageTest::storagePath(const QString &fileName) const
{
    return QDir(m_dir.path()).filePath(fileName);
}
