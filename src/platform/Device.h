#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// The device runtime's services as the app sees them: platform texts, screen density,
// the private storage directory, opening addresses with the system, invoke notices
// and idle mode. One per process; tests set what they need (platform texts,
// a temporary storage directory, a recorder for opened URLs).
class Device : public QObject
{
    Q_OBJECT
public:
    static Device &instance();

    // Runtime platform-and-version text ("IOS 7,0,...", "AND 11,..."): decides iOS/Android behaviour.
    QString platformVersion() const { return m_platformVersion; }
    void setPlatformVersion(const QString &text) { m_platformVersion = text; }
    // Operating system name-and-version text ("iPhone OS 7.0.4", "Linux 3.4.0-...").
    QString osText() const { return m_osText; }
    void setOsText(const QString &text) { m_osText = text; }
    double screenDpi() const { return m_dpi; }
    void setScreenDpi(double dpi) { m_dpi = dpi; }

    // The app's private storage directory (created on first use).
    QString storageDirectory() const;
    void setStorageDirectory(const QString &dir);
    QString storagePath(const QString &fileName) const;

    // Opens an address with the system (browser, mail, calendar). Tests install a recorder.
    void openUrl(const QUrl &url);
    void setUrlOpener(std::function<void(const QUrl &)> opener) { m_opener = std::move(opener); }

    // Idle mode and threshold (a no-op on a desktop, recorded for tests).
    void setSystemIdleMode(const QString &mode) { m_idleMode = mode; }
    QString systemIdleMode() const { return m_idleMode; }
    void setIdleThreshold(int seconds) { m_idleThreshold = seconds; }
    int idleThreshold() const { return m_idleThreshold; }

    // The system invoked the running app (its URL scheme or a tapped notification).
    void notifyInvoke(const QStringList &arguments = {}) { emit invoked(arguments); }

    // Restores the desktop defaults (tests call it between cases).
    void resetToDefaults();

signals:
    void invoked(const QStringList &arguments);

private:
    Device();
    QString m_platformVersion;
    QString m_osText;
    double m_dpi = 150;
    mutable QString m_storageDir;
    QString m_idleMode = QStringLiteral("normal");
    int m_idleThreshold = 0;
    std::function<void(const QUrl &)> m_opener;
};
