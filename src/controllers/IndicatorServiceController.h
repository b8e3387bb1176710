#pragma once

#include "model/vo/IndicatorVO.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>
#include <optional>

class AsyncToken;
class ConfigModel;
class EventDispatcher;
class HttpService;
class IndicatorModel;
struct Fault;
struct HttpRequest;

// Fills IndicatorModel: from the store when the stored indicators are current, else by a
// download in three stages (the feed of every feed service, one history document per
// indicator, the code mappings), which then replaces the stored indicators. Announces the
// end of every load on the bus; an invoke of the app restarts the earliest stage that still
// has unanswered calls.
class IndicatorServiceController : public QObject
{
    Q_OBJECT
public:
    using Indicators = QList<QSharedPointer<IndicatorVO>>;

    IndicatorServiceController(EventDispatcher &bus, IndicatorModel &indicatorModel, ConfigModel &configModel,
        HttpService &getIndicators, HttpService &getIndicatorHistory, HttpService &getIndicatorMappings,
        QObject *parent = nullptr);
    ~IndicatorServiceController() override;

    // Post-construct step: listens to the model's answers and to the app's invoke notices.
    void init();
    // Time-out of every call (30 s; tests shorten it).
    void setTimeoutSeconds(int seconds) { m_timeoutSeconds = seconds; }

    // Bus handlers.
    void loadIndicators();
    void updateRemoteIndicators();
    void configReloadComplete();
    void updateIndicators();

    // Read by tests.
    int loadAttempts() const { return loadAttempts_; }
    bool isUpdate() const { return isUpdate_; }
    int pendingCalls() const
    {
        return int(sentIndicatorRequestMessages.size() + sentIndicatorHistoryRequestMessages.size()
            + sentIndicatorMapRequestMessages.size());
    }

private:
    void handleLocalLoadComplete();
    void handleSaveComplete();
    void handleInvoke();

    void startDownload();
    void feedResult(const QVariant &result, AsyncToken &token);
    void feedFault(const Fault &fault, AsyncToken &token);
    void feedCheck();
    void startHistoryStage();
    void historyResult(const QVariant &result, AsyncToken &token);
    void historyFault(const Fault &fault, AsyncToken &token);
    void historyCheck();
    void startMappingStage();
    void mappingResult(const QVariant &result, AsyncToken &token);
    void mappingFault(const Fault &fault, AsyncToken &token);
    void mappingCheck();
    void keepStoredMappings();
    void complete();

    HttpRequest request(const QString &address) const;
    QSharedPointer<IndicatorVO> firstLoaded(int dbId) const;
    static void cancelAll(HttpService &service, QStringList &pending);

    EventDispatcher &m_bus;
    IndicatorModel &m_indicatorModel;
    ConfigModel &m_configModel;
    HttpService &m_getIndicators;
    HttpService &m_getIndicatorHistory;
    HttpService &m_getIndicatorMappings;
    int m_timeoutSeconds = 30;

    std::optional<Indicators> loadedIndicators;
    int indicatorServicesLoaded = 0;
    int indicatorHistoryServicesLoaded = 0;
    int totalIndicatorHistoryServices = 0;
    int indicatorCodeMappingServicesLoaded = 0;
    bool hasLoadErrors = false;
    bool mappingFailed = false; // a call of the current mapping stage failed
    QSet<int> mappedIndicators; // dbIds that an answered mapping call of this download covered
    bool isUpdate_ = false;
    int loadAttempts_ = 0;
    QStringList sentIndicatorRequestMessages;
    QStringList sentIndicatorHistoryRequestMessages;
    QStringList sentIndicatorMapRequestMessages;
};
