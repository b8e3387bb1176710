#include "SubscriptionServiceController.h"

#include "Kestrix/com/Utils.h"
#include "events/StartUpEvent.h"
#include "model/ConfigModel.h"
#include "model/types/ServiceSource.h"
#include "model/types/ServiceType.h"
#include "platform/Diagnostics.h"
#include "platform/EventDispatcher.h"
#include "platform/HttpService.h"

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
    bool children = false;
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            children = true;
            const QString name = xml.name().toString();
            const QVariant value = readElement(xml, depth + 1);
            if (xml.hasError())
                return QVariant();
            const auto it = map.find(name);
            if (it == map.end()) {
                map.insert(name, value);
            } else {
                QVariantList list = it->typeId() == QMetaType::QVariantList ? it->toList() : QVariantList {*it};
                list.append(value);
                *it = list;
            }
        } else if (xml.isCharacters()) {
            text += xml.text();
        } else if (xml.isEndElement()) {
            break;
        }
    }
    if (!children && map.isEmpty())
        return text;
    if (!text.trimmed().isEmpty())
        map.insert(QStringLiteral("value"), text);
    return map;
}

// The subscriber answer decoded into nested values: {"subscriber": {"to-param": ...}}. The
// service may answer an update with plain text or nothing at all: a body that is not XML is
// handed over as its text, which the caller takes as success without a new key.
QVariant decodeXml(const QByteArray &body, QString &error)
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
} // namespace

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

void SubscriptionServiceController::setPhone(const QString &phone)
{
    QString digits;
    for (QChar c : phone)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    m_phone = digits.isEmpty() ? phone : digits;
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

    HttpRequest request;
    request.headers.append({"Authorization", HttpService::basicAuthorization(m_login, m_password)});
    request.contentType = QStringLiteral("application/xml");
    request.resultReader = decodeXml;
    QString address;
    QString shownAddress;
    if (!key.isEmpty()) {
        request.method = QStringLiteral("GET");
        request.headers.append({QByteArray("X-HTTP-Method-Override"), QByteArray("PUT")});
        address = replaceFirst(m_subscriberTopicsURL, HASH_MARKER, QString::fromLatin1(QUrl::toPercentEncoding(key)));
        shownAddress = replaceFirst(m_subscriberTopicsURL, HASH_MARKER, MASK);
    } else {
        request.method = QStringLiteral("POST");
        address = shownAddress = m_subscribeURL;
    }
    request.url = QUrl(address);
    request.body = m_requestXML.toUtf8();

    diag(QStringLiteral("manageSubscriptions.url : ") + shownAddress);
    // The dump shows the document's shape, never the contact itself.
    Utils::Tr(
        subscriberDocument(kind, m_phone.isEmpty() ? m_phone : MASK, m_email.isEmpty() ? m_email : MASK, m_topics),
        QStringLiteral("requestXML"));

    if (!m_isNetworkAvailable || !m_isNetworkAvailable())
        return nullptr;
    if (address.isEmpty())
        return notConfigured();
    return send(request, key);
}

QSharedPointer<AsyncToken> SubscriptionServiceController::listSubscriptions(const QString &key)
{
    if (key.isEmpty())
        return QSharedPointer<AsyncToken>::create(QStringLiteral("subscriptions-none-%1").arg(++m_localCalls));
    if (m_subscriberTopicsURL.isEmpty())
        return notConfigured();

    HttpRequest request;
    request.method = QStringLiteral("GET");
    request.headers.append({"Authorization", HttpService::basicAuthorization(m_login, m_password)});
    request.contentType = QStringLiteral("application/x-www-form-urlencoded");
    request.url
        = QUrl(replaceFirst(m_subscriberTopicsURL, HASH_MARKER, QString::fromLatin1(QUrl::toPercentEncoding(key))));
    return send(request, key);
}

QSharedPointer<AsyncToken> SubscriptionServiceController::send(const HttpRequest &request, const QString &key)
{
    const QSharedPointer<AsyncToken> token = m_service.send(request);
    if (m_faultListener) {
        token->addResponder(this, nullptr, [key](const Fault &fault, AsyncToken &) {
            // The transport's text names the address: keep the subscriber key out of the log.
            QString text = fault.faultCode + QStringLiteral(": ") + fault.faultString;
            if (!key.isEmpty()) {
                text.replace(QString::fromLatin1(QUrl::toPercentEncoding(key)), MASK);
                text.replace(key, MASK);
            }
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
