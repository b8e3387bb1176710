#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Reachability of one address, found out by asking it: an HTTP GET that gets an
// answer with a 2xx or 3xx status means available; an error status, a transport error
// or a time-out means not. The monitor reports once after every start and then only
// when availability changes. It re-checks on an interval and when the system says the
// network changed; it sends nothing to any other address.
class URLMonitor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool available READ available NOTIFY statusChanged)
public:
    explicit URLMonitor(const QUrl &address, QObject *parent = nullptr);
    ~URLMonitor() override;

    const QUrl &address() const { return m_address; }
    // E.g. an authorization header for a service that wants one.
    void setRequestHeader(const QByteArray &name, const QByteArray &value);
    // Time between re-checks while running; 0 turns them off. Default 30 s.
    void setPollInterval(int ms);
    // Time-out of one probe. Default 10 s.
    void setTimeout(int ms) { m_timeoutMs = ms; }

    bool available() const { return m_available; }
    bool isRunning() const { return m_running; }
    // The first probe since the last start has ended.
    bool hasReported() const { return m_reported; }

    void start();
    void stop();
    // Probe now (unless a probe is already under way).
    void checkNow();

signals:
    void statusChanged(bool available);

private:
    void probeFinished(bool available);
    void dropProbe();

    QUrl m_address;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QNetworkAccessManager *m_nam;
    QPointer<QNetworkReply> m_reply;
    QTimer m_pollTimer;
    int m_timeoutMs = 10000;
    bool m_running = false;
    bool m_reported = false;
    bool m_available = false;
};
