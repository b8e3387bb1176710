#include "SubscriptionServiceController.h"

#include "Kestrix/com/Utils.h"
#include "events/StartUpEvent.h"
#include "model/ConfigModel.h"
#include "model/types/ServiceSource.h"
#include "model/types/ServiceType.h"
#include "platform/Diagnostics.h"
#include "platform/EventDispatcher.h"
#include "platform/HttpService.h"

#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {
const QString HASH_MARKER = QStringLiteral("{hash}");
const QString MASK = QStringLiteral("***");

QString replaceFirst(QString text, const QString &what, const QString &with)
{
    const qsizetype at = text.indexOf(what);
    if (at >= 0)
        text.replace(at, what.size(), with);
    return text;
}

// Deeper answers are refused: the decoding recurses once per level.
constexpr int MaxDepth = 256;
// Far above any real answer: a subscriber document is under 2 KB, the topic list of every
// indicator under 20 KB.
constexpr qint64 MaxAnswerBytes = 256 * 1024;

// One element as nested values: a leaf is its text; an element with attributes or
// children is a map of them (a repeated name gathers a list), its own text under "value".
QVariant readElement(QXmlStreamReader &xml, int depth)
{
    if (depth > MaxDepth) {
        xml.raiseError(QStringLiteral("the answer is nested more than %1 levels deep").arg(MaxDepth));
        return QVariant();
    }
    QVariantMap map;
    for (const QXmlStreamAttribute &a : xml.attributes())
        map.insert(a.name().toString(), a.value().toString());
    // Children gather here by name and join the map at the end: a list copied at every
    // repetition made long answers quadratic.
    QHash<QString, QVariantList> children;
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            QVariant value = readElement(xml, depth + 1);
            if (xml.hasError())
                return QVariant();
            QVariantList &values = children[name];
            if (values.isEmpty() && map.contains(name)) // an attribute of that name comes first
                values.append(map.value(name));
            values.append(std::move(value));
        } else if (xml.isCharacters()) {
            text += xml.text();
        } else if (xml.isEndElement()) {
            break;
        }
    }
    if (children.isEmpty() && map.isEmpty())
        return text;
    for (auto it = children.begin(); it != children.end(); ++it)
        map.insert(it.key(), it->size() == 1 ? it->first() : QVariant(*it));
    if (!text.trimmed().isEmpty())
        map.insert(QStringLiteral("value"), text);
    return map;
}

// The answer to a create, which must name the new subscriber: without a key the app could
// never reach it again, and the next Save would create another.
QVariant decodeCreated(const QByteArray &body, QString &error)
{
    const QVariant answer = SubscriptionServiceController::decodeSubscriberAnswer(body, error);
    if (error.isEmpty() && SubscriptionServiceController::subscriberKeyOf(answer).isEmpty())
        error = QStringLiteral("the answer holds no subscriber key");
    return error.isEmpty() ? answer : QVariant();
}

// Every form in which the key can stand in a transport's text: as it is, or with any of
// its characters percent-encoded (either case of hex digits), a blank also as "+".
QRegularExpression keyForms(const QString &key)
{
    QString pattern;
    for (const QChar c : key) {
        QString encoded;
        for (const char byte : QString(c).toUtf8())
            encoded += QStringLiteral("%%1").arg(uchar(byte), 2, 16, QLatin1Char('0'));
        pattern += QStringLiteral("(?:") + QRegularExpression::escape(QString(c)) + QLatin1Char('|') + encoded
            + (c == QLatin1Char(' ') ? QStringLiteral("|\\+)") : QStringLiteral(")"));
    }
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}
} // namespace

QVariant SubscriptionServiceController::decodeSubscriberAnswer(const QByteArray &body, QString &error)
{
    QXmlStreamReader xml(body);
    QVariantMap root;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            root.insert(name, readElement(xml, 1));
        }
    }
    if (xml.error() == QXmlStreamReader::CustomError) { // refused, not merely text
        error = xml.errorString();
        return QVariant();
    }
    if (xml.hasError())
        return QString::fromUtf8(body);
    return root;
}

QString SubscriptionServiceController::subscriberKeyOf(const QVariant &answer)
{
    QVariant param = answer.toMap().value(QStringLiteral("subscriber")).toMap().value(QStringLiteral("to-param"));
    if (param.typeId() == QMetaType::QVariantMap)
        param = param.toMap().value(QStringLiteral("value"));
    const QString key = param.toString();
    return key.trimmed().isEmpty() ? QString() : key;
}

SubscriptionServiceController::SubscriptionServiceController(
    EventDispatcher &bus, HttpService &manageSubscriptions, ConfigModel &configModel, QObject *parent)
    : QObject(parent)
    , m_service(manageSubscriptions)
    , m_configModel(configModel)
{
    bus.on(StartUpEvent::LOAD_SUBSCRIPTION_SERVICE, this, &SubscriptionServiceController::configureService);
}

void SubscriptionServiceController::setNetworkAvailability(std::function<bool()> isNetworkAvailable)
{
    m_isNetworkAvailable = std::move(isNetworkAvailable);
}

void SubscriptionServiceController::configureService()
{
    if (!m_configModel.hasConfig)
        return;
    if (const auto login = m_configModel.getLoginBySource(ServiceSource::GOV_DELIVERY)) {
        m_login = login->username;
        m_password = login->password;
    }
    if (const auto service = m_configModel.getServicesByType(ServiceType::ADD_SUBSCRIPTION))
        m_subscribeURL = service->link;
    if (const auto service = m_configModel.getServicesByType(ServiceType::SUBSCRIBER_TOPICS))
        m_subscriberTopicsURL = service->link;
    m_faultListener = true;
}

QString SubscriptionServiceController::normalisedPhone(const QString &phone)
{
    QString digits;
    for (QChar c : phone)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits.isEmpty() ? phone : digits;
}

QString SubscriptionServiceController::subscriberDocument(
    const QString &kind, const QString &phone, const QString &email, const QStringList &topics)
{
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("subscriber"));
    if (kind == SUBSCRIBE_PHONE && !phone.isEmpty()) {
        xml.writeTextElement(QStringLiteral("phone"), phone);
        xml.writeTextElement(QStringLiteral("country-code"), QStringLiteral("1"));
    }
    if (kind == SUBSCRIBE_EMAIL && !email.isEmpty())
        xml.writeTextElement(QStringLiteral("email"), email);
    xml.writeStartElement(QStringLiteral("send-notifications"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("boolean"));
    xml.writeCharacters(QStringLiteral("true"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("topics"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("array"));
    for (const QString &code : topics) {
        xml.writeStartElement(QStringLiteral("topic"));
        xml.writeTextElement(QStringLiteral("code"), code);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}

QSharedPointer<AsyncToken> SubscriptionServiceController::subscribe(
    const QString &kind, const QString &contact, const std::optional<QStringList> &topics, const QString &key)
{
    if (!contact.isEmpty()) {
        if (kind == SUBSCRIBE_EMAIL)
            setEmail(contact);
        else
            setPhone(contact);
    }
    if (topics)
        m_topics = *topics;
    m_requestXML = subscriberDocument(kind, m_phone, m_email, m_topics);

    HttpRequest request = serviceRequest(QStringLiteral("application/xml"));
    request.body = m_requestXML.toUtf8();
    // A create (also the one that replaces a subscriber the service lost) is a POST of the
    // same document.
    HttpRequest create = request;
    create.method = QStringLiteral("POST");
    create.url = QUrl(m_subscribeURL);
    create.resultReader = decodeCreated;
    QString shownAddress;
    if (!key.isEmpty()) {
        request.method = QStringLiteral("GET");
        request.headers.append({QByteArray("X-HTTP-Method-Override"), QByteArray("PUT")});
        request.url = subscriberAddress(key);
        request.resultReader = decodeSubscriberAnswer;
        shownAddress = replaceFirst(m_subscriberTopicsURL, HASH_MARKER, MASK);
    } else {
        request = create;
        shownAddress = m_subscribeURL;
    }

    diag(QStringLiteral("manageSubscriptions.url : ") + shownAddress);
    // The dump shows the document's shape, never the contact itself.
    Utils::Tr(
        subscriberDocument(kind, m_phone.isEmpty() ? m_phone : MASK, m_email.isEmpty() ? m_email : MASK, m_topics),
        QStringLiteral("requestXML"));

    if (!m_isNetworkAvailable || !m_isNetworkAvailable())
        return nullptr;
    if (request.url.isEmpty())
        return notConfigured();
    if (key.isEmpty())
        return send(request, key);

    // An update answered 404 names a subscriber the service no longer knows (it forgets
    // them, for instance on a restart): the same document creates it anew, and that answer,
    // with the new key, is the call's one outcome.
    const auto outcome
        = QSharedPointer<AsyncToken>::create(QStringLiteral("subscriptions-update-%1").arg(++m_localCalls));
    const auto relay
        = [this, outcome](const QSharedPointer<AsyncToken> &call, const std::function<void(const Fault &)> &onFault) {
              call->addResponder(
                  this, [outcome](const QVariant &result, AsyncToken &) { outcome->deliverResult(result); },
                  [onFault](const Fault &fault, AsyncToken &) { onFault(fault); });
          };
    relay(send(request, key), [this, outcome, create, relay](const Fault &fault) {
        if (fault.statusCode != 404 || create.url.isEmpty()) {
            outcome->deliverFault(fault);
            return;
        }
        diag(QStringLiteral("manageSubscriptions.url : ") + m_subscribeURL);
        relay(send(create, QString()), [outcome](const Fault &again) { outcome->deliverFault(again); });
    });
    return outcome;
}

QSharedPointer<AsyncToken> SubscriptionServiceController::listSubscriptions(const QString &key)
{
    if (key.isEmpty())
        return QSharedPointer<AsyncToken>::create(QStringLiteral("subscriptions-none-%1").arg(++m_localCalls));
    if (m_subscriberTopicsURL.isEmpty())
        return notConfigured();

    HttpRequest request = serviceRequest(QStringLiteral("application/x-www-form-urlencoded"));
    request.method = QStringLiteral("GET");
    request.url = subscriberAddress(key);
    return send(request, key);
}

// What every call to the service carries: its login, and the limits of its answers.
HttpRequest SubscriptionServiceController::serviceRequest(const QString &contentType) const
{
    HttpRequest request;
    request.headers.append({"Authorization", HttpService::basicAuthorization(m_login, m_password)});
    request.contentType = contentType;
    request.maxAnswerBytes = MaxAnswerBytes;
    request.htmlPageFails = true;
    return request;
}

QUrl SubscriptionServiceController::subscriberAddress(const QString &key) const
{
    return QUrl(replaceFirst(m_subscriberTopicsURL, HASH_MARKER, QString::fromLatin1(QUrl::toPercentEncoding(key))));
}

QSharedPointer<AsyncToken> SubscriptionServiceController::send(const HttpRequest &request, const QString &key)
{
    const QSharedPointer<AsyncToken> token = m_service.send(request);
    if (m_faultListener) {
        token->addResponder(this, nullptr, [key](const Fault &fault, AsyncToken &) {
            // The transport's text names the address, in whatever escaping the service or a
            // redirect gave it: keep the subscriber key out of the log in every form.
            QString text = fault.faultCode + QStringLiteral(": ") + fault.faultString;
            if (!key.isEmpty())
                text.replace(keyForms(key), MASK);
            diag(QStringLiteral("!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"));
            diag(QStringLiteral("***FAULT***") + text);
        });
    }
    return token;
}

// Without addresses (a start-up without configuration) a call fails as a failed call would.
QSharedPointer<AsyncToken> SubscriptionServiceController::notConfigured()
{
    const auto token = QSharedPointer<AsyncToken>::create(QStringLiteral("subscriptions-none-%1").arg(++m_localCalls));
    QTimer::singleShot(0, this, [token] {
        Fault fault;
        fault.faultCode = QStringLiteral("Client.NotConfigured");
        fault.faultString = QStringLiteral("The subscription service has no address");
        token->deliverFault(fault);
    });
    return token;
}
