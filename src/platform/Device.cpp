/*
 * Keeps the platform values in one process-wide object whose constructor takes its defaults from
 * resetToDefaults(), so a reset returns to the start-up state. Addresses go to the installed
 * opener, or to the desktop when there is none.
 */
#include "Device.h"

#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>

Device &Device::instance()
{
    static Device *device = new Device; // lives for the process, like the runtime it stands for
    return *device;
}

Device::Device()
{
    resetToDefaults();
}

void Device::resetToDefaults()
{
    m_platformVersion = QStringLiteral("LNX ") + QString::fromLatin1(qVersion());
    m_osText = QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion();
    m_dpi = 150;
    m_storageDir.clear();
    m_idleMode = QStringLiteral("normal");
    m_idleThreshold = 0;
    m_opener = nullptr;
}

QString Device::storageDirectory() const
{
    // Empty means not chosen yet: the standard location is looked up and kept until a reset or
    // setStorageDirectory() replaces it. The path is created on every call, so a directory deleted
    // meanwhile comes back.
    if (m_storageDir.isEmpty())
        m_storageDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(m_storageDir);
    return m_storageDir;
}

void Device::setStorageDirectory(const QString &dir)
{
    m_storageDir = dir;
}

QString Device::storagePath(const QString &fileName) const
{
    return QDir(storageDirectory()).filePath(fileName);
}

void Device::openUrl(const QUrl &url)
{
    if (m_opener)
        m_opener(url);
    else
        QDesktopServices::openUrl(url);
}
