#include "URLMonitor.h"

#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
// The system's network-change notices, where a backend exists (loaded once per process).
QNetworkInformation *networkInformation()
{
    static const bool loaded = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    return loaded ? QNetworkInformation::instance() : nullptr;
}

bool isHttp(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
} // namespace

URLMonitor::URLMonitor(const QUrl &address, QObject *parent)
    : QObject(parent)
    , m_address(address)
    , m_nam(new QNetworkAccessManager(this))
{
    m_nam->setProxy(QNetworkProxy::NoProxy);
    m_pollTimer.setInterval(30000);
    connect(&m_pollTimer, &QTimer::timeout, this, &URLMonitor::checkNow);
    if (QNetworkInformation *info = networkInformation()) {
        connect(info, &QNetworkInformation::reachabilityChanged, this, [this] {
            if (m_running)
                checkNow();
        });
    }
}

URLMonitor::~URLMonitor()
{
    dropProbe();
}

void URLMonitor::setRequestHeader(const QByteArray &name, const QByteArray &value)
{
    m_headers.append({name, value});
}

void URLMonitor::setPollInterval(int ms)
{
    m_pollTimer.setInterval(ms);
    if (ms <= 0)
        m_pollTimer.stop();
    else if (m_running && !m_pollTimer.isActive())
        m_pollTimer.start();
}

void URLMonitor::start()
{
    if (m_running)
        return;
    m_running = true;
    m_reported = false;
    if (m_pollTimer.interval() > 0)
        m_pollTimer.start();
    checkNow();
}

void URLMonitor::stop()
{
    m_running = false;
    m_pollTimer.stop();
    dropProbe();
}

void URLMonitor::checkNow()
{
    if (!m_running || m_reply)
        return;
    if (!isHttp(m_address)) {
        // Nothing to ask: an address that cannot be probed is never available. Reported
        // from the event loop, like every other probe result.
        QMetaObject::invokeMethod(
            this, [this] { probeFinished(false); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(m_address);
    for (const auto &[name, value] : m_headers)
        request.setRawHeader(name, value);
    request.setTransferTimeout(m_timeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply *reply = m_nam->get(request);
    m_reply = reply;

    // The status line is all the probe needs: decide on the first final answer's
    // headers and drop the body.
    auto decide = [this, reply] {
        if (m_reply != reply)
            return;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (reply->error() != QNetworkReply::NoError && !status.isValid()) {
            dropProbe();
            probeFinished(false);
            return;
        }
        if (!status.isValid())
            return; // headers not there yet
        const int code = status.toInt();
        if (code >= 300 && code < 400 && !reply->isFinished())
            return; // a redirect being followed
        dropProbe();
        probeFinished(code >= 200 && code < 400);
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, decide);
    connect(reply, &QNetworkReply::finished, this, decide);
}

void URLMonitor::dropProbe()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    // Not aborted inside the reply's own signal: deferred to the event loop.
    QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    reply->deleteLater();
}

void URLMonitor::probeFinished(bool available)
{
    if (!m_running)
        return;
    const bool first = !m_reported;
    m_reported = true;
    if (first || available != m_available) {
        m_available = available;
        emit statusChanged(available);
    }
}
