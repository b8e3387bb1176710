#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>

// Why a call failed: transport error, time-out or an HTTP error status.
struct Fault
{
    QString faultCode; // "Server.Error.Request", "Client.Timeout", "Client.Cancelled"
    QString faultString; // human-readable
    int statusCode = 0; // HTTP status when an answer came, else 0
    QByteArray body; // the answer's body, when there was one
    bool timedOut = false;
};

// One pending call: its message id, the context values that travel with it, and the
// responders that receive its result or fault. A responder with a guard object is
// skipped once that object is gone, so a late answer never reaches a dead caller.
class AsyncToken
{
public:
    using ResultHandler = std::function<void(const QVariant &result, AsyncToken &token)>;
    using FaultHandler = std::function<void(const Fault &fault, AsyncToken &token)>;

    explicit AsyncToken(QString messageId)
        : m_messageId(std::move(messageId))
    {
    }

    const QString &messageId() const { return m_messageId; }
    QVariantMap context; // e.g. "source", "indicator"

    void addResponder(QObject *guard, ResultHandler onResult, FaultHandler onFault = nullptr);

    // Called by the service when the call ends.
    void deliverResult(const QVariant &result);
    void deliverFault(const Fault &fault);

private:
    struct Responder
    {
        QPointer<QObject> guard;
        bool guarded;
        ResultHandler onResult;
        FaultHandler onFault;
    };
    QString m_messageId;
    QList<Responder> m_responders;
};
