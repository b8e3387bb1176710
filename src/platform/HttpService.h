#pragma once

#include "AsyncToken.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// One call of an HTTP service.
struct HttpRequest
{
    // Turns the answer's body into the result handed to the responders (a reader
    // may fail by returning an invalid QVariant and setting the error text).
    using ResultReader = std::function<QVariant(const QByteArray &body, QString &error)>;

    QString method = QStringLiteral("GET");
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QString contentType;
    QByteArray body;
    int timeoutSeconds = 30; // 0: none
    ResultReader resultReader; // none: the body as text
    // An answer longer than this is a failed call ("Client.AnswerTooLarge"), stopped as soon
    // as it is known to be; 0: no limit. Set per kind of call, above any real answer.
    qint64 maxAnswerBytes = 0;
    // An HTML page (an error or maintenance page in the answer's place) is a failed call
    // ("Client.HtmlPage") instead of an answer.
    bool htmlPageFails = false;
};

// An HTTP client over one QNetworkAccessManager. Every call gets a token; cancel()
// stops a call so that it delivers nothing afterwards.
class HttpService : public QObject
{
    Q_OBJECT
public:
    explicit HttpService(QObject *parent = nullptr);
    ~HttpService() override;

    QSharedPointer<AsyncToken> send(const HttpRequest &request);
    void cancel(const QString &messageId);
    void cancelAll();
    int pendingCount() const { return int(m_pending.size()); }
    bool isPending(const QString &messageId) const { return m_pending.contains(messageId); }

    // Header value of basic authorization for a user and password.
    static QByteArray basicAuthorization(const QString &user, const QString &password);
    // Whether an answer is an HTML page: an HTML content type, or a body that begins (after
    // blanks) with an HTML doctype or an `<html` tag.
    static bool isHtmlPage(const QByteArray &contentType, const QByteArray &body);

private:
    void finished(QNetworkReply *reply, const QSharedPointer<AsyncToken> &token, const HttpRequest &request);

    QNetworkAccessManager *m_nam;
    QHash<QString, QNetworkReply *> m_pending;
    quint64 m_nextId = 1;
};
