#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUrlQuery>
#include <functional>
#include <memory>
#include <optional>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;

// The local stand-in for the agency's services, served over loopback: the agency web
// site (the reachability probe), the indicator feeds (JSON and XML), the history
// documents, the code mapping, one iCalendar file per indicator and the subscription
// service. It checks what the real services check (basic authorization, the signature
// of data-service addresses) and has fault knobs per route for tests.
//
// Address layout under baseUrl(); the data services keep a path segment ending in
// ".gov" so that a signed address carries the same signed part as on the agency's hosts:
//   /                                         agency web site (GET, HEAD)
//   /econ/currentdata/?programCode=X          current-data page
//   /data.<source>.gov/indicators             feed of a source, in the form of setFeedForm()
//   /data.<source>.gov/indicators.xml         feed of a source, always the XML form
//   /data.<source>.gov/history?programCode=&dbId=&startYear=
//   /data.quorvel.gov/mapping                 code mapping of every indicator
//   /calendar/<dbId>.ics                      release calendar (no authorization)
//   /api/account/brevanta/subscribers.xml     POST: new subscriber
//   /api/account/brevanta/subscribers/<key>/topics.xml
//                                             <key> percent-encoded (it may hold "/");
//                                             GET: topic list; PUT or GET with
//                                             "X-HTTP-Method-Override: PUT": replace topics;
//                                             an unknown key: 404
class SampleServices : public QObject
{
    Q_OBJECT
public:
    enum class Route { AgencySite, Feed, History, Mapping, Calendar, Subscription };
    Q_ENUM(Route)

    enum class FeedForm {
        BareArray, // [ {...}, ... ]
        DataObject, // {"data": [ {...}, ... ]}
        Xml, // <rss><channel><item .../></channel></rss>
    };

    // What a route does to its answers until cleared. `remaining` limits it to that many
    // requests (-1: every request).
    struct Fault
    {
        int delayMs = 0;
        bool neverAnswer = false; // the request stays open until the client gives up
        bool serverError = false; // HTTP 500
        bool truncated = false; // the body cut in half, served as if complete
        bool malformed = false; // a body that is not the route's format
        bool htmlPage = false; // HTTP 200 with an HTML page instead of the route's answer
        bool xhtmlPage = false; // the same page as well-formed XHTML (it reads as XML)
        // Subscription route only. A 500 or an HTML page there also leaves the subscribers
        // unchanged: the service behind it never saw the request.
        bool noKey = false; // subscriber documents without their `to-param`
        bool blankKey = false; // subscriber documents whose `to-param` holds only blanks
        bool plainText = false; // a plain-text answer instead of the subscriber document
        int nestingDepth = 0; // answers with elements nested this deep inside
        int repeat = 0; // answers with this many `topic` elements
        bool symbolKeys = false; // new subscribers get keys holding '+', '/' and '=', as Base64 keys do
        bool redirect = false; // a 307 to the same address, the key escaped only where a path must
        int remaining = -1;
    };

    // Reads a fault given on the command line, "<route>=<kind>[,<kind>...]": routes site,
    // feed, history, mapping, calendar, subscription; kinds delay:<ms>, never, 500,
    // truncated, malformed, html, xhtml, times:<n> (only the next n requests), and for the
    // subscription route nokey, blankkey, text, deep:<levels>, repeat:<n>, symbolkeys,
    // redirect. Gives the error text in `error` and nothing for anything else.
    static std::optional<QPair<Route, Fault>> parseFault(const QString &text, QString &error);
    // The lines that --help shows for the syntax above.
    static QString faultHelp();

    struct Credentials
    {
        QString dataUser, dataPassword; // basic authorization of feed, history and mapping
        QString signingId, signingPassword; // the "id" and the password behind "hash"
        QString subscriptionUser, subscriptionPassword; // basic authorization of the subscription service
    };

    struct Request
    {
        Route route;
        QString method; // as received; the override header is not applied here
        QString path;
        QUrlQuery query;
        QString target; // path and query as sent
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
        int status = 0; // 0 while unanswered
    };

    struct Subscriber
    {
        QString email;
        QString phone;
        QString countryCode;
        QStringList topics;
    };

    // One answer of a route, before the fault knobs apply.
    struct Reply
    {
        int status = 200;
        QByteArray contentType = "text/plain";
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
    };

    // Serves the data files of `dataDirectory` (feed/, history/, calendar/, mapping.json, as
    // generate_data.py writes them); by default the sample set beside the program's sources.
    explicit SampleServices(QObject *parent = nullptr, const QString &dataDirectory = defaultDataDirectory());
    ~SampleServices() override;
    static QString defaultDataDirectory();

    // Listens on 127.0.0.1; 0 picks a free port. Returns the port, 0 on failure.
    quint16 start(quint16 port = 0);
    quint16 port() const { return m_port; }
    QString baseUrl() const;

    void setFault(Route route, const Fault &fault);
    void clearFaults();
    void setFeedForm(FeedForm form) { m_feedForm = form; }
    // Serves only the first n indicators of each feed (nullopt: all).
    void setFeedLimit(std::optional<int> n) { m_feedLimit = n; }
    // Gives one indicator another program code in the feed and the history check.
    void setProgramCode(int dbId, const QString &programCode);
    // Replaces the history document of one indicator (tests, benchmarks).
    void setHistory(int dbId, const QByteArray &document) { m_historyOverride.insert(dbId, document); }

    // The clock of the signature check and of the date shift (default: the system clock).
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }
    // The data files are dated around one month; by default every indicator's dates move
    // by whole periods so that its latest release lies just before now. A fixed shift in
    // months (0: the files as they stand) makes answers reproducible.
    void setDateShiftMonths(std::optional<int> months) { m_fixedShift = months; }

    // Credentials that the peer accepts; by default those of the sample deployment.
    const Credentials &credentials() const { return m_credentials; }
    void setCredentials(const Credentials &c) { m_credentials = c; }
    static Credentials sampleDeploymentCredentials();

    QList<Request> requests() const { return m_log; }
    QList<Request> requests(Route route) const;
    void clearRequests() { m_log.clear(); }

    const QMap<QString, Subscriber> &subscribers() const { return m_subscribers; }
    // Loses every subscriber, as a restart of the service does.
    void forgetSubscribers() { m_subscribers.clear(); }
    // The dbIds of every indicator served, in feed order (all sources).
    QList<int> indicatorIds() const;
    QStringList sources() const { return m_feeds.keys(); }

    // Hour stamp and digest of the address signature (shared with tests).
    static QString hourStamp(const QDateTime &utc);
    static QString signatureHash(const QString &password, const QDateTime &utc, const QString &unsignedAddress);

private:
    using Handler = std::function<Reply(const QHttpServerRequest &, Request &)>;

    void loadData();
    QString dataPath(const QString &relative) const { return m_dataDirectory + QLatin1Char('/') + relative; }
    void addRoute(const QString &path, Route route, Handler handler);
    void addCapturedRoute(const QString &pathPattern, Route route,
        std::function<Reply(const QString &, const QHttpServerRequest &, Request &)> handler);
    void handle(Route route, const QHttpServerRequest &req, QHttpServerResponder &&responder, const Handler &handler);
    void deliver(QHttpServerResponder &responder, const Reply &reply, bool head);

    std::optional<Reply> checkBasic(const Request &r, const QString &user, const QString &password) const;
    std::optional<Reply> checkSignature(const Request &r) const;
    // What the data services (feed, history, mapping) ask of every request: both of the above.
    std::optional<Reply> checkDataRequest(const Request &r) const;

    Reply site(const Request &r) const;
    Reply feed(const QString &source, const Request &r, FeedForm form) const;
    Reply history(const QString &source, const Request &r) const;
    Reply mapping(const Request &r) const;
    Reply calendar(const QString &file, const Request &r) const;
    Reply createSubscriber(const Request &r);
    Reply subscriberTopics(const QString &encodedKey, const Request &r);
    // The fault that the next answer of a route gets, if any.
    const Fault *activeFault(Route route) const;

    QDateTime now() const { return m_now ? m_now() : QDateTime::currentDateTimeUtc(); }
    int shiftFor(int dbId) const;
    QByteArray withBase(QByteArray text) const;
    QJsonObject shiftedItem(const QJsonObject &item) const;

    QString m_dataDirectory;
    std::unique_ptr<QHttpServer> m_server;
    quint16 m_port = 0;
    Credentials m_credentials;
    QHash<Route, Fault> m_faults;
    FeedForm m_feedForm = FeedForm::BareArray;
    std::optional<int> m_feedLimit;
    std::optional<int> m_fixedShift;
    std::function<QDateTime()> m_now;
    QList<Request> m_log;
    QMap<QString, Subscriber> m_subscribers;
    // unanswered requests of neverAnswer; dropped with the peer
    std::vector<std::unique_ptr<QHttpServerResponder>> m_held;

    QMap<QString, QList<QJsonObject>> m_feeds; // source -> items
    QHash<int, QJsonObject> m_items; // dbId -> feed item
    QHash<int, QString> m_sourceOf;
    QHash<int, QByteArray> m_historyOverride;
    QByteArray m_mapping;
    QSet<QString> m_topicCodes;
};
