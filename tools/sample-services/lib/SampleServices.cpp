/*
 * Answers HTTP requests on the loopback interface with sample data: indicator feeds, histories,
 * calendars, a topic mapping and a subscriber API, and makes a route misbehave on demand. Every
 * registered route runs through handle(), which calls the route's handler for a Reply, applies the
 * route's active fault, logs the request and sends the result. Feed, history and calendar answers
 * move their dates by the same number of months for one indicator, so they agree with each other
 * and look recently released. Subscribers live in memory and are created by one handler and read
 * or changed by another. Addresses in answers need the port that start() sets.
 */
#include "SampleServices.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpSocket>
#include <QTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#ifndef BREVANTA_SAMPLE_DEPLOYMENT_DIR
#define BREVANTA_SAMPLE_DEPLOYMENT_DIR ""
#endif

namespace {

// A file that is missing or cannot be opened reads as empty, the same as an empty file. calendar()
// relies on this for its 404.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int floorDiv(int a, int b)
{
    // Rounds down where plain division rounds towards zero, for a positive b: -1 / 3 gives -((1 +
    // 2) / 3) = -1, not 0, and -4 / 3 gives -2. Shifts into the past need this to land in the
    // earlier quarter.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Hours behind universal time in the agency's zone on that day (US daylight-saving rule).
int easternOffsetHours(const QDate &d)
{
    QDate march(d.year(), 3, 8);
    // The second Sunday of a month falls on the 8th to the 14th, so the search starts at the 8th.
    // Qt counts Sunday as 7, and the remainder keeps a Sunday where it is. 8 March 2013 is a
    // Friday (5): 2 days on is the 10th.
    march = march.addDays((7 - march.dayOfWeek()) % 7);
    QDate november(d.year(), 11, 1);
    // The first Sunday, found the same way from the 1st: 1 November 2013 is a Friday, so the 3rd.
    // That day already counts as standard time, while the March day counts as daylight time.
    november = november.addDays((7 - november.dayOfWeek()) % 7);
    return (d >= march && d < november) ? 4 : 5;
}

const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString shiftDateTimeText(const QString &text, int months)
{
    QDateTime dt = QDateTime::fromString(text, kDateTimeFormat);
    // Text in another format, the empty one included, comes back unchanged. addMonths() keeps the
    // day within the target month: 31 January plus one month is the last day of February.
    return dt.isValid() ? dt.addMonths(months).toString(kDateTimeFormat) : text;
}

// "06/2013" or "Q2/2013"
QString shiftPeriodText(const QString &text, int months)
{
    static const QRegularExpression monthly(QStringLiteral("^(\\d{2})/(\\d{4})$"));
    static const QRegularExpression quarterly(QStringLiteral("^Q([1-4])/(\\d{4})$"));
    if (auto m = monthly.match(text); m.hasMatch()) {
        // Day 1 exists in each month, so the move never has to adjust the day. "11/2013" moved by
        // 3 gives "02/2014".
        const QDate d = QDate(m.captured(2).toInt(), m.captured(1).toInt(), 1).addMonths(months);
        return QStringLiteral("%1/%2").arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year());
    }
    if (auto m = quarterly.match(text); m.hasMatch()) {
        // Counts quarters from year 0 so that a move over the turn of the year needs no special
        // case. "Q4/2013" moved by 3 months: 2013 * 4 + 4 - 1 + 1 = 8056, which is remainder 0 and
        // quotient 2014, so "Q1/2014". Months that do not fill a quarter round down.
        const int q = m.captured(2).toInt() * 4 + m.captured(1).toInt() - 1 + floorDiv(months, 3);
        return QStringLiteral("Q%1/%2").arg(q % 4 + 1).arg(q / 4);
    }
    return text;
}

// History period labels: "Jun2013" or "Q22013"
QString shiftPeriodLabel(const QString &label, int months)
{
    static const QStringList names
        = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The shortest label that can be read is a quarter, "Q22013", with six characters. The last
    // four are the year and the rest is the name.
    if (label.size() < 6)
        return label;
    const QString name = label.left(label.size() - 4);
    const int year = label.right(4).toInt();
    // A quarter name is not in the list and gives -1, which leads on to the branch below. A label
    // that fits neither form is returned as it came.
    if (const int month = int(names.indexOf(name)); month >= 0) {
        const QDate d = QDate(year, month + 1, 1).addMonths(months);
        return d.isValid() ? names[d.month() - 1] + QString::number(d.year()) : label; // there is no year 0
    }
    if (name.size() == 2 && name[0] == QLatin1Char('Q')) {
        const int q = year * 4 + name[1].digitValue() - 1 + floorDiv(months, 3);
        return QStringLiteral("Q%1%2").arg(q % 4 + 1).arg(q / 4);
    }
    return label;
}

QByteArray shiftCalendar(const QByteArray &text, int months)
{
    if (months == 0)
        return text;
    // Matches the property name with its parameters up to the colon, within one line, and the
    // eight date digits after it. The time stays outside the match and is copied as it is:
    // "DTSTART;TZID=X:20130614T083000" moved by one month becomes
    // "DTSTART;TZID=X:20130714T083000".
    static const QRegularExpression re(QStringLiteral("((?:DTSTART|DTEND)[^:\\r\\n]*:)(\\d{4})(\\d{2})(\\d{2})"));
    QString in = QString::fromUtf8(text);
    QString out;
    out.reserve(in.size());
    qsizetype last = 0;
    for (auto it = re.globalMatch(in); it.hasNext();) {
        const auto m = it.next();
        // Copies the text between the previous match and this one. With the copy after the loop,
        // everything outside the matched dates survives unchanged, and a text without a match
        // comes out whole.
        out += QStringView(in).mid(last, m.capturedStart() - last);
        const QDate d(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
        // time-zone rules start in 1601; only real dates move
        out += m.captured(1)
            + (d.year() >= 1900 ? d.addMonths(months).toString(QStringLiteral("yyyyMMdd"))
                                : m.captured(2) + m.captured(3) + m.captured(4));
        last = m.capturedEnd();
    }
    out += QStringView(in).mid(last);
    return out.toUtf8();
}

// A body that is not the route's format: the start of the real one, then bytes no reader accepts.
QByteArray malformedBody(const QByteArray &body)
{
    return body.left(body.size() / 3) + QByteArray("<<{\xff\xfe\"]]>}", 11);
}

struct SubscriberDocument
{
    // Stays false until the document has been read through without an error, so every early return
    // reports a document that cannot be used.
    bool wellFormed = false;
    QString email, phone, countryCode;
    QStringList topics;
    bool hasTopics = false;
};

SubscriberDocument readSubscriber(const QByteArray &body)
{
    SubscriberDocument doc;
    QXmlStreamReader xml(body);
    // A different root element is treated like broken XML: the callers answer 400 for both.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("subscriber"))
        return doc;
    // readNextStartElement() returns false at the end of the enclosing element. Each branch must
    // therefore read its element to the end, as readElementText() and skipCurrentElement() do, or
    // the loop would go on at the wrong depth.
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == QLatin1String("email"))
            doc.email = xml.readElementText();
        else if (name == QLatin1String("phone"))
            doc.phone = xml.readElementText();
        else if (name == QLatin1String("country-code"))
            doc.countryCode = xml.readElementText();
        else if (name == QLatin1String("topics")) {
            doc.hasTopics = true;
            while (xml.readNextStartElement()) {
                if (xml.name() != QLatin1String("topic")) {
                    xml.skipCurrentElement();
                    continue;
                }
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("code"))
                        doc.topics.append(xml.readElementText());
                    else
                        xml.skipCurrentElement();
                }
            }
        } else
            xml.skipCurrentElement();
    }
    // A parse error also ends the loops above, so it can be told from a normal end only here.
    doc.wellFormed = !xml.hasError();
    return doc;
}

SampleServices::Reply errorXml(int status, const QString &message)
{
    SampleServices::Reply reply;
    reply.status = status;
    reply.contentType = "application/xml; charset=utf-8";
    // The message can quote text from the request, such as a topic code, so it is escaped to keep
    // the answer well-formed.
    reply.body = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><errors><error>%1</error></errors>")
                     .arg(message.toHtmlEscaped())
                     .toUtf8();
    return reply;
}

} // namespace

QString SampleServices::defaultDataDirectory()
{
    return QStringLiteral(BREVANTA_SAMPLE_DATA_DIR);
}

SampleServices::SampleServices(QObject *parent, const QString &dataDirectory)
    : QObject(parent)
    , m_dataDirectory(dataDirectory)
    , m_server(std::make_unique<QHttpServer>())
    , m_credentials(sampleDeploymentCredentials())
{
    // Has to come before the routes: the loop below makes one set of them for each source found in
    // the data.
    loadData();

    addRoute(
        QStringLiteral("/"), Route::AgencySite, [this](const QHttpServerRequest &, Request &r) { return site(r); });
    addRoute(QStringLiteral("/econ/currentdata/"), Route::AgencySite,
        [this](const QHttpServerRequest &, Request &r) { return site(r); });
    for (const QString &source : m_feeds.keys()) {
        // The agency's host name becomes the first path segment, so one local server can stand in
        // for several hosts. signatureHash() signs what follows ".gov", which is the same for both
        // forms of the address.
        const QString prefix = QStringLiteral("/data.%1.gov").arg(source);
        // m_feedForm is read when a request comes, not when the route is added, so a later change
        // takes effect. The address ending in .xml gives XML whatever the form is.
        addRoute(prefix + QStringLiteral("/indicators"), Route::Feed,
            [this, source](const QHttpServerRequest &, Request &r) { return feed(source, r, m_feedForm); });
        addRoute(prefix + QStringLiteral("/indicators.xml"), Route::Feed,
            [this, source](const QHttpServerRequest &, Request &r) { return feed(source, r, FeedForm::Xml); });
        addRoute(prefix + QStringLiteral("/history"), Route::History,
            [this, source](const QHttpServerRequest &, Request &r) { return history(source, r); });
    }
    addRoute(QStringLiteral("/data.quorvel.gov/mapping"), Route::Mapping,
        [this](const QHttpServerRequest &, Request &r) { return mapping(r); });
    addCapturedRoute(QStringLiteral("/calendar/<arg>"), Route::Calendar,
        [this](const QString &file, const QHttpServerRequest &, Request &r) { return calendar(file, r); });
    addRoute(QStringLiteral("/api/account/brevanta/subscribers.xml"), Route::Subscription,
        [this](const QHttpServerRequest &, Request &r) { return createSubscriber(r); });
    // A key may hold an escaped "/", which a pattern of path segments would split: the
    // rest of the address is taken whole and read by the handler.
    m_server->route(QStringLiteral("/api/account/brevanta/subscribers/<arg>"),
        [this](const QUrl &, const QHttpServerRequest &req, QHttpServerResponder &&responder) {
            handle(Route::Subscription, req, std::move(responder), [this](const QHttpServerRequest &, Request &r) {
                // Taken from the encoded target, not from the decoded r.path, so that an escaped
                // "/" in the key is still "%2F" here.
                const QString path = r.target.section(QLatin1Char('?'), 0, 0);
                const QString prefix = QStringLiteral("/api/account/brevanta/subscribers/");
                const QString suffix = QStringLiteral("/topics.xml");
                const QString key = path.mid(prefix.size(), path.size() - prefix.size() - suffix.size());
                // A plain "/" left in the key means further path segments, which no subscriber
                // address has. The key goes on still escaped, and subscriberTopics() decodes it.
                if (!path.endsWith(suffix) || key.isEmpty() || key.contains(QLatin1Char('/')))
                    return errorXml(404, QStringLiteral("No such address"));
                return subscriberTopics(key, r);
            });
        });
}

SampleServices::~SampleServices() = default;

quint16 SampleServices::start(quint16 port)
{
    // Port 0 lets the system pick a free one. listen() returns the port in use, or 0 when it
    // fails, so callers can test the result.
    m_port = m_server->listen(QHostAddress::LocalHost, port);
    return m_port;
}

QString SampleServices::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void SampleServices::setFault(Route route, const Fault &fault)
{
    // Replaces the route's earlier fault whole, together with its count of remaining requests.
    m_faults.insert(route, fault);
}

void SampleServices::clearFaults()
{
    m_faults.clear();
}

void SampleServices::setProgramCode(int dbId, const QString &programCode)
{
    if (!m_items.contains(dbId))
        return;
    // An item is held twice: feed() sends the copy in m_feeds, and history() checks the one in
    // m_items. Both have to change, or the code that a client reads in the feed would be refused
    // by the history route.
    m_items[dbId].insert(QLatin1String("programCode"), programCode);
    for (QJsonObject &item : m_feeds[m_sourceOf.value(dbId)])
        if (item.value(QLatin1String("dbId")).toString().toInt() == dbId)
            item.insert(QLatin1String("programCode"), programCode);
}

QList<SampleServices::Request> SampleServices::requests(Route route) const
{
    QList<Request> out;
    for (const Request &r : m_log)
        if (r.route == route)
            out.append(r);
    return out;
}

QList<int> SampleServices::indicatorIds() const
{
    QList<int> ids;
    for (const auto &items : m_feeds)
        for (const QJsonObject &item : items)
            ids.append(item.value(QLatin1String("dbId")).toString().toInt());
    return ids;
}

SampleServices::Credentials SampleServices::sampleDeploymentCredentials()
{
    const QString dir = QStringLiteral(BREVANTA_SAMPLE_DEPLOYMENT_DIR);
    Credentials c;
    // A missing file or key gives null strings here, not an error. The same holds for the XML
    // below, where a file that cannot be read simply yields no login.
    const QSettings settings(dir + QStringLiteral("/settings.ini"), QSettings::IniFormat);
    c.dataUser = settings.value(QStringLiteral("dataRequestUser")).toString();
    c.dataPassword = settings.value(QStringLiteral("dataRequestPassword")).toString();

    QXmlStreamReader xml(readFile(dir + QStringLiteral("/config.xml")));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("login"))
            continue;
        const QString source = xml.attributes().value(QLatin1String("source")).toString();
        QString user, password;
        // Reads the children of this login up to its end tag, after which the outer loop goes on
        // with the tokens behind it.
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("username"))
                user = xml.readElementText();
            else if (xml.name() == QLatin1String("password"))
                password = xml.readElementText();
            else
                xml.skipCurrentElement();
        }
        // The null check makes the first login of a source count. Later ones for the same source
        // are read but dropped.
        if (source == QLatin1String("quorvel") && c.signingId.isNull()) {
            c.signingId = user;
            c.signingPassword = password;
        } else if (source == QLatin1String("govdelivery") && c.subscriptionUser.isNull()) {
            c.subscriptionUser = user;
            c.subscriptionPassword = password;
        }
    }
    return c;
}

QString SampleServices::hourStamp(const QDateTime &utc)
{
    // Minutes and seconds are left out, so a signature stays the same for a whole hour of
    // universal time: 14:00:00 and 14:59:59 both end in "14".
    return utc.toUTC().toString(QStringLiteral("yyyy-MM-dd HH"));
}

QString SampleServices::signatureHash(const QString &password, const QDateTime &utc, const QString &unsignedAddress)
{
    // The signed part: what follows the first ".gov" (up to a second one), as the
    // agency's hosts have it; an address without ".gov" signs its path and query.
    QString part;
    if (unsignedAddress.contains(QLatin1String(".gov")))
        part = unsignedAddress.section(QStringLiteral(".gov"), 1, 1);
    else {
        const QUrl url(unsignedAddress);
        part = url.path(QUrl::FullyEncoded) + (url.hasQuery() ? QLatin1Char('?') + url.query(QUrl::FullyEncoded) : "");
    }
    // Password, hour and address part are joined without separators. toHex() writes lower-case
    // digits, 40 for SHA-1, which is the form that checkSignature() looks for.
    return QString::fromLatin1(
        QCryptographicHash::hash((password + hourStamp(utc) + part).toLatin1(), QCryptographicHash::Sha1).toHex());
}

void SampleServices::loadData()
{
    const QDir feedDir(dataPath(QStringLiteral("feed")));
    for (const QString &name : feedDir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        // The file name without ".json" (5 characters) is the source, and with it part of the
        // route: "quorvel.json" serves /data.quorvel.gov/.
        const QString source = name.chopped(5);
        const QJsonArray items = QJsonDocument::fromJson(readFile(feedDir.filePath(name))).array();
        for (const auto &v : items) {
            const QJsonObject item = v.toObject();
            // The data holds dbId as a string. A bare JSON number would give an empty string here
            // and so the id 0.
            const int dbId = item.value(QLatin1String("dbId")).toString().toInt();
            // m_feeds keeps the order of the file, which is the order of the answers. The two maps
            // below serve lookups by id, and for an id that occurs twice they keep the last entry.
            m_feeds[source].append(item);
            m_items.insert(dbId, item);
            m_sourceOf.insert(dbId, source);
        }
    }
    // The text is kept as it is for mapping() to send. It is parsed here just for the topic codes
    // that subscriptions may name.
    m_mapping = readFile(dataPath(QStringLiteral("mapping.json")));
    for (const auto &v : QJsonDocument::fromJson(m_mapping).array())
        m_topicCodes.insert(v.toObject().value(QLatin1String("govDeliveryCode")).toString());
}

void SampleServices::addRoute(const QString &path, Route route, Handler handler)
{
    m_server->route(path, [this, route, handler](const QHttpServerRequest &req, QHttpServerResponder &&responder) {
        handle(route, req, std::move(responder), handler);
    });
}

void SampleServices::addCapturedRoute(const QString &pathPattern, Route route,
    std::function<Reply(const QString &, const QHttpServerRequest &, Request &)> handler)
{
    m_server->route(pathPattern,
        [this, route, handler](const QString &arg, const QHttpServerRequest &req, QHttpServerResponder &&responder) {
            // The inner lambda can refer to arg and handler by reference because handle() calls it
            // before it returns, even when the answer itself is delayed or held back.
            handle(route, req, std::move(responder),
                [&arg, &handler](const QHttpServerRequest &q, Request &r) { return handler(arg, q, r); });
        });
}

void SampleServices::handle(
    Route route, const QHttpServerRequest &req, QHttpServerResponder &&responder, const Handler &handler)
{
    Request rec;
    rec.route = route;
    // The enum's key is written like "Get". In upper case it matches the method names that the
    // handlers compare with.
    rec.method = QString::fromLatin1(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(req.method())))
                     .toUpper();
    const QUrl url = req.url();
    rec.path = url.path();
    rec.query = req.query();
    // Keeps the escapes that the client sent in path and query. The signature check and the
    // subscriber keys depend on them, while path above is decoded.
    rec.target
        = url.path(QUrl::FullyEncoded) + (url.hasQuery() ? QLatin1Char('?') + url.query(QUrl::FullyEncoded) : "");
    // Header names ignore case in HTTP. The handlers look them up in lower case, so they have to
    // be stored that way.
    for (const auto &[name, value] : req.headers())
        rec.headers.insert(name.toLower(), value);
    rec.body = req.body();

    // Runs before the fault is counted down below, so a handler that asks activeFault() sees the
    // same fault that is applied to its reply. It also runs when the reply is going to be
    // replaced.
    Reply reply = handler(req, rec);

    Fault fault;
    bool faulty = false;
    // A count of 0 means used up, a positive one falls by one with each request, and a negative
    // one never runs out. With 2, two requests fail and the third is answered normally.
    if (auto it = m_faults.find(route); it != m_faults.end() && it->remaining != 0) {
        fault = *it;
        faulty = true;
        if (it->remaining > 0)
            --it->remaining;
    }
    if (faulty) {
        // Faults combine in this order. "500,truncated" sends half of the error page, while the
        // HTML page replaces body and status of whatever came before it, and the XHTML page
        // replaces the HTML one.
        if (fault.serverError) {
            reply.status = 500;
            reply.contentType = "text/html";
            reply.body = "<html><body><h1>500 Internal Server Error</h1></body></html>";
        }
        if (fault.truncated)
            reply.body = reply.body.left(reply.body.size() / 2);
        if (fault.malformed)
            reply.body = malformedBody(reply.body);
        if (fault.htmlPage) {
            reply.status = 200;
            reply.contentType = "text/html; charset=utf-8";
            reply.body = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Service notice</title></head>"
                         "<body><p>The service is down for maintenance.<br>Please come back later.</p></body></html>\n";
        }
        if (fault.xhtmlPage) {
            reply.status = 200;
            reply.contentType = "application/xhtml+xml; charset=utf-8";
            reply.body
                = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                  "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
                  "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>Service notice</title></head>"
                  "<body><p>The service is down for maintenance.<br/>Please come back later.</p></body></html>\n";
        }
    }
    const bool head = req.method() == QHttpServerRequest::Method::Head;
    // Status 0 in the log marks a request that got no answer.
    rec.status = (faulty && fault.neverAnswer) ? 0 : reply.status;
    // Logged before anything is sent, so a test that has received an answer finds its request in
    // the log.
    m_log.append(rec);

    if (faulty && fault.neverAnswer) {
        // The responder is kept without being used, so the client has to run into its own time
        // limit. This comes before the delay, which has no effect together with it.
        m_held.push_back(std::make_unique<QHttpServerResponder>(std::move(responder)));
        return;
    }
    if (faulty && fault.delayMs > 0) {
        // A responder can be moved but not copied, so a shared pointer carries it into the timer's
        // function.
        auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
        QPointer<QTcpSocket> socket = held->socket();
        // With this as the context, the timer does not fire after the server object is gone. The
        // reply is captured by value because the local one ends with this call.
        QTimer::singleShot(fault.delayMs, this, [this, held, socket, reply, head] {
            // the client may have given up meanwhile
            if (socket && socket->state() == QAbstractSocket::ConnectedState)
                deliver(*held, reply, head);
        });
        return;
    }
    deliver(responder, reply, head);
}

void SampleServices::deliver(QHttpServerResponder &responder, const Reply &reply, bool head)
{
    // The answer goes out in several writes (status line, headers, body). With Nagle's rule
    // the later ones wait for the client's acknowledgement of the first, which the client
    // delays by 40 ms: every answer on a kept-alive connection came 40 ms late.
    if (QTcpSocket *socket = responder.socket())
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    for (const auto &[name, value] : reply.headers)
        responder.writeHeader(name, value);
    // A HEAD request gets the length that the body would have, but not the body.
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(head ? QByteArray() : reply.body);
}

std::optional<SampleServices::Reply> SampleServices::checkBasic(
    const Request &r, const QString &user, const QString &password) const
{
    // For user "a" and password "b" this is "Basic YTpi". The header has to match exactly, and an
    // empty optional tells the caller to go on.
    const QByteArray expected = "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
    if (r.headers.value("authorization") == expected)
        return std::nullopt;
    Reply reply;
    reply.status = 401;
    reply.body = "Unauthorized";
    reply.headers.append({QByteArray("WWW-Authenticate"), QByteArray("Basic realm=\"Quorvel data services\"")});
    return reply;
}

std::optional<SampleServices::Reply> SampleServices::checkSignature(const Request &r) const
{
    // The signature is the last two keys: "id=<user>&hash=<40 hex digits>".
    static const QRegularExpression signedTarget(QStringLiteral("^(.*)[?&]id=([^&]*)&hash=([0-9a-f]{40})$"));
    // The first group takes as much as it can, so the last id and hash are split off:
    // "/x?a=1&id=u&hash=..." leaves "/x?a=1", without the separator. This is the address as it was
    // before signing.
    const auto m = signedTarget.match(r.target);
    if (m.hasMatch() && m.captured(2) == m_credentials.signingId) {
        const QString unsignedAddress = baseUrl() + m.captured(1);
        const QDateTime t = now().toUTC();
        // The previous hour counts as well, so a request signed at 14:59:58 and received at
        // 15:00:01 is accepted.
        for (const QDateTime &hour : {t, t.addSecs(-3600)})
            if (signatureHash(m_credentials.signingPassword, hour, unsignedAddress) == m.captured(3))
                return std::nullopt;
    }
    Reply reply;
    reply.status = 403;
    reply.body = "Forbidden: missing or wrong signature";
    return reply;
}

std::optional<SampleServices::Reply> SampleServices::checkDataRequest(const Request &r) const
{
    // The login is checked first: a request with both wrong gets 401, and 403 means that the login
    // was right.
    if (auto denied = checkBasic(r, m_credentials.dataUser, m_credentials.dataPassword))
        return denied;
    return checkSignature(r);
}

SampleServices::Reply SampleServices::site(const Request &r) const
{
    Reply reply;
    reply.contentType = "text/html; charset=utf-8";
    if (r.path.startsWith(QLatin1String("/econ/currentdata"))) {
        // The code comes from the address and goes into the page, so markup characters in it are
        // escaped.
        const QString code = r.query.queryItemValue(QStringLiteral("programCode"), QUrl::FullyDecoded).toHtmlEscaped();
        reply.body = QStringLiteral("<!DOCTYPE html><html><head><title>Current Data: %1</title></head><body>"
                                    "<h1>Current economic indicator data</h1><p>Program %1.</p></body></html>")
                         .arg(code)
                         .toUtf8();
        return reply;
    }
    reply.body = "<!DOCTYPE html><html><head><title>Quorvel</title></head><body><h1>Quorvel</h1>"
                 "<p>Economic indicators of the Quorvel statistics agency.</p>"
                 "<p><a href=\"/econ/currentdata/\">Current data</a></p></body></html>";
    return reply;
}

int SampleServices::shiftFor(int dbId) const
{
    // A fixed shift holds for every indicator, whatever its release date.
    if (m_fixedShift)
        return *m_fixedShift;
    const QJsonObject item = m_items.value(dbId);
    // An unknown id gives an empty item and so an invalid date, which leaves the data unmoved.
    const QDateTime released
        = QDateTime::fromString(item.value(QLatin1String("dateTimeReleased")).toString(), kDateTimeFormat);
    if (!released.isValid())
        return 0;
    // Release times are the agency's wall-clock; compare them with now on that clock.
    const QDateTime utc = now().toUTC();
    QDateTime local = utc.addSecs(-3600 * easternOffsetHours(utc.date()));
    // Drops the universal-time mark and keeps the clock reading. The parsed release time has no
    // zone either, so the two compare as plain readings. Otherwise the zone of the machine would
    // enter the comparison.
    local = QDateTime(local.date(), local.time());
    const int step = item.value(QLatin1String("periodicity")).toString() == QLatin1String("Q") ? 3 : 1;
    const int months
        = (local.date().year() - released.date().year()) * 12 + local.date().month() - released.date().month();
    // Moves in whole steps, so quarterly data stays in its rhythm of months. Released 14 June 2013
    // at 08:30, now 10 March 2014: 12 + 3 - 6 = 9 months, and 9 for both step sizes.
    int k = floorDiv(months, step) * step;
    // The release month is now at most the current one, but its day or hour may still be ahead,
    // and then one step back is enough. In the example 14 March is ahead of 10 March, so monthly
    // data moves by 8 and quarterly data by 6.
    if (released.addMonths(k) > local)
        k -= step;
    return k;
}

QByteArray SampleServices::withBase(QByteArray text) const
{
    // The sample data writes its own links with a placeholder, filled in for each answer because
    // the port is not known when the data is loaded.
    return text.replace("{baseUrl}", baseUrl().toUtf8());
}

QJsonObject SampleServices::shiftedItem(const QJsonObject &item) const
{
    const int months = shiftFor(item.value(QLatin1String("dbId")).toString().toInt());
    QJsonObject out = item;
    // A field that the item lacks is added as an empty string, since the result is inserted either
    // way.
    for (const char *key : {"dateTimeReleased", "dateUpdated"})
        out.insert(QLatin1String(key), shiftDateTimeText(item.value(QLatin1String(key)).toString(), months));
    for (const char *key : {"statPeriod", "comparisonStatPeriod"})
        out.insert(QLatin1String(key), shiftPeriodText(item.value(QLatin1String(key)).toString(), months));
    return out;
}

SampleServices::Reply SampleServices::feed(const QString &source, const Request &r, FeedForm form) const
{
    if (auto denied = checkDataRequest(r))
        return *denied;

    QList<QJsonObject> items;
    for (const QJsonObject &item : m_feeds.value(source)) {
        // Tested before an item is added, so a limit of 0 gives an empty feed.
        if (m_feedLimit && items.size() >= *m_feedLimit)
            break;
        items.append(shiftedItem(item));
    }

    Reply reply;
    if (form != FeedForm::Xml) {
        QJsonArray array;
        for (const QJsonObject &item : items)
            array.append(item);
        // The same array goes out either bare or as "data" beside a status.
        const QJsonDocument doc = form == FeedForm::DataObject
            ? QJsonDocument(
                QJsonObject {{QStringLiteral("status"), QStringLiteral("OK")}, {QStringLiteral("data"), array}})
            : QJsonDocument(array);
        reply.contentType = "application/json; charset=utf-8";
        reply.body = withBase(doc.toJson(QJsonDocument::Compact));
        return reply;
    }

    // The RSS-like form: one item per indicator, dated as mail headers are.
    QByteArray body;
    QXmlStreamWriter xml(&body);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("rss"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("channel"));
    xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Economic Indicators"));
    xml.writeTextElement(QStringLiteral("link"), baseUrl() + QStringLiteral("/econ/currentdata/"));
    const auto text = [](const QJsonObject &o, const char *key) { return o.value(QLatin1String(key)).toString(); };
    for (const QJsonObject &item : items) {
        const QDateTime released = QDateTime::fromString(text(item, "dateTimeReleased"), kDateTimeFormat);
        // Decided on the shifted date: a June release that has moved to December is written with
        // EST.
        const QString zone = easternOffsetHours(released.date()) == 4 ? QStringLiteral("EDT") : QStringLiteral("EST");
        const QString highlight = text(item, "brHighlight");
        xml.writeStartElement(QStringLiteral("item"));
        xml.writeAttribute(QStringLiteral("name"), text(item, "programAnnotation"));
        xml.writeTextElement(QStringLiteral("title"), text(item, "title"));
        xml.writeStartElement(QStringLiteral("description"));
        // CDATA lets the text hold markup without escapes. An item without a highlight shows its
        // description instead.
        xml.writeCDATA(highlight.isEmpty() ? text(item, "description") : highlight);
        xml.writeEndElement();
        xml.writeTextElement(QStringLiteral("dbId"), text(item, "dbId"));
        // The C locale gives English day and month names on any machine, as in "Fri, 14 Jun 2013
        // 08:30:00 EDT".
        xml.writeTextElement(QStringLiteral("pubDate"),
            QLocale::c().toString(released, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone);
        xml.writeTextElement(QStringLiteral("infoDate"), text(item, "statPeriod"));
        xml.writeTextElement(QStringLiteral("percentChange"), text(item, "change"));
        xml.writeTextElement(QStringLiteral("rateChange"), text(item, "value"));
        xml.writeTextElement(QStringLiteral("pdf"), text(item, "brPdfUrl"));
        xml.writeTextElement(QStringLiteral("unitsOfMeasure"), text(item, "unitsOfMeasure"));
        xml.writeTextElement(QStringLiteral("changeUnit"), text(item, "changeUnit"));
        xml.writeTextElement(QStringLiteral("iCalFile"), text(item, "iCalFile"));
        xml.writeTextElement(QStringLiteral("displaySymbol"), text(item, "displaySymbol"));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    reply.contentType = "application/rss+xml; charset=utf-8";
    reply.body = withBase(body);
    return reply;
}

SampleServices::Reply SampleServices::history(const QString &source, const Request &r) const
{
    if (auto denied = checkDataRequest(r))
        return *denied;

    Reply reply;
    reply.contentType = "application/json; charset=utf-8";
    bool idOk = false, yearOk = false;
    const int dbId = r.query.queryItemValue(QStringLiteral("dbId")).toInt(&idOk);
    // startYear has to be a number but does not narrow the answer: the periods of the whole file
    // are sent.
    r.query.queryItemValue(QStringLiteral("startYear")).toInt(&yearOk);
    const QString programCode = r.query.queryItemValue(QStringLiteral("programCode"), QUrl::FullyDecoded);
    if (!idOk || !yearOk) {
        reply.status = 400;
        reply.body = R"({"status":"BAD_REQUEST","message":"dbId and startYear must be numbers"})";
        return reply;
    }
    // An unknown id has an empty source and ends here too. The program code must be the one that
    // the feed gives for this id.
    if (m_sourceOf.value(dbId) != source
        || m_items.value(dbId).value(QLatin1String("programCode")).toString() != programCode) {
        reply.status = 404;
        reply.body = R"({"status":"NOT_FOUND","message":"no such indicator"})";
        return reply;
    }
    // Sent byte for byte, without moving the periods. The checks above still apply.
    if (m_historyOverride.contains(dbId)) {
        reply.body = m_historyOverride.value(dbId);
        return reply;
    }
    const QByteArray file = readFile(dataPath(QStringLiteral("history/%1.json").arg(dbId)));
    const int months = shiftFor(dbId);
    // Without a shift the file goes out as it is, neither parsed nor written anew.
    if (months == 0) {
        reply.body = file;
        return reply;
    }
    QJsonObject top = QJsonDocument::fromJson(file).object();
    // Some layouts hold the document under "data" and others at the top. The flag makes the answer
    // keep the layout of its file. Only the period labels change, and their number and order stay
    // the same.
    const bool wrapped = top.value(QLatin1String("data")).isObject();
    QJsonObject doc = wrapped ? top.value(QLatin1String("data")).toObject() : top;
    QJsonArray periods;
    for (const auto &p : doc.value(QLatin1String("timePeriods")).toArray())
        periods.append(shiftPeriodLabel(p.toString(), months));
    doc.insert(QLatin1String("timePeriods"), periods);
    if (wrapped)
        top.insert(QLatin1String("data"), doc);
    else
        top = doc;
    reply.body = QJsonDocument(top).toJson(QJsonDocument::Compact);
    return reply;
}

SampleServices::Reply SampleServices::mapping(const Request &r) const
{
    if (auto denied = checkDataRequest(r))
        return *denied;
    Reply reply;
    reply.contentType = "application/json; charset=utf-8";
    reply.body = withBase(m_mapping);
    return reply;
}

SampleServices::Reply SampleServices::calendar(const QString &file, const Request &) const
{
    // The name must be one to six digits and ".ics". Anything else is answered like a missing
    // file, and no file is read for it.
    static const QRegularExpression name(QStringLiteral("^(\\d{1,6})\\.ics$"));
    Reply reply;
    const auto m = name.match(file);
    const QByteArray text = m.hasMatch() ? readFile(dataPath(QStringLiteral("calendar/") + file)) : QByteArray();
    if (text.isEmpty()) {
        reply.status = 404;
        reply.body = "Not Found";
        return reply;
    }
    reply.contentType = "text/calendar; charset=utf-8";
    // The digits are the indicator's dbId, so the calendar moves by the same months as the feed
    // item that links to it.
    reply.body = shiftCalendar(text, shiftFor(m.captured(1).toInt()));
    return reply;
}

namespace {
// The elements that the subscription knobs add: `levels` nested elements (none for 0).
void writeNested(QXmlStreamWriter &xml, int levels)
{
    // Opens all levels and then closes them. Without recursion, a very large depth does not use up
    // the stack here.
    for (int i = 0; i < levels; ++i)
        xml.writeStartElement(QStringLiteral("detail"));
    for (int i = 0; i < levels; ++i)
        xml.writeEndElement();
}

// `count` topics, cycling through the codes given (a filler code for none).
void writeTopics(QXmlStreamWriter &xml, const QStringList &codes, int count, int nestingDepth)
{
    for (int i = 0; i < count; ++i) {
        // With the codes A and B and a count of 5 the topics are A, B, A, B, A.
        const QString code = codes.isEmpty() ? QStringLiteral("FILLER") : codes.at(i % codes.size());
        xml.writeStartElement(QStringLiteral("topic"));
        xml.writeTextElement(QStringLiteral("code"), code);
        xml.writeStartElement(QStringLiteral("to-param"));
        // The first topic alone carries the nesting, so the size of the answer does not grow with
        // depth times count.
        writeNested(xml, i == 0 ? nestingDepth : 0);
        xml.writeCharacters(code);
        xml.writeEndElement();
        xml.writeEndElement();
    }
}

SampleServices::Reply subscriberAnswer(
    const QString &key, const SampleServices::Subscriber &s, const SampleServices::Fault *fault)
{
    SampleServices::Reply reply;
    if (fault && fault->plainText) {
        reply.body = "Subscriber updated";
        return reply;
    }
    reply.contentType = "application/xml; charset=utf-8";
    QXmlStreamWriter xml(&reply.body);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("subscriber"));
    if (!s.email.isEmpty())
        xml.writeTextElement(QStringLiteral("email"), s.email);
    if (!s.phone.isEmpty()) {
        xml.writeTextElement(QStringLiteral("phone"), s.phone);
        xml.writeTextElement(QStringLiteral("country-code"), s.countryCode);
    }
    writeNested(xml, fault ? fault->nestingDepth : 0);
    // Without the key the element is missing altogether, and this wins over a blank key, which
    // sends three spaces. The link below carries the real key in both cases.
    if (!fault || !fault->noKey)
        xml.writeTextElement(QStringLiteral("to-param"), fault && fault->blankKey ? QStringLiteral("   ") : key);
    xml.writeStartElement(QStringLiteral("link"));
    xml.writeAttribute(QStringLiteral("rel"), QStringLiteral("self"));
    // Escapes "+", "/" and "=" in the key, so that it fits into one path segment.
    xml.writeAttribute(QStringLiteral("href"),
        QStringLiteral("/api/account/brevanta/subscribers/") + QString::fromLatin1(QUrl::toPercentEncoding(key)));
    xml.writeEndElement();
    if (fault && fault->repeat > 0) {
        xml.writeStartElement(QStringLiteral("topics"));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("array"));
        writeTopics(xml, s.topics, fault->repeat, 0);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return reply;
}

// What the knobs answer when the service behind them never saw the request.
bool unseen(const SampleServices::Fault *fault)
{
    return fault && (fault->serverError || fault->htmlPage || fault->xhtmlPage);
}
} // namespace

const SampleServices::Fault *SampleServices::activeFault(Route route) const
{
    // The pointer leads into m_faults and holds until that map changes. handle() counts the fault
    // down after the handler is done with it. Null means no fault or a used-up one.
    const auto it = m_faults.constFind(route);
    return it != m_faults.cend() && it->remaining != 0 ? &*it : nullptr;
}

SampleServices::Reply SampleServices::createSubscriber(const Request &r)
{
    const Fault *fault = activeFault(Route::Subscription);
    // handle() overwrites status, type and body for these faults, so an empty reply will do.
    // Returning this early also keeps the subscriber from being stored, as if the request had
    // never arrived.
    if (unseen(fault))
        return {};
    // Nothing is stored until all the checks down to the topic codes have passed.
    if (auto denied = checkBasic(r, m_credentials.subscriptionUser, m_credentials.subscriptionPassword))
        return *denied;
    if (r.method != QLatin1String("POST"))
        return errorXml(405, QStringLiteral("Use POST to create a subscriber"));
    const SubscriberDocument doc = readSubscriber(r.body);
    if (!doc.wellFormed)
        return errorXml(400, QStringLiteral("The subscriber document is not well-formed"));
    if (doc.email.isEmpty() && doc.phone.isEmpty())
        return errorXml(422, QStringLiteral("An e-mail address or a phone number is required"));
    // One unknown code refuses the whole document, and the known ones are not kept either.
    for (const QString &code : doc.topics)
        if (!m_topicCodes.contains(code))
            return errorXml(422, QStringLiteral("Unknown topic code ") + code);

    // The key is derived from the contact, so the same contact gets the same key each time. The
    // e-mail address is lower-cased first, so spellings that differ in case are one subscriber.
    // Without an address, country code and phone number take its place.
    const QString contact = doc.email.isEmpty() ? doc.countryCode + doc.phone : doc.email.toLower();
    const QString hex
        = QString::fromLatin1(QCryptographicHash::hash(contact.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
    // Puts characters into the key that need care in an address: "0123456789ab" becomes
    // "0123+4567/89ab==".
    const QString key = fault && fault->symbolKeys
        ? hex.left(4) + QLatin1Char('+') + hex.mid(4, 4) + QLatin1Char('/') + hex.mid(8) + QStringLiteral("==")
        : hex;
    // Finds the subscriber or adds a new one. A repeated POST therefore replaces the contact data
    // and the topics and does not fail.
    Subscriber &s = m_subscribers[key];
    s.email = doc.email;
    s.phone = doc.phone;
    s.countryCode = doc.countryCode;
    s.topics = doc.topics;
    return subscriberAnswer(key, s, fault);
}

SampleServices::Reply SampleServices::subscriberTopics(const QString &encodedKey, const Request &r)
{
    const Fault *fault = activeFault(Route::Subscription);
    if (unseen(fault))
        return {};
    // Different escapes of the same key lead to the same subscriber.
    const QString key = QUrl::fromPercentEncoding(encodedKey.toLatin1());
    // The service's own spelling of the address: only what a path segment cannot hold is escaped.
    const QString ownSpelling = QString::fromLatin1(QUrl::toPercentEncoding(key, "!$&'()*+,;=:@"));
    // For the key "0123+4567/89ab==" the service's spelling is "0123+4567%2F89ab==", so a client
    // that sends "%2B" for the plus sign is redirected. The new address equals that spelling and
    // passes, so there is no endless loop. This comes before the login check.
    if (fault && fault->redirect && encodedKey != ownSpelling) {
        Reply reply;
        reply.status = 307;
        // Everything after the first "?", so that the redirect keeps the query.
        const QString query = r.target.section(QLatin1Char('?'), 1);
        reply.headers.append({QByteArray("Location"),
            (baseUrl() + QStringLiteral("/api/account/brevanta/subscribers/") + ownSpelling
                + QStringLiteral("/topics.xml") + (query.isEmpty() ? QString() : QLatin1Char('?') + query))
                .toUtf8()});
        return reply;
    }
    if (auto denied = checkBasic(r, m_credentials.subscriptionUser, m_credentials.subscriptionPassword))
        return *denied;
    auto it = m_subscribers.find(key);
    if (it == m_subscribers.end())
        return errorXml(404, QStringLiteral("No such subscriber"));

    QString method = r.method;
    // A client that cannot send PUT may send GET with this header. Other methods are not changed
    // by it, and its case does not matter.
    if (method == QLatin1String("GET") && !r.headers.value("x-http-method-override").isEmpty())
        method = QString::fromLatin1(r.headers.value("x-http-method-override")).toUpper();

    if (method == QLatin1String("PUT")) {
        const SubscriberDocument doc = readSubscriber(r.body);
        if (!doc.wellFormed)
            return errorXml(400, QStringLiteral("The subscriber document is not well-formed"));
        for (const QString &code : doc.topics)
            if (!m_topicCodes.contains(code))
                return errorXml(422, QStringLiteral("Unknown topic code ") + code);
        // Replaces the whole topic list; an empty document clears it. Contact data in the document
        // is ignored here.
        it->topics = doc.topics;
        return subscriberAnswer(key, *it, fault);
    }
    if (method != QLatin1String("GET"))
        return errorXml(405, QStringLiteral("Use GET or PUT"));

    Reply reply;
    reply.contentType = "application/xml; charset=utf-8";
    QXmlStreamWriter xml(&reply.body);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("topics"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("array"));
    // Without a repeat count, each of the subscriber's topics is written once.
    const int repeat = fault && fault->repeat > 0 ? fault->repeat : int(it->topics.size());
    const int depth = fault ? fault->nestingDepth : 0;
    // The nesting sits in the first topic, so at least one is needed: a subscriber without topics
    // and a depth of 50 gets one filler topic.
    writeTopics(xml, it->topics, depth > 0 ? std::max(repeat, 1) : repeat, depth);
    xml.writeEndElement();
    xml.writeEndDocument();
    return reply;
}

namespace {
// The fault kinds of the command line: a word sets a flag, a prefix takes a number.
struct FlagKind
{
    const char *name;
    // A pointer to a member lets a table row name the field to set, so a new flag needs a row and
    // no further code in the parser.
    bool SampleServices::Fault::*member;
    // Rows marked true are not matched on the other routes, where the word is reported as an
    // unknown fault.
    bool subscriptionOnly;
};
// The error text in parseFault() and the text of faultHelp() list these words by hand and have to
// be kept in step with both tables.
const FlagKind flagKinds[] = {
    {"never", &SampleServices::Fault::neverAnswer, false},
    {"500", &SampleServices::Fault::serverError, false},
    {"truncated", &SampleServices::Fault::truncated, false},
    {"malformed", &SampleServices::Fault::malformed, false},
    {"html", &SampleServices::Fault::htmlPage, false},
    {"xhtml", &SampleServices::Fault::xhtmlPage, false},
    {"nokey", &SampleServices::Fault::noKey, true},
    {"blankkey", &SampleServices::Fault::blankKey, true},
    {"text", &SampleServices::Fault::plainText, true},
    {"symbolkeys", &SampleServices::Fault::symbolKeys, true},
    {"redirect", &SampleServices::Fault::redirect, true},
};
struct NumberKind
{
    const char *prefix;
    int SampleServices::Fault::*member;
    bool subscriptionOnly;
};
// "times:" sets the count that handle() runs down, so "times:0" gives a fault that never takes
// effect.
const NumberKind numberKinds[] = {
    {"delay:", &SampleServices::Fault::delayMs, false},
    {"times:", &SampleServices::Fault::remaining, false},
    {"deep:", &SampleServices::Fault::nestingDepth, true},
    {"repeat:", &SampleServices::Fault::repeat, true},
};
} // namespace

std::optional<QPair<SampleServices::Route, SampleServices::Fault>> SampleServices::parseFault(
    const QString &text, QString &error)
{
    static const QHash<QString, Route> routes {{QStringLiteral("site"), Route::AgencySite},
        {QStringLiteral("feed"), Route::Feed}, {QStringLiteral("history"), Route::History},
        {QStringLiteral("mapping"), Route::Mapping}, {QStringLiteral("calendar"), Route::Calendar},
        {QStringLiteral("subscription"), Route::Subscription}};
    // Without "=" this is -1 and left() returns the whole text, which is why the position is
    // tested along with the name below.
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    const QString routeName = text.left(equals).trimmed();
    if (equals < 0 || !routes.contains(routeName)) {
        error = QStringLiteral("unknown route in \"%1\" (site, feed, history, mapping, calendar, subscription)")
                    .arg(text);
        return std::nullopt;
    }
    Fault fault;
    // Empty parts are dropped: "feed=html,,500" names two faults, and "feed=," names none and is
    // an error.
    const QStringList kinds = text.mid(equals + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (kinds.isEmpty()) {
        error = QStringLiteral("no fault given in \"%1\"").arg(text);
        return std::nullopt;
    }
    // The kinds add up in one Fault: "feed=delay:200,times:3" sets delayMs to 200 and remaining to
    // 3. The first bad kind discards them all.
    for (const QString &raw : kinds) {
        const QString kind = raw.trimmed();
        const bool subscription = routeName == QLatin1String("subscription");
        bool known = false;
        for (const FlagKind &k : flagKinds)
            if (kind == QLatin1String(k.name) && (subscription || !k.subscriptionOnly)) {
                fault.*k.member = true;
                known = true;
            }
        for (const NumberKind &k : numberKinds) {
            if (!kind.startsWith(QLatin1String(k.prefix)) || (k.subscriptionOnly && !subscription))
                continue;
            bool ok = false;
            const int value = kind.mid(int(qstrlen(k.prefix))).toInt(&ok);
            // A missing, negative or unreadable number leaves the kind unknown, so "delay:x" and
            // "delay:-5" end in the error below.
            if (ok && value >= 0) {
                fault.*k.member = value;
                known = true;
            }
        }
        if (!known) {
            error
                = QStringLiteral("unknown fault \"%1\" (delay:<ms>, never, 500, truncated, malformed, html, "
                                 "xhtml, times:<n>; the subscription route also nokey, blankkey, text, deep:<levels>, "
                                 "repeat:<n>, symbolkeys, redirect)")
                      .arg(kind);
            return std::nullopt;
        }
    }
    return QPair<Route, Fault>(routes.value(routeName), fault);
}

QString SampleServices::faultHelp()
{
    return QStringLiteral("Makes a route misbehave; may be given several times. <route>: site, feed, history, "
                          "mapping, calendar, subscription. <kind>, several joined by commas: delay:<ms> (answer "
                          "late), never (never answer), 500 (HTTP 500), truncated (half the body), malformed (a body "
                          "that is not the route's format), html (HTTP 200 with an HTML page), xhtml (the same as "
                          "well-formed XHTML), times:<n> (only the "
                          "next n requests); for the subscription route also nokey (subscriber answers without "
                          "the key), blankkey (a key of blanks), text (a plain-text answer), deep:<levels> "
                          "(answers nested that deep), repeat:<n> (answers with n topics), symbolkeys (new keys "
                          "hold '+', '/' and '='), redirect (a 307 to the address as the service spells it). "
                          "Example: --fault feed=malformed --fault calendar=html");
}
