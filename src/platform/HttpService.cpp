#include "HttpService.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

HttpService::HttpService(QObject *parent)
    : QObject(parent)
    , m_nam(new QNetworkAccessManager(this))
{
    m_nam->setProxy(QNetworkProxy::NoProxy);
}

HttpService::~HttpService()
{
    cancelAll();
}

QByteArray HttpService::basicAuthorization(const QString &user, const QString &password)
{
    return "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

namespace {
// Set on a reply stopped for its size: its abort must not read as a time-out.
const char *const TooLarge = "brevantaAnswerTooLarge";
} // namespace

bool HttpService::isHtmlPage(const QByteArray &contentType, const QByteArray &body)
{
    const QByteArray mediaType = contentType.split(';').first().trimmed().toLower();
    if (mediaType == "text/html" || mediaType == "application/xhtml+xml")
        return true;
    QByteArray start = body.left(64);
    if (start.startsWith("\xEF\xBB\xBF")) // a UTF-8 byte-order mark
        start.remove(0, 3);
    start = start.trimmed().toLower();
    return start.startsWith("<html") || start.startsWith("<!doctype html");
}

QSharedPointer<AsyncToken> HttpService::send(const HttpRequest &request)
{
    auto token = QSharedPointer<AsyncToken>::create(QStringLiteral("msg-%1").arg(m_nextId++));
    QNetworkRequest req(request.url);
    for (const auto &[name, value] : request.headers)
        req.setRawHeader(name, value);
    if (!request.contentType.isEmpty())
        req.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);

    QNetworkReply *reply = nullptr;
    if (request.method == QLatin1String("GET") && request.body.isEmpty())
        reply = m_nam->get(req);
    else
        reply = m_nam->sendCustomRequest(req, request.method.toLatin1(), request.body);
    // The time-out bounds the whole call: a peer that trickles bytes must not keep it open
    // (a transfer time-out would restart at every byte).
    if (request.timeoutSeconds > 0)
        QTimer::singleShot(request.timeoutSeconds * 1000, reply, [reply] { reply->abort(); });

    if (request.maxAnswerBytes > 0) {
        const qint64 limit = request.maxAnswerBytes;
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 received, qint64 total) {
            if (received > limit || total > limit) {
                reply->setProperty(TooLarge, true);
                reply->abort();
            }
        });
    }

    m_pending.insert(token->messageId(), reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply, token, request] { finished(reply, token, request); });
    return token;
}

void HttpService::finished(QNetworkReply *reply, const QSharedPointer<AsyncToken> &token, const HttpRequest &request)
{
    m_pending.remove(token->messageId());
    reply->deleteLater();
    // A reply ended by its time-out is closed; reading it would only warn.
    const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();

    // A failed call: its answer's status and body go with it, when it came.
    const auto fail = [&](const QString &code, const QString &text, bool timedOut = false) {
        Fault fault;
        fault.statusCode = status;
        fault.body = body;
        fault.faultCode = code;
        fault.faultString = text;
        fault.timedOut = timedOut;
        token->deliverFault(fault);
    };
    if (reply->property(TooLarge).toBool()) {
        fail(QStringLiteral("Client.AnswerTooLarge"),
            QStringLiteral("The answer is larger than %1 bytes").arg(request.maxAnswerBytes));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        // The time-out aborts the reply, which surfaces as a cancelled operation; cancel()
        // disconnects first, so a cancelled call never gets here.
        const bool timedOut = reply->error() == QNetworkReply::OperationCanceledError;
        fail(timedOut ? QStringLiteral("Client.Timeout") : QStringLiteral("Server.Error.Request"), reply->errorString(),
            timedOut);
        return;
    }
    if (request.htmlPageFails && isHtmlPage(reply->rawHeader("Content-Type"), body)) {
        fail(QStringLiteral("Client.HtmlPage"), QStringLiteral("The answer is an HTML page"));
        return;
    }
    if (!request.resultReader) {
        token->deliverResult(QString::fromUtf8(body));
        return;
    }
    QString error;
    const QVariant result = request.resultReader(body, error);
    if (!error.isEmpty()) {
        fail(QStringLiteral("Client.CouldNotDecode"), error);
        return;
    }
    token->deliverResult(result);
}

void HttpService::cancel(const QString &messageId)
{
    QNetworkReply *reply = m_pending.take(messageId);
    if (!reply)
        return;
    reply->disconnect(this); // abort() still emits finished; nothing may be delivered
    reply->abort();
    reply->deleteLater();
}

void HttpService::cancelAll()
{
    const QStringList ids = m_pending.keys();
    for (const QString &id : ids)
        cancel(id);
}
