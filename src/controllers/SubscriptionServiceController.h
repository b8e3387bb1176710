#pragma once

#include "platform/HttpService.h"

#include <QLatin1String>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <functional>
#include <optional>

class ConfigModel;
class EventDispatcher;

// The client of the subscription service for e-mail and text-message alerts. It takes its
// addresses and login from the configuration once, builds the subscriber document and hands
// the pending call to its caller. Contacts and subscriber keys never reach the log.
class SubscriptionServiceController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString phone READ phone WRITE setPhone)
    Q_PROPERTY(QString email READ email WRITE setEmail)
    Q_PROPERTY(QStringList topics READ topics WRITE setTopics)

public:
    static constexpr QLatin1String SUBSCRIBE_EMAIL {"subscribeEmail"};
    static constexpr QLatin1String SUBSCRIBE_PHONE {"subscribePhone"};

    SubscriptionServiceController(
        EventDispatcher &bus, HttpService &manageSubscriptions, ConfigModel &configModel, QObject *parent = nullptr);

    // Whether a network is available (the start-up controller knows); none set: no network.
    void setNetworkAvailability(std::function<bool()> isNetworkAvailable);

    // Handler of "loadSubscriptionService".
    void configureService();

    // Creates (empty key) or updates a subscriber. Null when no network is available. The
    // result is the answer decoded into nested values, or its text when it is not XML (an
    // update only: a create's answer must hold the new key). An HTML page fails the call; an
    // update of a subscriber the service no longer knows creates it anew, with one outcome.
    QSharedPointer<AsyncToken> subscribe(
        const QString &kind, const QString &contact, const std::optional<QStringList> &topics, const QString &key);
    // The subscriber's topic list as text; for an empty key a call that never completes.
    QSharedPointer<AsyncToken> listSubscriptions(const QString &key);

    QString phone() const { return m_phone; }
    // Keeps only the digits; a text without any is taken unchanged.
    void setPhone(const QString &phone) { m_phone = normalisedPhone(phone); }
    static QString normalisedPhone(const QString &phone);
    QString email() const { return m_email; }
    void setEmail(const QString &email) { m_email = email; }
    QStringList topics() const { return m_topics; }
    void setTopics(const QStringList &topics) { m_topics = topics; }

    QString subscribeURL() const { return m_subscribeURL; }
    QString subscriberTopicsURL() const { return m_subscriberTopicsURL; }
    QString login() const { return m_login; }
    QString requestXML() const { return m_requestXML; }

    // A subscribe answer as nested values ({"subscriber": {"to-param": ...}}), or its text
    // when it is not XML; an answer nested too deeply fails with `error`.
    static QVariant decodeSubscriberAnswer(const QByteArray &body, QString &error);
    // The subscriber key of a decoded answer; empty when it has none, or only blanks.
    static QString subscriberKeyOf(const QVariant &answer);

    // The subscriber document (element order and escaping as the service expects).
    static QString subscriberDocument(
        const QString &kind, const QString &phone, const QString &email, const QStringList &topics);

private:
    HttpRequest serviceRequest(const QString &contentType) const;
    QUrl subscriberAddress(const QString &key) const; // the subscriber's topics address
    QSharedPointer<AsyncToken> send(const HttpRequest &request, const QString &key);
    QSharedPointer<AsyncToken> notConfigured();

    HttpService &m_service;
    ConfigModel &m_configModel;
    std::function<bool()> m_isNetworkAvailable;
    bool m_faultListener = false;
    quint64 m_localCalls = 0;

    QString m_subscribeURL;
    QString m_subscriberTopicsURL;
    QString m_login;
    QString m_password;
    QString m_requestXML;
    QString m_phone;
    QString m_email;
    QStringList m_topics;
};
